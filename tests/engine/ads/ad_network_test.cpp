/*
 * Drives the ad network through simulated time and checks which notices the handlers of an ad
 * receive, in what order and on which thread. A call such as load() or show() starts something, a
 * tick moves the clock and posts the notices that fall due, and draining the main-thread queue
 * runs the handlers. Screen state such as the ad showing or the overlay is read straight from the
 * network, while notices can be checked only after a drain. The network is one shared instance, so
 * the fixture resets it and the queue around each test, and tests then steer it through its
 * settings.
 */
#include "engine/ads/ad_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/main_thread_queue.h"
#include "platform/config.h"

namespace ts {
namespace {

using Kind = AdNoticeKind;
// The tests count in whole frames of this length: a delay of 1.0 s is due on the 60th frame, not
// the 59th.
constexpr double kFrame = 1.0 / 60.0;
constexpr AdNoticeKind kAllKinds[] = {Kind::Loaded,     Kind::FailedToLoad, Kind::Opened,
                                      Kind::Impression, Kind::Paid,         Kind::RewardEarned,
                                      Kind::Closed,     Kind::FailedToShow};

// Every notice an ad delivers, with the thread its handler ran on.
struct Recorder {
    std::vector<Kind> kinds;
    std::vector<std::thread::id> threads;
    std::vector<AdNotice> notices;

    // The handlers capture this recorder by address, so it must stay where it is and outlive their
    // last call. The tests declare the recorder before the ad for that reason. Call this before
    // load(), or the first notice can be missed.
    void watch(Ad& ad) {
        for (Kind kind : kAllKinds)
            ad.on(kind, [this](const AdNotice& n) {
                kinds.push_back(n.kind);
                threads.push_back(std::this_thread::get_id());
                notices.push_back(n);
            });
    }
    bool saw(Kind kind) const { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); }
};

class AdNetworkTest : public ::testing::Test {
  protected:
    // The queue is emptied so that notices left from earlier work cannot reach handlers here. With
    // fill on and a load time of 0, one frame is enough to finish a load, which loaded() relies
    // on. A test that needs other values sets them in its own body.
    void SetUp() override {
        clearMainThreadQueue();
        net.reset();
        for (AdFormat f :
             {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen, AdFormat::Banner}) {
            net.settings().setFill(f, true);
            net.settings().setLoadSeconds(f, 0);
            net.settings().setFailToShow(f, false);
            net.settings().setCloseAfterSeconds(f, 0);
        }
    }
    void TearDown() override {
        net.reset();
        clearMainThreadQueue();
    }
    // One frame of the engine: the network's tick, then the main-thread queue.
    void frame(double dt = kFrame) {
        // Ticking first lets a notice raised in this frame reach its handler in the same frame.
        // The other way round, handlers would run a frame late and the frame counts in the tests
        // would be off by one.
        net.tick(dt);
        drainMainThreadQueue();
    }
    void seconds(double s) {
        // Adding 0.5 rounds to the nearest frame, so a quotient that falls just under a whole
        // number does not lose one: 0.4 s is 24.5 cut to 24 frames, and 59 * kFrame is 59 frames.
        for (int i = 0, n = int(s / kFrame + 0.5); i < n; ++i) frame();
    }
    // Gives back an ad that is ready to show, with Loaded already the first kind in `rec`. It
    // needs fill on and a load time of 0 for the format. The check is an EXPECT because a fatal
    // ASSERT cannot be used in a function that returns a value.
    template <class T>
    T loaded(std::string_view unit, Recorder& rec) {
        T ad(unit);
        rec.watch(ad);
        ad.load();
        frame();
        EXPECT_TRUE(ad.isLoaded());
        return ad;
    }

