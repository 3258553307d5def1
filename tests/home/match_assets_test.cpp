// The home screen's pictures and stake outlive the home scene; without a home screen the match
// gets the build's default pictures and the starting stake.

#include "home/match_assets.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "home/home_script.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/scene.h"

namespace ts {
namespace {

// No home scene is loaded here, so current() has to fill every list itself: ten pictures for each
// player and twelve strikers. The sizes are asserted before any indexing, because reading entry 9
// or 11 of a shorter list would be out of bounds.
TEST(MatchAssetsTest, WithoutAHomeScreenTheBuildDefaultsAndStartingStakeApply) {
    Engine engine;
    MatchAssets& kept = MatchAssets::current();
    ASSERT_EQ(kept.characters.size(), 10u);
    ASSERT_EQ(kept.characters2.size(), 10u);
    ASSERT_EQ(kept.strikers.size(), 12u);
    ASSERT_NE(kept.strikers[11], nullptr);
    EXPECT_EQ(kept.characters2[9]->name(), "Pictures/CharacterB9");
    EXPECT_EQ(kept.matchPrize, 200);
    // Comparing addresses shows that a second call hands back the same object, not an equal copy.
    EXPECT_EQ(&MatchAssets::current(), &kept);
}

TEST(MatchAssetsTest, HomeListsAndStakeSurviveTheHomeScene) {
    Engine engine;
    // Being static, the sprite can be used by the scene builder below without a capture. It is
    // reset at the end so that it does not outlive the engine.
    static std::shared_ptr<Sprite> face;
    face = Sprite::fromImage("Face", Image{1, 1, 4, {255, 0, 0, 255}});
    SceneManager::registerScene("MatchAssetsTestHome", 91, [] {
        HomeScript& home = GameObject::create("Home").addComponent<HomeScript>();
        home.characters = {face};
        home.matchPrize = 150;
    });
    SceneManager::registerScene("MatchAssetsTestMatch", 92, [] { GameObject::create("Board"); });
    SceneManager::loadScene("MatchAssetsTestHome");
    engine.runFrames(1);
    ASSERT_TRUE(HomeScript::instance);
    // The builder stored 150, so finding 150 at the end would mean the stake had been copied
    // before this change.
    HomeScript::instance->matchPrize = 200;  // the VS-computer panel was opened
    SceneManager::loadScene("MatchAssetsTestMatch");
    engine.runFrames(1);
    EXPECT_FALSE(HomeScript::instance);
    const MatchAssets& kept = MatchAssets::current();
    ASSERT_EQ(kept.characters.size(), 1u);
    EXPECT_EQ(kept.characters[0], face);
    EXPECT_EQ(kept.strikers.size(), 12u);  // a list the home screen left empty keeps the defaults
    EXPECT_EQ(kept.matchPrize, 200);
    face.reset();
}

TEST(MatchAssetsTest, EntryOutsideTheListIsTheFirstOneAndLogged) {
    Engine engine;
    const PictureList& list = MatchAssets::current().characters;
    // Searches start from this line count, so messages logged earlier cannot satisfy the checks.
    std::size_t logStart = Log::lineCount();
    EXPECT_EQ(MatchAssets::entry(list, 3, "characters"), list[3]);
    EXPECT_FALSE(Log::contains("showing entry 0", logStart));
    // With ten entries the valid indexes are 0 to 9, so 10 and -1 sit just outside each end.
    EXPECT_EQ(MatchAssets::entry(list, 10, "characters"), list[0]);
    EXPECT_EQ(MatchAssets::entry(list, -1, "characters"), list[0]);
    EXPECT_TRUE(Log::contains("showing entry 0", logStart));
    // An empty list has no entry 0 to fall back on, so even index 0 gives null.
    EXPECT_EQ(MatchAssets::entry({}, 0, "strikers"), nullptr);
}

}  // namespace
}  // namespace ts
