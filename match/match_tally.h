#pragma once
// What one match adds to the player's statistics: followed while it is played, counted once
// when it is decided (or when it is left before that), and the prize added to the coins won
// when it is paid. The tally lives on the match controller's object, so it goes with the match.

#include <vector>

#include "home/statistics.h"
#include "platform/object.h"
#include "platform/store.h"

namespace ts {

class gameManager;

class MatchTally : public Component {
  public:
    /// The tally of `match`, added to the controller's object on first use.
    static MatchTally& of(gameManager& match);

    /// Takes in what the match shows now: a foul of player 1 that has just happened and the
    /// marbles newly credited to player 1. Every fixed step, so that a marble credited and one
    /// taken back by a foul in the same frame are both seen.
    void follow(const gameManager& match);
    /// The victory panel opened for this winner: the match is counted.
    void decide(const gameManager& match, bool player1Won);
    /// A way out of the match that paid `coinsPaid`: counts the match if it was not counted
    /// yet (left before it was decided), else adds the coins to those won.
    void leave(const gameManager& match, int coinsPaid);
    /// What the match adds if it is counted now, having paid `coinsWon`.
    MatchFigures figures(const gameManager& match, int coinsWon) const;

    void inspect(Inspector& in) override;

  private:
    std::vector<Ref<GameObject>> credited_;
    int fouls_ = 0;
    bool strikerDown_ = false;
    bool decided_ = false;
    bool player1Won_ = false;
    bool counted_ = false;
};

/// One way out of a match, as a scope: every store write made while it lives (the prize,
/// "RateUsShow") and what it adds to the statistics are saved in one transaction when it ends,
/// so a kill at any moment leaves all of them as they were before or as they are after.
class MatchEndRecord {
  public:
    explicit MatchEndRecord(gameManager& match);
    ~MatchEndRecord();
    MatchEndRecord(const MatchEndRecord&) = delete;
    MatchEndRecord& operator=(const MatchEndRecord&) = delete;

  private:
    gameManager& match_;
    PrefsBatch together_;  ///< ends after the statistics are written
    int coinsBefore_;
};

}  // namespace ts
