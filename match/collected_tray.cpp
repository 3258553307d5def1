/*
 * Works out how many of a side's marbles its tray may show and switches the slot pictures to
 * match. The number is the match's credited list less the pictures still in flight between
 * beginLanding and endLanding, so those two calls must pair up. The point lookups turn places on
 * screen into world points for the flights.
 */
#include "match/collected_tray.h"

#include <algorithm>

#include "match/game_manager.h"
#include "match/screen_points.h"
#include "platform/member_table.h"
#include "platform/ui.h"

namespace ts {

int CollectedTray::collected() const {
    const gameManager* match = gameManager::instance.get();
    if (!match) return 0;
    return int((player1 ? match->creditedMarbles1 : match->creditedMarbles2).size());
}

int CollectedTray::landed() const {
    // A foul can shorten the credited list while a picture is in flight, so the difference is held
    // at zero.
    return std::max(collected() - incoming_, 0);
}

int CollectedTray::shown() const {
    return std::min(landed(), int(slots.size()));
}

int CollectedTray::beginLanding() {
    ++incoming_;
    // With 5 credited, 9 slots and one picture in flight this gives slot 4, the first one update
    // leaves dark.
    return std::clamp(collected() - 1, 0, std::max(0, int(slots.size()) - 1));
}

void CollectedTray::endLanding() {
    incoming_ = std::max(0, incoming_ - 1);
}

Vec3 CollectedTray::worldOver(const GameObject& ui) const {
    const Vec3 here = transform().position();
    return worldUnder(ui, here.z).value_or(here);
}

Vec3 CollectedTray::slotPoint(int k) const {
    if (k < 0 || k >= int(slots.size()) || !slots[std::size_t(k)]) return transform().position();
    return worldOver(slots[std::size_t(k)]->gameObject());
}

void CollectedTray::followScreen() {
    transform().setPosition(worldOver(gameObject()));
}

void CollectedTray::update() {
    const int n = shown();
    if (n == shownLast_) return;
    shownLast_ = n;
    for (int k = 0; k < int(slots.size()); ++k)
        if (const Ref<UiImage>& slot = slots[std::size_t(k)]; slot && slot->enabled() != (k < n))
            slot->setEnabled(k < n);
}

void CollectedTray::inspect(Inspector& in) {
    static const MemberTable<CollectedTray> members{
        {"player1", &CollectedTray::player1},
        {"slots", &CollectedTray::slots},
    };
    members.list(*this, in);
}

}  // namespace ts
