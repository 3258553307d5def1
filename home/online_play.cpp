/*
 * Holds the single pointer through which the home and match screens reach online play, null until
 * a provider registers, and gives stages their names.
 */
#include "home/online_play.h"

namespace ts {
namespace {

OnlinePlay*& provider() {
    static OnlinePlay* live = nullptr;
    return live;
}

}  // namespace

const char* stageName(OnlineStage stage) {
    switch (stage) {
        case OnlineStage::Idle:
            return "idle";
        case OnlineStage::Connecting:
            return "connecting";
        case OnlineStage::Waiting:
            return "waiting";
        case OnlineStage::Playing:
            return "playing";
        case OnlineStage::Paused:
            return "paused";
        case OnlineStage::Ended:
            return "ended";
        case OnlineStage::Failed:
            return "failed";
    }
    // Reached only by a value outside the enumerators.
    return "idle";
}

OnlinePlay* OnlinePlay::live() {
    return provider();
}

void OnlinePlay::provideOnlinePlay() {
    provider() = this;
}

void OnlinePlay::withdrawOnlinePlay() {
    // If A provides and then B does, A's late withdrawal must leave B in place.
    if (provider() == this) provider() = nullptr;
}

}  // namespace ts
