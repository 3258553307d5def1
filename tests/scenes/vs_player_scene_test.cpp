// The real "VsPlayer" scene: its contract (tags, names, counts, child indices), a shot that
// settles and hands the turn over, and its look at start.

#include <filesystem>
#include <set>

#include "assets/scenes/match_geometry.h"
#include "built_scene_fixture.h"
#include "home/sound_manager.h"
#include "match/game_manager.h"
#include "match/hexagon_tile_generator.h"
#include "match/marble_cover.h"
#include "match/player.h"
#include "match/robot_hole.h"
#include "pieces/mouse_follow.h"
#include "pieces/set_marble_material.h"
#include "pieces/snooker_ball_controller.h"
#include "pieces/striker_area.h"
#include "platform/physics.h"
#include "platform/resources.h"
#include "platform/ui.h"

namespace ts::test {
namespace {

namespace g = match_geometry;

// Exercises the built two-player match in three tests, each of which starts from loadMatch in the
// base fixture. The contract test steps no frames itself and reads tags, component counts and
// child index paths, so it describes the scene as loaded. The shot test drives the striker through
// injected pointer events, then steps until the manager reports the board at rest and the turn has
// moved on. The tagged and countOf helpers include inactive objects, so parts hidden at the start
// are counted as well.
class VsPlayerSceneTest : public BuiltSceneTest {
  protected:
    /// Every object with this tag, active or not, that has a collider, a sprite or a UI box.
    static std::vector<GameObject*> tagged(std::string_view tag) {
        // One object can carry several of the collected components, such as a collider and a
        // sprite, and the set keeps it from being counted twice. Its order follows pointer values,
        // so callers may rely on count and membership but not on sequence.
        std::set<GameObject*> found;
        auto collect = [&](const auto& components) {
            for (Component* c : components)
                if (c->gameObject().compareTag(tag)) found.insert(&c->gameObject());
        };
        collect(GameObject::findObjectsOfType<Collider>(true));
        collect(GameObject::findObjectsOfType<SpriteRenderer>(true));
        collect(GameObject::findObjectsOfType<RectTransform>(true));
        return {found.begin(), found.end()};
    }
    template <class T>
    static std::size_t countOf() {
        return GameObject::findObjectsOfType<T>(true).size();
    }
};

TEST_F(VsPlayerSceneTest, SceneContractHolds) {
    loadMatch();
    EXPECT_EQ(SceneManager::activeSceneName(), "VsPlayer");
    EXPECT_EQ(SceneManager::activeSceneIndex(), 3);
    EXPECT_EQ(countOf<gameManager>(), 1u);
    EXPECT_EQ(countOf<HexagonTileGenerator>(), 1u);
    EXPECT_EQ(countOf<SoundManager>(), 1u);
    EXPECT_EQ(countOf<setMarbleMaterial>(), 1u);
    EXPECT_EQ(countOf<strikerArea>(), 2u);

    for (const char* tag : {"b", "StrikerHole", "robotHole"})
        EXPECT_EQ(tagged(tag).size(), 4u) << tag;
    // Each hole's wall is a ring of solid boxes under its rim, every one tagged "holes".
    std::set<GameObject*> rims;
    for (GameObject* side : tagged("holes")) {
        EXPECT_FALSE(side->getComponent<Collider>()->isTrigger());
        rims.insert(side->parent());
    }
    // Boxes that share a parent collapse to one entry, so this holds for however many boxes make
    // up a wall, as long as each hole keeps its own parent.
    EXPECT_EQ(rims.size(), 4u);
    for (GameObject* v : tagged("StrikerHole")) {
        EXPECT_TRUE(v->getComponent<robothole>());
        EXPECT_TRUE(v->getComponent<Collider>()->isTrigger());
    }
    auto covers = GameObject::findObjectsOfType<MarbleCover>(true);
    ASSERT_EQ(covers.size(), 4u);
    for (MarbleCover* c : covers)
        EXPECT_TRUE(c->t1 && c->t2 && c->gameObject().getComponent<Collider>()->isTrigger());
    for (const char* tag : {"Transform1", "Transform2", "PlayerTurn"})
        EXPECT_EQ(tagged(tag).size(), 1u) << tag;
    // Two because inactive objects count here; just one of them is active at the start of a match.
    EXPECT_EQ(tagged("redArea").size(), 2u);

    GameObject* all = GameObject::findWithTag("AllMarbles");
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all, GameObject::find("AllMarble"));
    ASSERT_EQ(all->childCount(), 18);
    int type1 = 0, type2 = 0;
    std::set<std::pair<int, int>> places;
    for (int k = 0; k < 18; ++k) {
        GameObject* body = all->child(k)->child(1);
        ASSERT_NE(body, nullptr);
        // The bool adds 0 or 1, so a marble with neither tag leaves the two totals short of 18.
        type1 += body->compareTag("Type1");
        type2 += body->compareTag("Type2");
        EXPECT_TRUE(body->getComponent<SnookerBallController>() && body->getComponent<Rigidbody>());
        const Vec3 p = body->transform().position();
        // Positions are rounded to thousandths of a unit: x = 0.12 and y = -0.0604 become (120,
        // -60). Two marbles on the same spot give the same pair, and the set then ends up smaller
        // than 18.
        places.insert({int(std::lround(p.x * 1000)), int(std::lround(p.y * 1000))});
    }
    EXPECT_EQ(type1, 9);
    EXPECT_EQ(type2, 9);
    EXPECT_EQ(places.size(), 18u);  // racked, one marble per cell

