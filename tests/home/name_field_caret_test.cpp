// The profile's name field on the real home screen, drawn: a focused field shows a blinking
// caret after its text, and a name as long as the field holds stays on one line inside the field
// with its end and the caret in view.

#include <cmath>
#include <functional>
#include <string>

#include "home/profile_panel.h"
#include "tests/home/home_scene_fixture.h"

namespace ts::test {
namespace {

class NameFieldCaretTest : public HomeSceneTest {
  protected:
    void SetUp() override {
        laterLaunch();
        home().profile->open();
        engine.runSeconds(1);  // the panel has faded in
    }
    /// The frame drawn once the caret's blink is in the half `on` asks for.
    Image frameWithCaret(bool on) {
        engine.step();
        while ((std::fmod(Time::unscaledTime(), 1.0) < 0.5) != on) engine.step();
        return render.captureScreen();
    }
    /// Pixels that differ between `a` and `b`, inside and outside `r`.
    static std::pair<int, int> differences(const Image& a, const Image& b, const UiRect& r) {
        int inside = 0, outside = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                const std::size_t i = (std::size_t(y) * a.width + x) * a.channels;
                bool same = true;
                for (int c = 0; c < a.channels; ++c)
                    same = same && a.bytes[i + c] == b.bytes[i + c];
                if (!same) (r.contains({x + 0.5f, y + 0.5f}) ? inside : outside)++;
            }
        return {inside, outside};
    }
    GameObject& field() { return at(home().profilePanel, "Card/NameField"); }
    UiRect fieldRect() { return field().getComponent<RectTransform>()->screenRect(); }
};

TEST_F(NameFieldCaretTest, FocusedFieldBlinksACaretInsideItself) {
    struct Case {
        const char* name;
        std::string typed;
    } cases[] = {{"short name", "Bob"}, {"the longest name it holds", std::string(16, 'W')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control<InputField>(home().profilePanel, "Card/NameField").setText("");
        tap(home().profilePanel, "Card/NameField");
        ASSERT_TRUE(control<InputField>(home().profilePanel, "Card/NameField").isFocused());
        inject.type(c.typed);
        engine.step();
        ASSERT_EQ(control<InputField>(home().profilePanel, "Card/NameField").text(), c.typed);

        const Image on = frameWithCaret(true), off = frameWithCaret(false);
        const auto [inside, outside] = differences(on, off, fieldRect());
        EXPECT_GT(inside, 10) << "no caret in the field";
        EXPECT_EQ(outside, 0) << "the caret is drawn outside the field";

        // The text itself: typed versus empty differ only inside the field.
        control<InputField>(home().profilePanel, "Card/NameField").setText("");
        const Image empty = frameWithCaret(false);
        EXPECT_EQ(differences(off, empty, fieldRect()).second, 0)
            << "the name runs out of the field";
        control<InputField>(home().profilePanel, "Card/NameField").deactivate();
    }
}

TEST_F(NameFieldCaretTest, UnfocusedFieldShowsNoCaret) {
    control<InputField>(home().profilePanel, "Card/NameField").setText("Bob");
    const Image on = frameWithCaret(true), off = frameWithCaret(false);
    EXPECT_EQ(differences(on, off, fieldRect()), (std::pair<int, int>{0, 0}));
}

}  // namespace
}  // namespace ts::test
