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

/// Presses the close control of a full-screen ad once it can be closed, like a person would.
void closeAdWhenAllowed(InputSystem& input, bool& pressed) {
    AdOverlayState ad = AdNetwork::instance().overlay();
    if (!ad.fullScreen || !ad.closeEnabled) return;
    Vec2 at{(ad.closeControl.x + ad.closeControl.w / 2) * float(Screen::width()),
            (ad.closeControl.y + ad.closeControl.h / 2) * float(Screen::height())};
    InputInjector finger(input);
    if (!pressed) {
        finger.pointerDown(at);
    } else {
        finger.pointerUp(at);
    }
    pressed = !pressed;
}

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
    bool adPressed = false;
    double start = Time::unscaledTime();
    while (!watch.finished() && Time::unscaledTime() - start < options.maxSeconds &&
           !runtime.engine().quitRequested()) {
        if (AdNetwork::instance().fullScreenAdShowing()) {
            closeAdWhenAllowed(*input, adPressed);
        } else {
            for (auto& f : fingers) f->beforeFrame();
        }
        runtime.engine().step();
        watch.afterFrame();
    }
    return watch.result();
}

std::string describeResult(const MatchResult& r) {
    std::string who = r.winner == 0 ? "no winner" : "player " + std::to_string(r.winner) + " wins";
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", r.seconds);
    return who + " " + std::to_string(r.count1) + "/9 - " + std::to_string(r.count2) + "/9 after " +
           std::to_string(r.shots) + " shots (" + std::to_string(r.fouls) + " fouls) in " + seconds +
           " s of game time";
}

}  // namespace ts
