// The keyframe player: a turn banner that slides in, holds and fades.

#include "platform/time.h"
#include "ui_test_fixture.h"

namespace ts {
namespace {

class AnimatorTest : public UiFixture {
  protected:
    // Members are initialised in the order they are declared, and label and animator both need
    // banner.
    GameObject& banner = box("banner", {540, 960}, {800, 200});
    GameObject& label = box("label", {400, 100}, {800, 200}, &banner);
    Animator& animator = banner.addComponent<Animator>();

    AnimatorTest() {
        // 0.25 s slide in from the left, hold to 1.5 s, fade out by 2 s, then switch off.
        AnimationClip turn{"PlayerTurn", 2.0f, false, {}};
        // The slide ends at 540 - 800 / 2 = 140 and 960 - 200 / 2 = 860, the centre given to box()
        // less half the size. An empty path means the banner itself.
        turn.tracks.push_back(AnimationTrack::position("", {{0, {-1000, 0}}, {0.25f, {140, 860}}}));
        turn.tracks.push_back(AnimationTrack::alpha("", {{1.5f, 1}, {2.0f, 0}}));
        // The path "0" leads to the banner's first child, the label.
        turn.tracks.push_back(
            AnimationTrack::color("0", {{0, Color::white()}, {2.0f, Color::black()}}));
        turn.tracks.push_back(AnimationTrack::active("", {{0, true}, {2.0f, false}}));
        animator.clips.push_back(turn);
        // A looping clip of one second without tracks, for the state and its time alone.
        animator.clips.push_back({"Idle", 1.0f, true, {}});
        label.addComponent<Text>().text = "Your Turn";
    }
    Vec2 position() const { return banner.getComponent<RectTransform>()->anchoredPosition; }
    float alpha() const { return banner.getComponent<RectTransform>()->alpha; }
};

TEST_F(AnimatorTest, PlaysANamedStateFromItsStart) {
    EXPECT_EQ(animator.currentState(), "");
    EXPECT_FALSE(animator.play("NoSuchState"));
    ASSERT_TRUE(animator.play("PlayerTurn"));
    EXPECT_EQ(animator.currentState(), "PlayerTurn");
    EXPECT_FLOAT_EQ(position().x, -1000) << "the first key applies at once";

    engine.runSeconds(0.125);  // half way through the slide
    // Half of the 0.25 s slide gives -1000 + 0.5 * 1140 = -430. Over the whole clip that is 0.125
    // / 2 = 0.0625.
    EXPECT_NEAR(position().x, -430, 50);
    EXPECT_NEAR(animator.normalizedTime(), 0.0625f, 0.01f);
    engine.runSeconds(1.2);  // holding
    // About 1.325 s in: past the last position key, which keeps its value, and before the first
    // alpha key at 1.5 s, so alpha is still 1.
    EXPECT_FLOAT_EQ(position().x, 140);
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_TRUE(animator.isPlaying());
    engine.runSeconds(0.4);  // fading
    // At about 1.725 s alpha is near 1 - 0.225 / 0.5 = 0.55, and the label's red near 1 - 1.725 /
    // 2 = 0.14.
    EXPECT_LT(alpha(), 1);
    EXPECT_GT(alpha(), 0);
    const Color c = label.getComponent<Text>()->color;
    EXPECT_LT(c.r, 0.25f) << "the child's colour track runs alongside";

    engine.runSeconds(0.5);
    EXPECT_FALSE(banner.activeSelf()) << "switched off by its last key";
    // The clip does not loop, so its time stops at 1 although about 2.2 s have run.
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 1);
    EXPECT_FALSE(animator.isPlaying());

    // The last key left the banner switched off, so it is activated again before it plays.
    banner.setActive(true);
    ASSERT_TRUE(animator.play("PlayerTurn"));  // every turn plays it again from the start
    EXPECT_FLOAT_EQ(position().x, -1000);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0);
}

TEST_F(AnimatorTest, FollowsScaledTimeAndLoopsKeepCounting) {
    animator.play("PlayerTurn");
    Time::setTimeScale(0);
    engine.runSeconds(1);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0) << "a frozen game freezes its banner";
    // The scale is shared by the whole process, so it is set back before the next state is timed.
    Time::setTimeScale(1);

    animator.play("Idle");
    engine.runSeconds(2.5);
    EXPECT_EQ(animator.currentState(), "Idle");
    // 2.5 s of a one-second loop read as 2.5, not as 0.5: full rounds are counted.
    EXPECT_NEAR(animator.normalizedTime(), 2.5f, 0.05f);
    EXPECT_TRUE(animator.isPlaying());
}

TEST_F(AnimatorTest, DefaultStateStartsWhenTheObjectIsActivated) {
    animator.defaultState = "PlayerTurn";
    // The banner was active before defaultState was set, so it is switched off and on to bring
    // about an activation.
    banner.setActive(false);
    banner.setActive(true);
    EXPECT_EQ(animator.currentState(), "PlayerTurn");
    EXPECT_FLOAT_EQ(position().x, -1000);
}

}  // namespace
}  // namespace ts
