// The end card of a finished match, as the game builds it: it shows the final score with the
// winner's count first, holds the replay row on the card clear of both side panels' counts, and
// no two of its texts or controls overlap.

#include <string>
#include <vector>

#include "built_scene_fixture.h"
#include "engine/ui/ui_layout.h"
#include "tests/scenes/ui_rects.h"

namespace ts::test {
namespace {

class EndCardLayoutTest : public BuiltSceneTest {
  protected:
    /// Ends the match with these counts and shows the victory panel as the match does.
    void finish(std::size_t player1, std::size_t player2) {
        gameManager& gm = *gameManager::instance;
        GameObject& any = *gm.victoryPanel;
        gm.creditedMarbles1.assign(player1, Ref<GameObject>(any));
        gm.creditedMarbles2.assign(player2, Ref<GameObject>(any));
        VictoryView& v = gm.view.victory;
        (player1 == 9 ? v.winner : v.loser).card->setActive(true);
        gm.victoryPanel->setActive(true);
        engine.step();
    }
    static std::string scoreOn(const ResultCardView& card) {
        for (int i = 0; i < card.card->childCount(); ++i)
            if (card.card->child(i)->name() == "Score")
                return card.card->child(i)->getComponent<Text>()->text;
        return "(no score on the card)";
    }
};

TEST_F(EndCardLayoutTest, TheCardShowsTheFinalScoreWinnerFirst) {
    struct Case {
        const char* name;
        std::size_t player1, player2;
        ResultCardView VictoryView::*card;
    };
    for (const Case& c : {Case{"player 1 won", 9, 4, &VictoryView::winner},
                          Case{"player 1 lost", 4, 9, &VictoryView::loser},
                          Case{"a close one", 8, 9, &VictoryView::loser}}) {
        SCOPED_TRACE(c.name);
        loadMatch("VsComputer");
        finish(c.player1, c.player2);
        const std::string expected = c.player2 == 9 ? "9 - " + std::to_string(c.player1)
                                                    : "9 - " + std::to_string(c.player2);
        EXPECT_EQ(scoreOn(gameManager::instance->view.victory.*c.card), expected);
    }
}

TEST_F(EndCardLayoutTest, TheReplayRowLiesOnTheCardClearOfTheCountsAndNothingOverlaps) {
    loadMatch("VsComputer");
    gameManager& gm = *gameManager::instance;
    VictoryView& v = gm.view.victory;
    v.prizeLabel->text = " +400";
    v.message->text = "NO INTERNET CONNECTION.";
    for (GameObject* part :
         {v.prizeDisplay.get(), &v.tripleReward->gameObject(), v.commonControls.get()})
        part->setActive(true);
    finish(9, 4);

    GameObject* row = GameObject::find("ReplayRow");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->activeInHierarchy()) << "offered with the end card";
    const std::vector<UiNode> nodes = UiLayout::layoutAll();
    auto rectOf = [&](const GameObject& o) {
        for (const UiNode& n : nodes)
            if (n.object == &o) return n.rect;
        ADD_FAILURE() << o.path() << " was not laid out";
        return UiRect{};
    };
    const UiRect card = rectOf(*v.winner.card);
    const UiRect counts[] = {rectOf(gm.view.side1.count->gameObject()),
                             rectOf(gm.view.side2.count->gameObject())};

    // The parts a player reads or presses: labels with text and buttons.
    std::vector<const UiNode*> parts;
    for (const UiNode& n : nodes) {
        if (!isBelow(n.object, *gm.victoryPanel) && !isBelow(n.object, *row)) continue;
        auto* text = n.object->getComponent<Text>();
        if ((text && !text->text.empty()) || n.object->getComponent<Button>()) parts.push_back(&n);
    }
    for (const UiNode* n : parts) {
        if (!isBelow(n->object, *row)) continue;
        EXPECT_TRUE(inside(n->rect, card)) << n->object->path() << " hangs off the card";
        for (const UiRect& count : counts)
            EXPECT_EQ(overlapArea(n->rect, count), 0) << n->object->path() << " covers a count";
    }
    // A button and its own caption share a place; any other two parts must not.
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (std::size_t k = i + 1; k < parts.size(); ++k) {
            const GameObject *a = parts[i]->object, *b = parts[k]->object;
            if (isBelow(a, *b) || isBelow(b, *a)) continue;
            EXPECT_EQ(overlapArea(parts[i]->rect, parts[k]->rect), 0)
                << a->path() << " overlaps " << b->path();
        }
}

}  // namespace
}  // namespace ts::test
