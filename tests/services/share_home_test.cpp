// The home screen's share on the shipped home screen: the packaged banner, the home text and one
// share a press, also on a home screen opened again.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/device/device_services.h"
#include "engine/net/share_service.h"
#include "tests/home/home_scene_fixture.h"

namespace ts::test {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty cache directory, shares through the settings panel as a player would,
// and leaves the tests to compare the recorded requests with the file written there.
class ShareHomeTest : public HomeSceneTest {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's directory.
        cache = fs::path(::testing::TempDir()) / ("share_home_cache_" + std::to_string(::getpid()));
        // A picture left by an earlier test must not pass for a new share; a directory that does
        // not exist is no error.
        fs::remove_all(cache);
        setCacheDirectory(cache);
    }
    void TearDown() override { setCacheDirectory({}); }

    void pressShareInSettings() {
        tap(home().SettingButton);
        // A failed assertion leaves only this helper; the caller then fails on its count of
        // shares.
        ASSERT_TRUE(shown(home().SettingPanel));
        soundNames();
        tap(home().SettingPanel, "Content/Share");
        engine.step();
    }
    Image sharedPicture() const {
        std::ifstream in(cache / "sharedimg.png", std::ios::binary);
        return decodePng({std::istreambuf_iterator<char>(in), {}});
    }

    fs::path cache;
};

TEST_F(ShareHomeTest, TheSettingsShareButtonSharesTheBannerWithTheHomeText) {
    laterLaunch();
    const std::size_t before = shareCount();
    pressShareInSettings();

    const std::vector<ShareRequest> sent = sharesSince(before);
    // Stops the test before `sent[0]` is read from an empty list.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(fs::path(sent[0].file), cache / "sharedimg.png");
    EXPECT_EQ(sent[0].subject, "");
    EXPECT_EQ(sent[0].text,
              "It's an amazing Game. \nLet's play and enjoy\nDownload it now\n\nAndroid :\n"
              "https://play.example.com/store/apps/details?id=com.tumbleshot.game");

    const auto banner = Resources::load<Picture>("CompanyAssest/Banner");
    ASSERT_TRUE(banner);
    const Image shared = sharedPicture();
    EXPECT_EQ(shared.width, banner->width());
    EXPECT_EQ(shared.height, banner->height());
    // Compares decoded pixels, so a re-encoded file still passes. The size checks are needed too:
    // 2x8 and 4x4 pictures have equally many bytes.
    EXPECT_TRUE(shared.bytes == banner->image().bytes) << "the file is not the packaged banner";
}

TEST_F(ShareHomeTest, AHomeScreenOpenedAgainSharesOnceAPress) {
    laterLaunch();
    ASSERT_TRUE(SceneManager::loadScene("VsPlayer"));
    engine.step();
    openHome();
    const std::size_t before = shareCount();
    pressShareInSettings();
    // A button hooked up again by the second opening would send two.
    EXPECT_EQ(sharesSince(before).size(), 1u);
}

}  // namespace
}  // namespace ts::test