    AdNetwork& net = AdNetwork::instance();
};

TEST_F(AdNetworkTest, LoadOutcomeFollowsFillFromConfigAndSteering) {
    struct Case {
        const char* config;         // ads.interstitial.fill
        std::optional<bool> steer;  // a run-time override on top
        bool fills;
    };
    const Case cases[] = {{"true", {}, true}, {"false", {}, false},  {"0", {}, false},
                          {"1", {}, true},    {"false", true, true}, {"true", false, false}};
    for (const Case& c : cases) {
        // Drops the fill override that SetUp made; with it in place, the cases that set "false" or
        // "0" and do not steer would still fill.
        net.reset();
        Config::set("ads.interstitial.fill", c.config);
        Config::set("ads.interstitial.loadSeconds", "0");
        if (c.steer) net.settings().setFill(AdFormat::Interstitial, *c.steer);
        Recorder rec;
        InterstitialAd ad("unit-fill");
        rec.watch(ad);
        ad.load();
        frame();
        SCOPED_TRACE(std::string(c.config) + (c.steer ? " steered" : ""));
        EXPECT_EQ(ad.isLoaded(), c.fills);
        ASSERT_EQ(rec.kinds.size(), 1u);
        EXPECT_EQ(rec.kinds[0], c.fills ? Kind::Loaded : Kind::FailedToLoad);
        if (!c.fills) {
            EXPECT_FALSE(rec.notices[0].error.message.empty());
        }
        EXPECT_EQ(rec.notices[0].unitId, "unit-fill");
    }
    // Config values are not put back by SetUp, so the fill is turned on again here for whatever
    // runs next.
    Config::set("ads.interstitial.fill", "true");
}

TEST_F(AdNetworkTest, FillRateDrawsAreSeededAndReproducible) {
    // Each run resets the network first, which starts the draws over; that is why the second run
    // must give the same 40 outcomes.
    auto run = [&] {
        net.reset();
        net.settings().setLoadSeconds(AdFormat::Rewarded, 0);
        net.settings().setFillRate(AdFormat::Rewarded, 0.5);
        std::vector<RewardedAd> ads;
        for (int i = 0; i < 40; ++i) {
            ads.emplace_back("unit-rate");
            ads.back().load();
        }
        frame();
        std::vector<bool> filled;
        for (const RewardedAd& ad : ads) filled.push_back(ad.isLoaded());
        return filled;
    };
    const std::vector<bool> first = run();
    const auto fills = std::count(first.begin(), first.end(), true);
    // At a rate of 0.5 about 20 of the 40 loads fill. The bounds of 6 to 34 are wide, and only
    // rule out a rate that is ignored or taken as nearly all or nothing.
    EXPECT_GT(fills, 5);
    EXPECT_LT(fills, 35);
    EXPECT_EQ(run(), first);
}

TEST_F(AdNetworkTest, LoadCompletesAfterLoadSecondsOfTickedTime) {
    net.settings().setLoadSeconds(AdFormat::Interstitial, 1.0);
    Recorder rec;
    InterstitialAd ad("unit-delay");
    rec.watch(ad);
    ad.load();
    seconds(59 * kFrame);
    EXPECT_FALSE(ad.isLoaded());
    EXPECT_TRUE(rec.kinds.empty());
    frame();
    EXPECT_TRUE(ad.isLoaded());
    EXPECT_EQ(rec.kinds, std::vector<Kind>{Kind::Loaded});

    // Reloading restarts the wait.
    net.settings().setLoadSeconds(AdFormat::Interstitial, 0.5);
    ad.load();
    EXPECT_FALSE(ad.isLoaded());
    seconds(0.4);
    ad.load();
    seconds(0.4);
    // 48 frames (0.8 s) have passed since the first reload but only 24 (0.4 s) since the second,
    // so the 0.5 s wait is not over. Six more frames bring it to 30, which is exactly 0.5 s.
    EXPECT_FALSE(ad.isLoaded());
    seconds(0.1);
    EXPECT_TRUE(ad.isLoaded());
}

TEST_F(AdNetworkTest, ShowFailsWithoutLoadedAdOrWhenSteeredToFail) {
    Recorder unloadedRec;
    InterstitialAd unloaded("unit-a");
    unloadedRec.watch(unloaded);
    // The refusal also arrives as a notice through the queue, so it is looked for only after a
    // frame.
    unloaded.show();
    EXPECT_FALSE(net.fullScreenAdShowing());
    frame();
    EXPECT_EQ(unloadedRec.kinds, std::vector<Kind>{Kind::FailedToShow});

    Recorder failRec;
    auto failing = loaded<RewardedAd>("unit-b", failRec);
    net.settings().setFailToShow(AdFormat::Rewarded, true);
    failing.show();
    frame();
    EXPECT_FALSE(net.fullScreenAdShowing());
    EXPECT_FALSE(failing.isLoaded()) << "a failed show uses the ad up";
    EXPECT_EQ(failRec.kinds, (std::vector<Kind>{Kind::Loaded, Kind::FailedToShow}));

    // A second full-screen ad cannot cover the first.
    Recorder firstRec, secondRec;
    auto first = loaded<InterstitialAd>("unit-c", firstRec);
    auto second = loaded<InterstitialAd>("unit-d", secondRec);
    first.show();
    second.show();
    frame();
    EXPECT_EQ(net.adOnScreen()->unitId, "unit-c");
    EXPECT_EQ(secondRec.kinds.back(), Kind::FailedToShow);
    // An ad refused because the screen is taken keeps its load and can be shown later, unlike the
    // steered failure above, which uses the ad up.
    EXPECT_TRUE(second.isLoaded());
}

TEST_F(AdNetworkTest, NoticesAreRaisedOnWorkerAndHandledOnMainThreadAfterDrain) {
    Recorder rec;
    InterstitialAd ad("unit-thread");
    rec.watch(ad);
    ad.load();
    // A tick without a drain, to see the moment when the notice is posted but not yet handled.
    net.tick(kFrame);
    EXPECT_TRUE(rec.kinds.empty()) << "handlers must wait for the main-thread queue";
    // A default-constructed id stands for no thread, so this proves that some thread raised the
    // notice before the next line proves it was not this one.
    EXPECT_NE(net.lastRaisingThread(), std::thread::id());
    EXPECT_NE(net.lastRaisingThread(), std::this_thread::get_id());
    drainMainThreadQueue();
    ASSERT_EQ(rec.kinds, std::vector<Kind>{Kind::Loaded});
    EXPECT_EQ(rec.threads[0], std::this_thread::get_id());
}

TEST_F(AdNetworkTest, NoticesOfOneAdKeepTheirOrder) {
    // With no time to wait, the reward falls due in the first tick on screen, so it is queued
    // ahead of the close.
    net.settings().setEarnAfterSeconds(AdFormat::Rewarded, 0);
    Recorder rec;
    RewardedAd ad("unit-order");
    rec.watch(ad);
    ad.load();
    frame();
    ad.show();
    net.tick(kFrame);  // opening and reward wait in the queue while the close is raised
    net.closeAd();
    net.tick(kFrame);
    drainMainThreadQueue();
    EXPECT_EQ(rec.kinds, (std::vector<Kind>{Kind::Loaded, Kind::Opened, Kind::Impression,
                                            Kind::Paid, Kind::RewardEarned, Kind::Closed}));
}

TEST_F(AdNetworkTest, FullScreenAdStaysUntilClosedEvenWhenItsHandleIsDropped) {
    Recorder rec;
    {
        // The handle ends with this block, yet its Closed notice is still expected below, so `rec`
        // has to live outside it. Dropping a handle is thus not the same as calling destroy(),
        // which silences the ad.
        auto ad = loaded<InterstitialAd>("unit-stay", rec);
        ad.show();
    }
    seconds(30);
    ASSERT_TRUE(net.fullScreenAdShowing());
    EXPECT_EQ(net.adOnScreen()->format, AdFormat::Interstitial);
    EXPECT_EQ(net.adOnScreen()->unitId, "unit-stay");
    EXPECT_FALSE(rec.saw(Kind::Closed));
    EXPECT_TRUE(net.closeAd());
    frame();
    EXPECT_FALSE(net.fullScreenAdShowing());
    EXPECT_FALSE(net.adOnScreen());
    EXPECT_EQ(rec.kinds.back(), Kind::Closed);
    EXPECT_FALSE(net.closeAd()) << "nothing left to close";
}

TEST_F(AdNetworkTest, RewardIsEarnedOnlyAfterEarnAfterSecondsOnScreen) {
    net.settings().setEarnAfterSeconds(AdFormat::Rewarded, 2.0);
    Recorder rec;
    auto ad = loaded<RewardedAd>("unit-earn", rec);
    ad.show();
    // One frame short of the 120 that make 2.0 s, so a single kFrame is left on the countdown.
    seconds(119 * kFrame);
    EXPECT_FALSE(rec.saw(Kind::RewardEarned));
    EXPECT_NEAR(net.overlay().secondsLeft, kFrame, 1e-6);
    frame();
    EXPECT_EQ(rec.kinds.back(), Kind::RewardEarned);
    EXPECT_EQ(rec.notices.back().reward.amount, 1);
    EXPECT_TRUE(net.fullScreenAdShowing()) << "earning does not close the ad";
    net.closeAd();
    frame();
    // Closing after the reward was earned must not hand it out a second time.
    EXPECT_EQ(std::count(rec.kinds.begin(), rec.kinds.end(), Kind::RewardEarned), 1);
    EXPECT_EQ(rec.kinds.back(), Kind::Closed);
}

TEST_F(AdNetworkTest, EarlyCloseGivesRewardOnlyWhenSteeredToEarn) {
    net.settings().setEarnAfterSeconds(AdFormat::Rewarded, 5.0);
    for (bool earned : {false, true}) {
        Recorder rec;
        auto ad = loaded<RewardedAd>("unit-early", rec);
        ad.show();
        seconds(1);
        net.closeAd(earned);
        // Runs well past the 5 s mark, so a reward that wrongly kept counting after the close at 1
        // s would show up here.
        seconds(10);
        SCOPED_TRACE(earned);
        EXPECT_EQ(rec.saw(Kind::RewardEarned), earned);
        EXPECT_EQ(rec.kinds.back(), Kind::Closed);
    }
}

TEST_F(AdNetworkTest, CloseControlWorksOnlyWhenEnabledAndHit) {
    net.settings().setCloseAfterSeconds(AdFormat::Interstitial, 3.0);
    Recorder rec;
    auto ad = loaded<InterstitialAd>("unit-close", rec);
    ad.show();
    seconds(1);
    AdOverlayState state = net.overlay();
    ASSERT_TRUE(state.fullScreen);
    EXPECT_FALSE(state.closeEnabled);
    EXPECT_NEAR(state.secondsLeft, 2.0, 1e-6);
    // Aims at the middle of the close control. Overlay coordinates are fractions of the screen,
    // and the same point is pressed before and after the control is enabled, so only the time
    // differs.
    const float cx = state.closeControl.x + state.closeControl.w / 2;
    const float cy = state.closeControl.y + state.closeControl.h / 2;
    EXPECT_FALSE(net.pressAt(cx, cy));
    seconds(2);
    EXPECT_TRUE(net.overlay().closeEnabled);
    EXPECT_FALSE(net.pressAt(0.5f, 0.5f));
    EXPECT_TRUE(net.fullScreenAdShowing());
    EXPECT_TRUE(net.pressAt(cx, cy));
    frame();
    EXPECT_FALSE(net.fullScreenAdShowing());
    EXPECT_EQ(rec.kinds.back(), Kind::Closed);
}

TEST_F(AdNetworkTest, DestroyedAdRaisesNothingMore) {
    Recorder rec;
    InterstitialAd ad("unit-gone");
    rec.watch(ad);
    ad.load();
    // The load is still pending here: no tick has run since load(), so neither Loaded nor
    // FailedToLoad may follow.
    ad.destroy();
    frame();
    EXPECT_TRUE(rec.kinds.empty());

    Recorder shownRec;
    auto shown = loaded<InterstitialAd>("unit-shown", shownRec);
    shown.show();
    net.tick(kFrame);  // Opened is already posted
    // Takes the ad off the screen without waiting for a frame, and also holds back the notices
    // that are posted but not yet drained, so Loaded stays the only kind recorded.
    shown.destroy();
    EXPECT_FALSE(net.fullScreenAdShowing());
    drainMainThreadQueue();
    EXPECT_EQ(shownRec.kinds, std::vector<Kind>{Kind::Loaded});
}

TEST_F(AdNetworkTest, AppOpenLoadCompletesThroughItsCallback) {
    for (bool fill : {true, false}) {
        net.settings().setFill(AdFormat::AppOpen, fill);
        std::optional<AppOpenAd> got;
        std::optional<AdError> error;
        int calls = 0;
        std::thread::id ranOn;
        // The callback writes to locals of this loop pass by reference, so it has to run before
        // the pass ends; the drain below sees to that. It gets either an ad or an error, never
        // both.
        AppOpenAd::load("unit-open", ScreenOrientation::Portrait, AdRequest{},
                        [&](std::optional<AppOpenAd> ad, std::optional<AdError> e) {
                            ++calls;
                            got = std::move(ad);
                            error = std::move(e);
                            ranOn = std::this_thread::get_id();
                        });
        net.tick(kFrame);
        EXPECT_EQ(calls, 0);
        drainMainThreadQueue();
        SCOPED_TRACE(fill);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(ranOn, std::this_thread::get_id());
        EXPECT_EQ(got.has_value(), fill);
        EXPECT_EQ(error.has_value(), !fill);
        if (fill) {
            EXPECT_TRUE(got->isLoaded());
            EXPECT_EQ(got->unitId(), "unit-open");
            got->show();
            EXPECT_EQ(net.adOnScreen()->format, AdFormat::AppOpen);
            net.closeAd();
            frame();
        }
    }
}

TEST_F(AdNetworkTest, ABannerSitsUnderTheTopInsetOrOnTheBottomEdge) {
    struct Case {
        const char* inset;
        AdPosition position;
        float top;
    };
    // The banner is 0.0625 of the screen high. The inset moves only a top banner: with 0.1 the
    // bottom one still starts at 0.9375. An inset of 5 would push the banner off the screen, so it
    // is held at 0.9375, the lowest place where all of it fits.
    for (const Case& c :
         {Case{"0", AdPosition::Top, 0}, Case{"0.1", AdPosition::Top, 0.1f},
          Case{"0.1", AdPosition::Bottom, 1 - 0.0625f}, Case{"5", AdPosition::Top, 1 - 0.0625f}}) {
        SCOPED_TRACE(std::string(c.inset) + (c.position == AdPosition::Top ? " top" : " bottom"));
        Config::set("ads.banner.topInset", c.inset);
        BannerView banner("banner", AdSize::anchoredAdaptive(), c.position);
        banner.load();
        frame();
        const AdOverlayState state = net.overlay();
        ASSERT_TRUE(state.bannerShown);
        EXPECT_FLOAT_EQ(state.bannerRect.y, c.top);
        EXPECT_FLOAT_EQ(state.bannerRect.y + state.bannerRect.h, c.top + 0.0625f)
            << "whole, on the screen";
        // Removed before the next case, so that the overlay read there describes that case's
        // banner.
        banner.destroy();
    }
    Config::set("ads.banner.topInset", "0");
}

TEST_F(AdNetworkTest, BannerRequestedTwiceLeavesOneBanner) {
    auto request = [](std::string_view unit) {
        BannerView banner(unit, AdSize::anchoredAdaptive(), AdPosition::Top);
        banner.load();
        return banner;
    };
    // The banner is returned by value and still shows after the lambda's local has gone, so the
    // request outlives the object that made it.
    std::optional<BannerView> bannerView = request("banner-1");
    frame();
    EXPECT_TRUE(net.overlay().bannerShown);
    // The first banner is destroyed before its replacement is requested; the count of 1 below
    // shows that nothing of it stays behind.
    bannerView->destroy();
    bannerView = request("banner-2");
    frame();
    EXPECT_EQ(net.bannerCount(), 1u);
    AdOverlayState state = net.overlay();
    ASSERT_TRUE(state.bannerShown);
    EXPECT_EQ(state.bannerUnitId, "banner-2");
    EXPECT_EQ(state.bannerRect.y, 0.0f) << "at the top of the screen";
    EXPECT_EQ(state.bannerRect.w, 1.0f) << "full width";

    // Hiding and showing take effect without a frame in between, and the banner comes back without
    // another load.
    bannerView->hide();
    EXPECT_FALSE(net.overlay().bannerShown);
    EXPECT_EQ(net.bannerCount(), 1u) << "hidden, not destroyed";
    bannerView->show();
    EXPECT_TRUE(net.overlay().bannerShown);
    EXPECT_FALSE(net.fullScreenAdShowing()) << "a banner leaves input to the game";
}

}  // namespace
}  // namespace ts
