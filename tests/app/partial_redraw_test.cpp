// A frame draws again only what changed since the last one. Through a real match, the picture
// built up frame by frame must be the picture that drawing everything gives.

#include <gtest/gtest.h>

#include <functional>

#include "app/runtime.h"
#include "engine/ads/ad_network.h"
#include "engine/render/render_system.h"
#include "match/game_manager.h"
#include "platform/ads.h"
#include "platform/rendering.h"
#include "platform/time.h"

namespace ts {
namespace {

// Pixels that differ between two captures of the same size.
int differingPixels(const Image& a, const Image& b) {
    int n = 0;
    for (std::size_t i = 0; i + 2 < a.bytes.size(); i += 3)
        n += a.bytes[i] != b.bytes[i] || a.bytes[i + 1] != b.bytes[i + 1] ||
             a.bytes[i + 2] != b.bytes[i + 2];
    return n;
}

TEST(PartialRedrawTest, TheBuiltUpPictureIsTheFullPictureThroughAMatch) {
    RuntimeOptions o;
    o.memoryStore = true;
    Runtime runtime(o);
    AdNetwork& net = AdNetwork::instance();
    net.settings().setFill(AdFormat::Interstitial, true);
    net.settings().setLoadSeconds(AdFormat::Interstitial, 0.1);
    net.settings().setCloseAfterSeconds(AdFormat::Interstitial, 0.5);
    ASSERT_TRUE(runtime.startScene("VsComputer"));
    RenderSystem& render = *RenderSystem::current();
    std::optional<InterstitialAd> ad;

    struct Moment {
        const char* what;
        std::function<void()> act;
        double seconds;
    } moments[] = {
        {"the match starts and the turn banner comes and goes", [] {}, 3},
        {"the person's timer runs out and the computer shoots", [] {}, 20},
        {"the computer's shot is under way", [] {}, 2},
        {"the exit panel opens", [] { gameManager::instance->onBackButtonClicked(); }, 0.5},
        {"the exit panel closes", [] { gameManager::instance->onNoButtonClickedOnExitPanel(); },
         0.5},
        {"a full-screen ad comes over everything",
         [&] {
             ad.emplace("test-interstitial");
             ad->load();
         },
         0.3},
        {"the ad counts down", [&] { ad->show(); }, 1},
        {"the ad closes", [&] { net.closeAd(); }, 1},
    };
    Engine& engine = runtime.engine();
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        m.act();
        const double end = Time::unscaledTime() + m.seconds - 1e-9;
        for (int frame = 1; Time::unscaledTime() < end; ++frame) {
            engine.step();
            if (frame % 10) continue;
            // Pictures first drawn at a new size or tint are drawn again the frame after, from
            // their scaled copies; a frame with nothing new settles them.
            render.drawFrame();
            const Image built = Screen::capture();
            render.redrawAll();
            render.drawFrame();
            const Image full = Screen::capture();
            ASSERT_EQ(built.bytes.size(), full.bytes.size());
            ASSERT_EQ(differingPixels(built, full), 0) << "at " << Time::unscaledTime() << " s";
        }
    }
}

}  // namespace
}  // namespace ts
