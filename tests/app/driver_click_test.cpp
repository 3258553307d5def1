// A driver click is a finger's tap: on every control a finger can reach in the shipped scenes'
// screens and panels (the panels opened by tapping, and the idle panel after a stretch untouched),
// a click and a pointer press and lift at the same point leave the whole game in the same state.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/driver.h"
#include "app/driver_objects.h"
#include "app/driver_paths.h"
#include "app/finger_click.h"
#include "app/runtime.h"
#include "engine/core/world.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace ts {
namespace {

using nlohmann::json;

/// Frames after a tap for what it starts (a panel's fade, a delayed load) to play out.
constexpr int kSettleFrames = 60;

/// One headless game under the driver, on a store of its own.
class Game {
  public:
    Game() : runtime_(options()) {
        runtime_.startScene("Splash");  // as the game starts, with the ad manager built
        for (const char* op : kSystemLists) before_[op] = ok({{"op", op}});
    }

    json ok(const json& request) {
        json reply = driver_.handle(request.dump());
        EXPECT_TRUE(reply.value("ok", false)) << request.dump() << " -> " << reply.dump();
        return reply.value("result", json());
    }
    void settle() { ok({{"op", "frames"}, {"n", kSettleFrames}}); }
    void click(const std::string& path) {
        ok({{"op", "click"}, {"path", path}});
        ok({{"op", "frames"}, {"n", kClickFrames}});
        settle();
    }
    void press(Vec2 at) {
        for (const char* action : {"down", "up"}) {
            ok({{"op", "pointer"}, {"action", action}, {"screen", {at.x, at.y}}});
            ok({{"op", "frames"}, {"n", 1}});
        }
        settle();
    }

    struct Control {
        std::string path;
        Vec2 at;
    };
    /// Every button a finger can reach now, and where it would press it.
    std::vector<Control> reachable() {
        std::vector<Control> found;
        forEachObject([&](GameObject& o) {
            if (!o.activeInHierarchy() || !o.getComponent<Button>()) return;
            FingerClick reach = reachAsFinger(o);
            if (reach.refused.empty()) found.push_back({pathOf(o), reach.at});
        });
        return found;
    }

    /// All the game shows and holds: every object as `get` describes it, time, scene, and what
    /// went to the system.
    json state() {
        json all = json::object();
        forEachObject([&](GameObject& o) { all[pathOf(o)] = describeObject(o); });
        all["~timeScale"] = Time::timeScale();
        all["~scene"] = SceneManager::activeSceneName();
        all["~quit"] = driver_.quitRequested();
        // The system's lists run since the process started: only this game's part counts.
        for (const char* op : kSystemLists) {
            json now = ok({{"op", op}});
            if (now.is_array() && before_[op].is_array())
                now.erase(now.begin(), now.begin() + std::ptrdiff_t(before_[op].size()));
            else if (now.is_number())
                now = now.get<int>() - before_[op].get<int>();
            all[op] = now;
        }
        all["sounds"] = ok({{"op", "sounds"}});
        return all;
    }

  private:
    static constexpr const char* kSystemLists[] = {"urls", "shares", "vibrations"};

    static RuntimeOptions options() {
        Log::setEcho(false);
        RuntimeOptions o;
        o.memoryStore = true;
        return o;
    }
    static void forEachObject(const std::function<void(GameObject&)>& visit) {
        std::function<void(GameObject&)> walk = [&](GameObject& o) {
            visit(o);
            for (int i = 0; i < o.childCount(); ++i) walk(*o.child(i));
        };
        if (World* w = World::current())
            for (GameObject* root : w->roots()) walk(*root);
    }

