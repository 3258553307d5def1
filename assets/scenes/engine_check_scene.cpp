#include "assets/scenes/engine_check_scene.h"

#include <string>

#include "match/timer.h"
#include "platform/behaviour.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace ts {
namespace {

/// Moves its object round a circle and counts the laps with a deferred task.
struct Orbiter : Behaviour {
    float radius = 0.5f;
    float speed = 1.0f;
    int laps = 0;
    void start() override { scheduleLap(); }
    void update() override {
        float a = float(Time::time()) * speed;
        transform().setLocalPosition({radius * std::cos(a), radius * std::sin(a), 0});
    }
    void scheduleLap() {
        Timer::Schedule(*this, 2 * math::pi / speed, [this] {
            ++laps;
            Log::info("EngineCheck: lap " + std::to_string(laps));
            scheduleLap();
        });
    }
    void inspect(Inspector& in) override {
        in.field("radius", radius);
        in.field("speed", speed);
        in.field("laps", laps);
        in.operation("resetLaps", [this] { laps = 0; });
    }
};

}  // namespace

void registerEngineCheckScene(int buildIndex) {
    SceneManager::registerScene("EngineCheck", buildIndex, [] {
        GameObject& board = GameObject::create("Board");
        board.setTag("Board");
        for (int i = 0; i < 3; ++i) {
            GameObject& piece = GameObject::create("Piece" + std::to_string(i), &board);
            piece.setTag("Piece");
            auto& o = piece.addComponent<Orbiter>();
            o.radius = 0.3f + 0.2f * float(i);
            o.speed = 1.0f + float(i);
        }
    });
}

}  // namespace ts
