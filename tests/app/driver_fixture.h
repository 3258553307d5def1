#pragma once
// A headless game with the automation driver on it, started at one scene, with an in-memory store.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/driver.h"
#include "app/finger_click.h"
#include "app/runtime.h"
#include "platform/log.h"

namespace ts {

class DriverSession : public ::testing::Test {
  protected:
    using json = nlohmann::json;

    struct Start {
        std::string scene;
        bool offline = false;
        bool quiet = false;  ///< no log echo on the terminal
    };
    explicit DriverSession(const Start& start)
        : runtime((Log::setEcho(!start.quiet), options(start.offline))) {
        runtime.startScene(start.scene);
    }

    json ask(const json& request) { return driver.handle(request.dump()); }
    json ok(const json& request) {
        json reply = ask(request);
        EXPECT_TRUE(reply["ok"].get<bool>()) << request.dump() << " -> " << reply.dump();
        return reply["result"];
    }
    /// Clicks as a finger taps, and runs the frames the tap takes to act.
    json click(const std::string& path) {
        json done = ok({{"op", "click"}, {"path", path}});
        ok({{"op", "frames"}, {"n", kClickFrames}});
        return done;
    }
    std::string error(const std::string& line) {
        json reply = driver.handle(line);
        EXPECT_FALSE(reply["ok"].get<bool>()) << line;
        return reply.value("error", "");
    }

    Runtime runtime;
    Driver driver{runtime};

  private:
    static RuntimeOptions options(bool offline) {
        RuntimeOptions o;
        o.memoryStore = true;
        o.offline = offline;
        return o;
    }
};

}  // namespace ts
