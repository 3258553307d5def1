/*
 * Feeds a recorded match into the running engine frame by frame and halts at the first mismatch.
 * frameBegins restores the starting clock and picks the step, the calls within the frame hand out
 * the events stamped with frame_, and frameEnds compares the state hash and moves on. The event
 * cursor moves only in frameEnds, so several calls can scan one frame's events, each picking its
 * own kinds.
 */
#include "engine/replay/replay_player.h"

#include "engine/ads/ad_record.h"
#include "engine/ads/notice_worker.h"
#include "engine/core/time_state.h"
#include "engine/replay/world_hash.h"
#include "platform/log.h"
#include "platform/time.h"

namespace ts {

ReplayPlayer::ReplayPlayer(ReplayFile file, Hooks hooks)
    : file_(std::move(file)), hooks_(std::move(hooks)) {
    // Seeded here rather than in the first frame, so draws made in between already follow the
    // recorded seed.
    Random::seed(file_.seed);
}

std::vector<Vec2> ReplayPlayer::takeViewerPresses() {
    return std::exchange(viewerPresses_, {});
}

void ReplayPlayer::diverge(const std::string& what) {
    // The first mismatch is kept; later ones in the same frame may be mere consequences of it.
    if (divergedAt_) return;
    divergedAt_ = frame_;
    divergence_ = what;
    Log::warning("replay: the playback parts from the recording at frame " +
                 std::to_string(frame_) + ": " + what);
}

void ReplayPlayer::applyBetweenFrames() {
    // nextEvent_ stays put, as later calls still need this frame's other events. A refusal halts
    // the playback, yet the loop finishes the frame's remaining changes.
    for (std::size_t i = nextEvent_; i < file_.events.size() && file_.events[i].frame == frame_;
         ++i) {
        std::string refused;
        if (const auto* move = std::get_if<SliderMove>(&file_.events[i].what)) {
            refused = hooks_.setSlider ? hooks_.setSlider(*move) : "no way to set sliders";
            if (!refused.empty()) diverge("slider " + move->path + ": " + refused);
        } else if (const auto* change = std::get_if<OutsideChange>(&file_.events[i].what)) {
            refused = hooks_.applyChange ? hooks_.applyChange(*change) : "no way to apply it";
            if (!refused.empty()) diverge("change " + change->request + ": " + refused);
        }
    }
}

bool ReplayPlayer::holdsThisFrame() const {
    if (!begun_ || finished() || halted()) return false;
    // A run (10, 3) holds frames 10, 11 and 12, but not 13.
    for (std::size_t i = nextHeld_; i < file_.held.size() && file_.held[i].first <= frame_; ++i)
        if (frame_ < file_.held[i].first + file_.held[i].second) return true;
    return false;
}

void ReplayPlayer::runGameActions(GameAction::At at) {
    if (!begun_ || finished() || halted()) return;
    for (std::size_t i = nextEvent_; i < file_.events.size() && file_.events[i].frame == frame_;
         ++i) {
        const auto* action = std::get_if<GameAction>(&file_.events[i].what);
        // Actions for the other point are passed over and left for the call made there.
        if (!action || action->at != at) continue;
        const std::string refused =
            hooks_.runAction ? hooks_.runAction(*action) : "no way to run game actions";
        if (!refused.empty()) diverge("game action " + action->text + ": " + refused);
    }
}

double ReplayPlayer::frameBegins(double dt, TimeState& clock, double& accumulator) {
    // Counted before the early return, so the time still adds up while the playback is halted.
    if (ReplaySession::active() == this) viewerSeconds_ += dt;
    if (finished() || halted()) return dt;
    begun_ = true;
    // Restored before the changes below are applied, so on frame 0 the hooks already meet the
    // recorded clock.
    if (frame_ == 0) {
        const ReplayClock& c = file_.clock;
        clock.time = c.time;
        clock.unscaledTime = c.unscaledTime;
        clock.realtime = c.realtime;
        clock.timeScale = c.timeScale;
        clock.frameCount = c.frameCount;
        accumulator = c.accumulator;
    }
    // Slider moves and outside changes were made between frames, before this one began.
    applyBetweenFrames();
    // Frame 0 takes firstStep even if steps has an entry for it; the loop below skips that entry
    // on frame 1.
    if (frame_ == 0) return file_.firstStep;
    while (nextStep_ < file_.steps.size() && file_.steps[nextStep_].first < frame_) ++nextStep_;
    if (nextStep_ < file_.steps.size() && file_.steps[nextStep_].first == frame_)
        return file_.steps[nextStep_].second / 1000.0;
    return file_.frameStep;
}

void ReplayPlayer::clockAdvanced(TimeState& clock) {
    if (finished() || halted()) return;
    // Real time follows the unscaled time played: from realtime 50 and unscaled 40, an unscaled
    // 40.5 gives 50.5.
    clock.realtime = file_.clock.realtime + (clock.unscaledTime - file_.clock.unscaledTime);
}

void ReplayPlayer::beforeInputSample(std::deque<InputEvent>& queue) {
    if (finished()) return;
    for (const InputEvent& e : queue) {
        if (const auto* down = std::get_if<PointerDownEvent>(&e))
            viewerPresses_.push_back(down->position);
        if (const auto* key = std::get_if<KeyEvent>(&e); key && key->down && key->key == "back")
            viewerBack_ = true;
    }
    // Cleared even when halted, so the viewer's input stays out of the still match; once finished,
    // the queue is left alone.
    queue.clear();
    if (halted()) return;
    for (std::size_t i = nextEvent_; i < file_.events.size() && file_.events[i].frame == frame_;
         ++i)
        if (const auto* input = std::get_if<InputEvent>(&file_.events[i].what))
            queue.push_back(*input);
}

void ReplayPlayer::notices(std::vector<PendingNotice>& batch) {
    if (finished()) return;
    if (halted()) {
        // The replayed match's ads go on in the network; none of it reaches the still match.
        batch.clear();
        return;
    }
    for (const PendingNotice& p : batch) {
        bool known = false;
        for (const auto& ad : ads_) known = known || ad.lock() == p.ad;
        if (!known) ads_.push_back(p.ad);
    }
    auto targetOf = [this](const AdNotice& n) {
        // Newest first: when two live ads share format and unit, the one met last gets the notice.
        for (auto it = ads_.rbegin(); it != ads_.rend(); ++it)
            if (auto ad = it->lock();
                ad && !ad->destroyed && ad->format == n.format && ad->unitId == n.unitId)
                return ad;
        return std::shared_ptr<AdRecord>();
    };
    // Notices held over from earlier frames go ahead of this frame's; those that still find no ad
    // return to waiting_.
    std::vector<AdNotice> due = std::exchange(waiting_, {});
    for (std::size_t i = nextEvent_; i < file_.events.size() && file_.events[i].frame == frame_;
         ++i)
        if (const auto* notice = std::get_if<AdNotice>(&file_.events[i].what))
            due.push_back(*notice);
    std::vector<PendingNotice> played;
    for (AdNotice& n : due) {
        if (auto ad = targetOf(n))
            played.push_back({ad, std::move(n)});
        else
            waiting_.push_back(std::move(n));
    }
    bool same = waiting_.empty() && played.size() == batch.size();
    // Just the ad and the kind are compared, in order; a difference is logged once and does not
    // halt the playback.
    for (std::size_t i = 0; same && i < played.size(); ++i)
        same = played[i].ad == batch[i].ad && played[i].notice.kind == batch[i].notice.kind;
    if (!same && !noticesDifferAt_) {
        noticesDifferAt_ = frame_;
        Log::info("replay: the ad network's notices differ from the recorded ones from frame " +
                  std::to_string(frame_) + "; the recorded ones are handed over");
    }
    batch = std::move(played);
}

void ReplayPlayer::frameEnds() {
    // Made during a frame, the player starts with the next one.
    if (finished() || halted() || !begun_) return;
    while (nextCheck_ < file_.checks.size() && file_.checks[nextCheck_].frame < frame_)
        ++nextCheck_;
    // Checked before frame_ moves on, so diverge notes the frame that was compared.
    if (nextCheck_ < file_.checks.size() && file_.checks[nextCheck_].frame == frame_ &&
        file_.checks[nextCheck_].hash != worldStateHash())
        diverge("the bodies and the clock are not where the recording had them");
    // An event left behind at the cursor would end the scans above at once, as they stop at the
    // first frame number that is not frame_.
    while (nextEvent_ < file_.events.size() && file_.events[nextEvent_].frame <= frame_)
        ++nextEvent_;
    ++frame_;
    while (nextHeld_ < file_.held.size() &&
           file_.held[nextHeld_].first + file_.held[nextHeld_].second <= frame_)
        ++nextHeld_;
}

}  // namespace ts
