// Opening URLs: web addresses are handed over and recorded; everything else is refused and logged.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/device_services.h"
#include "platform/device.h"
#include "platform/log.h"

namespace ts {
namespace {

// The list of opened addresses outlives a test object, so it is cleared before and after each
// test.
class OpenUrlTest : public ::testing::Test {
  protected:
    OpenUrlTest() { resetDeviceState(); }
    ~OpenUrlTest() override { resetDeviceState(); }
};

TEST_F(OpenUrlTest, WebAddressesAreHandedOverInOrder) {
    // The last address has its scheme in capitals. It must be accepted, and the record must keep
    // the spelling it was given, since the lists are compared as they stand.
    const std::vector<std::string> urls = {
        "https://tumbleshot.example.com/privacy",
        "http://example.com",
        "HTTPS://play.example.com/store/apps/details?id=com.tumbleshot.game",
    };
    for (const std::string& url : urls) EXPECT_TRUE(Application::openURL(url)) << url;
    EXPECT_EQ(openedUrls(), urls);
}

TEST_F(OpenUrlTest, AnythingElseIsRefusedWithALogLine) {
    // The cases cover other schemes, a web scheme without the two slashes, a missing host, a space
    // or line break inside, and port 0.
    const char* refused[] = {
        "file:///etc/passwd",
        "javascript:alert(document.cookie)",
        "intent://scan/#Intent;scheme=zxing;package=com.example;end",
        "ftp://example.com/file",
        "mailto:someone@example.com",
        "http:example.com",
        "https://",
        "https:///etc/passwd",
        "http://example.com/a b",
        "http://example.com/\nfile:///etc/passwd",
        "http://?q=1",
        "https://:@:0",
        "http://example.com:0/",
        "",
    };
    for (const char* url : refused) {
        // The mark is taken anew for each address, so each refusal needs a log line of its own.
        std::size_t logFrom = Log::lineCount();
        EXPECT_FALSE(Application::openURL(url)) << url;
        EXPECT_TRUE(Log::contains("openURL refused", logFrom)) << url;
    }
    EXPECT_TRUE(openedUrls().empty());
}

TEST_F(OpenUrlTest, ResetForgetsOpenedUrls) {
    Application::openURL("https://example.com");
    resetDeviceState();
    EXPECT_TRUE(openedUrls().empty());
}

}  // namespace
}  // namespace ts
