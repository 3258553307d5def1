// Checks the committed default pictures and sounds the generator wrote.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/rendering.h"
#include "tests/app/cli_run.h"

namespace ts {
namespace {

// Reads the shipped asset files and judges them by raw header bytes, decoded pixels and sound
// samples. The manifest, pictures.json, gives names, files, sizes and borders, and most picture
// checks start from it before opening a PNG. The byte and pixel helpers do no bounds checks, so
// tests assert the file length or a non-empty image before using them. When TS_ARTGEN is defined,
// a further test runs the generator twice into separate folders and compares the results.
const std::string kAssets = TS_ASSETS_DIR;

// A file that cannot be opened gives an empty vector, which the callers' size checks then report.
std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// PNG stores its numbers with the highest byte first. Each byte is widened before the shift, since
// a plain int could overflow at 24 bits.
uint32_t be32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}
// WAV stores the lowest byte first, so the loop runs from the last byte down. Bytes 44 AC 00 00
// (hex) give 172 * 256 + 68 = 44100.
uint32_t le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + i];
    return v;
}

nlohmann::json manifest() {
    std::ifstream in(kAssets + "/pictures.json");
    // With exceptions switched off, a missing or broken manifest comes back as a discarded value,
    // so callers test is_discarded() first.
    return nlohmann::json::parse(in, nullptr, false);
}

Image picture(const std::string& file) {
    return decodePng(readBytes(kAssets + "/" + file));
}

// Rows follow each other with four bytes a pixel, alpha last. In a picture 4 wide, x = 2, y = 1
// reads byte (4 + 2) * 4 + 3 = 27.
uint8_t alphaAt(const Image& image, int x, int y) {
    return image.bytes[(static_cast<size_t>(y) * image.width + x) * 4 + 3];
}

TEST(ArtgenAssets, EveryListedPictureIsAnRgbaPngOfItsListedSize) {
    nlohmann::json doc = manifest();
    ASSERT_FALSE(doc.is_discarded());
    ASSERT_TRUE(doc["pictures"].is_array());
    for (const auto& entry : doc["pictures"]) {
        std::string file = entry["file"];
        std::vector<uint8_t> png = readBytes(kAssets + "/" + file);
        // 33 bytes cover the 8-byte signature and the whole 25-byte IHDR chunk, so the reads below
        // stay inside the file.
        ASSERT_GE(png.size(), 33u) << file;
        EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR") << file;
        EXPECT_EQ(be32(png, 16), entry["width"].get<uint32_t>()) << file;
        EXPECT_EQ(be32(png, 20), entry["height"].get<uint32_t>()) << file;
        EXPECT_EQ(png[25], 6) << file << " is not RGBA";
    }
}

TEST(ArtgenAssets, PicturesTheGameLoadsHaveTheirSizesAndBorders) {
    struct Expected {
        const char* name;
        int width, height, border;
    };
    const Expected table[] = {
        {"Pictures/Board", 1024, 1024, 0},
        {"Pictures/Marble1", 128, 128, 0},
        {"Pictures/Marble2", 128, 128, 0},
        {"Pictures/Striker0", 128, 128, 0},
        {"Pictures/Striker11", 128, 128, 0},
        {"Pictures/Arrow", 256, 64, 0},
        {"Pictures/Ring", 256, 256, 0},
        {"Pictures/Character9", 256, 256, 0},
        {"Pictures/CharacterB0", 256, 256, 0},
        {"Pictures/Computer", 256, 256, 0},
        {"Pictures/Panel", 128, 128, 40},
        {"Pictures/Button", 128, 64, 24},
        {"Pictures/IconVibrateOff", 96, 96, 0},
        {"Pictures/Tray", 512, 96, 0},
        {"Pictures/Logo", 768, 256, 0},
        {"CompanyAssest/Banner", 1024, 512, 0},
        {"Pictures/Tutorial1", 600, 520, 0},
        {"Pictures/Tutorial4", 600, 520, 0},
        {"Pictures/SplashBackground", 720, 1280, 0},
        {"Pictures/HomeBackground", 720, 1280, 0},
        {"Pictures/ProgressFrame", 256, 72, 36},
        {"Pictures/ProgressFill", 512, 44, 22},
        {"Pictures/PlayVsComputer", 520, 220, 0},
        {"Pictures/PlayVsPlayer", 520, 220, 0},
        {"Pictures/CharacterFrame", 288, 288, 0},
        {"Pictures/CoinPlate", 200, 72, 34},
        {"Pictures/NamePlate", 256, 72, 34},
        {"Pictures/PricePlate", 160, 64, 30},
        {"Pictures/BadgePlate", 160, 64, 30},
        {"Pictures/TextField", 128, 80, 30},
        {"Pictures/ShopCard", 160, 200, 44},
        {"Pictures/GameCard", 160, 160, 44},
        {"Pictures/Selection", 128, 128, 48},
        {"Pictures/Backdrop", 64, 112, 0},
        {"Pictures/UpdateArt", 320, 240, 0},
        {"Pictures/IconShop", 96, 96, 0},
        {"Pictures/IconCheck", 96, 96, 0},
        {"Pictures/Ribbon", 256, 96, 48},
        {"Pictures/CoinPile", 240, 180, 0},
    };
    nlohmann::json doc = manifest();
    ASSERT_FALSE(doc.is_discarded());
    for (const Expected& e : table) {
        const nlohmann::json* found = nullptr;
        for (const auto& entry : doc["pictures"])
            if (entry["name"] == e.name) found = &entry;
        ASSERT_NE(found, nullptr) << e.name;
        EXPECT_EQ((*found)["width"], e.width) << e.name;
        EXPECT_EQ((*found)["height"], e.height) << e.name;
        // An entry without a border counts as 0, which matches the zeros in the table.
        EXPECT_EQ(found->value("border", 0), e.border) << e.name;
    }
    EXPECT_NEAR(doc["board"]["worldMax"].get<double>(), 1.12, 1e-6);
}

