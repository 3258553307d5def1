/*
 * Keeps the picture lists and the stake on one object that outlives scene changes, and looks
 * pictures up with a fallback. The object is found or created on first request and then remembered
 * for later ones.
 */
#include "home/match_assets.h"

#include <string>

#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/resources.h"

namespace ts {
namespace {

Ref<MatchAssets> kept;

PictureList numbered(const std::string& prefix, int count) {
    PictureList list;
    // List index and picture number agree: a count of 10 loads 0 to 9 in order.
    for (int k = 0; k < count; ++k)
        list.push_back(Resources::load<Picture>(prefix + std::to_string(k)));
    return list;
}

std::vector<std::string> names(const PictureList& list) {
    std::vector<std::string> out;
    // A null picture gives an empty name, so positions still match the list.
    for (const auto& p : list) out.push_back(p ? p->name() : std::string());
    return out;
}

}  // namespace

MatchAssets& MatchAssets::current() {
    // An existing component is used with the lists it already holds; the defaults are loaded only
    // when none is found.
    if (!kept) kept = GameObject::findObjectOfType<MatchAssets>(true);
    if (!kept) {
        GameObject& holder = GameObject::create("MatchAssets");
        GameObject::dontDestroyOnLoad(holder);
        MatchAssets& assets = holder.addComponent<MatchAssets>();
        assets.characters = defaultCharacters();
        assets.characters2 = defaultCharacters2();
        assets.strikers = defaultStrikers();
        kept = &assets;
    }
    return *kept;
}

std::shared_ptr<Sprite> MatchAssets::entry(const PictureList& list, int index,
                                           std::string_view listName) {
    if (list.empty()) return nullptr;
    // In a list of 12, index 12 or -1 gives entry 0, while 11 is the last one accepted.
    if (index < 0 || index >= int(list.size())) {
        Log::warning("picture " + std::to_string(index) + " is not in " + std::string(listName) +
                     " (" + std::to_string(list.size()) + " entries); showing entry 0");
        index = 0;
    }
    return list[std::size_t(index)];
}

PictureList MatchAssets::defaultCharacters() {
    return numbered("Pictures/Character", 10);
}
PictureList MatchAssets::defaultCharacters2() {
    return numbered("Pictures/CharacterB", 10);
}
PictureList MatchAssets::defaultStrikers() {
    return numbered("Pictures/Striker", 12);
}

void MatchAssets::inspect(Inspector& in) {
    std::vector<std::string> c = names(characters), c2 = names(characters2), s = names(strikers);
    in.field("characters", c);
    in.field("characters2", c2);
    in.field("strikers", s);
    in.field("matchPrize", matchPrize);
}

}  // namespace ts
