/*
 * Reacts to what falls into a hole: a striker is a foul, and a marble is credited to the player
 * whose set it belongs to, whoever shot it. The match is told of the drop at once, while the
 * change to the credited lists waits a second in afterASecond. credit adds a marble and sends a
 * picture off to the side; penalise takes one back and puts a fresh marble on the board.
 */
#include "match/marble_cover.h"

#include <algorithm>

#include "base/tags.h"
#include "base/timer.h"
#include "home/resource_manager.h"
#include "home/sound_manager.h"
#include "match/game_manager.h"
#include "match/hexagon_tile_generator.h"
#include "match/pocketed_marble.h"
#include "match/returned_marble.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/member_table.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/sound.h"
#include "platform/store.h"
#include "platform/time.h"

namespace ts {
namespace {

void hideMarker(const StrikerView& striker) {
    if (striker.marker) striker.marker->setEnabled(false);
}

// Without a place the copy is made from the template as it stands. Callers must handle null, which
// comes back for an unset template or one with no PocketedMarble on it.
PocketedMarble* flyingPicture(const std::shared_ptr<GameObject>& picture, const Vec3* at) {
    if (!picture) return nullptr;
    GameObject& copy = at ? GameObject::instantiate(*picture, *at, Quat::identity())
                          : GameObject::instantiate(*picture);
    return copy.getComponent<PocketedMarble>();
}

}  // namespace

void MarbleCover::onTriggerEnter(Collider& other) {
    if (SoundManager* sound = SoundManager::instance.get()) {
        if (sound->audioSrc) sound->audioSrc->setVolume(1);
        sound->PlaySound("MarblePocket");
    }
    gameManager* match = gameManager::instance.get();
    if (!match) return;
    GameObject& body = other.gameObject();

    if (body.compareTag(tags::striker)) {
        bool victoryShowing = match->victoryPanel && match->victoryPanel->activeSelf();
        if (!victoryShowing) {
            if (Prefs::getString(ResourceManager::VIBRATE) == "ON") Device::vibrate();
            if (match->foul) match->foul->setActive(true);
            hideMarker(match->view.side1.striker);
            hideMarker(match->view.side2.striker);
        }
        // Reported even when the victory panel keeps the foul notice from showing.
        match->strikerPocketed();
        // The shooter is fixed now, since `player` may have changed by the time the penalty runs.
        // A side with nothing credited is not penalised.
        bool shooterIsPlayer1 = match->player;
        if (!(shooterIsPlayer1 ? match->creditedMarbles1 : match->creditedMarbles2).empty())
            afterASecond(*match, [this, shooterIsPlayer1] { penalise(shooterIsPlayer1); });
    } else if (body.compareTag(tags::marbleSet1)) {
        match->marbleDropped(true);
        Ref<GameObject> marble(body);
        afterASecond(*match, [this, marble] { credit(marble, true); });
    } else if (body.compareTag(tags::marbleSet2)) {
        match->marbleDropped(false);
        Ref<GameObject> marble(body);
        afterASecond(*match, [this, marble] { credit(marble, false); });
    }
}

void MarbleCover::afterASecond(gameManager& match, Task change) {
    // Raised at once and lowered just before the change runs: two drops 0.3 s apart give 2, then 1
    // and 0 as their timers fire. The task looks the match up afresh because it may be gone by
    // then.
    ++match.pocketsPending;
    Timer::Schedule(*this, 1.0f, [change = std::move(change)] {
        if (gameManager* now = gameManager::instance.get())
            now->pocketsPending = std::max(0, now->pocketsPending - 1);
        change();
    });
}

// The marble joins the list before its picture takes off, because CollectedTray::beginLanding
// takes the last credited marble's index as the slot to fill.
void MarbleCover::credit(Ref<GameObject> body, bool toPlayer1) {
    gameManager* match = gameManager::instance.get();
    if (!match) return;
    (toPlayer1 ? match->creditedMarbles1 : match->creditedMarbles2).push_back(body);
    Vec3 here = transform().position();
    if (PocketedMarble* picture = flyingPicture(toPlayer1 ? t1 : t2, &here)) {
        (toPlayer1 ? picture->flyingTo1 : picture->flyingTo2) = true;
        picture->takeOff();
    }
    // The marble's parent object is destroyed, yet the list entry stays; the tray reads just the
    // list's size.
    if (body && body->parent()) destroy(body->parent(), 0.1f);
}

void MarbleCover::penalise(bool player1) {
    gameManager* match = gameManager::instance.get();
    if (!match) return;
    auto& collected = player1 ? match->creditedMarbles1 : match->creditedMarbles2;
    const std::shared_ptr<GameObject>& fresh = player1 ? match->freshMarble1 : match->freshMarble2;
    auto* rack = GameObject::findObjectOfType<HexagonTileGenerator>();
    if (!fresh || !rack || rack->marblesPocketedPos.empty()) {
        // Taking the marble without putting one back would leave the side unable to reach nine.
        Log::warning("foul: no fresh marble or no return places; the count is kept");
        return;
    }
    // One of the three empty rack cells or the eighteen starting places, whatever stands there.
    int index = Random::range(0, int(rack->marblesPocketedPos.size()));
    // With 21 places, index 0 to 2 is an empty cell and 3 to 20 a rack place.
    Vec3 place = rack->marblesPocketedPos[std::size_t(index)];
    GameObject& marble = GameObject::instantiate(*fresh, place, Quat::euler(90, 0, 0));
    marble.setParent(GameObject::findWithTag(tags::allMarbles), true);
    if (auto* returned = marble.getComponentInChildren<ReturnedMarble>(true))
        returned->markReturned();
    if (PocketedMarble* picture = flyingPicture(player1 ? t1 : t2, nullptr)) {
        picture->returnPlace = marble.transform().position();
        (player1 ? picture->flyingBack1 : picture->flyingBack2) = true;
        picture->takeOff();
    }
    // The oldest entry goes, lowering the count by one; erase on an empty vector would be
    // undefined, hence the test.
    if (!collected.empty()) collected.erase(collected.begin());
}

void MarbleCover::inspect(Inspector& in) {
    using M = MemberTable<MarbleCover>;
    static const M members{
        M::derived("t1", [](const MarbleCover& c) { return Ref<GameObject>(c.t1.get()); }),
        M::derived("t2", [](const MarbleCover& c) { return Ref<GameObject>(c.t2.get()); }),
    };
    members.list(*this, in);
}

}  // namespace ts
