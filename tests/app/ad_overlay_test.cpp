// Ads are drawn over the game: a banner strip at the top, a full-screen ad over everything.

#include <gtest/gtest.h>

#include "app/runtime.h"
#include "engine/ads/ad_network.h"
#include "platform/ads.h"
#include "platform/rendering.h"

namespace ts {
namespace {

struct Rgb {
    int r, g, b;
};

Rgb pixel(const Image& image, int x, int y) {
    std::size_t i = (std::size_t(y) * image.width + x) * image.channels;
    return {image.bytes[i], image.bytes[i + 1], image.bytes[i + 2]};
}

class AdOverlayTest : public ::testing::Test {
  protected:
    AdOverlayTest() {
        RuntimeOptions o;
        o.memoryStore = true;
        runtime = std::make_unique<Runtime>(o);
        runtime->startScene("EngineCheck");
        AdNetwork::instance().settings().setLoadSeconds(AdFormat::Interstitial, 0.1);
        AdNetwork::instance().settings().setLoadSeconds(AdFormat::Banner, 0.1);
    }
    std::unique_ptr<Runtime> runtime;
};

TEST_F(AdOverlayTest, BannerAtTheTopAndFullScreenAdOverEverything) {
    Image before = (runtime->engine().runFrames(2), Screen::capture());
    BannerView banner("test-banner", AdSize::anchoredAdaptive(), AdPosition::Top);
    banner.load();
    InterstitialAd ad("test-interstitial");
    ad.load();
    runtime->engine().runFrames(12);
    ASSERT_TRUE(ad.isLoaded());
    Image withBanner = Screen::capture();
    Rgb top = pixel(withBanner, 225, 4);
    Rgb plain = pixel(before, 225, 4);
    EXPECT_GT(top.r + top.g + top.b, plain.r + plain.g + plain.b + 300);  // a light strip on black
    EXPECT_EQ(pixel(withBanner, 225, 400).r, pixel(before, 225, 400).r);

    ad.show();
    runtime->engine().runFrames(2);
    ASSERT_TRUE(AdNetwork::instance().fullScreenAdShowing());
    Image covered = Screen::capture();
    // The check scene's green button at (225, 620) is hidden under the ad's dark backdrop.
    EXPECT_GT(pixel(before, 225, 600).g, 120);
    EXPECT_LT(pixel(covered, 225, 600).g, 60);
    // The ad's card is drawn in its warm yellow.
    Rgb card = pixel(covered, 225, 300);
    EXPECT_GT(card.r, 200);
    EXPECT_GT(card.g, 150);
    EXPECT_LT(card.b, 140);

    AdNetwork::instance().closeAd();
    runtime->engine().runFrames(2);
    EXPECT_GT(pixel(Screen::capture(), 225, 600).g, 120);
}

}  // namespace
}  // namespace ts
