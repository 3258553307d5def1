#include "app/match_watch.h"

#include <cmath>

#include "assets/scenes/match_geometry.h"
#include "base/tags.h"
#include "match/game_manager.h"
#include "platform/object.h"
#include "platform/time.h"

namespace ts {
namespace {

/// Half the board's width plus a marble's radius: a marble inside this is on the board.
constexpr float kBoardReach = 1.06f;
/// Depth below which a marble has dropped into a hole (it rests at about -0.82).
constexpr float kSunkDepth = -0.76f;

bool onBoard(const GameObject& marble) {
    Vec3 p = marble.transform().position();
    return std::fabs(p.x) <= kBoardReach && std::fabs(p.y) <= kBoardReach && p.z <= kSunkDepth;
}

/// Dropped into a hole's cup and not yet credited: the credit follows a second after the drop,
/// so a match can end with the last one still on its way.
bool inACup(const GameObject& marble) {
    namespace g = match_geometry;
    Vec3 p = marble.transform().position();
    if (p.z <= kSunkDepth) return false;
    for (Vec2 hole : g::holeCentres)
        if (std::hypot(p.x - hole.x, p.y - hole.y) <= g::holeRadius) return true;
    return false;
}

bool credited(const gameManager& gm, const GameObject& marble) {
    for (const auto* list : {&gm.creditedMarbles1, &gm.creditedMarbles2})
        for (const auto& body : *list)
            if (body.get() == &marble) return true;
    return false;
}

}  // namespace

int MatchWatch::marblesAccountedFor() {
    gameManager* gm = gameManager::instance.get();
    int n = gm ? int(gm->creditedMarbles1.size() + gm->creditedMarbles2.size()) : 0;
    for (std::string_view tag : {tags::marbleSet1, tags::marbleSet2})
        for (GameObject* marble : GameObject::findGameObjectsWithTag(tag))
            if (onBoard(*marble) || (inACup(*marble) && gm && !credited(*gm, *marble))) ++n;
    return n;
}

void MatchWatch::afterFrame() {
    gameManager* gm = gameManager::instance.get();
    if (!gm || finished()) return;
    int c1 = int(gm->creditedMarbles1.size()), c2 = int(gm->creditedMarbles2.size());
    result_.count1 = c1;
    result_.count2 = c2;
    result_.seconds = Time::time();

    // inPlay is set while the match is played and cleared when the victory panel opens.
    bool over = !gm->inPlay;
    bool placing = gm->placing;
    if (wasPlacing_ && !placing && !over) {
        // Placement ended: the side let go of its shot.
        inShot_ = true;
        current_ = ShotReport{};
        current_.side = gm->player ? 1 : 2;
        startCount1_ = c1;
        startCount2_ = c2;
    } else if (wasPlacing_ && placing && gm->player != lastSide1_ && !inShot_) {
        // The turn passed while still placing: the clock ran out.
        current_ = ShotReport{};
        current_.side = lastSide1_ ? 1 : 2;
        startCount1_ = c1;
        startCount2_ = c2;
        finishShot(true);
    }
    if (inShot_ && gm->strikerWasPocketed) current_.foul = true;
    if (inShot_ && (current_.side == 1 ? c1 > startCount1_ : c2 > startCount2_))
        current_.pocketedOwn = true;
    if (inShot_ && ((!wasPlacing_ && placing) || over)) {
        finishShot(false);
    }
    if (over) {
        // The win check gives player 1 the match first when both sides have their nine.
        result_.over = true;
        result_.winner = c1 >= 9 ? 1 : (c2 >= 9 ? 2 : 0);
        result_.marblesAccounted = marblesAccountedFor();
    }
    wasPlacing_ = placing;
    lastSide1_ = gm->player;
}

void MatchWatch::finishShot(bool timedOut) {
    gameManager* gm = gameManager::instance.get();
    int c1 = gm ? int(gm->creditedMarbles1.size()) : startCount1_;
    int c2 = gm ? int(gm->creditedMarbles2.size()) : startCount2_;
    current_.timedOut = timedOut;
    current_.number = ++result_.shots;
    int d1 = c1 - startCount1_, d2 = c2 - startCount2_;
    current_.sunkOwn = current_.side == 1 ? d1 : d2;
    current_.sunkOther = current_.side == 1 ? d2 : d1;
    current_.count1 = c1;
    current_.count2 = c2;
    if (current_.foul) ++result_.fouls;
    SideFigures& side = current_.side == 1 ? result_.side1 : result_.side2;
    if (timedOut) {
        ++side.timeouts;
    } else {
        ++side.shots;
        if (current_.pocketedOwn) ++side.pocketed;
        if (current_.foul) ++side.fouls;
    }
    inShot_ = false;
    if (onShot_) onShot_(current_);
}

std::string describeShot(const ShotReport& s) {
    std::string line = "shot " + std::to_string(s.number) + ": player " + std::to_string(s.side);
    if (s.timedOut) {
        line += " ran out of time";
    } else {
        auto signedCount = [](int n) { return (n >= 0 ? "+" : "") + std::to_string(n); };
        line += ": own " + signedCount(s.sunkOwn) + ", other " + signedCount(s.sunkOther) +
                (s.foul ? ", foul (striker pocketed)" : "");
    }
    return line + "; counts " + std::to_string(s.count1) + "/9 - " + std::to_string(s.count2) +
           "/9";
}

}  // namespace ts
