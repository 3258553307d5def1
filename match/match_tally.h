#pragma once
// What one match adds to the player's statistics: followed while it is played, counted once as
// it is left. The tally lives on the match controller's object, so it goes with the match.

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
    /// The victory panel opened for this winner.
    void decide(bool player1Won);
    /// What the match adds if it is left now, having paid `coinsWon`.
    MatchFigures figures(const gameManager& match, int coinsWon) const;
    /// Adds the match to the statistics; only the first call of a match does anything.
    void recordOnce(const gameManager& match, int coinsWon);

    void inspect(Inspector& in) override;

  private:
    std::vector<Ref<GameObject>> credited_;
    int fouls_ = 0;
    bool strikerDown_ = false;
    bool decided_ = false;
    bool player1Won_ = false;
    bool recorded_ = false;
};

/// One way out of a match, as a scope: every store write made while it lives (the prize,
/// "RateUsShow") and the match's statistics are saved in one transaction when it ends, so a
/// kill at any moment leaves all of them as they were before or as they are after.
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
