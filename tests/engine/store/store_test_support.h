#pragma once
// A scratch directory per test, and whole-file helpers for building damaged store files.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace ts::test {

class StoreDirTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path dir_;
    std::filesystem::path file_;  ///< dir_/prefs.sqlite3, not created yet.
};

std::string readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);
/// Runs `body` where file permissions hold: as is for an ordinary user; for root (who reads and
/// writes whatever the permission bits say) in a child process that owns `dir` as an unprivileged
/// user. Failures inside `body` fail the calling test.
void withPermissionsEnforced(const std::filesystem::path& dir, const std::function<void()>& body);
/// Names in `dir` that start with `prefix`, sorted.
std::vector<std::filesystem::path> filesStartingWith(const std::filesystem::path& dir,
                                                     const std::string& prefix);

}  // namespace ts::test
