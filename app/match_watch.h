#pragma once
// Watches the running match from outside, frame by frame, and turns what the match controller's
// flags show into shots (who shot, what sank, fouls, the counts after) and a result.

#include <functional>
#include <optional>
#include <string>

namespace ts {

struct ShotReport {
    int number = 0;
    int side = 1;              ///< 1 or 2
    int sunkOwn = 0;           ///< change of the shooter's count over the shot (a foul takes one)
    int sunkOther = 0;         ///< change of the other side's count over the shot
    bool pocketedOwn = false;  ///< the shooter's count rose during the shot
    bool foul = false;         ///< the striker went into a hole
    bool timedOut = false;     ///< the turn ran out without a shot
    int count1 = 0, count2 = 0;
};

/// What one side did over a match.
struct SideFigures {
    int shots = 0;     ///< shots taken (turns that ran out are not shots)
    int pocketed = 0;  ///< shots that sank one of the side's own marbles
    int fouls = 0;
    int timeouts = 0;  ///< turns that ran out without a shot
};

struct MatchResult {
    int winner = 0;     ///< 0 while undecided
    bool over = false;  ///< the victory panel opened
    int shots = 0;
    int fouls = 0;
    int missedShots = 0;  ///< finger releases the game took no shot from
    int idleTaps = 0;     ///< times the idle panel was tapped away
    int count1 = 0, count2 = 0;
    double seconds = 0;  ///< simulated seconds from the first frame
    SideFigures side1, side2;
    /// Why the match could not go on ("stuck at frame N: ..."); empty when it did not stall.
    std::string stuck;
    /// Marbles credited plus marbles on the board when the match was decided (18 when sound).
    int marblesAccounted = 0;
    /// The replay written of the match; empty when none was.
    std::string replayFile;
};

/// The game's eighteen marbles: nine of each set.
inline constexpr int kMarblesInPlay = 18;

class MatchWatch {
  public:
    using ShotListener = std::function<void(const ShotReport&)>;
    explicit MatchWatch(ShotListener onShot = {}) : onShot_(std::move(onShot)) {}

    /// Looks at the match after a frame.
    void afterFrame();
    bool finished() const { return result_.over; }
    const MatchResult& result() const { return result_; }
    /// Gives up on the match with the reason (the caller saw it stall).
    void markStuck(const std::string& reason) { result_.stuck = reason; }

    /// Credited marbles plus the marble bodies resting on the board (inside the cushions, not
    /// sunk into a hole), as the match shows them now.
    static int marblesAccountedFor();

  private:
    void finishShot(bool timedOut);

    ShotListener onShot_;
    MatchResult result_;
    bool inShot_ = false;
    bool wasPlacing_ = false;
    bool lastSide1_ = true;
    ShotReport current_;
    int startCount1_ = 0, startCount2_ = 0;
};

/// One line of the autoplay's output for a shot.
std::string describeShot(const ShotReport& shot);

}  // namespace ts