    GameObject* banner = GameObject::findWithTag("PlayerTurn");
    ASSERT_NE(banner->getComponent<Animator>(), nullptr);
    EXPECT_EQ(banner->getComponent<Animator>()->currentState(), "PlayerTurn");
    EXPECT_EQ(banner->child(1)->getComponent<Text>()->text, "Your Turn");

    gameManager& m = *gameManager::instance;
    for (const Ref<GameObject>* holder : {&m.striker1, &m.striker2}) {
        // The list holds pointers to the manager's Refs, so the first star yields the Ref and the
        // second the object it refers to.
        GameObject& h = **holder;
        ASSERT_NE(h.child(0)->getComponent<SpriteRenderer>(), nullptr);
        GameObject& body = *h.child(1);
        EXPECT_TRUE(body.compareTag("Player"));
        EXPECT_TRUE(body.getComponent<player>() && body.getComponent<MeshRenderer>());
        // In order these are point A, point B, the arrow and the circle. Point A follows the
        // pointer for both holders here, unlike the computer's holder in the other match scene.
        ASSERT_EQ(body.child(1)->childCount(), 4);
        EXPECT_TRUE(body.child(1)->child(0)->getComponent<mouseFollow>());
        EXPECT_EQ(h.getComponent<strikerArea>()->strikerPosition.get(), &body);
    }
    EXPECT_TRUE(m.striker1->activeSelf());
    EXPECT_FALSE(m.striker2->activeSelf());
    EXPECT_EQ(m.striker1->transform().position(), (Vec3{0, -g::baseLine, g::holderDepth}));
    EXPECT_EQ(m.player1->child(0)->child(0)->getComponent<Text>()->text, "Ada");
    EXPECT_EQ(m.player1->child(1)->child(0)->getComponent<Text>()->text, "0/9");
    EXPECT_TRUE(m.player1Slider->gameObject().child(1)->child(0)->getComponent<UiImage>());
    EXPECT_FLOAT_EQ(m.player1Slider->value(), -0.035f);
    EXPECT_TRUE(m.player1TimerImage && m.player2TimerImage && m.foul && m.adsLoadingPanel &&
                m.exitPanel);

