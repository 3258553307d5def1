/*
 * Builds a match scene in code and lets tests drive it frame by frame. SetUp clears shared state
 * and writes the preferences, then registers and loads the scene, and takes the controller from
 * gameManager::instance after one frame. The accessors find objects by child index and tag, so the
 * order in which the builders create children must match them. Tests change bodies through shoot
 * and sink, then run frames to let the rules react. Preferences, registered scenes and device
 * state outlive a single test, so each SetUp has to set what it depends on.
 */
#pragma once
// A small two-person match scene ("VsPlayer") wired as the match rules expect: side panels,
// sliders, timer images, two holders with striker bodies, the victory panel, the foul notice,
// the turn banner, eighteen racked marbles, trays and one pocket volume. Gravity is off so that
// resting bodies are exactly still; shots are given as a velocity, as a release would.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/device/device_services.h"
#include "engine/physics/physics_system.h"
#include "engine/sound/played_sounds.h"
#include "engine/sound/sound_system.h"
#include "engine/store/store_service.h"
#include "home/sound_manager.h"
#include "match/game_manager.h"
#include "match/hexagon_tile_generator.h"
#include "match/marble_cover.h"
#include "match/player.h"
#include "match/pocketed_marble.h"
#include "match/timer.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/sound.h"
#include "platform/store.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace ts::test {

// Same depth as the marbles and strikers, so a body moved here by sink really lies inside the
// trigger volume.
inline constexpr Vec3 kPocketAt{0.9f, 0.9f, -0.844f};

inline GameObject& uiChild(const char* name, GameObject* parent) {
    return GameObject::create(name, parent);
}

// Child 0 is the picture with the name below it, child 1 the count with its label. Text added for
// a test should go after these so that the indices stay put.
inline GameObject& sidePanel(const char* name) {
    GameObject& panel = GameObject::create(name);
    GameObject& picture = uiChild("Picture", &panel);
    picture.addComponent<UiImage>();
    uiChild("Name", &picture).addComponent<Text>();
    GameObject& count = uiChild("Count", &panel);
    uiChild("Label", &count).addComponent<Text>();
    return panel;
}

// The range is symmetric about the middle of the board, so a value of 0 is the centre. The handle
// is child 1, after the fill, and carries the skin image as its own child.
inline Slider& placementSlider(const char* name) {
    GameObject& o = GameObject::create(name);
    Slider& s = o.addComponent<Slider>();
    s.minValue = -0.7f;
    s.maxValue = 0.7f;
    uiChild("Fill", &o);
    GameObject& handle = uiChild("Handle", &o);
    uiChild("Skin", &handle).addComponent<UiImage>();
    return s;
}

// The holder stays a bare parent at the player's side of the board; the physics parts, the tag and
// the player component all sit on the striker below it.
inline GameObject& holder(const char* name, float y) {
    GameObject& h = GameObject::create(name);
    h.transform().setPosition({0, y, -0.844f});
    GameObject::create("Marker", &h).addComponent<SpriteRenderer>();
    // Must be created after the marker: body() takes child 1 of a holder as the striker.
    GameObject& body = GameObject::create("Striker", &h);
    body.setTag("Player");
    body.addComponent<Rigidbody>().setMass(0.02f);
    body.addComponent<SphereCollider>(0.075f);
    body.addComponent<MeshRenderer>(std::make_shared<Material>("Striker"));
    body.addComponent<player>();
    return h;
}

// Shared by the racked marbles and the fallback templates, so both have the same structure. The
// tag and the rigid body are on child 1, not on the root, and marbleBody() relies on the shadow
// coming first.
inline void marbleShape(GameObject& root, const char* tag) {
    GameObject::create("Shadow", &root);
    GameObject& body = GameObject::create("Body", &root);
    body.setTag(tag);
    body.addComponent<Rigidbody>().setMass(0.01f);
    body.addComponent<SphereCollider>(0.055f);
}

// The object is created detached, outside the scene, and lives through the returned shared
// pointer. Each call makes a separate one, so the two marble types do not share a template.
inline std::shared_ptr<GameObject> flyingPictureTemplate() {
    auto t = GameObject::createDetached("Flying");
    t->addComponent<SpriteRenderer>();
    t->addComponent<PocketedMarble>();
    return t;
}

