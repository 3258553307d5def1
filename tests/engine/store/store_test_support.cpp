/*
 * Gives each store test a scratch directory, reads and writes whole files as raw bytes, and runs
 * checks in a process that permission bits apply to. SetUp fills dir_ and file_ before the test
 * body, and TearDown deletes the directory whatever modes the test left behind.
 */
#include "engine/store/store_test_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace ts::test {

void StoreDirTest::SetUp() {
    // mkdtemp replaces the six X characters in place, so it needs a string it can write to.
    std::string pattern = (std::filesystem::temp_directory_path() / "ts-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "prefs.sqlite3";
}

void StoreDirTest::TearDown() {
    std::error_code error;
    // The directory itself comes first, or a folder without owner access could not be listed to
    // reach its entries.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, error);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_, error))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, error);
    std::filesystem::remove_all(dir_, error);
}

std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives an empty string, the same as an empty file.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void withPermissionsEnforced(const std::filesystem::path& dir, const std::function<void()>& body) {
    if (geteuid() != 0) {
        body();
        return;
    }
    constexpr uid_t kNobody = 65534;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::error_code error;
        bool owned = lchown(dir.c_str(), kNobody, kNobody) == 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, error))
            owned = owned && lchown(entry.path().c_str(), kNobody, kNobody) == 0;
        // The group goes first, because a process that has given up root can no longer change it.
        // Exit code 2 keeps a failed setup apart from failed checks, which give 1.
        if (!owned || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
        body();
        // _exit ends the child here, so it does not go on to TearDown and delete the directory the
        // parent still uses.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_NE(WEXITSTATUS(status), 2) << "could not become an unprivileged user";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the checks above, run unprivileged, failed";
}

std::vector<std::filesystem::path> filesStartingWith(const std::filesystem::path& dir,
                                                     const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    // Directory iteration has no fixed order.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace ts::test
