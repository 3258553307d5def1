#include "platform/behaviour.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/core/time_state.h"
#include "engine/core/world.h"
#include "platform/log.h"

namespace ts {
namespace {

void reportError(const Behaviour& b, const std::exception_ptr& error) {
    std::string what = "unknown error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::error("routine of " + b.typeName() + " on " + b.gameObject().path() +
               " ended by an error: " + what);
}

bool isDue(const RoutineWait& w, bool endOfFrame) {
    const TimeState& t = timeState();
    switch (w.kind) {
        case RoutineWait::Kind::EndOfFrame:
            return endOfFrame;
        case RoutineWait::Kind::Frame:
            return !endOfFrame && t.frameCount > w.frame;
        case RoutineWait::Kind::Seconds:
            // A small tolerance absorbs the rounding of summed frame steps.
            return !endOfFrame && t.frameCount > w.frame && t.time + 1e-9 >= w.resumeAt;
        case RoutineWait::Kind::None:
            return !endOfFrame;
    }
    return false;
}

}  // namespace

Behaviour::~Behaviour() {
    if (World* w = World::current()) w->unregisterBehaviour(*this);
}

void Behaviour::update() {
    unusedHooks_ |= kNoUpdate;
}

void Behaviour::fixedUpdate() {
    unusedHooks_ |= kNoFixedUpdate;
}

void Behaviour::noteWait(Routine::Handle h) {
    if (!h || h.done()) return;
    const RoutineWait& w = h.promise().wait;
    if (w.kind == RoutineWait::Kind::EndOfFrame) {
        waitsEndOfFrame_ = true;
    } else {
        earliestDue_ = std::min(earliestDue_, w.kind == RoutineWait::Kind::Seconds
                                                  ? w.resumeAt
                                                  : -std::numeric_limits<double>::infinity());
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled() && gameObject().activeInHierarchy();
}

void Behaviour::startRoutine(Routine routine) {
    if (!routine.valid()) return;
    if (!gameObject().activeInHierarchy() || gameObject().isDetached()) {
        Log::warning("routine not started: " + gameObject().path() + " is inactive");
        return;
    }
    Routine::Handle h = routine.handle();
    routines_.push_back(std::move(routine));
    ++resuming_;
    h.resume();
    --resuming_;
    noteWait(h);
    if (h.promise().error) {
        reportError(*this, h.promise().error);
        h.promise().error = nullptr;
    }
    if (resuming_ == 0 && stopRequested_) {
        stopRequested_ = false;
        routines_.clear();
        return;
    }
    if (h.done() && resuming_ == 0) {
        std::erase_if(routines_, [](const Routine& r) { return r.done(); });
    }
}

void Behaviour::stopAllRoutines() {
    if (resuming_ > 0) {
        stopRequested_ = true;
        return;
    }
    routines_.clear();
}

void Behaviour::runDueRoutines(bool endOfFrame) {
    ++resuming_;
    for (std::size_t i = 0; i < routines_.size() && !stopRequested_; ++i) {
        Routine::Handle h = routines_[i].handle();
        if (!h || h.done() || !isDue(h.promise().wait, endOfFrame)) continue;
        h.resume();
        if (h.promise().error) {
            reportError(*this, h.promise().error);
            h.promise().error = nullptr;
        }
    }
    --resuming_;
    if (resuming_ > 0) return;
    if (stopRequested_) {
        stopRequested_ = false;
        routines_.clear();
        return;
    }
    std::erase_if(routines_, [](const Routine& r) { return r.done(); });
    earliestDue_ = std::numeric_limits<double>::infinity();
    waitsEndOfFrame_ = false;
    for (const Routine& r : routines_) noteWait(r.handle());
}

}  // namespace ts