    Runtime runtime_;
    Driver driver_{runtime_};
    json before_ = json::object();
};

/// The first few entries that differ between two states, for the failure message.
std::string differences(const json& a, const json& b) {
    std::string out;
    int shown = 0;
    for (auto& [key, value] : a.items()) {
        if (b.contains(key) && b[key] == value) continue;
        if (++shown > 4) break;
        out += "\n  " + key + ": click " + value.dump().substr(0, 300) + "\n  " +
               std::string(key.size(), ' ') + "  press " +
               (b.contains(key) ? b[key].dump().substr(0, 300) : "(absent)");
    }
    for (auto& [key, value] : b.items())
        if (!a.contains(key) && ++shown <= 4) out += "\n  " + key + ": only after the press";
    return out;
}

struct Start {
    const char* what;
    std::vector<json> requests;
    /// Taps deep to explore: 1 tries the controls of the first screen, 2 also those of what
    /// each of them opens.
    int depth;
    /// A control the first screen must offer (the panel the start is for), or nullptr.
    const char* mustOffer = nullptr;
};

/// A screen reached from a start by tapping controls in turn.
struct Screen {
    const Start* start;
    std::vector<std::string> taps;

    void reach(Game& game) const {
        for (const json& request : start->requests) game.ok(request);
        for (const std::string& path : taps) game.click(path);
    }
    std::string name() const {
        std::string n = start->what;
        for (const std::string& t : taps) n += " > " + t;
        return n;
    }
};

json requestOf(const char* op, json args) {
    args["op"] = op;
    return args;
}

TEST(DriverClickTest, EveryReachableControlEndsAsAPressAndLiftThere) {
    const json offline = requestOf("network", {{"reachable", false}});
    const json laterLaunch = requestOf("setpref", {{"key", "isgameloadedfirst"}, {"int", 1}});
    const json settle = requestOf("frames", {{"n", kSettleFrames}});
    // The idle panel as 40 s untouched bring it up, sooner.
    const json idleSoon = requestOf(
        "set",
        {{"path", "AdsManager"}, {"behaviour", "AdsManager"}, {"field", "idleTime"}, {"value", 3}});
    const json untouched = requestOf("seconds", {{"s", 3.5}});
    auto load = [](const char* scene) { return requestOf("load", {{"scene", scene}}); };
    const char* const kContinue = "AdsManager/IdlePanel/Card/Row/Continue";
    const Start starts[] = {
        {"HomeScene, first run", {offline, load("HomeScene"), settle}, 2},
        {"HomeScene", {offline, laterLaunch, load("HomeScene"), settle}, 2},
        {"VsComputer", {offline, load("VsComputer"), settle}, 2},
        {"VsPlayer", {offline, load("VsPlayer"), settle}, 2},
        {"VsComputer, idle",
         {offline, load("VsComputer"), settle, idleSoon, untouched},
         1,
         kContinue},
        {"VsPlayer, idle", {offline, load("VsPlayer"), settle, idleSoon, untouched}, 1, kContinue},
    };

    int compared = 0;
    std::vector<Screen> screens;
    for (const Start& start : starts) screens.push_back({&start, {}});
    while (!screens.empty()) {
        const Screen screen = screens.back();
        screens.pop_back();
        std::vector<Game::Control> controls;
        std::string scene;
        {
            Game game;
            screen.reach(game);
            controls = game.reachable();
            scene = SceneManager::activeSceneName();
        }
        EXPECT_FALSE(controls.empty()) << screen.name() << ": nothing a finger can tap";
        if (screen.taps.empty() && screen.start->mustOffer) {
            EXPECT_TRUE(std::any_of(
                controls.begin(), controls.end(),
                [&](const Game::Control& c) { return c.path == screen.start->mustOffer; }))
                << screen.name() << ": " << screen.start->mustOffer << " is not offered";
        }
        for (const Game::Control& control : controls) {
            json clicked, pressed;
            bool sameScene = false;
            {
                Game game;
                screen.reach(game);
                game.click(control.path);
                clicked = game.state();
                sameScene = SceneManager::activeSceneName() == scene;
            }
            {
                Game game;
                screen.reach(game);
                game.press(control.at);
                pressed = game.state();
            }
            ++compared;
            EXPECT_TRUE(clicked == pressed)
                << screen.name() << ": clicking " << control.path << " and pressing it at ("
                << control.at.x << ", " << control.at.y
                << ") differ:" << differences(clicked, pressed);
            const bool opensMore = sameScene && !clicked["~quit"].get<bool>();
            if (opensMore && int(screen.taps.size()) + 1 < screen.start->depth) {
                Screen next = screen;
                next.taps.push_back(control.path);
                screens.push_back(next);
            }
        }
    }
    RecordProperty("comparedControls", compared);
}

}  // namespace
}  // namespace ts
