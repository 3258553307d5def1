#pragma once
// The statistics card of the home screen: one value label per figure, filled from the store
// each time the card opens, so it always shows what is stored.

#include <array>

#include "home/statistics.h"
#include "platform/behaviour.h"

namespace ts {

class Text;

class StatisticsCard : public Behaviour {
  public:
    /// The value labels, in the order of StatisticsTotals' fields (scene data).
    std::array<Ref<Text>, Statistics::keys.size()> values;

    /// The profile panel's statistics button: shows the card.
    void open();
    /// The card's close button.
    void close();
    /// Writes the stored figures into the value labels.
    void refresh();

    void onEnable() override;

    /// The text a figure is shown with: coins as short coin text, the rest in plain digits.
    static std::string shown(const StatisticsTotals& totals, std::size_t figure);
};

}  // namespace ts
