#pragma once
// The striker skin shop of the home screen: its list of skins built at start, buying a skin with
// coins (the not-enough-coins panel when they do not cover it), using an owned one, and the coin
// ad of the not-enough-coins panel. It runs on the home screen's controller, whose picture lists,
// balance label and panels it uses.

#include <array>
#include <string>

#include "platform/behaviour.h"

namespace ts {

class HomeScript;
class ShopItem;

class StrikerShop : public Behaviour {
  public:
    /// The screen this shop belongs to (scene data).
    Ref<HomeScript> home;
    /// The list the shop items go into, the item copied for each skin, and how many (scene data).
    Ref<GameObject> itemList, itemTemplate;
    int itemCount = 0;

    /// Skin prices by skin number.
    static constexpr std::array<int, 12> kPrices = {0,    300,  600,  1000, 1500, 2000,
                                                    2500, 3000, 3500, 4000, 4500, 5000};
    std::array<int, 12> prices = kPrices;

    /// Copies the shop item once per skin (never more than there are skins and prices), each
    /// with its picture, price and buy and use presses.
    void buildList();
    /// First run: skin 0 owned and in use, every other skin for sale.
    void firstRun();
    /// Shows every item as owned or for sale, and which one is in use.
    void showOwnership();
    void buy(int skin);
    void use(int skin);
    /// The not-enough-coins panel's coin ad.
    void watchAdForCoins();
    /// The coin-ad refusal on the not-enough-coins panel.
    void refuseCoinAd(const std::string& message);

    void inspect(Inspector& in) override;

  private:
    /// The parts of shop item `skin`, or nullptr.
    ShopItem* item(int skin) const;
};

}  // namespace ts
