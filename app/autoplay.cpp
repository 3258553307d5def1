#include "app/autoplay.h"

#include <memory>
#include <vector>

#include "app/finger_player.h"
#include "app/runtime.h"
#include "engine/ads/ad_network.h"
#include "engine/input/input_injector.h"
#include "engine/input/input_system.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace ts {
namespace {

/// Taps the close control of a full-screen ad once it can be closed, like a person would: the
/// finger goes down one frame and comes up the next, also when the ad already closed on the
/// press (a finger left down would swallow the next shot's press).
class AdCloser {
  public:
    explicit AdCloser(InputSystem& input) : input_(input) {}

    /// Queues this frame's part of the tap; true when the finger is busy with the ad.
    bool beforeFrame() {
        InputInjector finger(input_);
        if (down_) {
            finger.pointerUp(at_);
            down_ = false;
            return true;
        }
        AdOverlayState ad = AdNetwork::instance().overlay();
        if (!AdNetwork::instance().fullScreenAdShowing()) return false;
        if (ad.fullScreen && ad.closeEnabled) {
            at_ = {(ad.closeControl.x + ad.closeControl.w / 2) * float(Screen::width()),
                   (ad.closeControl.y + ad.closeControl.h / 2) * float(Screen::height())};
            finger.pointerDown(at_);
            down_ = true;
        }
        return true;
    }

  private:
    InputSystem& input_;
    bool down_ = false;
    Vec2 at_;
};

}  // namespace

MatchResult playMatch(Runtime& runtime, const AutoplayOptions& options,
                      const MatchWatch::ShotListener& onShot) {
    if (!runtime.startScene(options.scene)) return {};
    InputSystem* input = InputSystem::current();
    if (!input) {
        Log::error("autoplay needs the input system");
        return {};
    }
    std::vector<std::unique_ptr<FingerPlayer>> fingers;
    fingers.push_back(std::make_unique<FingerPlayer>(*input, 1));
    if (options.scene != "VsComputer") fingers.push_back(std::make_unique<FingerPlayer>(*input, 2));

    MatchWatch watch(onShot);
    AdCloser adCloser(*input);
    double start = Time::unscaledTime();
    while (!watch.finished() && Time::unscaledTime() - start < options.maxSeconds &&
           !runtime.engine().quitRequested()) {
        if (!adCloser.beforeFrame())
            for (auto& f : fingers) f->beforeFrame();
        runtime.engine().step();
        watch.afterFrame();
    }
    MatchResult result = watch.result();
    for (auto& f : fingers) result.missedShots += f->shotsMissed();
    return result;
}

std::string describeResult(const MatchResult& r) {
    std::string who = r.winner == 0 ? "no winner" : "player " + std::to_string(r.winner) + " wins";
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", r.seconds);
    return who + " " + std::to_string(r.count1) + "/9 - " + std::to_string(r.count2) + "/9 after " +
           std::to_string(r.shots) + " shots (" + std::to_string(r.fouls) + " fouls" +
           (r.missedShots ? ", " + std::to_string(r.missedShots) + " releases took no shot" : "") +
           ") in " + seconds + " s of game time";
}

}  // namespace ts
