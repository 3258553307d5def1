/*
 * Plays one side's shots by stepping a small state machine once per frame: wait for the turn,
 * look, slide, press, pull, hold, let go, then see whether the turn moved on. Planning happens
 * once, after the look, and fixes the press and pull points that the later steps feed to the
 * pointer. The frame counter restarts at each step, so the waits are measured from the step
 * before.
 */
#include "app/finger_player.h"

#include <algorithm>

#include "base/tags.h"
#include "engine/input/input_injector.h"
#include "engine/ui/control_access.h"
#include "match/game_manager.h"
#include "opponent/autoplay_planner.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/ui.h"

namespace ts {
namespace {

/// Frames a person takes to look at the board before placing the striker: from, to.
constexpr int kThinkFramesLeast = 20, kThinkFramesMost = 45;
/// Pixels a hand may miss the planned end of its pull by, either way on each axis.
constexpr float kPullUnsteadiness = 1.5f;
/// Frames the finger holds the pull before letting go.
constexpr int kHoldFrames = 3;
/// Frames after letting go before a shot that never left counts as missed.
constexpr int kMissFrames = 90;

// The manager's player flag is true for side 1 and false for side 2.
bool myTurn(const gameManager& gm, int side) {
    return gm.inPlay && gm.placing && gm.player == (side == 1) && !gm.computerToMove;
}

Vec2 toScreen(Vec3 world) {
    Camera* camera = Camera::main();
    if (!camera) return {};
    Vec3 s = camera->worldToScreen(world);
    return {s.x, s.y};
}

}  // namespace

// Both axes share one factor, the smallest needed, so the pull gets shorter but keeps its
// direction. From x = 100 to x = -98 the factor is 99 / 198 = 0.5: the end lands at x = 1, and the
// y travel is halved too.
Vec2 FingerPlayer::keepOnScreen(Vec2 press, Vec2 pull, Vec2 screen) {
    float t = 1;
    auto limit = [&t](float from, float to, float hi) {
        if (to < 1) t = std::min(t, (1 - from) / (to - from));
        if (to > hi - 1) t = std::min(t, (hi - 1 - from) / (to - from));
    };
    limit(press.x, pull.x, screen.x);
    limit(press.y, pull.y, screen.y);
    // A press already beyond the one-pixel margin can give a negative factor, which would turn the
    // pull around; it becomes no pull instead.
    t = std::max(t, 0.0f);
    return {press.x + (pull.x - press.x) * t, press.y + (pull.y - press.y) * t};
}

// Doubling the seed keeps the sides apart: seed 5 gives 11 for side 1 and 12 for side 2, and seed
// 6 starts at 13.
FingerPlayer::FingerPlayer(InputSystem& input, int side, unsigned long long seed)
    : input_(input), side_(side), hand_(seed * 2 + unsigned(side)) {}

void FingerPlayer::beforeFrame() {
    gameManager* gm = gameManager::instance.get();
    if (!gm) return;
    InputInjector finger(input_);
    ++frames_;
    switch (step_) {
        case Step::Waiting:
            if (myTurn(*gm, side_)) {
                step_ = Step::Settling;
                frames_ = 0;
                // Drawn even when a fixed look replaces it, so the hand's later draws stay the
                // same for a given seed.
                thinkFrames_ =
                    std::uniform_int_distribution<int>(kThinkFramesLeast, kThinkFramesMost)(hand_);
                if (fixedThink_ > 0) thinkFrames_ = fixedThink_;
            }
            break;
        case Step::Settling: {
            if (!myTurn(*gm, side_)) {
                step_ = Step::Waiting;
                break;
            }
            if (frames_ < thinkFrames_) break;
            Ref<GameObject> holder = side_ == 1 ? gm->striker1 : gm->striker2;
            Ref<Slider> slider = side_ == 1 ? gm->player1Slider : gm->player2Slider;
            // Stays in this step and tries again next frame until both exist.
            if (!holder || !slider) break;
            AutoplaySettings settings;
            settings.targetTag = tags::marblesOf(side_);
            FingerShot shot = AutoplayPlanner::plan(*holder, settings);
            std::string refused = ControlAccess::slide(slider->gameObject(), shot.baseX);
            if (!refused.empty()) Log::warning("autoplay: slider refused: " + refused);
            Vec2 screen{float(Screen::width()), float(Screen::height())};
            press_ = toScreen(shot.pull.press);
            std::uniform_real_distribution<float> miss(-kPullUnsteadiness, kPullUnsteadiness);
            Vec2 aimed = toScreen(shot.pull.pull);
            aimed = {aimed.x + miss(hand_), aimed.y + miss(hand_)};
            // Shortened after the random miss is added, so the miss cannot carry the end over the
            // edge.
            pull_ = keepOnScreen(press_, aimed, screen);
            step_ = Step::Slid;
            frames_ = 0;
            break;
        }
        case Step::Slid:
            // The counter was zeroed when the slider moved, so the press goes out on the second
            // call after that.
            if (frames_ < 2) break;  // the holder follows the slider first
            finger.pointerDown(press_);
            step_ = Step::Pressed;
            frames_ = 0;
            break;
        case Step::Pressed:
            finger.pointerMove(pull_);
            step_ = Step::Pulled;
            frames_ = 0;
            break;
        case Step::Pulled:
            // The follower moves point A after the drag step: hold until a drag has seen it.
            if (frames_ < kHoldFrames) break;
            finger.pointerUp(pull_);
            step_ = Step::Released;
            frames_ = 0;
            ++shots_;
            break;
        case Step::Released:
            // The turn having passed on is the only sign used that the shot was taken.
            if (!myTurn(*gm, side_)) {
                step_ = Step::Waiting;
            } else if (frames_ > kMissFrames) {
                Log::warning("autoplay: the shot did not leave; trying again");
                ++misses_;
                step_ = Step::Settling;
                // The look counts as already done, so the next call plans afresh at once. The
                // release stays counted as a shot as well as a miss.
                frames_ = thinkFrames_;
            }
            break;
    }
}

}  // namespace ts
