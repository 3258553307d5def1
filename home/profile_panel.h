#pragma once
// The profile panel and the two character pickers of the home screen: the player's name and
// picture, and the lists player 1 and player 2 choose their pictures from. It runs on the home
// screen's controller, whose picture lists and panels it uses.

#include <functional>
#include <memory>

#include "home/match_assets.h"
#include "platform/behaviour.h"

namespace ts {

class HomeScript;
class Sprite;

class ProfilePanel : public Behaviour {
  public:
    /// The screen whose panels and lists these are (scene data).
    Ref<HomeScript> home;

    void open();
    /// The name typed in is stored and shown; an empty one is refused with a warning.
    void saveName();
    /// The stored name and picture.
    void fill();

    void inspect(Inspector& in) override;
};

class CharacterPickers : public Behaviour {
  public:
    /// The screen whose panels and lists these are (scene data).
    Ref<HomeScript> home;
    /// Each picker's list, the item copied for each picture, and how many (scene data).
    Ref<GameObject> player1List, player1Item;
    int player1ItemCount = 0;
    Ref<GameObject> player2List, player2Item;
    int player2ItemCount = 0;

    /// Copies each picker's item once per picture (never more than there are pictures).
    void buildLists();
    void choosePlayer1(int character);
    void choosePlayer2(int character);
    void closePlayer1Picker();

    void inspect(Inspector& in) override;

  private:
    /// Shows `picture` on every picture of player 1: the profile, both match panels, the card.
    void showPlayer1Picture(const std::shared_ptr<Sprite>& picture);
};

}  // namespace ts
