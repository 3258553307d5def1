/*
 * Builds the card that lists nine figures, one caption and value per row, and wires the two
 * buttons that show and hide it. The row index ties everything together: it picks the caption, the
 * child position on the card and the slot in the StatisticsCard that receives the value label.
 * Labels start at "0", and the open and close listeners go through that same component.
 */
#include "assets/scenes/home_statistics_panel.h"

#include "assets/scenes/home_widgets.h"
#include "home/statistics_card.h"
#include "platform/ui.h"

namespace ts {
namespace {

namespace p = ui_kit::palette;
namespace w = home_widgets;

constexpr const char* kCaptions[] = {
    "MATCHES VS COMPUTER", "WINS VS COMPUTER", "TWO-PLAYER MATCHES",
    "TWO-PLAYER WINS",     "MARBLES SUNK",     "FOULS",
    "COINS WON",           "WINNING RUN",      "BEST RUN"};
// Checks the count only; a caption moved out of the order of the keys still compiles and labels
// the wrong figure.
static_assert(std::size(kCaptions) == Statistics::keys.size());

constexpr float kRowHeight = 96;

}  // namespace

GameObject& buildStatisticsPanel(GameObject& canvas, Button& opener) {
    GameObject& root = w::panelRoot("StatisticsPanel", canvas);
    // Over the profile card that opens it, edge to edge.
    const Vec2 at{540, 960}, size{900, 1160};
    GameObject& card = w::card("Card", root, at, size);
    StatisticsCard& statistics = root.addComponent<StatisticsCard>();

    // Row centres run from 130 to 130 + 96 * 8 = 898, inside the card's height of 1160.
    const float top = 130, width = size.x - 120;
    for (std::size_t i = 0; i < std::size(kCaptions); ++i) {
        const float y = top + kRowHeight * float(i);
        // Every other row on a band, so a figure is easy to follow to its caption.
        const Color band = i % 2 == 0 ? p::panelHeader : Color::clear();
        // Unbanded rows get a clear shape too, so row i stays child i of the card.
        GameObject& row =
            ui_kit::shape("Row", card, {size.x / 2, y}, {width, kRowHeight - 8}, band, 18)
                .gameObject();
        ui_kit::label("Caption", row, {width * 0.36f, kRowHeight / 2 - 4}, {width * 0.7f, 70},
                      kCaptions[i], 38, p::walnut, true, TextAlign::MiddleLeft);
        statistics.values[i] =
            &ui_kit::label("Value", row, {width * 0.86f, kRowHeight / 2 - 4}, {width * 0.26f, 70},
                           "0", 46, p::ink, true, TextAlign::MiddleRight);
    }

    w::ribbon(root, at, size, "STATISTICS");
    Button& close = w::closeButton("Close", root, {at.x + size.x / 2 - 30, at.y - size.y / 2 + 30});
    close.onClick.addListener([card = Ref<StatisticsCard>(statistics)] {
        if (card) card->close();
    });
    opener.onClick.addListener([card = Ref<StatisticsCard>(statistics)] {
        if (card) card->open();
    });
    root.setActive(false);
    return root;
}

}  // namespace ts