inline void buildMatchScene() {
    GameObject& soundObject = GameObject::create("SoundManager");
    soundObject.addComponent<AudioSource>();
    soundObject.addComponent<SoundManager>();

    GameObject& banner = GameObject::create("Banner");
    banner.setTag("PlayerTurn");
    Animator& animator = banner.addComponent<Animator>();
    animator.clips.push_back({"PlayerTurn", 1.0f, false, {}});
    // Comes before the label, because bannerText() reads child 1.
    uiChild("Glow", &banner);
    uiChild("Label", &banner).addComponent<Text>();

    GameObject& container = GameObject::create("AllMarble");
    container.setTag("AllMarbles");
    for (int k = 0; k < 18; ++k) {
        GameObject& m = GameObject::create("Marble" + std::to_string(k), &container);
        // All eighteen start on one point and are spread out only when the rack below lays them
        // out, so their positions mean nothing before the first frame.
        m.transform().setPosition({0, 0, -0.844f});
        // Marbles 0 to 8 are of the first type and 9 to 17 of the second, which lets a test pick a
        // type by index through marbleBody().
        marbleShape(m, k < 9 ? "Type1" : "Type2");
    }
    GameObject::create("Rack").addComponent<HexagonTileGenerator>();
    GameObject::create("Tray1").setTag("Transform1");
    GameObject::create("Tray2").setTag("Transform2");
    GameObject::find("Tray1")->transform().setPosition({-0.8f, -1.2f, -0.844f});
    GameObject::find("Tray2")->transform().setPosition({0.8f, 1.2f, -0.844f});

    GameObject& pocket = GameObject::create("Pocket");
    pocket.transform().setPosition(kPocketAt);
    // A trigger reports bodies that enter it without pushing them back, so a marble or striker can
    // come to rest inside.
    pocket.addComponent<BoxCollider>(Vec3{0.2f, 0.2f, 0.2f}).setIsTrigger(true);
    MarbleCover& cover = pocket.addComponent<MarbleCover>();
    cover.t1 = flyingPictureTemplate();
    cover.t2 = flyingPictureTemplate();

    GameObject& s1 = holder("Striker1", -0.841f);
    GameObject& s2 = holder("Striker2", 0.841f);
    // The first player opens the match, so only one striker is active at the start.
    s2.setActive(false);

    GameObject& victory = GameObject::create("Victory");
    // The parts are addressed by index: 0 and 1 are the two players with picture and name, 2 holds
    // the prize text, and 3 to 6 are bare objects. Each is hidden on its own as well as through
    // the panel.
    for (int k = 0; k < 7; ++k) {
        GameObject& child = uiChild(("Part" + std::to_string(k)).c_str(), &victory);
        child.setActive(false);
        if (k <= 1) {
            GameObject& frame = uiChild("Frame", &child);
            uiChild("Back", &frame);
            uiChild("Picture", &frame).addComponent<UiImage>();
            GameObject& nameRow = uiChild("NameRow", &child);
            uiChild("Name", &nameRow).addComponent<Text>();
        }
        if (k == 2) uiChild("Prize", &child).addComponent<Text>();
    }
    victory.setActive(false);

    // The component is added first and its references are filled in afterwards, so all of this
    // wiring has to be finished before a frame runs.
    gameManager& gm = GameObject::create("GameManager").addComponent<gameManager>();
    gm.player1 = &sidePanel("Player1");
    gm.player2 = &sidePanel("Player2");
    gm.player1Slider = &placementSlider("Slider1");
    gm.player2Slider = &placementSlider("Slider2");
    gm.player1TimerImage = &GameObject::create("Timer1").addComponent<UiImage>();
    gm.player2TimerImage = &GameObject::create("Timer2").addComponent<UiImage>();
    gm.striker1 = &s1;
    gm.striker2 = &s2;
    gm.victoryPanel = &victory;
    // These are pointers to the controller's own fields, so the loop below assigns into the
    // controller. The names stand in the same order as the fields, and a new notice needs an entry
    // in both arrays and a higher loop bound.
    Ref<GameObject>* notices[] = {&gm.exitPanel, &gm.foul, &gm.adsLoadingPanel};
    const char* names[] = {"Exit", "Foul", "AdsLoading"};
    for (int k = 0; k < 3; ++k) {
        GameObject& o = GameObject::create(names[k]);
        o.setActive(false);
        *notices[k] = &o;
    }
}

class MatchSceneTest : public ::testing::Test {
  protected:
    Engine engine;
    PhysicsSystem physics;
    SoundSystem sound{SoundOptions{.openDevice = false}};
    gameManager* gm = nullptr;

