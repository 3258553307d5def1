#pragma once
// Watches the running match from outside, frame by frame, and turns what the match controller's
// flags show into shots (who shot, what sank, fouls, the counts after) and a result.

#include <functional>
#include <optional>
#include <string>

namespace ts {

struct ShotReport {
    int number = 0;
    int side = 1;           ///< 1 or 2
    int sunkOwn = 0;        ///< change of the shooter's count over the shot (a foul takes one)
    int sunkOther = 0;      ///< change of the other side's count over the shot
    bool foul = false;      ///< the striker went into a hole
    bool timedOut = false;  ///< the turn ran out without a shot
    int count1 = 0, count2 = 0;
};

struct MatchResult {
    int winner = 0;     ///< 0 while undecided
    bool over = false;  ///< the victory panel opened
    int shots = 0;
    int fouls = 0;
    int missedShots = 0;  ///< finger releases the game took no shot from
    int count1 = 0, count2 = 0;
    double seconds = 0;  ///< simulated seconds from the first frame
};

class MatchWatch {
  public:
    using ShotListener = std::function<void(const ShotReport&)>;
    explicit MatchWatch(ShotListener onShot = {}) : onShot_(std::move(onShot)) {}

    /// Looks at the match after a frame.
    void afterFrame();
    bool finished() const { return result_.over; }
    const MatchResult& result() const { return result_; }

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
