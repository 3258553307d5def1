#pragma once
// The settings panel of the home screen: opening it, and the sound and vibration switches, each
// stored as "ON" or "OFF" and shown by its picture. It runs on the home screen's controller.

#include <array>
#include <memory>

#include "platform/behaviour.h"

namespace ts {

class Button;
class HomeScript;
class Sprite;
class UiImage;

class SettingsPanel : public Behaviour {
  public:
    /// The screen whose panel and controls these are (scene data).
    Ref<HomeScript> home;
    /// Sound on, sound off, vibration on, vibration off (scene data).
    std::array<std::shared_ptr<Sprite>, 4> switchPictures;

    void open();
    /// A press on one of the panel's buttons: the sound and vibration switches flip.
    void toggle(Button& button);
    /// Each switch's picture as its stored value says.
    void showSwitches();

    void inspect(Inspector& in) override;

  private:
    void showSwitchPicture(const Ref<UiImage>& picture, int sprite);
};

}  // namespace ts