    /// Not a name of the build's scenes, whose registrations stay untouched; any name other than
    /// "VsComputer" plays as a two-person match.
    static constexpr const char* kSceneName = "MatchRulesTestScene";

    // The order matters: state left by an earlier test is cleared first, and preferences and
    // templates are in place before the scene loads, so the match starts from known values. Tests
    // begin offline and have to ask for a network themselves.
    void SetUp() override {
        installStore(nullptr);
        resetSoundState();
        resetDeviceState();
        setReachabilityOverride(false);
        engine.addSystem(physics);
        Physics::setGravity({});
        Prefs::setString("SFX", "ON");
        Prefs::setString("vibrate", "OFF");
        Prefs::setString("PlayerName", "Ann");
        Prefs::setString("Player2Name", "Guest42");
        Prefs::setInt("CurrentSelectedPlayer", 2);
        Prefs::setInt("CurrentSelectedPlayer2", 1);
        Prefs::setInt("SliderStrikerImg", 3);
        // The build's marble templates when they are registered, plain ones otherwise.
        if (!Resources::loadTemplate("marblenew1"))
            Resources::registerTemplate("marblenew1",
                                        [](GameObject& root) { marbleShape(root, "Type1"); });
        if (!Resources::loadTemplate("marblenew2"))
            Resources::registerTemplate("marblenew2",
                                        [](GameObject& root) { marbleShape(root, "Type2"); });
        SceneManager::registerScene(kSceneName, 90, buildMatchScene);
        SceneManager::loadScene(kSceneName);
        // The controller is looked up only after this frame. If it is missing, the fatal assertion
        // ends SetUp and GoogleTest skips the test body, so tests may use gm without checking it.
        engine.runFrames(1);
        gm = gameManager::instance.get();
        ASSERT_NE(gm, nullptr);
    }
    void TearDown() override {
        // The world goes first, so anything its objects do to sound or device state while being
        // destroyed is wiped by the resets that follow.
        engine.clearWorld();
        resetDeviceState();
        resetSoundState();
        installStore(nullptr);
    }

    GameObject& holder1() { return *gm->striker1; }
    GameObject& holder2() { return *gm->striker2; }
    GameObject& body(GameObject& h) { return *h.child(1); }
    // Evaluated at each call: after a change of turn it gives the other striker, so a test that
    // follows one striker across turns should keep the reference.
    GameObject& activeBody() { return body(gm->player ? holder1() : holder2()); }
    Rigidbody& rbOf(GameObject& o) { return *o.getComponent<Rigidbody>(); }
    std::string text(GameObject* o) { return o->getComponent<Text>()->text; }
    std::string bannerText() { return text(GameObject::findWithTag("PlayerTurn")->child(1)); }
    GameObject& marbleBody(int k) {
        return *GameObject::findWithTag("AllMarbles")->child(k)->child(1);
    }

    /// What a release does: solid striker, an impulse (here a velocity), timers stopped, and
    /// one second later the shot counts as under way.
    void shoot(Vec3 velocity) {
        // The striker is fetched once, so every change below applies to the same body. It must be
        // made solid before it moves, or it would pass through the marbles.
        GameObject& b = activeBody();
        b.getComponent<Collider>()->setIsTrigger(false);
        b.getComponent<player>()->isdrag = false;
        gm->isSliderStart = false;
        gm->isTimerStop = true;
        rbOf(b).setVelocity(velocity);
        // The task fires a second later, when the controller may already be gone. It captures a
        // reference that can be tested, not the fixture or the plain pointer.
        Ref<gameManager> m(gm);
        Timer::Schedule(*gm, 1.0f, [m] {
            if (m) m->isRelease = true;
        });
    }
    /// Moves a body into the pocket volume.
    void sink(GameObject& b) {
        // Only moves the body and stops it, so that it does not drift out again. The pocket can
        // react only once physics steps, so run frames before checking the result.
        b.transform().setPosition(kPocketAt);
        rbOf(b).setVelocity({});
    }
    /// Steps until `done` or `seconds` pass; the game time it took.
    double runUntil(const std::function<bool()>& done, double seconds) {
        // The condition is tested before each frame, so one that already holds returns 0 without
        // stepping. The limit counts frames at 60 per second, for example 30 for 0.5 s. Running
        // out of time is not reported, so callers should check the condition again; with the time
        // scale at 0 the result is 0 however many frames ran.
        double from = Time::time();
        for (int f = 0; f < int(seconds * 60) && !done(); ++f) engine.runFrames(1);
        return Time::time() - from;
    }
};

}  // namespace ts::test
