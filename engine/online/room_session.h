#pragma once
// The life of one seat, on the network thread: matchmaking, the room's WebSocket, the join
// handshake, messages both ways, and taking the seat up again after a drop.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/online/room_wire.h"
#include "engine/online/server_address.h"
#include "engine/online/socket_link.h"
#include "platform/online_room.h"

namespace ts {

/// Where a session hands what it learns.
struct SessionOutlet {
    /// Queues an event for the main thread; false when the queue is now full (reading pauses
    /// until resumeReading()).
    std::function<bool(RoomEvent)> emit;
    /// One queued message left for the server.
    std::function<void()> sent;
};

class RoomSession : public std::enable_shared_from_this<RoomSession> {
  public:
    RoomSession(boost::asio::io_context& io, ServerAddress server, OnlineLimits limits,
                SessionOutlet outlet);

    /// Asks the server for a seat by `method` ("joinOrCreate", "create", "joinById") at
    /// `target` (a room name or id), then joins it.
    void join(const std::string& method, const std::string& target, const OnlineValue& options);
    /// Queues a frame; it goes out once joined, in order, after a reconnect too.
    void send(wire::Bytes frame);
    /// Leaves by consent (or gives up a join that is under way).
    void leave();
    /// Takes a dropped seat up again with the last reconnection token.
    void reconnect();
    /// Reading goes on after the main thread made room in its queue.
    void resumeReading();
    /// Drops everything at once and reports nothing more.
    void shutdown();

  private:
    enum class Stage { Idle, Seating, Joining, Joined, Leaving, Closed };
    using Clock = std::chrono::steady_clock;

    void requestSeat(const std::string& method, const std::string& target, std::string body);
    void takeSeat(int attempt, int status, const std::string& body);
    void readNext(int attempt);
    void onFrame(int attempt, const std::string& error, const wire::Bytes& frame);
    void onJoined(const wire::ServerFrame& frame);
    void onConnectionEnd(const std::string& why);
    void attemptFailed(int attempt, const std::string& why);
    void beginReconnect(const std::string& why);
    void retryLater();
    void queue(wire::Bytes frame, bool counted);
    void writeNext();
    void armDeadline(int milliseconds, std::function<void()> expired);
    void finish(std::string why);
    boost::asio::ssl::context& tls();
    void discardOutbox();
    void emit(RoomEvent event);
    void dropLinks();

    boost::asio::io_context& io_;
    ServerAddress server_;
    OnlineLimits limits_;
    SessionOutlet outlet_;
    std::unique_ptr<boost::asio::ssl::context> tls_;
    boost::asio::steady_timer deadline_;
    std::shared_ptr<SocketLink> seatLink_;
    std::shared_ptr<SocketLink> roomLink_;
    Stage stage_ = Stage::Idle;
    int attempt_ = 0;       // stale callbacks of an earlier attempt see another number
    bool refused_ = false;  // the server said no: trying again would not help
    bool reconnecting_ = false;
    bool readPaused_ = false;
    bool writing_ = false;
    Clock::time_point reconnectUntil_{};
    std::string roomId_;
    std::string sessionId_;
    std::string token_;
    struct Outgoing {
        wire::Bytes frame;
        bool counted;  // a caller's message, counted against the send queue's bound
    };
    std::deque<Outgoing> outbox_;
};

}  // namespace ts
