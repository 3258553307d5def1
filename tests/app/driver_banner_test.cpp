// The banner on the match set-up panels, seen through the driver as a QA script sees it: the `ads`
// reply gives its screen rectangle while it shows, and that rectangle covers neither the coin
// balance nor the settings button the player needs at the moment of paying.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/driver_fixture.h"

namespace ts {
namespace {

using nlohmann::json;

double overlap(const json& a, const json& b) {
    const double w =
        std::min(a[0].get<double>() + a[2].get<double>(), b[0].get<double>() + b[2].get<double>()) -
        std::max(a[0].get<double>(), b[0].get<double>());
    const double h =
        std::min(a[1].get<double>() + a[3].get<double>(), b[1].get<double>() + b[3].get<double>()) -
        std::max(a[1].get<double>(), b[1].get<double>());
    return std::max(w, 0.0) * std::max(h, 0.0);
}

class DriverBannerTest : public DriverSession {
  protected:
    DriverBannerTest() : DriverSession({.scene = "HomeScene", .quiet = true}) {}

    json rectOf(const std::string& path) { return ok({{"op", "get"}, {"path", path}})["rect"]; }
    json bannerRect() { return ok({{"op", "ads"}, {"kind", "banner"}})["rect"]; }
};

TEST_F(DriverBannerTest, TheBannerReportsWhereItIsAndLeavesTheCoinsAndSettingsClear) {
    ok({{"op", "network"}, {"reachable", true}});
    ok({{"op", "frames"}, {"n", 3}});
    const std::string home = ok({{"op", "find"}, {"behaviour", "HomeScript"}})[0]["path"];
    const std::string coins = ok({{"op", "find"}, {"tag", "coinScore"}})[0]["path"];
    EXPECT_TRUE(bannerRect().is_null()) << "no banner before a set-up panel asks for one";

    for (const char* opener : {"onVSCompButtonClicked", "onVSPlayerButtonClicked"}) {
        SCOPED_TRACE(opener);
        ok({{"op", "invoke"}, {"path", home}, {"behaviour", "HomeScript"}, {"operation", opener}});
        ok({{"op", "seconds"}, {"s", 2}});
        const json banner = bannerRect();
        ASSERT_TRUE(banner.is_array()) << "the banner shows, and says where";
        ASSERT_EQ(banner.size(), 4u);
        EXPECT_GT(banner[2].get<double>(), 0);
        EXPECT_GT(banner[3].get<double>(), 0);
        EXPECT_EQ(overlap(banner, rectOf(coins)), 0) << "over the coin balance";
        EXPECT_EQ(overlap(banner, rectOf("Canvas/SettingButton")), 0) << "over the settings";
        ok({{"op", "invoke"},
            {"path", home},
            {"behaviour", "HomeScript"},
            {"operation", "onBackButtonClicked"}});
        EXPECT_TRUE(bannerRect().is_null()) << "hidden with the panel";
    }
}

}  // namespace
}  // namespace ts
