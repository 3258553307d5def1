#include "platform/online_room.h"

#include <algorithm>
#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/online/room_session.h"
#include "engine/online/room_wire.h"
#include "engine/online/server_address.h"

namespace ts {

// What the main thread and the network thread share. The network thread holds it too, so a
// thread that outlives the room (a lookup that hangs) still finds it alive.
struct OnlineRoom::Shared {
    // Destroyed by the network thread when it ends: a name lookup still running holds the
    // context's destruction, and that must never be the main thread's wait.
    std::optional<boost::asio::io_context> context{std::in_place};
    boost::asio::io_context& io = *context;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work{
        io.get_executor()};
    std::shared_ptr<RoomSession> session;
    // Guards `running`: once the network thread has left the context's run, the context may go
    // at any moment, so the main thread touches it only while this says it is still running.
    std::mutex runMutex;
    bool running = true;
    OnlineLimits limits;
    std::atomic<std::size_t> unsent{0};
    std::atomic<bool> readPaused{false};

    std::mutex mutex;  // guards events and finished
    std::deque<RoomEvent> events;
    bool finished = false;
    std::condition_variable finishedSignal;
    std::thread thread;

    /// Queues an event; false when the queue is full, so reading pauses.
    bool push(RoomEvent event) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(event));
        const bool room = events.size() < limits.maxQueuedEvents;
        if (!room) readPaused = true;
        return room;
    }
};

namespace {

// How long the destructor waits for the network thread before leaving it to end on its own.
constexpr auto kShutdownWait = std::chrono::milliseconds(200);

OnlineLimits withinReason(OnlineLimits limits) {
    constexpr int kTenMinutesMs = 600000;
    for (int* timeout : {&limits.connectTimeoutMs, &limits.handshakeTimeoutMs,
                         &limits.silenceTimeoutMs, &limits.reconnectDelayMs})
        *timeout = std::clamp(*timeout, 1, kTenMinutesMs);
    limits.reconnectWindowMs = std::clamp(limits.reconnectWindowMs, 0, kTenMinutesMs);
    limits.maxFrameBytes = std::clamp<std::size_t>(limits.maxFrameBytes, 1024, 16 << 20);
    // A frame may give two events before reading pauses.
    limits.maxQueuedEvents = std::max<std::size_t>(limits.maxQueuedEvents, 4);
    limits.maxQueuedSends = std::max<std::size_t>(limits.maxQueuedSends, 1);
    return limits;
}

}  // namespace

OnlineRoom::OnlineRoom(std::string serverUrl, OnlineLimits limits)
    : shared_(std::make_shared<Shared>()) {
    limits = withinReason(limits);
    shared_->limits = limits;
    const auto address = parseServerUrl(serverUrl);
    if (!address) {
        status_ = RoomStatus::Closed;
        shared_->events.push_back(
            {RoomEventKind::Error, {}, {}, 0, "not a room server URL: " + serverUrl});
        shared_->events.push_back({RoomEventKind::Closed, {}, {}, 0, "no server"});
        shared_->finished = true;
        return;
    }
    Shared* shared = shared_.get();
    SessionOutlet outlet;
    outlet.emit = [shared](RoomEvent event) { return shared->push(std::move(event)); };
    outlet.sent = [shared] { --shared->unsent; };
    shared_->session =
        std::make_shared<RoomSession>(shared_->io, *address, limits, std::move(outlet));
    shared_->thread = std::thread([keep = shared_] {
        keep->io.run();
        {
            std::lock_guard lock(keep->runMutex);
            keep->running = false;
        }
        keep->session.reset();
        keep->context.reset();
        std::lock_guard lock(keep->mutex);
        keep->finished = true;
        keep->finishedSignal.notify_all();
    });
}

OnlineRoom::~OnlineRoom() {
    if (!shared_->thread.joinable()) return;
    // The session is owned on the network thread alone from here on: it dies with the context.
    boost::asio::post(shared_->io, [session = shared_->session] { session->shutdown(); });
    {
        // Releasing the work can end the run at once; the stop must not reach a context the
        // network thread has already destroyed.
        std::lock_guard run(shared_->runMutex);
        if (shared_->running) {
            shared_->work.reset();
            shared_->io.stop();
        }
    }
    std::unique_lock lock(shared_->mutex);
    const bool ended =
        shared_->finishedSignal.wait_for(lock, kShutdownWait, [this] { return shared_->finished; });
    lock.unlock();
    if (ended) {
        shared_->thread.join();
    } else {
        shared_->thread.detach();
    }
}

void OnlineRoom::joinOrCreate(std::string roomName, OnlineValue options) {
    startJoin("joinOrCreate", std::move(roomName), std::move(options));
}

void OnlineRoom::create(std::string roomName, OnlineValue options) {
    startJoin("create", std::move(roomName), std::move(options));
}

void OnlineRoom::joinById(std::string roomId, OnlineValue options) {
    startJoin("joinById", std::move(roomId), std::move(options));
}

void OnlineRoom::startJoin(std::string method, std::string target, OnlineValue options) {
    if (!shared_->session) return;
    status_ = RoomStatus::Joining;
    boost::asio::post(shared_->io, [session = shared_->session, method = std::move(method),
                                    target = std::move(target), options = std::move(options)] {
        session->join(method, target, options);
    });
}

bool OnlineRoom::send(std::string type, OnlineValue body) {
    if (!shared_->session) return false;
    if (status_ != RoomStatus::Joined && status_ != RoomStatus::Reconnecting) return false;
    if (shared_->unsent.load() >= shared_->limits.maxQueuedSends) return false;
    ++shared_->unsent;
    boost::asio::post(shared_->io, [session = shared_->session,
                                    frame = wire::roomDataFrame(type, body)]() mutable {
        session->send(std::move(frame));
    });
    return true;
}

void OnlineRoom::leave() {
    if (!shared_->session) return;
    token_.clear();  // a seat given up is not taken up again
    boost::asio::post(shared_->io, [session = shared_->session] { session->leave(); });
}

bool OnlineRoom::reconnect() {
    if (!shared_->session || status_ != RoomStatus::Closed || token_.empty()) return false;
    status_ = RoomStatus::Reconnecting;
    boost::asio::post(shared_->io, [session = shared_->session] { session->reconnect(); });
    return true;
}

std::optional<RoomEvent> OnlineRoom::poll() {
    std::optional<RoomEvent> event;
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->events.empty()) return std::nullopt;
        event = std::move(shared_->events.front());
        shared_->events.pop_front();
    }
    if (shared_->readPaused.exchange(false) && shared_->session)
        boost::asio::post(shared_->io, [session = shared_->session] { session->resumeReading(); });
    switch (event->kind) {
        case RoomEventKind::SeatReserved:
            if (const OnlineValue* id = event->body.find("roomId")) roomId_ = id->text();
            if (const OnlineValue* id = event->body.find("sessionId")) sessionId_ = id->text();
            break;
        case RoomEventKind::Joined:
        case RoomEventKind::Reconnected:
            status_ = RoomStatus::Joined;
            token_ = event->text;
            break;
        case RoomEventKind::Reconnecting:
            status_ = RoomStatus::Reconnecting;
            break;
        case RoomEventKind::Left:
            token_.clear();
            break;
        case RoomEventKind::Closed:
            status_ = RoomStatus::Closed;
            break;
        default:
            break;
    }
    return event;
}

}  // namespace ts
