// The ad objects of platform/ads.h, as handles to records of the simulated network.

#include "engine/ads/ad_network.h"
#include "engine/ads/ad_record.h"

namespace ts {
namespace {

AdNetwork& network() {
    return AdNetwork::instance();
}

}  // namespace

Ad::Ad(std::shared_ptr<AdRecord> record) : record_(std::move(record)) {}

const std::string& Ad::unitId() const {
    return record_->unitId;
}
AdFormat Ad::format() const {
    return record_->format;
}
void Ad::on(AdNoticeKind kind, AdHandler handler) {
    record_->attach(kind, std::move(handler));
}
// The handle keeps its record, so unitId and isDestroyed still work afterwards.
void Ad::destroy() {
    network().destroy(record_);
}
bool Ad::isDestroyed() const {
    return record_->destroyed;
}

// False again as soon as a show succeeds, since one load serves one showing.
bool FullScreenAd::isLoaded() const {
    return record_->phase == AdRecord::Phase::Loaded;
}
// Returns nothing: a refusal, such as an ad that is not loaded, arrives as a FailedToShow notice.
void FullScreenAd::show() {
    network().show(record_);
}

InterstitialAd::InterstitialAd(std::string_view unitId)
    : FullScreenAd(network().create(AdFormat::Interstitial, unitId)) {}
void InterstitialAd::load(const AdRequest&) {
    network().load(record_);
}

RewardedAd::RewardedAd(std::string_view unitId)
    : FullScreenAd(network().create(AdFormat::Rewarded, unitId)) {}
void RewardedAd::load(const AdRequest&) {
    network().load(record_);
}

void AppOpenAd::load(std::string_view unitId, ScreenOrientation, const AdRequest&,
                     LoadCallback done) {
    // The caller has no ad object until the load succeeds. Meanwhile the network's loading list,
    // and then the pending notice, keep the record alive.
    auto record = network().create(AdFormat::AppOpen, unitId);
    // The record owns these handlers, so they hold it weakly; it is alive whenever they run.
    std::weak_ptr<AdRecord> weak = record;
    // Both handlers are attached before the load starts, and a load ends in one notice or the
    // other, so `done` gets either an ad or an error.
    record->attach(AdNoticeKind::Loaded, [weak, done](const AdNotice&) {
        if (auto self = weak.lock(); self && done) done(AppOpenAd(self), std::nullopt);
    });
    record->attach(AdNoticeKind::FailedToLoad, [done](const AdNotice& notice) {
        if (done) done(std::nullopt, notice.error);
    });
    network().load(record);
}

BannerView::BannerView(std::string_view unitId, AdSize size, AdPosition position)
    : Ad(network().create(AdFormat::Banner, unitId)) {
    // Set after creation but in time: the overlay skips a banner until it has loaded.
    record_->size = size;
    record_->position = position;
}
void BannerView::load(const AdRequest&) {
    network().load(record_);
}
// Only drawing is affected; a load under way carries on, and show needs no new one.
void BannerView::hide() {
    record_->hidden = true;
}
void BannerView::show() {
    record_->hidden = false;
}
// Looks at this banner alone. When two banners pass this test, the overlay draws the one created
// later.
bool BannerView::isVisible() const {
    return record_->phase == AdRecord::Phase::Loaded && !record_->hidden;
}

}  // namespace ts
