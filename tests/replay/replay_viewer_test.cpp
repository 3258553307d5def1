// What the viewer of a replay meets: the replayed match's ads are the recording's, so a
// full-screen ad or a banner that the replayed match brings up is never drawn for the viewer.

#include <gtest/gtest.h>

#include "app/runtime.h"
#include "engine/ads/ad_network.h"
#include "engine/replay/replay_player.h"
#include "platform/ads.h"
#include "platform/log.h"
#include "platform/rendering.h"

namespace ts {
namespace {

int brightness(const Image& image, int x, int y) {
    const std::size_t i = (std::size_t(y) * image.width + x) * image.channels;
    return image.bytes[i] + image.bytes[i + 1] + image.bytes[i + 2];
}

TEST(ReplayViewer, AReplayedMatchsAdsAreNotDrawn) {
    Log::setEcho(false);
    RuntimeOptions o;
    o.memoryStore = true;
    o.offline = true;
    Runtime runtime(o);
    ASSERT_TRUE(runtime.startScene("EngineCheck"));
    AdNetwork::instance().settings().setLoadSeconds(AdFormat::Interstitial, 0.05);
    AdNetwork::instance().settings().setLoadSeconds(AdFormat::Banner, 0.05);
    const Image plain = (runtime.engine().runFrames(2), Screen::capture());

    ReplayFile file;
    file.frames = 1000;
    file.frameStep = runtime.engine().options().frameStep;
    ReplayPlayer player(file, {});
    BannerView banner("replayed-banner", AdSize::anchoredAdaptive(), AdPosition::Top);
    banner.load();
    InterstitialAd ad("replayed-interstitial");
    ad.load();
    runtime.engine().runFrames(10);
    ASSERT_TRUE(ad.isLoaded());
    ad.show();
    runtime.engine().runFrames(3);
    ASSERT_TRUE(AdNetwork::instance().fullScreenAdShowing());
    const Image replayed = Screen::capture();
    for (auto [x, y] : {std::pair{225, 4}, std::pair{225, 400}})
        EXPECT_EQ(brightness(replayed, x, y), brightness(plain, x, y)) << x << ", " << y;

    player.leave();  // the viewer's own game again: its ad is drawn
    runtime.engine().runFrames(1);
    EXPECT_NE(brightness(Screen::capture(), 225, 400), brightness(plain, 225, 400));
}

}  // namespace
}  // namespace ts
