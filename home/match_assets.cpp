/*
 * Finds or builds the one object that carries the picture lists and the stake from scene to scene,
 * and looks pictures up in those lists. current() keeps what it found in `kept` and returns it
 * directly while that object lives. The default lists are loaded only when the search finds no
 * object, so a scene's own lists win over them.
 */
#include "home/match_assets.h"

#include <string>

#include "platform/log.h"
#include "platform/member_table.h"
#include "platform/rendering.h"
#include "platform/resources.h"

namespace ts {
namespace {

Ref<MatchAssets> kept;

PictureList numbered(const std::string& prefix, int count) {
    PictureList list;
    // Results are pushed in order, so position k matches the number in the path: a count of 10
    // loads suffixes 0 to 9.
    for (int k = 0; k < count; ++k)
        list.push_back(Resources::load<Picture>(prefix + std::to_string(k)));
    return list;
}

}  // namespace

MatchAssets& MatchAssets::current() {
    if (!kept) kept = GameObject::findObjectOfType<MatchAssets>(true);
    if (!kept) {
        GameObject& holder = GameObject::create("MatchAssets");
        // Without this the holder would be destroyed with the scene that first asked for it.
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
    if (index < 0 || index >= int(list.size())) {
        Log::warning("picture " + std::to_string(index) + " is not in " + std::string(listName) +
                     " (" + std::to_string(list.size()) + " entries); showing entry 0");
        // Entry 0 exists here because the empty list has already returned. With 12 strikers, both
        // 12 and -1 end up here.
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
    using M = MemberTable<MatchAssets>;
    static const M members{
        M::derived("characters", [](const MatchAssets& a) { return namesOf(a.characters); }),
        M::derived("characters2", [](const MatchAssets& a) { return namesOf(a.characters2); }),
        M::derived("strikers", [](const MatchAssets& a) { return namesOf(a.strikers); }),
        {"matchPrize", &MatchAssets::matchPrize},
    };
    members.list(*this, in);
}

}  // namespace ts
