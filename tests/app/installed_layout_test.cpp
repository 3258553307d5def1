// The game installed under a prefix, started from another working folder: it reads the assets
// installed beside it (not the source tree it was built from), the override variable wins over
// them, says which folder it took with --verbose, and plays.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/cli_run.h"

namespace ts::test {
namespace {

namespace fs = std::filesystem;

// A game copied to <prefix>/bin, its assets at <prefix>/share/tumbleshot/assets.
struct InstalledGame {
    explicit InstalledGame(const std::string& name) : folder(name) {
        fs::create_directories(folder.path / "bin");
        fs::copy_file(TS_BINARY, binary());
        fs::create_directories(assets().parent_path());
    }
    fs::path binary() const { return folder.path / "bin" / "tumbleshot"; }
    fs::path assets() const { return folder.path / "share" / "tumbleshot" / "assets"; }
    /// Runs it from the root folder, with a data folder of its own; both streams.
    GameRun run(const std::string& args, const std::string& env = "") const {
        const std::string command =
            "cd / && " + env + " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + binary().string() +
            " " + args + " --data-dir " + (folder.path / "data").string() + " 2>&1";
        GameRun r;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return r;
        char buffer[4096];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) r.out.append(buffer, n);
        const int status = pclose(pipe);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return r;
    }
    ScratchFolder folder;
};

// Assets that say who they are in the version they configure.
void versionedAssets(const fs::path& folder, const std::string& version) {
    fs::create_directories(folder / "config");
    std::ofstream(folder / "config" / "default.json")
        << R"({"app": {"identifier": "com.tumbleshot.game", "version": ")" << version << "\"}}";
}

TEST(InstalledLayoutTest, TheAssetsBesideTheBinaryOrTheOverrideAreRead) {
    InstalledGame game("installed_versions");
    versionedAssets(game.assets(), "9.1-installed");
    const fs::path other = game.folder.path / "other";
    versionedAssets(other, "9.2-override");
    struct Case {
        std::string env, version;
    };
    const Case cases[] = {
        {"", "tumbleshot 9.1-installed"},
        {"TUMBLESHOT_ASSETS=" + other.string(), "tumbleshot 9.2-override"},
        {"TUMBLESHOT_ASSETS=/no/such/folder", "tumbleshot 9.1-installed"},
    };
    for (const Case& c : cases) {
        const GameRun r = game.run("--version", c.env);
        EXPECT_EQ(r.status, 0) << c.env << "\n" << r.out;
        EXPECT_NE(r.out.find(c.version), std::string::npos) << c.env << "\n" << r.out;
    }
    EXPECT_NE(game.run("--version", "TUMBLESHOT_ASSETS=/no/such/folder")
                  .out.find("TUMBLESHOT_ASSETS names no folder"),
              std::string::npos);
}

TEST(InstalledLayoutTest, PlaysFromTheInstalledAssetsAndSaysWhereTheyAre) {
    InstalledGame game("installed_play");
    fs::create_directory_symlink(fs::canonical(TS_ASSETS_DIR), game.assets());
    const GameRun r = game.run("--headless --offline --scene VsComputer --frames 60 --verbose");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("assets: " + fs::canonical(TS_ASSETS_DIR).string() +
                         " (installed beside the executable)"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("no resource"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("[warning]"), std::string::npos) << r.out;
}

TEST(InstalledLayoutTest, WithNoAssetsAnywhereItSaysSoAndStillRuns) {
    InstalledGame game("installed_bare");
    const GameRun r = game.run("--headless --offline --frames 30");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("no assets found beside " + game.binary().string()), std::string::npos)
        << r.out;
}

}  // namespace
}  // namespace ts::test
