/*
 * Simulates an ad network whose calls change an ad's phase at once but whose notices wait. load()
 * puts an ad in loading_, show() puts at most one in onScreen_, and whatever they or the timers
 * have to report is collected in due_. tick() advances both lots of timers and hands that batch to
 * the worker thread, so a notice queued between frames goes out with the next tick. state() and
 * restore() copy the same data out and in, including the position in the random sequence that
 * decides which loads fill.
 */
#include "engine/ads/ad_network.h"

#include <algorithm>

#include "engine/ads/ad_record.h"
#include "platform/config.h"

namespace ts {
namespace {

// Sums of frame steps drift by a few ulps; a delay counts as elapsed within this margin.
constexpr double kTimeSlack = 1e-9;

constexpr ScreenRect kCloseControl{0.86f, 0.02f, 0.12f, 0.068f};
// An adaptive banner on a portrait phone: about 50 points of 800.
constexpr float kBannerHeight = 0.0625f;

// The device's top inset: a banner anchored to the top sits under it, as under a status bar
// (configuration: the share of the screen's height kept clear above a top banner).
float topInset() {
    // The upper limit is 1 - 0.0625 = 0.9375, the largest inset at which a whole banner still fits
    // above the screen's lower edge.
    return float(Config::getNumber("ads.banner.topInset", 0, {0, 1 - kBannerHeight}));
}

const AdError kNoFill{3, "No fill."};
const AdError kNotReady{1, "The ad is not ready to be shown."};
const AdError kAnotherShowing{2, "Another full-screen ad is on screen."};
const AdError kShowFailed{4, "The ad failed to show."};

// The upper limit is the largest 32-bit unsigned value; converting a larger double to unsigned
// would be undefined.
unsigned seedFromConfig() {
    return static_cast<unsigned>(Config::getNumber("ads.seed", 1, {0, 4294967295.0}));
}

}  // namespace

AdNetwork& AdNetwork::instance() {
    static AdNetwork network;
    return network;
}

// Drops loads, the ad on screen and pending notices without telling the game. Records the game
// still holds keep their phase, but with created_ empty they no longer appear in state() or
// restore(). The seed is read again, so the sequence of fill draws starts over.
void AdNetwork::reset() {
    settings_.reset();
    fillSeed_ = seedFromConfig();
    fillDraws_.seed(fillSeed_);
    fillDrawn_ = 0;
    loading_.clear();
    banners_.clear();
    onScreen_.reset();
    due_.clear();
    created_.clear();
}

// created_ holds weak pointers, so listing an ad does not keep it alive, and entries of dead ads
// are swept out at each creation. banners_ holds strong ones: a banner stays until destroy() or
// reset(). Both keep creation order, which restore() and visibleBanner() rely on.
std::shared_ptr<AdRecord> AdNetwork::create(AdFormat format, std::string_view unitId) {
    auto ad = std::make_shared<AdRecord>(format, std::string(unitId));
    if (format == AdFormat::Banner) banners_.push_back(ad);
    std::erase_if(created_, [](const std::weak_ptr<AdRecord>& a) { return a.expired(); });
    created_.push_back(ad);
    return ad;
}

// Decides now whether the load will fill; advanceLoads() reports it when the delay is over. A rate
// of 1 or more skips the draw and leaves the draw count alone, and a rate of 0 cannot fill because
// no draw is below 0. Loading again while a load is in progress restarts its delay and redraws,
// but keeps its place in loading_ instead of adding it twice.
void AdNetwork::load(const std::shared_ptr<AdRecord>& ad) {
    if (ad->destroyed || ad->phase == AdRecord::Phase::Showing) return;
    const double rate = settings_.get(ad->format).fillRate;
    ad->loadFills = rate >= 1.0 || drawFill() < rate;
    ad->loadElapsed = 0;
    if (ad->phase != AdRecord::Phase::Loading) loading_.push_back(ad);
    ad->phase = AdRecord::Phase::Loading;
}

void AdNetwork::show(const std::shared_ptr<AdRecord>& ad) {
    if (ad->destroyed) return;
    if (ad->phase != AdRecord::Phase::Loaded)
        return queue(ad, AdNoticeKind::FailedToShow, kNotReady);
    // Refused before the phase changes, so the ad stays Loaded and can be shown after the other
    // one closes.
    if (onScreen_) return queue(ad, AdNoticeKind::FailedToShow, kAnotherShowing);
    ad->phase = AdRecord::Phase::Idle;  // an ad is shown once, whatever comes of it
    if (settings_.get(ad->format).failToShow)
        return queue(ad, AdNoticeKind::FailedToShow, kShowFailed);
    ad->phase = AdRecord::Phase::Showing;
    ad->shownSeconds = 0;
    ad->rewardEarned = false;
    onScreen_ = ad;
    queue(ad, AdNoticeKind::Opened);
    queue(ad, AdNoticeKind::Impression);
    queue(ad, AdNoticeKind::Paid);
}

// An ad on screen goes without a Closed notice, and its queued notices are dropped. One already
// handed to the worker is stopped by the destroyed flag, which AdRecord::dispatch() checks before
// each handler.
void AdNetwork::destroy(const std::shared_ptr<AdRecord>& ad) {
    ad->destroyed = true;
    ad->phase = AdRecord::Phase::Idle;
    if (onScreen_ == ad) onScreen_.reset();
    std::erase(loading_, ad);
    std::erase(banners_, ad);
    std::erase_if(due_, [&](const PendingNotice& p) { return p.ad == ad; });
}

void AdNetwork::tick(double unscaledDt) {
    advanceLoads(unscaledDt);
    advanceScreen(unscaledDt);
    worker_.raiseAll(std::move(due_));
    // A moved-from vector has unspecified contents, so it is emptied explicitly before new notices
    // are queued.
    due_.clear();
}

void AdNetwork::advanceLoads(double dt) {
    // Finished loads are gathered first because erasing from loading_ inside the loop over it
    // would invalidate the iterator.
    std::vector<std::shared_ptr<AdRecord>> finished;
    for (const auto& ad : loading_) {
        ad->loadElapsed += dt;
        // The delay is looked up on every tick, so a changed setting also applies to loads in
        // progress. With a delay of 1.0, ten steps of 0.1 sum to just under 1, and the slack lets
        // the load finish on the tenth step rather than the eleventh.
        if (ad->loadElapsed + kTimeSlack >= settings_.get(ad->format).loadSeconds)
            finished.push_back(ad);
    }
    for (const auto& ad : finished) {
        std::erase(loading_, ad);
        ad->phase = ad->loadFills ? AdRecord::Phase::Loaded : AdRecord::Phase::Idle;
        if (!ad->loadFills) {
            queue(ad, AdNoticeKind::FailedToLoad, kNoFill);
            continue;
        }
        queue(ad, AdNoticeKind::Loaded);
        // A banner is on view as soon as it is loaded, without show(), so its impression and
        // payment are reported here, after Loaded.
        if (ad->format == AdFormat::Banner && !ad->hidden) {
            queue(ad, AdNoticeKind::Impression);
            queue(ad, AdNoticeKind::Paid);
        }
    }
}

// Time keeps counting after the reward, since the close delay is measured from the same clock.
// Nothing here closes the ad; it stays until it is closed, destroyed or the network is reset or
// restored.
void AdNetwork::advanceScreen(double dt) {
    if (!onScreen_) return;
    onScreen_->shownSeconds += dt;
    if (onScreen_->format == AdFormat::Rewarded && !onScreen_->rewardEarned &&
        onScreen_->shownSeconds + kTimeSlack >= settings_.get(AdFormat::Rewarded).earnAfterSeconds)
        earnReward();
}

// Needs an ad on screen, which both callers check. The flag limits the reward to one per showing;
// show() clears it.
void AdNetwork::earnReward() {
    onScreen_->rewardEarned = true;
    queue(onScreen_, AdNoticeKind::RewardEarned);
}

// Needs an ad on screen. onScreen_ is empty at once, so the game counts as uncovered before the
// Closed notice is raised by the next tick. The phase returns to Idle, so the ad must be loaded
// again before another show.
void AdNetwork::closeOnScreen() {
    auto ad = std::move(onScreen_);
    onScreen_.reset();
    ad->phase = AdRecord::Phase::Idle;
    queue(ad, AdNoticeKind::Closed);
}

bool AdNetwork::closeAd(bool earned) {
    if (!onScreen_) return false;
    // The reward is queued before Closed, so the game hears of it first. Unlike pressAt(), this
    // path ignores the close delay.
    if (earned && onScreen_->format == AdFormat::Rewarded && !onScreen_->rewardEarned) earnReward();
    closeOnScreen();
    return true;
}

bool AdNetwork::pressAt(float x, float y) {
    // Tests the press against the same state that is drawn, so the visible control and the one
    // that reacts cannot differ.
    const AdOverlayState state = overlay();
    if (!state.fullScreen || !state.closeEnabled || !state.closeControl.contains(x, y))
        return false;
    closeOnScreen();
    return true;
}

std::optional<AdOnScreen> AdNetwork::adOnScreen() const {
    if (!onScreen_) return std::nullopt;
    return AdOnScreen{onScreen_->format, onScreen_->unitId};
}

AdOverlayState AdNetwork::overlay() const {
    AdOverlayState state;
    if (onScreen_) {
        const AdKindSettings s = settings_.get(onScreen_->format);
        const bool countingToReward =
            onScreen_->format == AdFormat::Rewarded && !onScreen_->rewardEarned;
        // With a reward after 5 seconds and a close delay of 0, an ad shown for 2 seconds has 3
        // left. Once the reward is earned the target becomes 0, and the clamp below keeps the
        // countdown from going negative.
        const double target = countingToReward ? s.earnAfterSeconds : s.closeAfterSeconds;
        state.fullScreen = true;
        state.format = onScreen_->format;
        state.unitId = onScreen_->unitId;
        state.secondsLeft = std::max(0.0, target - onScreen_->shownSeconds);
        // Depends on the close delay alone, so a rewarded ad may be closable before its reward is
        // earned.
        state.closeEnabled = onScreen_->shownSeconds + kTimeSlack >= s.closeAfterSeconds;
        state.rewardEarned = onScreen_->rewardEarned;
        state.closeControl = kCloseControl;
    }
    if (const AdRecord* banner = visibleBanner()) {
        state.bannerShown = true;
        state.bannerUnitId = banner->unitId;
        const float top = banner->position == AdPosition::Top ? topInset() : 1.0f - kBannerHeight;
        state.bannerRect = ScreenRect{0.0f, top, 1.0f, kBannerHeight};
    }
    return state;
}

// Searches from the newest banner back, so one banner at most is drawn and a later one covers an
// earlier one. The pointer is valid only while banners_ holds the record.
const AdRecord* AdNetwork::visibleBanner() const {
    for (auto it = banners_.rbegin(); it != banners_.rend(); ++it)
        if ((*it)->phase == AdRecord::Phase::Loaded && !(*it)->hidden) return it->get();
    return nullptr;
}

// Every use of the generator must go through here, or the count would no longer tell restore() how
// far to advance it.
double AdNetwork::drawFill() {
    ++fillDrawn_;
    return std::uniform_real_distribution<double>(0.0, 1.0)(fillDraws_);
}

std::vector<std::shared_ptr<AdRecord>> AdNetwork::liveAds() const {
    std::vector<std::shared_ptr<AdRecord>> live;
    for (const auto& weak : created_)
        if (auto ad = weak.lock(); ad && !ad->destroyed) live.push_back(std::move(ad));
    return live;
}

AdNetworkState AdNetwork::state() const {
    AdNetworkState s;
    for (std::size_t f = 0; f < s.settings.size(); ++f)
        s.settings[f] = settings_.get(static_cast<AdFormat>(f));
    s.fillSeed = fillSeed_;
    s.fillDraws = fillDrawn_;
    for (const auto& ad : liveAds()) {
        const auto loading = std::find(loading_.begin(), loading_.end(), ad);
        s.ads.push_back({ad->format, ad->unitId, static_cast<std::uint8_t>(ad->phase),
                         ad->loadElapsed, ad->shownSeconds, ad->loadFills, ad->rewardEarned,
                         ad->hidden,
                         loading == loading_.end() ? -1 : int(loading - loading_.begin())});
    }
    return s;
}

// Settings come back as overrides, so configuration has no say in them until reset(). The
// generator is reseeded and its draws repeated: with 3 draws recorded, three are made and
// discarded, and the next load gets the fourth. No notices are queued for the phases put in place.
std::vector<std::string> AdNetwork::restore(const AdNetworkState& s) {
    for (std::size_t f = 0; f < s.settings.size(); ++f) {
        const auto format = static_cast<AdFormat>(f);
        const AdKindSettings& k = s.settings[f];
        settings_.setFillRate(format, k.fillRate);
        settings_.setLoadSeconds(format, k.loadSeconds);
        settings_.setFailToShow(format, k.failToShow);
        settings_.setEarnAfterSeconds(format, k.earnAfterSeconds);
        settings_.setCloseAfterSeconds(format, k.closeAfterSeconds);
    }
    fillSeed_ = s.fillSeed;
    fillDraws_.seed(fillSeed_);
    fillDrawn_ = 0;
    while (fillDrawn_ < std::min(s.fillDraws, kMostFillDraws)) drawFill();
    // Taken before the lists below are cleared, so an ad held only by one of them is still found.
    std::vector<std::shared_ptr<AdRecord>> live = liveAds();
    std::vector<std::string> missing;
    loading_.clear();
    onScreen_.reset();
    due_.clear();
    std::vector<bool> matched(live.size(), false);
    std::vector<std::pair<int, std::shared_ptr<AdRecord>>> loads;
    for (const AdNetworkState::AdState& a : s.ads) {
        // The first live ad of the same kind and unit not taken yet.
        std::size_t i = 0;
        while (i < live.size() &&
               (matched[i] || live[i]->format != a.format || live[i]->unitId != a.unitId))
            ++i;
        // A phase beyond the last enumerator is reported as missing too, and the live ad it would
        // have matched stays free for a later entry.
        if (i == live.size() || a.phase > static_cast<std::uint8_t>(AdRecord::Phase::Showing)) {
            missing.push_back(a.unitId);
            continue;
        }
        matched[i] = true;
        const auto it = live.begin() + std::ptrdiff_t(i);
        AdRecord& ad = **it;
        ad.phase = static_cast<AdRecord::Phase>(a.phase);
        ad.loadElapsed = a.loadElapsed;
        ad.shownSeconds = a.shownSeconds;
        ad.loadFills = a.loadFills;
        ad.rewardEarned = a.rewardEarned;
        ad.hidden = a.hidden;
        if (ad.phase == AdRecord::Phase::Loading) loads.emplace_back(a.loadingOrder, *it);
        if (ad.phase == AdRecord::Phase::Showing) onScreen_ = *it;
    }
    // Loads due in the same tick finish in list order, so the recorded order is rebuilt; equal
    // places keep the order of the state.
    std::stable_sort(loads.begin(), loads.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [order, ad] : loads) loading_.push_back(std::move(ad));
    // Ads the state does not name go on as they were.
    for (std::size_t i = 0; i < live.size(); ++i) {
        if (matched[i]) continue;
        // Loads the state does not name line up behind the named ones.
        if (live[i]->phase == AdRecord::Phase::Loading) loading_.push_back(live[i]);
        if (live[i]->phase == AdRecord::Phase::Showing && !onScreen_) onScreen_ = live[i];
    }
    return missing;
}

std::size_t AdNetwork::bannerCount() const {
    return banners_.size();
}

// Only records the notice; tick() raises it. The entry shares ownership of the ad, so the record
// lives until then, and the reward is read from configuration now, not when the handler runs.
void AdNetwork::queue(const std::shared_ptr<AdRecord>& ad, AdNoticeKind kind, AdError error) {
    AdNotice notice;
    notice.kind = kind;
    notice.format = ad->format;
    notice.unitId = ad->unitId;
    notice.error = std::move(error);
    if (kind == AdNoticeKind::RewardEarned)
        notice.reward = AdReward{Config::getString("ads.rewarded.rewardType", "coins"),
                                 Config::getNumber("ads.rewarded.rewardAmount", 1, {0, 1e6})};
    if (kind == AdNoticeKind::Paid) notice.value = AdValue{1000, "USD"};
    due_.push_back(PendingNotice{ad, std::move(notice)});
}

}  // namespace ts
