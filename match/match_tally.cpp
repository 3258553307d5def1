#include "match/match_tally.h"

#include <algorithm>

#include "home/coin_purse.h"
#include "match/game_manager.h"
#include "platform/member_table.h"

namespace ts {

MatchTally& MatchTally::of(gameManager& match) {
    if (auto* tally = match.gameObject().getComponent<MatchTally>()) return *tally;
    return match.gameObject().addComponent<MatchTally>();
}

void MatchTally::follow(const gameManager& match) {
    // The striker's flag stays up until the next turn starts: count the moment it goes up, on
    // player 1's shot, while the match is played (a striker falling behind the victory panel
    // is no foul).
    if (match.strikerWasPocketed && !strikerDown_ && match.player && match.inPlay) ++fouls_;
    strikerDown_ = match.strikerWasPocketed;
    for (const Ref<GameObject>& marble : match.creditedMarbles1)
        if (std::find(credited_.begin(), credited_.end(), marble) == credited_.end())
            credited_.push_back(marble);
}

void MatchTally::decide(const gameManager& match, bool player1Won) {
    if (counted_) return;
    decided_ = true;
    player1Won_ = player1Won;
    counted_ = true;
    follow(match);
    // A match against another machine counts under keys of its own.
    if (!match.releaseGate) Statistics::record(figures(match, 0));
}

void MatchTally::leave(const gameManager& match, int coinsPaid) {
    if (counted_) {
        Statistics::addCoinsWon(coinsPaid);
        return;
    }
    counted_ = true;
    follow(match);
    if (!match.releaseGate) Statistics::record(figures(match, coinsPaid));
}

MatchFigures MatchTally::figures(const gameManager& match, int coinsWon) const {
    MatchFigures f;
    f.kind = match.isVsComp ? MatchFigures::Kind::VsComputer : MatchFigures::Kind::TwoPeople;
    f.won = decided_ && player1Won_;
    f.marblesSunk = int(credited_.size());
    f.fouls = fouls_;
    f.coinsWon = coinsWon;
    return f;
}

void MatchTally::inspect(Inspector& in) {
    using M = MemberTable<MatchTally>;
    static const M members{
        M::derived("marblesSunk", [](const MatchTally& t) { return int(t.credited_.size()); }),
        {"fouls", &MatchTally::fouls_},
        {"decided", &MatchTally::decided_},
        {"player1Won", &MatchTally::player1Won_},
        {"counted", &MatchTally::counted_},
    };
    members.list(*this, in);
}

MatchEndRecord::MatchEndRecord(gameManager& match)
    : match_(match), coinsBefore_(CoinPurse::balance()) {}

// This body runs before together_ is destroyed, which places the statistics inside the batch. A
// balance that fell is reported as 0.
MatchEndRecord::~MatchEndRecord() {
    MatchTally::of(match_).leave(match_, std::max(CoinPurse::balance() - coinsBefore_, 0));
}

}  // namespace ts
