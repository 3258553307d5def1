/*
 * Pages through the tutorial by switching one step on and the others off. The buttons and swipes
 * both end in showStep, which clamps the index and redraws steps, dots, buttons and the skip
 * caption together, so these cannot disagree. update follows a swipe from press to release and
 * turns at most one page for it.
 */
#include "home/tutorial_pager.h"

#include <algorithm>
#include <string>

#include "home/sound_manager.h"
#include "platform/input.h"
#include "platform/member_table.h"
#include "platform/rendering.h"
#include "platform/resources.h"
#include "platform/ui.h"

namespace ts {
namespace {

constexpr Color kCurrentDot = Color::rgb(242, 184, 48);
constexpr Color kOtherDot = {1, 1, 1, 0.45f};

void playClick() {
    if (SoundManager::instance) SoundManager::instance->PlaySound("ButtonClick");
}

}  // namespace

void TutorialPager::awake() {
    // Pairs go by position up to the shorter list: three images with two picture names fill the
    // first two.
    const std::size_t n = std::min(lazyImages.size(), lazyPictures.size());
    for (std::size_t k = 0; k < n; ++k)
        if (lazyImages[k]) lazyImages[k]->sprite = Resources::load<Sprite>(lazyPictures[k]);
    showStep(step);
}

void TutorialPager::next() {
    showStep(step + 1);
}

void TutorialPager::back() {
    showStep(step - 1);
}

void TutorialPager::onNextButton() {
    // The click belongs to the buttons; a swipe calls next or back directly and pages silently.
    playClick();
    next();
}

void TutorialPager::onBackButton() {
    playClick();
    back();
}

void TutorialPager::showStep(int index) {
    // Kept at 0 or more, since clamp needs its upper bound not to lie below the lower one, even
    // with no steps. With four steps, last is 3, and next on step 3 asks for 4 and stays on 3.
    const int last = std::max(int(steps.size()) - 1, 0);
    step = std::clamp(index, 0, last);
    for (int k = 0; k < int(steps.size()); ++k)
        if (steps[k]) steps[k]->setActive(k == step);
    for (int k = 0; k < int(dots.size()); ++k)
        if (dots[k]) dots[k]->color = k == step ? kCurrentDot : kOtherDot;
    if (backButton) backButton->gameObject().setActive(step > 0);
    if (nextButton) nextButton->gameObject().setActive(step < last);
    if (skipCaption) skipCaption->text = step < last ? "SKIP" : "PLAY";
}

void TutorialPager::update() {
    if (!swipeArea) return;
    const UiRect area = swipeArea->screenRect();
    const Vec2 at = Input::pointerPosition();
    if (Input::pointerPressed()) {
        // The press alone decides: a drag that starts outside the area is ignored even if it
        // enters later, while one that starts inside may be released anywhere.
        swiping_ = area.contains(at);
        swipeStartX_ = at.x;
    }
    if (!swiping_ || !Input::pointerReleased()) return;
    swiping_ = false;
    // Negative travel is leftward and brings the next step. On an area 400 wide with a share of
    // 0.15 the page turns from 60 on: -70 goes forward, 60 goes back, 40 does nothing.
    const float travel = at.x - swipeStartX_;
    if (travel <= -swipeShare * area.w) next();
    if (travel >= swipeShare * area.w) back();
}

void TutorialPager::inspect(Inspector& in) {
    static const MemberTable<TutorialPager> members{
        {"steps", &TutorialPager::steps},
        {"dots", &TutorialPager::dots},
        {"backButton", &TutorialPager::backButton},
        {"nextButton", &TutorialPager::nextButton},
        {"skipCaption", &TutorialPager::skipCaption},
        {"swipeArea", &TutorialPager::swipeArea},
        {"step", &TutorialPager::step},
        {"swipeShare", &TutorialPager::swipeShare},
        {"lazyImages", &TutorialPager::lazyImages},
        {"lazyPictures", &TutorialPager::lazyPictures},
        {"next", &TutorialPager::next},
        {"back", &TutorialPager::back},
    };
    members.list(*this, in);
}

}  // namespace ts
