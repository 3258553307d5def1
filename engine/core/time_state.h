#pragma once
// The clock behind ts::Time, advanced by Engine::step.

namespace ts {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    long long frameCount = 0;
    bool inFixedStep = false;
    bool held = false;  // a backend holds game time this frame
};

/// The live engine's clock (a default one when no engine runs).
TimeState& timeState();

}  // namespace ts
