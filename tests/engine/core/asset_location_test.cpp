// Where the game finds its assets: the override variable's folder when it names one, else the
// folder installed beside the executable, else the build folder's link, beside the program or
// one folder up; a folder that lacks the default settings is not the game's.

#include "engine/core/asset_location.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace ts {
namespace {

namespace fs = std::filesystem;

class AssetLocationTest : public ::testing::Test {
  protected:
    AssetLocationTest() { fs::create_directories(root); }
    ~AssetLocationTest() override { fs::remove_all(root); }

    /// A folder under the scratch root holding what makes it the game's assets.
    fs::path assetsAt(const fs::path& relative) {
        const fs::path folder = root / relative;
        fs::create_directories(folder / "config");
        std::ofstream(folder / "config" / "default.json") << "{}";
        return fs::canonical(folder);
    }
    fs::path program(const fs::path& relative) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << "";
        return root / relative;
    }

    const fs::path root =
        fs::path(::testing::TempDir()) / ("asset_location_" + std::to_string(::getpid()));
};

TEST_F(AssetLocationTest, EachLayoutFindsItsOwnFolder) {
    const fs::path installed = assetsAt("usr/share/tumbleshot/assets");
    const fs::path source = assetsAt("src/assets");
    fs::create_directories(root / "src/build");
    fs::create_symlink(source, root / "src/build/assets");
    const fs::path override = root / "mine";
    fs::create_directories(override);  // a folder, even without the defaults, is taken as given
    const fs::path file = program("not-a-folder");
    fs::create_directories(root / "usr/bin/assets");  // a stray folder of that name

    struct Case {
        const char* layout;
        fs::path executable;
        std::string overrideValue;
        fs::path found;
        bool overrideUnusable;
    };
    const Case cases[] = {
        {"installed", program("usr/bin/tumbleshot"), "", installed, false},
        {"build folder", program("src/build/tumbleshot"), "", source, false},
        {"a program one folder down", program("src/build/fuzz/fuzz_driver"), "", source, false},
        {"override", program("usr/bin/tumbleshot"), override.string(), fs::canonical(override),
         false},
        {"override of a missing folder", program("usr/bin/tumbleshot"), (root / "missing").string(),
         installed, true},
        {"override of a file", program("usr/bin/tumbleshot"), file.string(), installed, true},
        {"nothing anywhere", program("opt/bin/tumbleshot"), "", fs::path(), false},
        {"no executable known", fs::path(), "", fs::path(), false},
    };
    for (const Case& c : cases) {
        const AssetFolder got =
            locateAssets(c.executable, c.overrideValue.empty() ? nullptr : c.overrideValue.c_str());
        EXPECT_EQ(got.path, c.found) << c.layout;
        EXPECT_EQ(got.overrideUnusable, c.overrideUnusable) << c.layout;
        EXPECT_EQ(got.how.empty(), c.found.empty()) << c.layout;
    }
    EXPECT_EQ(locateAssets(program("usr/bin/tumbleshot"), "").path, installed)
        << "an empty variable is no override";
    EXPECT_NE(locateAssets(fs::path(), override.c_str()).how.find(kAssetsVariable),
              std::string::npos);
}

TEST(RunningExecutableTest, IsThisTestProgram) {
    const fs::path self = runningExecutable();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(fs::is_regular_file(self));
    EXPECT_EQ(self.filename(), "tumbleshot_engine_tests");
}

}  // namespace
}  // namespace ts
