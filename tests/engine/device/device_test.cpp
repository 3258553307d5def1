// Vibration, reachability, and what the application says about itself.

#include "platform/device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/device/device_services.h"
#include "platform/config.h"
#include "platform/log.h"

namespace ts {
namespace {

// The device services keep their counters, hooks and overrides outside any object, so the state is
// reset on both sides of a test. The destructor also blanks the configuration keys that these
// tests set.
class DeviceTest : public ::testing::Test {
  protected:
    DeviceTest() { resetDeviceState(); }
    ~DeviceTest() override {
        resetDeviceState();
        for (const char* key : {"app.platform", "app.identifier", "app.version"})
            Config::set(key, "");
    }
};

TEST_F(DeviceTest, VibrationIsCountedLoggedAndShakesThePicture) {
    std::vector<float> shakes;
    setShakeHook([&](float seconds) { shakes.push_back(seconds); });
    // Taking the line count first limits the search to lines logged from here on, so an older line
    // cannot satisfy it.
    std::size_t logFrom = Log::lineCount();
    Device::vibrate();
    Device::vibrate();
    EXPECT_EQ(vibrationCount(), 2);
    EXPECT_EQ(shakes, (std::vector<float>{kVibrationSeconds, kVibrationSeconds}));
    EXPECT_TRUE(Log::contains("vibrate", logFrom));

    // The reset restarts the count, so one more vibration gives 1 and not 3, while the list of
    // shakes stays at two.
    resetDeviceState();
    Device::vibrate();  // the hook went with the reset
    EXPECT_EQ(vibrationCount(), 1);
    EXPECT_EQ(shakes.size(), 2u);
}

TEST_F(DeviceTest, ReachabilityOverrideWinsUntilCleared) {
    setReachabilityOverride(false);
    EXPECT_FALSE(Device::networkReachable());
    setReachabilityOverride(true);
    EXPECT_TRUE(Device::networkReachable());
    // No value is different from false: it removes the override. The result is compared with the
    // system's own answer because the machine running the test may or may not be online.
    setReachabilityOverride(std::nullopt);
    EXPECT_EQ(Device::networkReachable(), systemNetworkReachable());
    setReachabilityOverride(false);
    resetDeviceState();
    EXPECT_EQ(Device::networkReachable(), systemNetworkReachable());
}

TEST_F(DeviceTest, PlatformKindComesFromConfiguration) {
    struct Case {
        const char* configured;
        PlatformKind kind;
    } cases[] = {{"", PlatformKind::Desktop},        {"desktop", PlatformKind::Desktop},
                 {"Android", PlatformKind::Android}, {"iphone", PlatformKind::IPhone},
                 {"iOS", PlatformKind::IPhone},      {"toaster", PlatformKind::Desktop}};
    for (const Case& c : cases) {
        Config::set("app.platform", c.configured);
        EXPECT_EQ(Application::platform(), c.kind) << c.configured;
    }
    // The loop's last case already read "toaster". Marking the log after it means that a repeated
    // read of the unknown name must log again.
    std::size_t logFrom = Log::lineCount();
    Config::set("app.platform", "toaster");
    Application::platform();
    EXPECT_TRUE(Log::contains("toaster", logFrom));
}

TEST_F(DeviceTest, IdentifierAndVersionHaveDefaultsAndOverrides) {
    EXPECT_EQ(Application::identifier(), "com.tumbleshot.game");
    EXPECT_FALSE(Application::version().empty());
    Config::set("app.identifier", "com.example.other");
    Config::set("app.version", "1.5");
    EXPECT_EQ(Application::identifier(), "com.example.other");
    EXPECT_EQ(Application::version(), "1.5");
}

TEST_F(DeviceTest, CacheFolderIsCreatedWhenAskedFor) {
    namespace fs = std::filesystem;
    fs::path data = fs::temp_directory_path() / ("ts-device-" + std::to_string(::getpid()));
    // The folder is removed first, so the one found below must have been made by the calls in
    // between.
    fs::remove_all(data);
    setCacheDirectory(cacheDirectoryIn(data));
    EXPECT_EQ(fs::path(Application::temporaryCachePath()), data / "cache");
    EXPECT_TRUE(fs::is_directory(data / "cache"));
    // The choice is dropped before the folder is deleted, so the last check looks at the fallback
    // location.
    setCacheDirectory({});
    fs::remove_all(data);
    EXPECT_TRUE(fs::is_directory(Application::temporaryCachePath()));
}

TEST_F(DeviceTest, QuitAsksTheEngine) {
    Application::quit();  // with no engine: only a log line
    // The request made before this engine existed is not carried over to it.
    Engine engine;
    EXPECT_FALSE(engine.quitRequested());
    Application::quit();
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace ts
