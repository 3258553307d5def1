// The real game killed at every store commit of each home flow that changes several stored
// values: the store holds the whole state before the flow or the whole state after it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commit_kill.h"
#include "engine/store/store_test_support.h"

namespace ts {
namespace {

using nlohmann::json;
using test::CommitKillFlow;

json homeOperation(const char* operation, json arg = nullptr) {
    json request = {{"op", "invoke"},
                    {"path", "HomeScript"},
                    {"behaviour", "HomeScript"},
                    {"operation", operation}};
    if (!arg.is_null()) request["arg"] = std::move(arg);
    return request;
}

const json kFrame = {{"op", "frames"}, {"n", 1}};
const json kToHome[] = {{{"op", "load"}, {"scene", "HomeScene"}}, {{"op", "frames"}, {"n", 3}}};

/// A player who has been here before: skins 0 and 2 owned, 2 in use.
std::vector<std::pair<std::string, json>> returningPlayer() {
    return {{"isgameloadedfirst", 1},
            {"SplashScreen", 1},
            {"GameOpenCounter", 3},
            {"coin", 5000},
            {"SFX", "ON"},
            {"vibrate", "OFF"},
            {"PlayerName", "Ann"},
            {"IsPlayerLockCheck0", 1},
            {"IsPlayerLockCheck1", 0},
            {"IsPlayerLockCheck2", 1},
            {"IsPlayerLockCheck3", 0},
            {"CurrentSelectedStriker", 2}};
}

std::vector<json> atHome() {
    return {kFrame, kToHome[0], kToHome[1]};
}

struct HomeFlow {
    CommitKillFlow flow;
    /// Some of what the store must hold once the flow has run.
    test::StoreContents afterHolds;
};

std::vector<HomeFlow> homeFlows() {
    std::vector<HomeFlow> flows;
    // A fresh install: the splash runs first, the first home start sets everything up.
    flows.push_back({{"first run", {}, {kFrame, kFrame}, {kToHome[0], kToHome[1]}},
                     {{"isgameloadedfirst", "int 1"},
                      {"coin", "int 2000"},
                      {"IsPlayerLockCheck0", "int 1"},
                      {"IsPlayerLockCheck1", "int 0"}}});
    // The launch count goes up and the per-launch prompt flag comes down together.
    flows.push_back({{"launch", returningPlayer(), {}, {kFrame}},
                     {{"GameOpenCounter", "int 4"}, {"OpenRateUs", "int 0"}}});
    // A later home start writes back what it read, repairs a negative balance and player 2's
    // character, and creates keys an older store lacks.
    auto edited = returningPlayer();
    edited.emplace_back("coin", -50);
    edited.emplace_back("CurrentSelectedPlayer2", 4);
    edited.emplace_back("GameOpenCounter", 4);  // this launch is the fifth: the rate-us prompt
    flows.push_back(
        {{"later home start", edited, {kFrame}, {kToHome[0], kToHome[1]}},
         {{"coin", "int 0"}, {"CurrentSelectedPlayer2", "int 1"}, {"OpenRateUs", "int 1"}}});
    flows.push_back({{"skin bought",
                      returningPlayer(),
                      atHome(),
                      {homeOperation("onPurchaseStrikerBtnClk", 3), kFrame}},
                     {{"coin", "int 4000"}, {"IsPlayerLockCheck3", "int 1"}}});
    flows.push_back({{"skin used",
                      returningPlayer(),
                      atHome(),
                      {homeOperation("onUseStrikerBtnClk", 0), kFrame}},
                     {{"CurrentSelectedStriker", "int 0"}, {"SliderStrikerImg", "int 0"}}});
    auto twoPeople = atHome();
    twoPeople.push_back(homeOperation("onVSPlayerButtonClicked"));
    twoPeople.push_back(
        {{"op", "type"}, {"path", "Canvas/PlayWithPlayerPanel/0/2"}, {"text", "Bea"}});
    twoPeople.push_back(
        {{"op", "type"}, {"path", "Canvas/PlayWithPlayerPanel/2/2"}, {"text", "Cal"}});
    flows.push_back({{"two-person match started",
                      returningPlayer(),
                      twoPeople,
                      {homeOperation("onPlayWithPlayerButtonClicked"), kFrame}},
                     {{"PlayerName", "text Bea"}, {"Player2Name", "text Cal"}}});
    return flows;
}

class HomeKillTest : public test::StoreDirTest, public ::testing::WithParamInterface<int> {};

TEST_P(HomeKillTest, AKillAtAnyCommitLeavesTheStoreBeforeOrAfterTheFlow) {
    const HomeFlow home = homeFlows()[std::size_t(GetParam())];
    const test::CommitKillResult result = test::killAtEveryCommit(home.flow, dir_);
    test::expectBeforeOrAfterOnly(result);
    for (const auto& [key, value] : home.afterHolds) EXPECT_EQ(result.after.at(key), value) << key;
}

INSTANTIATE_TEST_SUITE_P(Flows, HomeKillTest, ::testing::Range(0, int(homeFlows().size())),
                         [](const ::testing::TestParamInfo<int>& flow) {
                             std::string name = homeFlows()[std::size_t(flow.param)].flow.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace ts
