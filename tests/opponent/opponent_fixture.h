#pragma once
// A small "VsComputer" board for the computer opponent: the computer's holder as the scenes build
// it on its base line, the scenes' marbles and hole markers wherever a test puts them, and a
// match controller that only carries flags and its view of the holder (its object stays
// inactive, so no turn cycle runs). Gravity is off; everything sits at the holders' depth, where
// the computer's rays run.

#include <gtest/gtest.h>

#include <vector>

#include "assets/scenes/board_builder.h"
#include "assets/scenes/marble_builder.h"
#include "assets/scenes/match_geometry.h"
#include "assets/scenes/scenes.h"
#include "assets/scenes/striker_builder.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"
#include "match/game_manager.h"
#include "match/hexagon_tile_generator.h"
#include "match/player.h"
#include "opponent/robot_player.h"
#include "pieces/striker_area.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace ts::test {

inline constexpr float kDepth = match_geometry::holderDepth;
inline constexpr float kBaseLine = match_geometry::baseLine;

struct BoardLayout {
    /// The computer's holder stands at this x on its base line; with `playerOne`, player 1's
    /// holder (with the touch aiming component) stands at this x on its own base line instead.
    float holderX = 0;
    bool playerOne = false;
    /// The match scenes' own board, marbles and rack instead of the lists below.
    bool realBoard = false;
    std::vector<Vec2> type1, type2, holeMarkers;
};

/// A marble as the scenes build it, its body centred at `at` on the holders' depth.
inline GameObject& marbleAt(MarbleSet set, Vec2 at) {
    GameObject& m = GameObject::create(set == MarbleSet::Type1 ? "Type1" : "Type2");
    m.transform().setPosition({at.x, at.y, kDepth});
    buildMarble(m, set, false);
    return *m.child(1);
}

/// The shipped board's hole markers, taken off a board that is then put away, standing at
/// `places` (at most one per hole).
inline void holeMarkersAt(const std::vector<Vec2>& places) {
    if (places.empty()) return;
    BoardParts board = buildBoard(nullptr, nullptr);
    ASSERT_LE(places.size(), board.holeMarkers.size());
    for (std::size_t k = 0; k < places.size(); ++k) {
        GameObject& marker = *board.holeMarkers[k];
        marker.setParent(nullptr);
        marker.transform().setPosition({places[k].x, places[k].y, kDepth});
    }
    board.board->setActive(false);
}

class OpponentTest : public ::testing::Test {
  protected:
    Engine engine;
    PhysicsSystem physics;
    gameManager* gm = nullptr;
    RobotPlayer* robot = nullptr;
    BoardLayout layout;

    OpponentTest() { engine.addSystem(physics); }
    // The board below replaces the build's "VsComputer" for this test only: put the real one back.
    ~OpponentTest() override {
        engine.clearWorld();
        registerScenes();
    }

    /// Builds the board of `layout`; the match is not in play until play() is called.
    void build() {
        SceneManager::registerScene("VsComputer", 2, [this] {
            GameObject& matchObject = GameObject::create("GameManager");
            matchObject.setActive(false);
            gameManager& match = matchObject.addComponent<gameManager>();
            if (layout.realBoard) {
                registerMarbleTemplates();
                buildBoard(Resources::loadTemplate("PocketedMarble1"),
                           Resources::loadTemplate("PocketedMarble2"));
                buildMarbleContainer();
                GameObject::create("Rack").addComponent<HexagonTileGenerator>();
            }
            for (Vec2 p : layout.type1) marbleAt(MarbleSet::Type1, p);
            for (Vec2 p : layout.type2) marbleAt(MarbleSet::Type2, p);
            holeMarkersAt(layout.holeMarkers);
            if (layout.playerOne) {
                GameObject& h =
                    buildHumanHolder({"Striker1", -kBaseLine, strikerSkinMaterial(0), true});
                h.transform().setPosition({layout.holderX, -kBaseLine, kDepth});
                match.striker1 = &h;
                match.view.side1.striker = strikerViewOf(h);
                return;
            }
            GameObject& h =
                buildComputerHolder({"Striker2", kBaseLine, strikerSkinMaterial(6), true});
            h.transform().setPosition({layout.holderX, kBaseLine, kDepth});
            match.striker2 = &h;
            match.view.side2.striker = strikerViewOf(h);
        });
        // Nothing falls: the marbles stand where the test puts them, on the rays' depth.
        Physics::setGravity({});
        SceneManager::loadScene("VsComputer");
        engine.runFrames(1);
        gm = GameObject::findObjectOfType<gameManager>(true);
        ASSERT_NE(gm, nullptr);
        gameManager::instance = gm;
        robot = GameObject::findObjectOfType<RobotPlayer>();
        ASSERT_TRUE(layout.playerOne || robot);
    }
    /// The match is in play and the computer's sweep begins with the next frame.
    void play() {
        gm->isVsComp = true;
        gm->player = false;
        gm->startPlacing();
    }
    void frames(int n) { engine.runFrames(n); }
    /// Runs frames until the sweep stops; the number of frames it took, or -1.
    int framesUntilStopped(int limit) {
        for (int k = 1; k <= limit; ++k) {
            frames(1);
            if (robot->isstop) return k;
        }
        return -1;
    }

    GameObject& holder() { return robot->gameObject(); }
    float holderX() { return holder().transform().position().x; }
    GameObject& strikerBody() { return *holder().child(1); }
    Rigidbody& strikerRb() { return *strikerBody().getComponent<Rigidbody>(); }
    player& strikerBehaviour() { return *strikerBody().getComponent<player>(); }
    SpriteRenderer& sprite(const Ref<GameObject>& o) { return *o->getComponent<SpriteRenderer>(); }
    /// The striker has been shot: it moves.
    bool fired() { return strikerRb().velocity().length() > 1e-4f; }
    /// The scene's striker mass: a speed times this is the impulse given.
    float strikerMass() { return strikerRb().mass(); }
};

}  // namespace ts::test
