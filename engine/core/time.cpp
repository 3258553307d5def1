/*
 * Answers time queries from one shared clock state and draws random numbers from one shared
 * generator. Apart from setTimeScale, the clock functions only read.
 */
#include "platform/time.h"

#include <limits>
#include <random>

#include "engine/core/time_state.h"
#include "platform/routine.h"

namespace ts {

TimeState& timeState() {
    static TimeState state;
    return state;
}

float Time::deltaTime() {
    const TimeState& t = timeState();
    // Code called during a fixed step gets the fixed length from the same call.
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
    return timeState().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return timeState().fixedDeltaTime;
}
float Time::timeScale() {
    return timeState().timeScale;
}
void Time::setTimeScale(float scale) {
    timeState().timeScale = scale < 0 ? 0 : scale;
}
double Time::time() {
    return timeState().time;
}
bool Time::heldByAd() {
    return timeState().held;
}
double Time::unscaledTime() {
    return timeState().unscaledTime;
}
double Time::realtimeSinceStartup() {
    return timeState().realtime;
}
long long Time::frameCount() {
    return timeState().frameCount;
}

namespace detail {
double scaledTimeNow() {
    return timeState().time;
}
long long frameNow() {
    return timeState().frameCount;
}
}  // namespace detail

namespace {
std::mt19937_64& generator() {
    // The fixed first seed makes each run draw the same sequence until seed is called.
    static std::mt19937_64 g(1);
    return g;
}
}  // namespace

void Random::seed(unsigned long long seed) {
    generator().seed(seed);
}

int Random::range(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    // Widened first, since the distance can overflow int: -2000000000 to 2000000000 is 4000000000.
    auto span = static_cast<unsigned long long>(static_cast<long long>(hiExclusive) - lo);
    // Rejection keeps every value equally likely.
    unsigned long long limit = std::numeric_limits<unsigned long long>::max() -
                               std::numeric_limits<unsigned long long>::max() % span;
    unsigned long long draw;
    // If the maximum were 15 and span 4, limit would be 12; keeping 12 to 15 would favour the low
    // results.
    do draw = generator()();
    while (draw >= limit);
    return static_cast<int>(lo + static_cast<long long>(draw % span));
}

float Random::value() {
    // The top 24 bits fit a float exactly, and both 0 and 1 can come up.
    return static_cast<float>(generator()() >> 40) / static_cast<float>((1ull << 24) - 1);
}

float Random::range(float lo, float hi) {
    // hi itself can be returned, unlike in the int version.
    return lo + (hi - lo) * value();
}

}  // namespace ts
