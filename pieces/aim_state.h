#pragma once
// What a striker's aiming component knows of the pull it turns into a shot. The person's
// (`strikerArea`) and the computer's (`RobotPlayer`) components carry the same fields under the
// same names; each says how it fills them.

#include <cmath>

#include "platform/math.h"
#include "platform/member_table.h"
#include "platform/object.h"

namespace ts {

struct AimState {
    AimState(float minPull, float maxPull) : minDistance(minPull), maxDistance(maxPull) {}

    /// The striker body of this holder: shot origin and anchor of the visuals.
    Ref<GameObject> strikerPosition;
    /// Point A, point B, the arrow and the power circle, set by the holder's builder.
    Ref<GameObject> mousePointA, mousePointB, arrow, circle;
    /// Pulls up to this length arm nothing (person) or count as out of range (computer).
    float minDistance;
    /// Longer pulls are clamped to this length.
    float maxDistance;
    /// Depth at which point B and the arrow are drawn.
    float strikerZPos = -0.835f;
    /// Power factor of the current pull.
    float strikerforce = 0;
    /// Length of the current pull, unclamped.
    float currentDistance = 0;
    /// That length clamped to maxDistance.
    float safeSpace = 0;
    /// safeSpace x strikerforce.
    float shootpower = 0;
    /// Unit vector along the aim: toward point A (person) or point B (computer).
    Vec3 shootDirection;
    /// A shot is armed and fires on release.
    bool isup = false;

    /// The body and aim objects of another aiming component on the same holder, for one that
    /// takes a holder over after it was built.
    void takePartsFrom(const AimState& other) {
        strikerPosition = other.strikerPosition;
        mousePointA = other.mousePointA;
        mousePointB = other.mousePointB;
        arrow = other.arrow;
        circle = other.circle;
    }

    /// Point B for an aim along `towardA` (a unit vector): as far behind the holder as point A
    /// is in front of it, at the arrow's depth.
    Vec3 pointBFor(Vec3 holder, Vec3 towardA) const {
        Vec3 b = holder - towardA * currentDistance;
        b.z = strikerZPos;
        return b;
    }

    /// The arrow's and the circle's size for a pull of `pull` (clamped).
    static float visualScale(float pull) { return 2.2f * std::log2(1 + pull / 2); }

    /// Shrinks the arrow and the circle out of sight after a release; the arrow back on the
    /// holder.
    void hideArrowAndCircle() {
        if (arrow) {
            arrow->transform().setLocalPosition({0, 0, 0});
            arrow->transform().setLocalScale({0, 0, 0});
        }
        if (circle) circle->transform().setLocalScale({0, 0, 0});
    }

    /// Lists these fields under their names.
    void inspectAim(Inspector& in) {
        static const MemberTable<AimState> members{
            {"strikerPosition", &AimState::strikerPosition},
            {"mousePointA", &AimState::mousePointA},
            {"mousePointB", &AimState::mousePointB},
            {"arrow", &AimState::arrow},
            {"circle", &AimState::circle},
            {"minDistance", &AimState::minDistance},
            {"maxDistance", &AimState::maxDistance},
            {"strikerZPos", &AimState::strikerZPos},
            {"strikerforce", &AimState::strikerforce},
            {"currentDistance", &AimState::currentDistance},
            {"safeSpace", &AimState::safeSpace},
            {"shootpower", &AimState::shootpower},
            {"shootDirection", &AimState::shootDirection},
            {"isup", &AimState::isup},
        };
        members.list(*this, in);
    }
};

}  // namespace ts
