/*
 * Runs a behaviour's routines. startRoutine() runs a new one at once up to its first wait, file()
 * puts it in the list for that kind of wait, and runDueRoutines() takes out those that are due and
 * resumes them in the order they were started. resuming_ counts the nested calls that are running
 * routines; until it is back to zero, stopping and removing finished routines are only noted in
 * flags, because a routine must not be destroyed while it runs.
 */
#include "platform/behaviour.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/core/time_state.h"
#include "engine/core/world.h"
#include "platform/log.h"

namespace ts {
namespace {

// An exception_ptr can only be inspected by rethrowing it; anything not derived from
// std::exception keeps the default text.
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

// Waits for frames or seconds also need a frame count beyond w.frame, so a wait of zero seconds
// with w.frame at 7 resumes in frame 8 at the earliest.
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

// The base body runs when a class does not override the hook, and so marks it as unused.
void Behaviour::update() {
    unusedHooks_ |= kNoUpdate;
}

void Behaviour::fixedUpdate() {
    unusedHooks_ |= kNoFixedUpdate;
}

// The comparison is reversed because the standard heap keeps its largest element in front; this
// way the front is the earliest time, and among equal times the routine started first.
bool Behaviour::laterInTime(const Waiting& a, const Waiting& b) {
    return a.at != b.at ? a.at > b.at : a.order > b.order;
}

void Behaviour::file(Routine::Handle h, std::uint64_t order) {
    const RoutineWait& w = h.promise().wait;
    if (w.kind == RoutineWait::Kind::Seconds) {
        timed_.push_back({w.resumeAt, order, h});
        std::push_heap(timed_.begin(), timed_.end(), laterInTime);
    } else {
        (w.kind == RoutineWait::Kind::EndOfFrame ? atEndOfFrame_ : nextFrame_)
            .push_back({0, order, h});
    }
}

// The waiting lists hold handles to routines in routines_, so all four are emptied together, and
// only while no routine is running.
void Behaviour::forgetRoutines() {
    routines_.clear();
    timed_.clear();
    nextFrame_.clear();
    atEndOfFrame_.clear();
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
    // Taken before the routine is moved into the list.
    Routine::Handle h = routine.handle();
    const std::uint64_t order = nextOrder_++;
    routines_.push_back(std::move(routine));
    if (World* w = World::current()) w->listRoutineHolder(*this);
    ++resuming_;
    h.resume();
    --resuming_;
    if (h.done()) {
        routineEnded_ = true;
    } else {
        file(h, order);
    }
    if (h.promise().error) {
        reportError(*this, h.promise().error);
        h.promise().error = nullptr;
    }
    if (resuming_ == 0 && stopRequested_) {
        stopRequested_ = false;
        forgetRoutines();
        return;
    }
    if (routineEnded_ && resuming_ == 0) {
        routineEnded_ = false;
        std::erase_if(routines_, [](const Routine& r) { return r.done(); });
    }
}

// Called from inside a routine, this takes effect when the outermost run ends; resumeInOrder()
// resumes no more until then.
void Behaviour::stopAllRoutines() {
    if (resuming_ > 0) {
        stopRequested_ = true;
        return;
    }
    forgetRoutines();
}

void Behaviour::resumeInOrder(std::vector<Waiting>& due) {
    std::sort(due.begin(), due.end(),
              [](const Waiting& a, const Waiting& b) { return a.order < b.order; });
    for (const Waiting& w : due) {
        if (stopRequested_) return;
        Routine::Handle h = w.handle;
        h.resume();
        if (h.promise().error) {
            reportError(*this, h.promise().error);
            h.promise().error = nullptr;
        }
        if (h.done()) {
            routineEnded_ = true;
        } else {
            // The routine keeps its original number through every wait, so its place among the
            // others does not change.
            file(h, w.order);
        }
    }
}

void Behaviour::runDueRoutines(bool endOfFrame) {
    ++resuming_;
    std::vector<Waiting> due;
    if (endOfFrame) {
        // A routine started by one resumed here that waits for the end of the frame runs in
        // this same pass, as it would have come up further along the list.
        const std::uint64_t startedBefore = nextOrder_;
        // Swapping leaves the list empty, so a routine that waits for the end of the frame again
        // is held for the next pass.
        due.swap(atEndOfFrame_);
        resumeInOrder(due);
        for (std::uint64_t from = startedBefore; !stopRequested_;) {
            due.clear();
            std::erase_if(atEndOfFrame_, [&](const Waiting& w) {
                if (w.order < from) return false;
                due.push_back(w);
                return true;
            });
            if (due.empty()) break;
            // If numbering stood at 10 before the pass, routines started in it get 10 and 11 and
            // are run here. The limit then rises to 12, so when they wait again they are left for
            // the next frame and the loop ends.
            from = nextOrder_;
            resumeInOrder(due);
        }
    } else {
        std::erase_if(nextFrame_, [&](const Waiting& w) {
            if (!isDue(w.handle.promise().wait, false)) return false;
            due.push_back(w);
            return true;
        });
        const double now = timeState().time;
        // Waits whose time has come but whose frame has not are set aside and put back after the
        // loop; pushed back inside it, they would be popped again without end.
        std::vector<Waiting> sameFrame;
        while (!timed_.empty() && now + 1e-9 >= timed_.front().at) {
            std::pop_heap(timed_.begin(), timed_.end(), laterInTime);
            Waiting w = timed_.back();
            timed_.pop_back();
            (isDue(w.handle.promise().wait, false) ? due : sameFrame).push_back(w);
        }
        for (const Waiting& w : sameFrame) {
            timed_.push_back(w);
            std::push_heap(timed_.begin(), timed_.end(), laterInTime);
        }
        resumeInOrder(due);
    }
    --resuming_;
    // A nested call leaves the clean-up to the outermost one, whose routines are still running.
    if (resuming_ > 0) return;
    if (stopRequested_) {
        stopRequested_ = false;
        forgetRoutines();
        return;
    }
    if (routineEnded_) {
        routineEnded_ = false;
        std::erase_if(routines_, [](const Routine& r) { return r.done(); });
    }
}

}  // namespace ts
