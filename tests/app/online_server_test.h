#pragma once
// A test with the real room server (scripts/server.sh) of this tree running on a port of its
// own, skipped where the server or its Node 22 is missing.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/engine/online/room_server_process.h"

namespace ts::test {

class OnlineServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::filesystem::path root = serverRoot();
        if (!std::filesystem::exists(root / "scripts/server.sh"))
            GTEST_SKIP() << "no room server in " << root;
        if (!nodeInstalled(root))
            GTEST_SKIP() << "Node 22 is not installed: run scripts/server-deps.sh to play online";
        server_ = std::make_unique<RoomServerProcess>(root / "scripts/server.sh");
        const int port = server_->waitForPort(std::chrono::seconds(60));
        ASSERT_NE(port, 0) << "the room server did not say it was listening";
        url_ = "ws://127.0.0.1:" + std::to_string(port);
    }

    std::unique_ptr<RoomServerProcess> server_;
    std::string url_;
};

}  // namespace ts::test