// A 9-slice stretches everything between its borders, so any curve of the outline that reaches
// past a border would be smeared across the stretched edge.
TEST(ArtgenAssets, StretchablePicturesKeepTheirRoundedCornersInsideTheBorder) {
    nlohmann::json doc = manifest();
    ASSERT_FALSE(doc.is_discarded());
    for (const auto& entry : doc["pictures"]) {
        const int border = entry.value("border", 0);
        if (border == 0) continue;
        const std::string file = entry["file"];
        const Image image = picture(file);
        ASSERT_FALSE(image.empty()) << file;
        // Larger borders would overlap. Equality is allowed: ProgressFrame is 72 high with a
        // border of 36, which leaves no middle rows, so the second loop has nothing to compare
        // there.
        ASSERT_LE(2 * border, std::min(image.width, image.height)) << file;
        int worst = 0;
        // Along each row the alpha between the side borders is compared with the first column
        // after the left border; the loop after it does the same down each column.
        for (int y = 0; y < image.height; ++y)
            for (int x = border; x < image.width - border; ++x)
                worst = std::max(worst, std::abs(alphaAt(image, x, y) - alphaAt(image, border, y)));
        for (int x = 0; x < image.width; ++x)
            for (int y = border; y < image.height - border; ++y)
                worst = std::max(worst, std::abs(alphaAt(image, x, y) - alphaAt(image, x, border)));
        EXPECT_LE(worst, 3) << file << ": the outline changes inside the stretched middle";
    }
}

// The game tints these pictures (the arrow green or red, the shop badge red or yellow), which only
// shows the tint's own colour when the picture itself is close to white.
TEST(ArtgenAssets, PicturesTheGameTintsAreNearWhite) {
    for (const char* file :
         {"Pictures/Arrow.png", "Pictures/PowerCircle.png", "Pictures/Ring.png",
          "Pictures/Disc.png", "Pictures/Button.png", "Pictures/BadgePlate.png"}) {
        const Image image = picture(file);
        ASSERT_FALSE(image.empty()) << file;
        double darkest = 255, weight = 0, sum = 0;
        for (size_t i = 0; i < image.bytes.size(); i += 4) {
            const double a = image.bytes[i + 3] / 255.0;
            if (a < 0.3) continue;
            // The lowest channel measures the distance from white: pure red is bright but counts
            // as 0. Faint edge pixels were skipped above.
            const double low = std::min({image.bytes[i], image.bytes[i + 1], image.bytes[i + 2]});
            darkest = std::min(darkest, low);
            sum += low * a;
            weight += a;
        }
        ASSERT_GT(weight, 0) << file << " is transparent";
        // The mean is weighted by alpha: 255 at full alpha and 200 at half give (255 + 100) / 1.5
        // = about 237, which passes.
        EXPECT_GT(sum / weight, 225) << file;
        // Catches a single dark spot that the mean would hide.
        EXPECT_GT(darkest, 140) << file;
    }
}

