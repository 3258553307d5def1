#pragma once
// The home screen's controls, handed over by the scene builder as typed references, so the
// controllers never walk a panel by child index. An empty reference is a control the scene does
// not have: it is skipped.

#include "platform/behaviour.h"
#include "platform/object.h"

namespace ts {

class Button;
class InputField;
class Text;
class UiImage;

struct SettingsView {
    Ref<Button> sound, vibrate, share, privacy, rateUs, close;
    /// The switches' own pictures, which show their state.
    Ref<UiImage> soundPicture, vibratePicture;
    Ref<Text> version;
};

struct ProfileView {
    Ref<UiImage> picture;
    Ref<Button> chooseCharacter, save, close, statistics;
    Ref<InputField> nameField;
    Ref<Text> warning;
};

struct VsComputerView {
    Ref<UiImage> picture;
    Ref<Text> name;
    Ref<Button> play, watchAdAndPlay;
    /// The fee on the play button.
    Ref<Text> playFee;
    Ref<GameObject> notEnoughCoins;
    Ref<Text> message;
};

/// One player's part of the VS-player panel.
struct PlayerSectionView {
    Ref<UiImage> picture;
    Ref<InputField> name;
    Ref<Button> chooseCharacter;
};

struct VsPlayerView {
    PlayerSectionView player1, player2;
    Ref<Text> warning;
    Ref<Button> play;
};

struct NotEnoughCoinsView {
    Ref<Button> watchAd, close;
    Ref<Text> message;
};

struct RateUsView {
    Ref<Button> rate, later;
};

struct UpdateView {
    /// The hard prompt's group (update only) and the soft prompt's (later or update).
    Ref<GameObject> hardGroup, softGroup;
    Ref<Button> hardUpdate, later, softUpdate;
    Ref<Text> message;
};

struct ExitView {
    Ref<Button> yes, no;
};

/// Every panel's controls, and the close controls of the pickers, the shop and the more-games
/// panel.
struct HomeControls {
    SettingsView settings;
    ProfileView profile;
    VsComputerView vsComputer;
    VsPlayerView vsPlayer;
    NotEnoughCoinsView notEnoughCoins;
    RateUsView rateUs;
    UpdateView update;
    ExitView exit;
    Ref<Button> characterClose, character2Close, shopClose, moreGamesClose;
};

/// The parts of one character-picker list item; copies of the item carry their own.
class PickerItem : public Behaviour {
  public:
    Ref<Button> button;
    Ref<UiImage> picture;
    void inspect(Inspector& in) override;
};

/// The parts of one striker-shop item; copies of the item carry their own.
class ShopItem : public Behaviour {
  public:
    Ref<UiImage> skin;
    Ref<Button> buy;
    Ref<Text> price;
    /// The use button's object is shown while the skin is owned, the buy button's while not.
    Ref<Button> use;
    Ref<UiImage> badge;
    Ref<Text> badgeLabel;
    void inspect(Inspector& in) override;
};

}  // namespace ts
