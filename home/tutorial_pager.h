#pragma once
// The tutorial's steps, one shown at a time: the back and next buttons or a swipe across the
// step's picture page through them, and the dots tell where the player is.

#include <string>
#include <vector>

#include "platform/behaviour.h"

namespace ts {

class Button;
class RectTransform;
class Text;
class UiImage;

class TutorialPager : public Behaviour {
  public:
    /// The steps in order (scene data); only the current one is active.
    std::vector<Ref<GameObject>> steps;
    /// One dot per step.
    std::vector<Ref<UiImage>> dots;
    Ref<Button> backButton, nextButton;
    /// The skip button's caption: it invites to play on the last step.
    Ref<Text> skipCaption;
    /// Where a swipe may start.
    Ref<RectTransform> swipeArea;
    /// The step shown.
    int step = 0;
    /// Share of the swipe area's width a swipe must travel to turn the page.
    float swipeShare = 0.15f;
    /// Pictures given to `lazyImages` (same order) at creation, which comes when the tutorial
    /// first shows, so a launch that goes straight home never decodes them.
    std::vector<Ref<UiImage>> lazyImages;
    std::vector<std::string> lazyPictures;

    void next();
    void back();
    /// The buttons: a click, then the page.
    void onNextButton();
    void onBackButton();
    /// Shows step `index`, clamped to the steps there are.
    void showStep(int index);

    /// When the tutorial first shows: its pictures, and the first step alone.
    void awake() override;
    void update() override;
    void inspect(Inspector& in) override;

  private:
    bool swiping_ = false;
    float swipeStartX_ = 0;
};

}  // namespace ts
