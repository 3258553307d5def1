#include "home/home_script.h"

#include "home/coin_purse.h"
#include "home/coin_text.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/ui.h"

namespace ts {
namespace {

constexpr int kCoinAdReward = 200;

}  // namespace

Ref<HomeScript> HomeScript::instance;

std::string HomeScript::FormatNumber(int n) {
    return coin_text::format(n);
}

int HomeScript::reverseFormatNumber(std::string_view value) {
    inum = coin_text::parse(value);
    return inum;
}

void HomeScript::getMoreCoin() {
    Log::info("gggggggg");
    const int balance = CoinPurse::pay(kCoinAdReward);
    if (coinText) coinText->text = FormatNumber(balance);
    if (notEnoughCoinsPanel && notEnoughCoinsPanel->activeSelf())
        notEnoughCoinsPanel->setActive(false);
}

void HomeScript::awake() {
    if (!instance) instance = this;
}

void HomeScript::start() {
    keepForMatch();
}

void HomeScript::onDestroy() {
    keepForMatch();
}

void HomeScript::keepForMatch() const {
    if (instance.get() != this) return;
    MatchAssets& kept = MatchAssets::current();
    if (!characters.empty()) kept.characters = characters;
    if (!characters2.empty()) kept.characters2 = characters2;
    if (!strikers.empty()) kept.strikers = strikers;
    kept.matchPrize = matchPrize;
}

void HomeScript::inspect(Inspector& in) {
    auto names = [](const PictureList& list) {
        std::vector<std::string> out;
        for (const auto& p : list) out.push_back(p ? p->name() : std::string());
        return out;
    };
    std::vector<std::string> c = names(characters), c2 = names(characters2), s = names(strikers);
    in.field("characters", c);
    in.field("characters2", c2);
    in.field("strikers", s);
    in.field("matchPrize", matchPrize);
    in.field("inum", inum);
    in.field("coinText", coinText);
    in.field("notEnoughCoinsPanel", notEnoughCoinsPanel);
    in.operation("getMoreCoin", [this] { getMoreCoin(); });
    in.operation("FormatNumber", [](const Arg& a) {
        if (auto* n = std::get_if<double>(&a)) (void)FormatNumber(int(*n));
    });
    in.operation("reverseFormatNumber", [this](const Arg& a) {
        if (auto* text = std::get_if<std::string>(&a)) (void)reverseFormatNumber(*text);
    });
}

}  // namespace ts

namespace ts {

void HomeScript::update() {}
void HomeScript::fixedUpdate() {}
void HomeScript::onApplicationPause(bool) {}
void HomeScript::onApplicationQuit() {}

}  // namespace ts
