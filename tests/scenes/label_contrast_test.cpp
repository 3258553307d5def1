// Every label of the home screen, its panels, the match screen and its end card stands out from
// what is drawn under it by at least 4.5:1: the screen is drawn once with the labels hidden, and
// each label's colour is measured against the most common colour of the pixels under it (pictures,
// tints and dims included).

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/ui_layout.h"
#include "home/striker_shop.h"
#include "match/game_manager.h"
#include "tests/home/home_scene_fixture.h"
#include "tests/scenes/ui_rects.h"

namespace ts::test {
namespace {

double channel(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(double r, double g, double b) {
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

class LabelContrastTest : public HomeSceneTest {
  protected:
    void SetUp() override { laterLaunch(); }

    /// Checks every label with text below `root` against the screen drawn without labels.
    void expectReadable(const GameObject& root) {
        engine.runSeconds(0.6);  // panels done fading in
        std::vector<UiNode> labels;
        std::vector<std::pair<Text*, Color>> hidden;
        for (const UiNode& n : UiLayout::layoutAll()) {
            auto* text = n.object->getComponent<Text>();
            if (!text || !text->enabled()) continue;
            const bool seen = text->color.a * n.alpha * n.fade > 0.05f;  // not faded out
            if (seen && !text->text.empty() && isBelow(n.object, root) && n.screen.w >= 1 &&
                n.screen.h >= 1)
                labels.push_back(n);
            hidden.emplace_back(text, text->color);
            text->color.a = 0;
        }
        engine.step();
        const Image screen = Screen::capture();
        for (auto& [text, colour] : hidden) text->color = colour;
        ASSERT_FALSE(screen.empty());
        ASSERT_FALSE(labels.empty());
        for (const UiNode& n : labels) {
            const Text& text = *n.object->getComponent<Text>();
            // The most common colour under the label's box, in 16-level steps.
            std::map<int, int> votes;
            std::map<int, std::array<double, 3>> sums;
            const int x0 = std::max(0, int(n.screen.x)), y0 = std::max(0, int(n.screen.y));
            const int x1 = std::min(screen.width, int(n.screen.x + n.screen.w));
            const int y1 = std::min(screen.height, int(n.screen.y + n.screen.h));
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const std::uint8_t* px =
                        &screen.bytes[std::size_t(y * screen.width + x) * screen.channels];
                    const int key = (px[0] / 16) * 256 + (px[1] / 16) * 16 + px[2] / 16;
                    ++votes[key];
                    for (int c = 0; c < 3; ++c) sums[key][c] += px[c] / 255.0;
                }
            if (votes.empty()) continue;
            auto most = std::max_element(votes.begin(), votes.end(),
                                         [](auto& a, auto& b) { return a.second < b.second; });
            const auto& sum = sums[most->first];
            const double br = sum[0] / most->second, bg = sum[1] / most->second,
                         bb = sum[2] / most->second;
            const double k = text.color.a * n.alpha * n.fade;
            const double lr = br + (text.color.r - br) * k, lg = bg + (text.color.g - bg) * k,
                         lb = bb + (text.color.b - bb) * k;
            EXPECT_GE(contrast(luminance(lr, lg, lb), luminance(br, bg, bb)), 4.5)
                << n.object->path() << " \"" << text.text << "\"";
        }
    }
};

TEST_F(LabelContrastTest, TheHomeScreenAndEveryPanelRead) {
    HomeScript& h = home();
    expectReadable(*h.SettingButton->parent());
    // The shop with one skin in use and one owned.
    Prefs::setInt(std::string(ResourceManager::IsPlayerLockCheck) + "0", 1);
    Prefs::setInt(std::string(ResourceManager::IsPlayerLockCheck) + "1", 1);
    h.shop->showOwnership();
    for (const Ref<GameObject>& panel :
         {h.strikerSkinPanel, h.SettingPanel, h.profilePanel, h.playWithCompPanel,
          h.playWithPlayerPanel, h.characterPanel, h.rateusPanel, h.ExitPanel,
          h.notEnoughCoinsPanel, h.updateAppPanel}) {
        SCOPED_TRACE(panel->name());
        panel->setActive(true);
        if (panel == h.playWithCompPanel) h.onVSCompButtonClicked();
        expectReadable(*panel);
        panel->setActive(false);
    }
}

TEST_F(LabelContrastTest, TheMatchScreenAndItsEndCardRead) {
    ASSERT_TRUE(SceneManager::loadScene("VsComputer"));
    engine.runSeconds(2);  // the turn banner has come and gone
    gameManager& gm = *gameManager::instance;
    expectReadable(*gm.player1->parent());
    VictoryView& v = gm.view.victory;
    v.prizeLabel->text = " +400";
    v.message->text = "NO INTERNET CONNECTION.";
    for (GameObject* part : {v.winner.card.get(), v.prizeDisplay.get(),
                             &v.tripleReward->gameObject(), v.commonControls.get()})
        part->setActive(true);
    gm.victoryPanel->setActive(true);
    expectReadable(*gm.victoryPanel);
}

}  // namespace
}  // namespace ts::test
