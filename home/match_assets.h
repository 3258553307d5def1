#pragma once
// The home screen's picture lists and stake, kept on an object that survives scene loads so the
// match scenes can read them after the home scene is gone. Until a home screen hands its lists
// over, they are the build's default pictures and the home screen's starting stake.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"

namespace ts {

class Sprite;

using PictureList = std::vector<std::shared_ptr<Sprite>>;

class MatchAssets : public Behaviour {
  public:
    /// The stake a home screen starts with.
    static constexpr int startingMatchPrize = 200;

    PictureList characters;   ///< player 1's character pictures
    PictureList characters2;  ///< player 2's character pictures
    PictureList strikers;     ///< striker skin pictures
    int matchPrize = startingMatchPrize;

    /// The kept lists, created with the build's defaults on first use.
    static MatchAssets& current();
    /// Entry `index` of `list`; entry 0 (and a log line) when the index lies outside it; nullptr
    /// for an empty list.
    static std::shared_ptr<Sprite> entry(const PictureList& list, int index,
                                         std::string_view listName);
    /// The build's default lists: "Pictures/Character0..9", "Pictures/CharacterB0..9",
    /// "Pictures/Striker0..11".
    static PictureList defaultCharacters();
    static PictureList defaultCharacters2();
    static PictureList defaultStrikers();

    void inspect(Inspector& in) override;
};

}  // namespace ts
