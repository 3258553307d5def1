#include "engine/sound/played_sounds.h"

#include <deque>
#include <utility>

#include "platform/sound.h"

namespace ts {
namespace {

// Nobody may ever take the record in a windowed game; keep it from growing without bound.
constexpr std::size_t kKeptPlays = 4096;

std::deque<PlayedSound>& record() {
    static std::deque<PlayedSound> plays;
    return plays;
}

}  // namespace

std::vector<PlayedSound> takePlayedSounds() {
    std::vector<PlayedSound> out(std::make_move_iterator(record().begin()),
                                 std::make_move_iterator(record().end()));
    record().clear();
    return out;
}

void recordPlayedSound(PlayedSound sound) {
    if (record().size() == kKeptPlays) record().pop_front();
    record().push_back(std::move(sound));
}

void resetSoundState() {
    record().clear();
    AudioListener::setVolume(1);
}

}  // namespace ts
