/*
 * Checks how the data directory is chosen from a command line value and three environment
 * variables, and how the store file's path is built from it. The fixture saves the variables
 * before each test and puts them back afterwards, since the environment is shared by the whole
 * process. Each row of the main table sets all three variables anew, so no row depends on the one
 * before.
 */
#include "engine/store/data_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace ts {
namespace {

// saved_ is filled in this order and restored by index, so both loops must walk the same array.
constexpr const char* kVariables[] = {"TUMBLESHOT_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Saves and restores the variables the resolution reads.
class DataDirectoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // Unset and empty are kept apart, so that restoring does not turn an unset variable
            // into an empty one.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < saved_.size(); ++i) set(kVariables[i], saved_[i]);
    }
    static void set(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

    std::vector<std::optional<std::string>> saved_;
};

TEST_F(DataDirectoryTest, FirstAvailableSourceWins) {
    using Maybe = std::optional<std::string>;
    // Fields stand in order of precedence. An empty value counts as absent, so an empty command
    // line gives way to "/own", and a relative XDG path is passed over for HOME. The first two are
    // used as given, while "/xdg" gains "/tumbleshot" and "/home/u" gains
    // "/.local/share/tumbleshot". With no source at all the result is an empty path.
    const struct {
        Maybe commandLine, own, xdg, home;
        std::string expected;
    } cases[] = {
        {"/cli", "/own", "/xdg", "/home/u", "/cli"},
        {std::nullopt, "/own", "/xdg", "/home/u", "/own"},
        {"", "/own", "/xdg", "/home/u", "/own"},
        {std::nullopt, std::nullopt, "/xdg", "/home/u", "/xdg/tumbleshot"},
        {std::nullopt, "", "/xdg", "/home/u", "/xdg/tumbleshot"},
        {std::nullopt, std::nullopt, "relative/xdg", "/home/u", "/home/u/.local/share/tumbleshot"},
        {std::nullopt, std::nullopt, "", "/home/u", "/home/u/.local/share/tumbleshot"},
        {std::nullopt, std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/tumbleshot"},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        set("TUMBLESHOT_DATA_DIR", c.own);
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        EXPECT_EQ(resolveDataDirectory(c.commandLine).string(), c.expected)
            << "cli=" << c.commandLine.value_or("(none)") << " own=" << c.own.value_or("(none)")
            << " xdg=" << c.xdg.value_or("(none)") << " home=" << c.home.value_or("(none)");
    }
}

TEST_F(DataDirectoryTest, StoreFileLivesInTheDirectory) {
    EXPECT_EQ(storeFileIn("/data/tumbleshot").string(), "/data/tumbleshot/prefs.sqlite3");
    // No directory means no file: a bare "prefs.sqlite3" would point into the working directory.
    EXPECT_TRUE(storeFileIn("").empty());
}

}  // namespace
}  // namespace ts