    GameObject& victory = *m.victoryPanel;
    EXPECT_FALSE(victory.activeSelf());
    ASSERT_EQ(victory.childCount(), 7);
    // activeSelf reads each child's own flag, so these six stay hidden even when the panel itself
    // is switched on, until something activates them one by one. The message at index 6 is left
    // out of this check.
    for (int k = 0; k < 6; ++k) EXPECT_FALSE(victory.child(k)->activeSelf()) << k;
    for (int card : {0, 1}) {
        EXPECT_TRUE(victory.child(card)->child(0)->child(1)->getComponent<UiImage>());
        EXPECT_TRUE(victory.child(card)->child(1)->child(0)->getComponent<Text>());
    }
    EXPECT_TRUE(victory.child(2)->child(0)->getComponent<Text>());
    EXPECT_TRUE(victory.child(3)->getComponent<Button>());
    EXPECT_TRUE(victory.child(6)->getComponent<Text>());

    for (const char* name : {"marblenew1", "marblenew2"}) {
        auto t = Resources::loadTemplate(name);
        ASSERT_TRUE(t) << name;
        ASSERT_NE(t->child(1), nullptr);
        EXPECT_TRUE(t->child(1)->getComponent<SnookerBallController>());
        // Wrapping one side in std::string compares the text; two plain char pointers would
        // compare addresses.
        EXPECT_TRUE(t->child(1)->compareTag(name == std::string("marblenew1") ? "Type1" : "Type2"));
    }
}

TEST_F(VsPlayerSceneTest, AFirmShotCrossesFastSettlesAndHandsTheTurnOver) {
    loadMatch();
    engine.runSeconds(0.5);
    gameManager& m = *gameManager::instance;
    const Vec3 from = m.striker1->transform().position();
    // A pull of about 1 to the right and down shoots up and to the left into the rack, sinking
    // nothing from this seed's layout.
    const Vec3 pullTo = from + Vec3{0.5f, -0.9f, 0};
    // At least one step follows each pointer change, so press, drag and release reach the game in
    // separate frames instead of merging into one.
    inject.pointerDown(screenOf(from));
    engine.step();
    inject.pointerMove(screenOf(pullTo));
    engine.step();
    engine.step();
    inject.pointerUp(screenOf(pullTo));
    engine.step();
    Rigidbody& striker = *m.striker1->child(1)->getComponent<Rigidbody>();
    // Read one step after the release, before the striker has had time to slow down much.
    const float launch = striker.velocity().length();
    EXPECT_GT(launch, 4.0f);  // board width (2) in half a second or less

    double settled = -1;
    // Runs for at most 480 frames, 8 seconds at 60 per second. The -1 marks "not yet", and since
    // frames count from 0, a settled time of 0 is still valid. Rest at frame 299 gives about 4.98
    // and passes; a time from 6 to 8 fails only the EXPECT below, while no rest at all ends the
    // test.
    for (int frame = 0; frame < 60 * 8 && settled < 0; ++frame) {
        engine.step();
        if (m.boardAtRest) settled = frame / 60.0;
    }
    ASSERT_GE(settled, 0) << "the board never came to rest";
    EXPECT_LT(settled, 6.0);
    // The handover comes some time after the board rests, so the turn is checked only after this
    // wait.
    engine.runSeconds(2);
    EXPECT_FALSE(m.player);
    EXPECT_TRUE(m.striker2->activeSelf());
    EXPECT_EQ(GameObject::findWithTag("PlayerTurn")->child(1)->getComponent<Text>()->text,
              "Bob's Turn");
}

TEST_F(VsPlayerSceneTest, StartScreenshot) {
    loadMatch();
    engine.runSeconds(0.8);
    ASSERT_TRUE(render.saveScreenshot("/tmp/vs_player_banner.png"));
    engine.runSeconds(1.7);
    ASSERT_TRUE(render.saveScreenshot("/tmp/vs_player_start.png"));
    // A nearly blank picture compresses to very little, so the size limit checks that something
    // was drawn, not what it looks like. This second picture is taken 2.5 seconds after loading;
    // the first only has to save.
    EXPECT_GT(std::filesystem::file_size("/tmp/vs_player_start.png"), 10000u);
}

}  // namespace
}  // namespace ts::test
