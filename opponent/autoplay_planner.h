#pragma once
// Plans player 1's shot for the autoplay mode with the computer's own probe and power rule, and
// turns it into what a finger does: a base-line position for the slider, a press on the
// holder's touch area, a pull and a release. The caller drives the real input path with it:
// slide to `baseX`, press at `pull.press`, move to `pull.pull`, hold there for at least two
// frames (the follower moves point A after the drag step of the same frame), then lift.

#include <string_view>
#include <vector>

#include "base/tags.h"
#include "opponent/shot_planner.h"

namespace ts {

/// One shot for a finger.
struct FingerShot {
    /// Where the holder stands on its base line (the slider's value).
    float baseX = 0;
    /// Press and pull points for the holder standing at baseX.
    FingerPull pull;
    /// Where the striker flies: the probe's first hit.
    Vec3 aimPoint;
    /// Power the finger's pull gives: the computer's rule, kept to what the pull can give.
    float power = 0;
    /// A probe reached a hole marker; false for a plain shot at the nearest marble.
    bool reachesHole = false;
};

struct AutoplaySettings {
    /// Marbles the shot is meant for.
    std::string_view targetTag = tags::marbleSet1;
    /// Ray segments of one probe.
    int rayCount = 2;
    /// Spacing of the base-line positions tried.
    float step = 0.025f;
    /// Striker positions closer than this to a marble's centre cannot be aimed from.
    float clearance = 0.14f;
    /// The computer's limits, which give the shot its power.
    AimLimits power;
};

class AutoplayPlanner {
  public:
    /// The ends of the base line that positions are tried between.
    static constexpr float leftEnd = -0.7f, rightEnd = 0.675f;

    /// Plans a shot for the striker resting on `holder`: positions along its base line are tried
    /// nearest first, every target marble is probed from each, and the first probe that reaches
    /// a hole marker beyond a marble wins; without one, the nearest target is shot at from where
    /// the holder is. The finger keeps to the limits of the holder's own aiming component.
    static FingerShot plan(const GameObject& holder, const AutoplaySettings& settings = {});
    /// Base-line positions in the order plan() tries them.
    static std::vector<float> positionsFrom(float currentX, float step);
};

}  // namespace ts
