/*
 * Passes replay requests on to whichever service was provided, and answers neutrally while there
 * is none: empty text, false, speed 1 or progress 0.
 */
#include "platform/replay.h"

namespace ts {
namespace {
Replays::Service* provided = nullptr;
}

void Replays::provide(Service* service) {
    // Only the pointer is kept, so the service must outlive its use here; providing nullptr brings
    // the neutral answers back.
    provided = service;
}

std::string Replays::lastMatchFile() {
    return provided ? provided->lastMatchFile() : std::string();
}

bool Replays::watchLastMatch() {
    return provided && provided->watchLastMatch();
}

bool Replays::watching() {
    return provided && provided->watching();
}

int Replays::speed() {
    return provided ? provided->speed() : 1;
}

void Replays::setSpeed(int speed) {
    if (provided) provided->setSpeed(speed);
}

float Replays::progress() {
    return provided ? provided->progress() : 0;
}

bool Replays::goingToEnd() {
    return provided && provided->goingToEnd();
}

std::string Replays::viewerNote() {
    return provided ? provided->viewerNote() : std::string();
}

void Replays::leave(bool home) {
    if (provided) provided->leave(home);
}

}  // namespace ts
