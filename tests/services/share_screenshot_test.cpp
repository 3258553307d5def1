// The match screen's share on the shipped match scene: what the screenshot holds, the file it
// goes to and the texts handed to the share sheet.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/net/share_service.h"
#include "services/score_sharing.h"
#include "tests/scenes/built_scene_fixture.h"

namespace ts::test {
namespace {

namespace fs = std::filesystem;

// Presses the share buttons of the built match scene and checks the request that reaches the share
// service together with the PNG written for it. The fixture gives each test a cache folder cleared
// of old files and remembers the share count, so shares() lists only what came after it. A test
// clicks, steps the engine, then checks the file's header or compares its decoded pixels with
// Screen::capture(). Pixels are compared as RGB, so the alpha byte of the decoded picture is
// dropped first.
std::vector<std::uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The PNG header's width, height and colour type (2 is RGB without alpha).
struct PngHeader {
    unsigned width = 0, height = 0, colourType = 0;
};
PngHeader headerOf(const std::vector<std::uint8_t>& png) {
    // The width starts at byte 16, the height at byte 20 and the colour type is byte 25, so 26
    // bytes are needed. A missing or shorter file gives zeros, which fail the checks instead of
    // reading past the end.
    if (png.size() < 26) return {};
    auto be32 = [&](std::size_t at) {
        return unsigned(png[at]) << 24 | unsigned(png[at + 1]) << 16 | unsigned(png[at + 2]) << 8 |
               unsigned(png[at + 3]);
    };
    return {be32(16), be32(20), png[25]};
}

// The decoded RGBA picture as RGB, to compare with a screen capture.
std::vector<std::uint8_t> rgbOf(const Image& rgba) {
    std::vector<std::uint8_t> rgb;
    for (std::size_t i = 0; i + 3 < rgba.bytes.size(); i += 4)
        rgb.insert(rgb.end(), rgba.bytes.begin() + long(i), rgba.bytes.begin() + long(i) + 3);
    return rgb;
}

class ShareScreenshotTest : public MatchSceneTest {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        cache = fs::path(::testing::TempDir()) /
                ("share_screenshot_cache_" + std::to_string(::getpid()));
        fs::remove_all(cache);
        setCacheDirectory(cache);
        MatchSceneTest::SetUp();
        // Counted once the scene is up, so shares made before the test body are left out.
        firstShare = shareCount();
    }
    void TearDown() override { setCacheDirectory({}); }

    Button& shareButton(bool onVictoryPanel) {
        for (Button* b : GameObject::findObjectsOfType<Button>(true)) {
            if (b->gameObject().name() != "Share") continue;
            // Both buttons are named Share, so the one with scoreSharing on its own object is
            // taken as the top bar's.
            const bool onTopBar = b->gameObject().getComponent<scoreSharing>() != nullptr;
            if (onTopBar != onVictoryPanel) return *b;
        }
        ADD_FAILURE() << "no share button";
        return *GameObject::findObjectOfType<Button>(true);
    }
    static void showWithParents(GameObject& o) {
        for (GameObject* g = &o; g; g = g->parent()) g->setActive(true);
    }
    static GameObject& exitPanel() { return *GameObject::find("Canvas")->findChild("ExitPanel"); }
    std::vector<ShareRequest> shares() const { return sharesSince(firstShare); }
    Image sharedPicture() const { return decodePng(readBytes(cache / "sharedimg.png")); }

    fs::path cache;
    std::size_t firstShare = 0;
};

TEST_F(ShareScreenshotTest, EitherShareButtonSharesOneScreenSizedRgbPictureWithTheMatchTexts) {
    for (bool onVictoryPanel : {false, true}) {
        SCOPED_TRACE(onVictoryPanel ? "victory panel" : "top bar");
        firstShare = shareCount();
        // Without this the second pass could succeed on the picture left by the first.
        fs::remove_all(cache);
        Button& button = shareButton(onVictoryPanel);
        showWithParents(button.gameObject());
        ASSERT_TRUE(button.click());
        for (int i = 0; i < 3; ++i) engine.step();

        const std::vector<ShareRequest> sent = shares();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(fs::path(sent[0].file), cache / "sharedimg.png");
        EXPECT_EQ(sent[0].subject, "Tumbleshot");
        EXPECT_EQ(sent[0].text,
                  "It's an amazing Game. \nLet's play Tumbleshot! \n\nDownload it now : "
                  "https://play.example.com/store/apps/details?id=com.tumbleshot.game");
        const PngHeader h = headerOf(readBytes(sent[0].file));
        EXPECT_EQ(h.width, unsigned(kWidth));
        EXPECT_EQ(h.height, unsigned(kHeight));
        EXPECT_EQ(h.colourType, 2u);
    }
}

TEST_F(ShareScreenshotTest, ThePictureIsTheFrameOfThePressWithThePanelThatWasUp) {
    exitPanel().setActive(true);
    ASSERT_TRUE(shareButton(false).click());
    engine.step();
    // Taken one step after the click, with the panel still up: this is the frame the shared
    // picture has to equal byte for byte.
    const Image pressFrame = Screen::capture();
    exitPanel().setActive(false);
    engine.step();
    engine.step();
    const Image withoutPanel = Screen::capture();

    ASSERT_EQ(shares().size(), 1u);
    const std::vector<std::uint8_t> shared = rgbOf(sharedPicture());
    EXPECT_EQ(shared, pressFrame.bytes);
    EXPECT_NE(shared, withoutPanel.bytes) << "the panel must be in the picture";
}

TEST_F(ShareScreenshotTest, ASecondShareReplacesTheFirstPictureInTheSameFile) {
    ASSERT_TRUE(shareButton(false).click());
    engine.step();
    const Image first = Screen::capture();
    exitPanel().setActive(true);
    ASSERT_TRUE(shareButton(false).click());
    engine.step();
    const Image second = Screen::capture();
    // Two equal frames would let the picture check below pass even if the second share wrote
    // nothing.
    ASSERT_NE(first.bytes, second.bytes);

    const std::vector<ShareRequest> sent = shares();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].file, sent[1].file);
    EXPECT_EQ(rgbOf(sharedPicture()), second.bytes);
    // The folder holds a single entry, so neither share left a second file beside the picture.
    EXPECT_EQ(std::distance(fs::directory_iterator(cache), fs::directory_iterator{}), 1);
}

}  // namespace
}  // namespace ts::test
