// The turn timer's ring warns in its last quarter: green, then amber, then red.

#include "pieces/timer_ring_tint.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "platform/ui.h"

namespace ts {
namespace {

TEST(TimerRingTintTest, GreenUntilTheLastFiveSecondsThenAmberThenRed) {
    Engine engine;
    GameObject& ring = GameObject::create("Ring");
    auto& image = ring.addComponent<UiImage>();
    auto& tint = ring.addComponent<TimerRingTint>();
    struct Case {
        float fill;
        Color expected;
    };
    const Case cases[] = {
        {1.0f, Color::rgb(76, 175, 80)},
        {0.25f, Color::rgb(76, 175, 80)},  // five seconds left of twenty
        {0.125f, Color::rgb(245, 166, 35)},
        {0.0f, Color::rgb(214, 52, 40)},
    };
    for (const Case& c : cases) {
        image.fillAmount = c.fill;
        engine.step();
        EXPECT_NEAR(image.color.r, c.expected.r, 1e-3) << c.fill;
        EXPECT_NEAR(image.color.g, c.expected.g, 1e-3) << c.fill;
        EXPECT_NEAR(image.color.b, c.expected.b, 1e-3) << c.fill;
    }
    Color halfway = tint.colourAt(0.1875f);  // between green and amber
    EXPECT_GT(halfway.r, Color::rgb(76, 175, 80).r);
    EXPECT_LT(halfway.r, Color::rgb(245, 166, 35).r);
}

}  // namespace
}  // namespace ts
