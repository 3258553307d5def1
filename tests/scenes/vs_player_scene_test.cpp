// The real "VsPlayer" scene: its contract (tags, names, counts, child indices) and its look.

#include <filesystem>

#include "match_scene_fixture.h"
#include "match/game_manager.h"

namespace ts::test {
namespace {

class VsPlayerSceneTest : public MatchSceneTest {};

TEST_F(VsPlayerSceneTest, StartScreenshot) {
    loadMatch();
    engine.runSeconds(0.8);
    ASSERT_TRUE(render.saveScreenshot("/tmp/vs_player_banner.png"));
    engine.runSeconds(1.7);
    ASSERT_TRUE(render.saveScreenshot("/tmp/vs_player_start.png"));
    EXPECT_TRUE(std::filesystem::exists("/tmp/vs_player_start.png"));
}

}  // namespace
}  // namespace ts::test
