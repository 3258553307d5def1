#pragma once
// The one fixture of the match tests: a headless engine with physics, input, UI, drawing
// (450 x 800, the canvas's shape) and a silent sound device, an in-memory store with sound on and
// vibration off, the network unreachable and a fixed seed, running one of the shipped match
// scenes as the game builds it. MatchSceneTest adds the match's own handles and a shot taken
// through the real release step.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "assets/scenes/vs_computer_scene.h"
#include "assets/scenes/vs_player_scene.h"
#include "base/timer.h"
#include "engine/core/engine.h"
#include "engine/device/device_services.h"
#include "engine/input/input_injector.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_system.h"
#include "engine/sound/played_sounds.h"
#include "engine/sound/sound_system.h"
#include "engine/store/store_service.h"
#include "engine/ui/ui_system.h"
#include "home/sound_manager.h"
#include "match/game_manager.h"
#include "match/hexagon_tile_generator.h"
#include "match/marble_cover.h"
#include "match/player.h"
#include "match/pocketed_marble.h"
#include "pieces/shot_state.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/sound.h"
#include "platform/store.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "tests/support/headless_rig.h"

namespace ts::test {

class BuiltSceneTest : public ::testing::Test, protected HeadlessRig {
  protected:
    static constexpr unsigned long long kSeed = 7;

    BuiltSceneTest() {
        installStore(nullptr);
        resetSoundState();
        resetDeviceState();
        setReachabilityOverride(false);
        Time::setTimeScale(1);
        Random::seed(kSeed);
        Prefs::setString("SFX", "ON");
        Prefs::setString("vibrate", "OFF");
        Prefs::setString("PlayerName", "Ada");
        Prefs::setString("Player2Name", "Bob");
    }
    ~BuiltSceneTest() override {
        engine.clearWorld();
        Time::setTimeScale(1);
        resetDeviceState();
        resetSoundState();
        installStore(nullptr);
    }

    /// Loads `scene` ("VsPlayer" or "VsComputer") and runs its first frame. Both are registered
    /// again, since other tests register stand-ins under the same names.
    void loadMatch(const char* scene = "VsPlayer") {
        registerVsComputerScene(2);
        registerVsPlayerScene(3);
        ASSERT_TRUE(SceneManager::loadScene(scene));
        engine.step();
    }
    /// The screen point over a world point on the board plane.
    static Vec2 screenOf(Vec3 world) {
        Vec3 s = Camera::main()->worldToScreen(world);
        return {s.x, s.y};
    }
    /// A finger presses at `from` (a striker), pulls `pull` (world units) and lets go.
    void pullAndRelease(Vec3 from, Vec3 pull) {
        inject.pointerDown(screenOf(from));
        engine.step();
        inject.pointerMove(screenOf(from + pull));
        engine.step();
        engine.step();
        inject.pointerUp(screenOf(from + pull));
        engine.step();
    }
    /// The longest pull from `from` along `direction` (unit) that stays a few pixels inside
    /// the screen: the strongest shot a finger can give.
    static float longestPull(Vec3 from, Vec3 direction) {
        const Vec3 corner = Camera::main()->screenToWorld({4, 4}, 10);
        const float halfW = std::abs(corner.x), halfH = std::abs(corner.y);
        float t = 1e9f;
        if (direction.x > 1e-6f) t = std::min(t, (halfW - from.x) / direction.x);
        if (direction.x < -1e-6f) t = std::min(t, (-halfW - from.x) / direction.x);
        if (direction.y > 1e-6f) t = std::min(t, (halfH - from.y) / direction.y);
        if (direction.y < -1e-6f) t = std::min(t, (-halfH - from.y) / direction.y);
        return t;
    }
};

/// A shipped match scene, loaded and at its first turn, with handles on its parts.
class MatchSceneTest : public BuiltSceneTest {
  protected:
    /// The scene SetUp loads.
    virtual const char* sceneName() const { return "VsPlayer"; }

    void SetUp() override {
        Prefs::setString("PlayerName", "Ann");
        Prefs::setString("Player2Name", "Guest42");
        Prefs::setInt("CurrentSelectedPlayer", 2);
        Prefs::setInt("CurrentSelectedPlayer2", 1);
        Prefs::setInt("SliderStrikerImg", 3);
        loadMatch(sceneName());
        gm = gameManager::instance.get();
        ASSERT_NE(gm, nullptr);
    }

    gameManager* gm = nullptr;

    GameObject& holder1() { return *gm->striker1; }
    GameObject& holder2() { return *gm->striker2; }
    GameObject& body(GameObject& h) { return *h.child(1); }
    GameObject& activeBody() { return body(gm->player ? holder1() : holder2()); }
    Rigidbody& rbOf(GameObject& o) { return *o.getComponent<Rigidbody>(); }
    std::string text(GameObject* o) { return o->getComponent<Text>()->text; }
    std::string bannerText() { return text(GameObject::findWithTag("PlayerTurn")->child(1)); }
    GameObject& marbleBody(int k) {
        return *GameObject::findWithTag("AllMarbles")->child(k)->child(1);
    }
    /// Where the first hole's pocket volume stands.
    Vec3 pocketAt() { return GameObject::findObjectOfType<MarbleCover>()->transform().position(); }

    /// A shot of the side to move through the release every aiming component runs, with the
    /// striker given `velocity` (the impulse's effect).
    void shoot(Vec3 velocity) {
        player& shooter = *activeBody().getComponent<player>();
        releaseShot(*gm, gm, &shooter);
        rbOf(activeBody()).setVelocity(velocity);
    }
    /// Moves a body into the first pocket volume.
    void sink(GameObject& b) {
        b.transform().setPosition(pocketAt());
        rbOf(b).setVelocity({});
    }
    /// Steps until `done` or `seconds` pass; the game time it took.
    double runUntil(const std::function<bool()>& done, double seconds) {
        double from = Time::time();
        for (int f = 0; f < int(seconds * 60) && !done(); ++f) engine.step();
        return Time::time() - from;
    }
};

}  // namespace ts::test
