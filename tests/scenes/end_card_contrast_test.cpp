// The end cards and the panels that stop a match are readable: every label stands out from what
// it is drawn on by at least 4.5:1 (relative luminance), and everything on a result card, the
// prize included, lies inside the card.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "assets/scenes/ads_manager_builder.h"
#include "built_scene_fixture.h"
#include "engine/ui/ui_layout.h"
#include "tests/scenes/ui_rects.h"

namespace ts::test {
namespace {

// Contrast is worked out from the laid-out scene, with no pixels drawn: UiLayout::layoutAll()
// gives the nodes in order, the flat shapes ahead of a label in that list are blended one over
// another by over(), and the label's colour is blended on top and measured against the result by
// contrast(). The fixture's two checks read the scene as it stands, so a test must switch parts on
// and fill in texts before calling them.
double channel(float c) {
    return c <= 0.04045f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Takes no account of c.a, so a see-through colour has to be blended with over() first. The
// weights add up to 1: white gives 1 and black 0.
double luminance(Color c) {
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double contrast(Color a, Color b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The result is opaque, so it can serve as `below` for the next shape. Black at k = 0.8 over white
// leaves 0.2 in each channel; k = 0 leaves `below` as it was.
Color over(Color below, Color top, float alpha) {
    const float k = top.a * alpha;
    return {below.r + (top.r - below.r) * k, below.g + (top.g - below.g) * k,
            below.b + (top.b - below.b) * k, 1};
}

// A flat shape (a picture's own colours are art, not text backgrounds).
const UiImage* flatShape(const GameObject& o) {
    auto* image = o.getComponent<UiImage>();
    return image && image->enabled() && !image->sprite &&
                   image->fillMethod == UiImage::FillMethod::None
               ? image
               : nullptr;
}

std::string pathOf(const GameObject& o, const GameObject& root) {
    std::string path = o.name();
    for (const GameObject* p = o.parent(); p && &o != &root && p != root.parent(); p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

class EndCardContrastTest : public BuiltSceneTest {
  protected:
    // Every label of `panel` as laid out now, against the shapes of the panel drawn before it;
    // what lies under the panel is taken as white and as black, and the worse counts.
    void expectReadable(GameObject& panel) {
        const std::vector<UiNode> nodes = UiLayout::layoutAll();
        int labels = 0;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const UiNode& n = nodes[i];
            auto* text = n.object->getComponent<Text>();
            if (!text || text->text.empty() || !isBelow(n.object, panel)) continue;
            ++labels;
            // An opaque shape makes both backgrounds the same colour; over a see-through one they
            // stay apart, and the label has to read on either.
            Color onWhite = Color::white(), onBlack = Color::black();
            for (std::size_t k = 0; k < i; ++k) {
                const UiNode& under = nodes[k];
                const UiImage* shape = flatShape(*under.object);
                if (!shape || !isBelow(under.object, panel) || overlapArea(under.rect, n.rect) <= 0)
                    continue;
                // One blended colour stands for the whole background, which holds only if the
                // shape lies under all of the label. A shape under just a part of it would leave
                // two backgrounds, so it fails here.
                EXPECT_TRUE(inside(n.rect, under.rect))
                    << pathOf(*n.object, panel) << " crosses the edge of "
                    << pathOf(*under.object, panel);
                onWhite = over(onWhite, shape->color, under.alpha);
                onBlack = over(onBlack, shape->color, under.alpha);
            }
            // The label is blended with its own background before measuring, so its transparency
            // is counted too.
            const double ratio = std::min(contrast(over(onWhite, text->color, n.alpha), onWhite),
                                          contrast(over(onBlack, text->color, n.alpha), onBlack));
            EXPECT_GE(ratio, 4.5) << pathOf(*n.object, panel) << " \"" << text->text << "\"";
        }
        // Without this, a panel with no label to measure would pass.
        EXPECT_GT(labels, 0) << "no label of " << panel.name() << " was laid out";
    }

    // Every part shown on the panel lies inside `card`.
    void expectInside(GameObject& panel, GameObject& card) {
        const UiRect cardRect = card.getComponent<RectTransform>()->rect();
        for (const UiNode& n : UiLayout::layoutAll())
            if (n.object != &panel && isBelow(n.object, panel)) {
                EXPECT_TRUE(inside(n.rect, cardRect)) << pathOf(*n.object, panel);
            }
    }
};

TEST_F(EndCardContrastTest, TheContrastMeasureIsTheUsualOne) {
    EXPECT_NEAR(contrast(Color::white(), Color::black()), 21, 1e-6);
    // Grey 118 is 0.463 of full scale and has a luminance of about 0.181, so the ratio is 1.05 /
    // 0.231 = 4.54, just above the limit the panels are held to.
    EXPECT_NEAR(contrast(Color::rgb(118, 118, 118), Color::white()), 4.54, 0.01);
}

TEST_F(EndCardContrastTest, EveryEndingOfTheVictoryPanelReadsAndStaysInsideItsCard) {
    loadMatch("VsComputer");
    gameManager& gm = *gameManager::instance;
    VictoryView& v = gm.view.victory;
    struct Ending {
        const char* name;
        ResultCardView VictoryView::*card;
        std::vector<Ref<GameObject>> shown;
    };
    const Ending endings[] = {
        {"won against the computer, prize revealed",
         &VictoryView::winner,
         {v.prizeDisplay, v.tripleReward->gameObject(), v.commonControls}},
        {"won against the computer, before the prize",
         &VictoryView::winner,
         {v.tripleReward->gameObject()}},
        {"lost to the computer", &VictoryView::loser, {v.endControls, v.commonControls}},
        {"a two-player ending", &VictoryView::winner, {v.endControls, v.commonControls}},
    };
    // expectReadable() passes over empty labels, so these need words to be measured at all.
    v.prizeLabel->text = " +400";
    v.message->text = "NO INTERNET CONNECTION.";
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        // All six parts go off first, or those of the ending before would be measured with this
        // one and checked against the wrong card.
        for (GameObject* part :
             {v.winner.card.get(), v.loser.card.get(), v.prizeDisplay.get(),
              &v.tripleReward->gameObject(), v.endControls.get(), v.commonControls.get()})
            part->setActive(false);
        const ResultCardView& card = v.*e.card;
        card.card->setActive(true);
        card.name->text = "Ada";
        for (const Ref<GameObject>& part : e.shown) part->setActive(true);
        gm.victoryPanel->setActive(true);
        expectReadable(*gm.victoryPanel);
        expectInside(*gm.victoryPanel, *card.card);
    }
}

TEST_F(EndCardContrastTest, TheExitAndIdlePanelsRead) {
    loadMatch("VsComputer");
    GameObject& exit = *gameManager::instance->exitPanel;
    exit.setActive(true);
    expectReadable(exit);
    exit.setActive(false);

    GameObject& manager = buildAdsManagerObject();
    engine.step();
    // The idle panel is taken by position, as the manager's first child; a child built ahead of it
    // would be checked in its place.
    GameObject& idle = *manager.child(0);
    idle.setActive(true);
    expectReadable(idle);
}

}  // namespace
}  // namespace ts::test
