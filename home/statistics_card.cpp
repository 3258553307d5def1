/*
 * Shows and hides the statistics card and writes its labels. open activates the object, which
 * brings onEnable and through it refresh, so the labels are read anew from the store without open
 * asking for it.
 */
#include "home/statistics_card.h"

#include <string>

#include "home/home_script.h"
#include "home/sound_manager.h"
#include "platform/ui.h"

namespace ts {
namespace {

void playSound(const char* name) {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(name);
}

}  // namespace

std::string StatisticsCard::shown(const StatisticsTotals& t, std::size_t figure) {
    const auto numbers = t.inOrder();
    // An index past the last figure gives an empty text.
    if (figure >= numbers.size()) return {};
    return Statistics::keys[figure] == Statistics::CoinsWon
               ? HomeScript::FormatNumber(numbers[figure])
               : std::to_string(numbers[figure]);
}

void StatisticsCard::open() {
    playSound("ButtonClick");
    // On a card already open the click is heard, but the panel sound and the refill are left out.
    if (gameObject().activeSelf()) return;
    gameObject().setActive(true);
    playSound("PanelSound");
}

void StatisticsCard::close() {
    playSound("ButtonClick");
    gameObject().setActive(false);
}

void StatisticsCard::refresh() {
    const StatisticsTotals totals = Statistics::read();
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i]) values[i]->text = shown(totals, i);
}

void StatisticsCard::onEnable() {
    refresh();
}

}  // namespace ts
