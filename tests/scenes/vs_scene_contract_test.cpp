// The child order of the shipped match scenes stays the scene's contract for outside scripts,
// which reach parts by index path: each index path names the part the match's view binds.

#include <initializer_list>
#include <string>

#include "built_scene_fixture.h"
#include "pieces/striker_area.h"

namespace ts::test {
namespace {

class VsSceneContractTest : public BuiltSceneTest,
                            public ::testing::WithParamInterface<const char*> {
  protected:
    static GameObject* byIndex(GameObject* from, std::initializer_list<int> path) {
        for (int k : path) from = from ? from->child(k) : nullptr;
        return from;
    }
};

TEST_P(VsSceneContractTest, IndexPathsNameThePartsTheViewBinds) {
    loadMatch(GetParam());
    gameManager& gm = *gameManager::instance;
    const MatchView& v = gm.view;
    auto objectOf = [](const auto& ref) -> GameObject* {
        return ref ? &ref->gameObject() : nullptr;
    };
    struct Case {
        std::string path;
        GameObject* byIndex;
        GameObject* bound;
    };
    const Case cases[] = {
        {"side 1 panel/0/0 name", byIndex(gm.player1.get(), {0, 0}), objectOf(v.side1.name)},
        {"side 1 panel/0 picture", byIndex(gm.player1.get(), {0}), objectOf(v.side1.picture)},
        {"side 1 panel/1/0 count", byIndex(gm.player1.get(), {1, 0}), objectOf(v.side1.count)},
        {"side 2 panel/1/0 count", byIndex(gm.player2.get(), {1, 0}), objectOf(v.side2.count)},
        {"slider 1/1/0 skin", byIndex(&gm.player1Slider->gameObject(), {1, 0}),
         objectOf(v.side1.sliderSkin)},
        {"holder 1/0 marker", byIndex(gm.striker1.get(), {0}), objectOf(v.side1.striker.marker)},
        {"holder 1/1 body", byIndex(gm.striker1.get(), {1}), objectOf(v.side1.striker.body)},
        {"holder 2/1 body", byIndex(gm.striker2.get(), {1}), objectOf(v.side2.striker.body)},
        {"victory/0 winner card", byIndex(gm.victoryPanel.get(), {0}), v.victory.winner.card.get()},
        {"victory/2 prize", byIndex(gm.victoryPanel.get(), {2}), v.victory.prizeDisplay.get()},
        {"victory/2/0 prize label", byIndex(gm.victoryPanel.get(), {2, 0}),
         objectOf(v.victory.prizeLabel)},
        {"victory/3 triple reward", byIndex(gm.victoryPanel.get(), {3}),
         objectOf(v.victory.tripleReward)},
        {"victory/4 continue row", byIndex(gm.victoryPanel.get(), {4}),
         v.victory.endControls.get()},
        {"victory/5 share row", byIndex(gm.victoryPanel.get(), {5}),
         v.victory.commonControls.get()},
        {"victory/6 message", byIndex(gm.victoryPanel.get(), {6}), objectOf(v.victory.message)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_NE(c.bound, nullptr);
        EXPECT_EQ(c.byIndex, c.bound);
    }
    // The holder's own parts, which its aiming component is handed by the builder.
    const auto* aim = gm.striker1->getComponent<strikerArea>();
    ASSERT_NE(aim, nullptr);
    GameObject* aimObjects = byIndex(gm.striker1.get(), {1, 1});
    EXPECT_EQ(aim->mousePointA.get(), byIndex(aimObjects, {0}));
    EXPECT_EQ(aim->mousePointB.get(), byIndex(aimObjects, {1}));
    EXPECT_EQ(aim->arrow.get(), byIndex(aimObjects, {2}));
    EXPECT_EQ(aim->circle.get(), byIndex(aimObjects, {3}));
}

TEST_P(VsSceneContractTest, TheTagsScriptsAndRulesLookForAreOnTheBuiltParts) {
    loadMatch(GetParam());
    // Spelled out: the tags are part of what outside scripts address ("#PlayerTurn/1"). Four
    // holes of sixteen wall boxes and a rim each; one holder active at a time.
    struct Case {
        const char* tag;
        std::size_t active;
    };
    const Case cases[] = {
        {"Player", 1},  {"Type1", 9},      {"Type2", 9},       {"AllMarbles", 1},
        {"b", 4},       {"holes", 68},     {"StrikerHole", 4}, {"robotHole", 4},
        {"redArea", 1}, {"PlayerTurn", 1}, {"Transform1", 1},  {"Transform2", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(GameObject::findGameObjectsWithTag(c.tag).size(), c.active);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, VsSceneContractTest, ::testing::Values("VsPlayer", "VsComputer"));

}  // namespace
}  // namespace ts::test