// The more-games panel shows each catalog entry's icon on a card 180 pixels wide.
TEST(ArtgenAssets, EveryCatalogIconIsAPictureWeShip) {
    std::ifstream in(kAssets + "/remote/catalog.json");
    const nlohmann::json catalog = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(catalog.contains("entries"));
    const nlohmann::json doc = manifest();
    ASSERT_FALSE(doc.is_discarded());
    // An empty catalog would skip the loop and pass without checking an icon.
    ASSERT_FALSE(catalog["entries"].empty());
    for (const auto& entry : catalog["entries"]) {
        const std::string icon = entry["record"]["icon"];
        const nlohmann::json* found = nullptr;
        for (const auto& picture : doc["pictures"])
            if (picture["name"] == icon) found = &picture;
        ASSERT_NE(found, nullptr) << icon << " is not a generated picture";
        // A narrower icon would have to be enlarged to fill the card.
        EXPECT_GE((*found)["width"].get<int>(), 180) << icon;
        const Image image = picture(icon + ".png");
        ASSERT_FALSE(image.empty()) << icon;
        EXPECT_EQ(alphaAt(image, image.width / 2, image.height / 2), 255) << icon;
    }
}

#ifdef TS_ARTGEN
TEST(ArtgenOutput, TwoRunsWriteTheSameBytes) {
    test::ScratchFolder first("artgen_first"), second("artgen_second");
    for (const auto* out : {&first, &second}) {
        const std::string command =
            std::string(TS_ARTGEN) + " " + out->path.string() + " >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    auto filesIn = [](const std::filesystem::path& dir) {
        std::vector<std::filesystem::path> files;
        // Paths are kept relative so the two folders can be compared, and sorted because the order
        // of directory iteration is not specified.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
            if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry, dir));
        std::sort(files.begin(), files.end());
        return files;
    };
    const auto written = filesIn(first.path);
    ASSERT_EQ(written, filesIn(second.path));
    // Two runs that wrote nothing would also agree, so one known picture must exist.
    EXPECT_TRUE(std::filesystem::exists(first.path / "Pictures" / "Board.png"));
    for (const auto& relative : written) {
        const auto a = readBytes((first.path / relative).string());
        EXPECT_FALSE(a.empty()) << relative;
        EXPECT_TRUE(a == readBytes((second.path / relative).string()))
            << relative << " differs between two runs";
    }
}
#endif

TEST(ArtgenAssets, ClipsAreNormalisedWithoutClippingOrClicks) {
    struct Expected {
        const char* name;
        double seconds;
    };
    const Expected table[] = {{"ButtonClick", 0.025},
                              {"PanelSound", 0.2},
                              {"MarbleBoard", 0.15},
                              {"MarbleHole", 0.3},
                              {"Winner", 1.2}};
    for (const Expected& e : table) {
        std::vector<uint8_t> wav = readBytes(kAssets + "/Audio/" + e.name + ".wav");
        // The fixed offsets below belong to a 44-byte header with the data chunk directly after
        // the format chunk.
        ASSERT_GE(wav.size(), 44u) << e.name;
        EXPECT_EQ(le(wav, 20, 2), 1u) << e.name << " is not PCM";
        EXPECT_EQ(le(wav, 22, 2), 1u) << e.name << " is not mono";
        EXPECT_EQ(le(wav, 24, 4), 44100u) << e.name;
        EXPECT_EQ(le(wav, 34, 2), 16u) << e.name;
        ASSERT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data") << e.name;
        // The data size is in bytes and a mono 16-bit sample takes two.
        const size_t count = le(wav, 40, 4) / 2;
        // Ties the header's count to the real file size, which keeps the sample reads below in
        // range and rules out trailing chunks.
        ASSERT_EQ(wav.size(), 44 + count * 2) << e.name;
        // Lengths may differ by a tenth: ButtonClick may last 0.0225 to 0.0275 s.
        EXPECT_NEAR(count / 44100.0, e.seconds, e.seconds * 0.1) << e.name;

        int peak = 0;
        // The int16_t cast restores the sign, so FFFF (hex) is -1. Widening to int before abs lets
        // -32768 become 32768.
        for (size_t i = 0; i < count; ++i)
            peak = std::max(peak, std::abs(int(int16_t(le(wav, 44 + 2 * i, 2)))));
        double peakDb = 20.0 * std::log10(peak / 32768.0);
        // The peak must lie between about 27,570 and 30,930 of 32768. A silent clip gives minus
        // infinity and fails here.
        EXPECT_GT(peakDb, -1.5) << e.name;
        EXPECT_LT(peakDb, -0.5) << e.name << " sits at full scale";
        // A clip that starts or ends away from zero clicks when it is played.
        EXPECT_LT(std::abs(int(int16_t(le(wav, 44, 2)))), 330) << e.name;
        // The last sample has the same limit as the first, about 1% of full scale.
        EXPECT_LT(std::abs(int(int16_t(le(wav, 44 + 2 * (count - 1), 2)))), 330) << e.name;
    }
}

}  // namespace
}  // namespace ts
