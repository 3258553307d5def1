// A configuration that cannot be used is a log line and the values already set, whatever it is:
// missing, a folder, a device, a pipe, huge, nested without end, or not an object.

#include "engine/core/config_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/config.h"
#include "platform/log.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

// Each test starts with "test.kept" at "before", so a file that was even partly applied can be
// told from one that was refused.
class ConfigFileTest : public ::testing::Test {
  protected:
    ConfigFileTest() {
        fs::create_directories(dir_);
        Config::set("test.kept", "before");
    }
    // Config values outlast the fixture, so the keys the good file sets are emptied for later
    // tests.
    ~ConfigFileTest() override {
        fs::remove_all(dir_);
        Config::set("test.kept", "");
        Config::set("test.nested.value", "");
        Config::set("test.list", "");
    }

    fs::path write(const std::string& name, const std::string& text) {
        const fs::path file = dir_ / name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned. Binary mode keeps the bytes as given.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    // The process id keeps test programs running at the same time out of each other's folder.
    const fs::path dir_ = fs::temp_directory_path() / ("ts_config_" + std::to_string(getpid()));
};

// Nested objects become dotted keys, while an array is kept whole as its JSON text.
TEST_F(ConfigFileTest, GoodFileSetsDottedKeys) {
    const fs::path file =
        write("good.json", R"({"test": {"kept": "after", "nested": {"value": 2.5}, "list": [1]}})");
    ASSERT_TRUE(loadConfigFile(file));
    EXPECT_EQ(Config::getString("test.kept"), "after");
    EXPECT_EQ(Config::getNumber("test.nested.value", 0, {0, 10}), 2.5);
    EXPECT_EQ(Config::getString("test.list"), "[1]");
}

TEST_F(ConfigFileTest, UnusableFilesLeaveTheValuesAsTheyWere) {
    ASSERT_EQ(mkfifo((dir_ / "pipe").c_str(), 0600), 0);  // opening it would wait for a writer
    struct Case {
        fs::path file;
        const char* why;
    };
    // The huge file's string alone fills the limit, so its wrapping goes over. The deep file is
    // well formed, leaving its depth as the only reason to refuse it.
    const Case cases[] = {
        {dir_ / "absent.json", "does not exist"},
        {dir_, "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {dir_ / "pipe", "is not a regular file"},
        {write("huge.json",
               R"({"test": {"kept": ")" + std::string(kMaxConfigFileBytes, 'x') + R"("}})"),
         "is larger than"},
        {write("deep.json", R"({"test": {"kept": "deep", "x": )" + std::string(100000, '[') +
                                std::string(100000, ']') + "}}"),
         "nested deeper than"},
        {write("array.json", R"([{"test": {"kept": "array"}}])"), "not a JSON object"},
        {write("broken.json", R"({"test": {"kept": "broken")"), "not valid JSON"},
        {write("empty.json", ""), "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        // Several cases share a reason, so the search starts after the lines logged by earlier
        // ones.
        const std::size_t from = Log::lineCount();
        EXPECT_FALSE(loadConfigFile(c.file));
        EXPECT_TRUE(Log::contains(c.why, from));
        EXPECT_EQ(Config::getString("test.kept"), "before");
    }
}

// Two objects and 62 arrays make 64 levels, the deepest nesting accepted.
TEST_F(ConfigFileTest, TextWithinTheBoundsLoads) {
    const std::string deepest =
        R"({"test": {"kept": "deep", "x": )" + std::string(62, '[') + std::string(62, ']') + "}}";
    EXPECT_TRUE(loadConfigText(deepest, "test"));
    EXPECT_EQ(Config::getString("test.kept"), "deep");
}

}  // namespace
}  // namespace ts
