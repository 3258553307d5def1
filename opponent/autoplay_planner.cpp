/*
 * Picks the computer's shot by trying striker places, nearest first, and probing from each toward
 * the targets. The first probe that reaches a hole by way of a piece wins, so a short move counts
 * for more than a better target further along. Failing that, it shoots at the nearest target.
 * Either way shotFrom() turns place and aim point into a finger pull.
 */
#include "opponent/autoplay_planner.h"

#include <algorithm>
#include <cmath>

#include "base/tags.h"

namespace ts {
namespace {

float planarDistance(Vec3 a, Vec3 b) {
    return Vec2{a.x - b.x, a.y - b.y}.length();
}

// Depth is ignored, and a marble at exactly the clearance distance does not block the place.
bool clearOfMarbles(Vec3 at, const std::vector<GameObject*>& marbles, float clearance) {
    for (const GameObject* m : marbles)
        if (planarDistance(at, m->transform().position()) < clearance) return false;
    return true;
}

FingerSettings fingerOf(const GameObject& holder) {
    const strikerArea* aim = holder.getComponent<strikerArea>();
    return aim ? FingerSettings::of(*aim) : FingerSettings{};
}

FingerShot shotFrom(Vec3 at, Vec3 aimPoint, bool reachesHole, const AutoplaySettings& s,
                    const FingerSettings& finger) {
    FingerShot shot;
    shot.baseX = at.x;
    shot.aimPoint = aimPoint;
    shot.pull = ShotPlanner::fingerPull(
        at, aimPoint, ShotPlanner::powerFor(Vec3::distance(aimPoint, at), s.power), finger);
    // Read back from the pull, so the shot carries the power that pull gives and not the power
    // asked for.
    shot.power = ShotPlanner::fingerPower(shot.pull.length, finger);
    shot.reachesHole = reachesHole;
    return shot;
}

}  // namespace

std::vector<float> AutoplayPlanner::positionsFrom(float currentX, float step) {
    std::vector<float> xs{std::clamp(currentX, leftEnd, rightEnd)};
    // A step of zero or less would never reach the right end, so only the current place is
    // offered.
    if (step <= 0) return xs;
    // The small tolerance keeps the right end when rounding carries x just past it; min() then
    // brings it back into range.
    for (float x = leftEnd; x <= rightEnd + 1e-6f; x += step) xs.push_back(std::min(x, rightEnd));
    // The current place stays first. With ends -1 and 1, step 0.5 and currentX 0.4 the order is
    // 0.4, 0.5, 0, 1, -0.5, -1.
    std::stable_sort(xs.begin() + 1, xs.end(), [currentX](float a, float b) {
        return std::fabs(a - currentX) < std::fabs(b - currentX);
    });
    return xs;
}

FingerShot AutoplayPlanner::plan(const GameObject& holder, const AutoplaySettings& s) {
    const Vec3 home = holder.transform().position();
    const FingerSettings finger = fingerOf(holder);
    std::vector<GameObject*> targets = GameObject::findGameObjectsWithTag(s.targetTag);
    std::vector<GameObject*> marbles = GameObject::findGameObjectsWithTag(tags::marbleSet1);
    for (GameObject* m : GameObject::findGameObjectsWithTag(tags::marbleSet2)) marbles.push_back(m);

    for (float x : positionsFrom(home.x, s.step)) {
        const Vec3 at{x, home.y, home.z};
        if (!clearOfMarbles(at, marbles, s.clearance)) continue;
        for (const GameObject* target : targets) {
            Vec3 t = target->transform().position();
            // The striker still rests at home: look through it when probing from elsewhere.
            ProbeResult probe =
                ShotPlanner::probe(at, {t.x - at.x, t.y - at.y}, s.rayCount, &holder);
            // A marker straight ahead would sink the striker, a foul.
            if (probe.reachesHole() && !probe.firstHitIsHole && probe.firstHit)
                return shotFrom(at, *probe.firstHit, true, s, finger);
        }
    }

    // No hole in sight: shoot at the nearest target from the nearest place the striker can be
    // aimed from (over a marble the aiming refuses, and the turn would run out).
    Vec3 from = home;
    // If no place is clear, from stays at home.
    for (float x : positionsFrom(home.x, s.step))
        if (clearOfMarbles({x, home.y, home.z}, marbles, s.clearance)) {
            from = {x, home.y, home.z};
            break;
        }
    const GameObject* nearest = nullptr;
    for (const GameObject* target : targets)
        if (!nearest || planarDistance(from, target->transform().position()) <
                            planarDistance(from, nearest->transform().position()))
            nearest = target;
    // Without a target the aim point lies half a unit away in y, toward zero: from y -1.2 it is
    // -0.7.
    Vec3 aimPoint =
        nearest ? nearest->transform().position() : from + Vec3{0, from.y < 0 ? 0.5f : -0.5f, 0};
    // Levelled with the striker, since the distance that sets the power also counts depth.
    aimPoint.z = from.z;
    return shotFrom(from, aimPoint, false, s, finger);
}

}  // namespace ts
