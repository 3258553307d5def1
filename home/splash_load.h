#pragma once
// The splash screen: counts the launch, fills the loading bar in three seconds and then goes home,
// or to the tutorial until the home screen has run its first-run setup.

#include <cstdint>

#include "platform/behaviour.h"

namespace ts {

class UiImage;

class SplashLoad : public Behaviour {
  public:
    /// The registered splash controller.
    static Ref<SplashLoad> instance;

    /// Seconds the loading bar takes to fill.
    static constexpr float kFillSeconds = 3;

    /// The splash panel and its loading bar's fill picture.
    Ref<GameObject> SplashScreenPanel;
    Ref<UiImage> progressFill;
    /// The tutorial, shown once the bar is full on a launch before the first home screen.
    Ref<GameObject> tutorialPanel;
    /// The launch count written at creation.
    std::int32_t gameopen = 0;

    /// The tutorial's skip button: an interstitial when online, then the home screen.
    void SkipBtnClk();

    void awake() override;
    void start() override;
    void update() override;
    void inspect(Inspector& in) override;

  private:
    /// Once the home screen has been asked for, neither the full bar nor the skip button asks
    /// again (a second skip press would show a second interstitial).
    bool leaving_ = false;
};

}  // namespace ts
