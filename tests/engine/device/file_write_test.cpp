// Writing files: whole or not at all, folders made on the way.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/log.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

// Gives each test a scratch folder that does not exist yet, so a write has to create it. Removing
// it in the constructor as well clears what an interrupted run with the same process id left
// behind.
class FileWriteTest : public ::testing::Test {
  protected:
    fs::path dir = fs::temp_directory_path() / ("ts-write-" + std::to_string(::getpid()));

    FileWriteTest() { fs::remove_all(dir); }
    ~FileWriteTest() override { fs::remove_all(dir); }

    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened also reads as
    // empty, which is why the empty write below is checked by size.
    static std::vector<std::uint8_t> read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Everything in `folder`: a leftover temporary file would show here.
    static std::vector<std::string> listing(const fs::path& folder) {
        // The iterator promises no order, so a whole list is only compared where one name is
        // expected.
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        return names;
    }
};

TEST_F(FileWriteTest, WritesBytesCreatingFolders) {
    fs::path target = dir / "cache" / "nested" / "sharedimg.png";
    // The zero byte, 0xff and the newline would expose a write that treats the data as text or
    // stops at a terminator.
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', 0, 0xff, 0x0a};
    ASSERT_TRUE(File::writeAllBytes(target.string(), bytes));
    EXPECT_EQ(read(target), bytes);
    EXPECT_EQ(listing(target.parent_path()), std::vector<std::string>{"sharedimg.png"});
}

TEST_F(FileWriteTest, ReplacesTheWholeFile) {
    fs::path target = dir / "sharedimg.png";
    ASSERT_TRUE(File::writeAllBytes(target.string(), std::vector<std::uint8_t>(4096, 'a')));
    // Ten bytes over 4096: writing in place without truncating would leave 4086 old bytes at the
    // end.
    std::vector<std::uint8_t> shorter(10, 'b');
    ASSERT_TRUE(File::writeAllBytes(target.string(), shorter));
    EXPECT_EQ(read(target), shorter);
    ASSERT_TRUE(File::writeAllBytes(target.string(), {}));
    EXPECT_EQ(fs::file_size(target), 0u);
    EXPECT_EQ(listing(dir).size(), 1u);
}

TEST_F(FileWriteTest, AFailedWriteLeavesWhatWasThere) {
    fs::create_directories(dir / "taken");
    std::vector<std::uint8_t> bytes = {1, 2, 3};
    std::size_t logFrom = Log::lineCount();
    // The target is a folder: the new file cannot replace it.
    EXPECT_FALSE(File::writeAllBytes((dir / "taken").string(), bytes));
    EXPECT_TRUE(fs::is_directory(dir / "taken"));
    EXPECT_EQ(listing(dir), std::vector<std::string>{"taken"});
    // A file stands where a folder would have to be made.
    ASSERT_TRUE(File::writeAllBytes((dir / "plain").string(), bytes));
    // An empty body rules out the data as the cause: the failure comes from "plain" being a file,
    // and its three bytes must survive.
    EXPECT_FALSE(File::writeAllBytes((dir / "plain" / "inner.bin").string(), {}));
    EXPECT_EQ(read(dir / "plain"), bytes);
    EXPECT_TRUE(Log::contains("writing", logFrom));
}

}  // namespace
}  // namespace ts
