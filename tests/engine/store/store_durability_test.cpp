/*
 * Checks that written values reach the file and survive the end of the process that wrote them. A
 * forked child writes numbered keys, and the parent waits for it to end before opening the same
 * file and checking the values. One test lets the child close its store and exit; the other kills
 * it in the middle of writing and uses a pipe to learn which writes had returned.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/store/key_value_store.h"
#include "engine/store/store_test_support.h"

namespace ts {
namespace {

using test::StoreDirTest;

class KeyValueStoreDurabilityTest : public StoreDirTest {};

std::string keyFor(int index) {
    return "key" + std::to_string(index);
}

// Even indices are written as integers, odd ones as strings, so both write paths are exercised.
void writeIndexed(KeyValueStore& store, int index) {
    if (index % 2 == 0)
        store.setInt(keyFor(index), index);
    else
        store.setString(keyFor(index), "value " + std::to_string(index));
}

// Mirrors writeIndexed: key, kind and value all follow from the index, so the parent can check the
// child's work knowing only the number.
void expectIndexed(const KeyValueStore& store, int index) {
    if (index % 2 == 0)
        EXPECT_EQ(store.getInt(keyFor(index)), index) << keyFor(index);
    else
        EXPECT_EQ(store.getString(keyFor(index)), "value " + std::to_string(index))
            << keyFor(index);
}

TEST_F(KeyValueStoreDurabilityTest, AnotherProcessSeesWhatAClosedStoreWrote) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        {
            // Opened after the fork, because an SQLite connection must not be carried into a child
            // process. The inner block closes the store, as _exit runs no destructors.
            auto store = KeyValueStore::open(file_);
            for (int i = 0; i < 20; ++i) writeIndexed(*store, i);
        }
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that crashed or failed would make the checks below meaningless, so the test ends
    // here.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    auto store = KeyValueStore::open(file_);
    for (int i = 0; i < 20; ++i) expectIndexed(*store, i);
}

TEST_F(KeyValueStoreDurabilityTest, SigkillMidBurstLosesNoReportedWrite) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        auto store = KeyValueStore::open(file_);
        for (int i = 0; i < 1'000'000; ++i) {
            writeIndexed(*store, i);
            // The index is sent only after the write call has returned, so whatever the parent
            // reads names a write the store had finished.
            if (write(pipeEnds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
        }
        _exit(3);  // Never reached in time: the parent kills long before.
    }
    // While the parent holds a write end, read would never see the end of the pipe, and the loop
    // would hang after the child's death.
    close(pipeEnds[1]);

    std::vector<int> reported;
    std::string pending;
    bool killed = false;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(got));
        // A read may end inside an integer, so leftover bytes wait for the next one. With 4-byte
        // integers, 10 bytes yield two indices and leave 2 bytes pending.
        for (; pending.size() >= sizeof(int); pending.erase(0, sizeof(int))) {
            int index = 0;
            // Copied out rather than cast, since the bytes in the string need not be aligned for
            // an int.
            std::memcpy(&index, pending.data(), sizeof index);
            reported.push_back(index);
        }
        // Indices the child reported after this point are still drained from the pipe.
        if (!killed && reported.size() >= 400) {
            ASSERT_EQ(kill(child, SIGKILL), 0);
            killed = true;
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Rules out the child's own exits with 2 or 3, which would mean it was not interrupted while
    // writing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    ASSERT_GE(reported.size(), 400u);

    auto store = KeyValueStore::open(file_);
    EXPECT_TRUE(test::filesStartingWith(dir_, "prefs.sqlite3.damaged").empty())
        << "the killed store was damaged";
    for (std::size_t i = 0; i < reported.size(); ++i) {
        // Indices must arrive as 0, 1, 2 and so on without gaps, so the check covers an unbroken
        // run of writes. A last write that was saved but not yet reported is not examined.
        ASSERT_EQ(reported[i], static_cast<int>(i));
        expectIndexed(*store, reported[i]);
    }
}

}  // namespace
}  // namespace ts
