/*
 * Takes a seat in a room with an HTTP request, then opens a second connection, upgrades it and
 * exchanges frames there until the seat ends. The stage moves from Seating to Joining to Joined,
 * perhaps Leaving, and then Closed; a lost connection goes back to Seating with the stored token.
 * Callbacks carry the attempt number they were started under and do nothing once attempt_ has
 * moved on. The methods share their state without locks, so they must run on the thread that runs
 * the io context. Events and freed send slots go out through the outlet.
 */
#include "engine/online/room_session.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

namespace ts {
namespace {

using nlohmann::json;

json toJson(const OnlineValue& value) {
    switch (value.kind()) {
        case OnlineValue::Kind::Nil:
            return nullptr;
        case OnlineValue::Kind::Bool:
            return value.boolean();
        case OnlineValue::Kind::Int:
            return value.integer();
        // NaN and infinity have no JSON form; dump() writes them as null.
        case OnlineValue::Kind::Float:
            return value.number();
        case OnlineValue::Kind::Text:
            return value.text();
        case OnlineValue::Kind::Bytes:
            return value.data();
        case OnlineValue::Kind::List: {
            json out = json::array();
            for (const OnlineValue& item : value.items()) out.push_back(toJson(item));
            return out;
        }
        case OnlineValue::Kind::Map: {
            json out = json::object();
            for (std::size_t i = 0; i < value.items().size(); ++i)
                out[value.keys()[i]] = toJson(value.items()[i]);
            return out;
        }
    }
    return nullptr;
}

// A missing field and one of another type both give an empty string, which takeSeat treats as
// absent.
std::string textField(const json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Close codes by which the server ends a seat on purpose: the room ended or the client left,
// the server is shutting down, the client broke a rule, or sent a frame too large.
bool closedOnPurpose(int code) {
    // Any other code on a joined seat, such as 1006 for a connection lost without a close frame,
    // leads to a reconnect instead.
    constexpr std::array kCodes{4000, 4001, 4002, 1009};
    return std::find(kCodes.begin(), kCodes.end(), code) != kCodes.end();
}

}  // namespace

RoomSession::RoomSession(boost::asio::io_context& io, ServerAddress server, OnlineLimits limits,
                         SessionOutlet outlet)
    : io_(io),
      server_(std::move(server)),
      limits_(std::move(limits)),
      outlet_(std::move(outlet)),
      deadline_(io) {}

void RoomSession::join(const std::string& method, const std::string& target,
                       const OnlineValue& options) {
    if (stage_ != Stage::Idle && stage_ != Stage::Closed) {
        emit({RoomEventKind::Error, {}, {}, 0, "a join is already under way"});
        return;
    }
    reconnecting_ = false;
    refused_ = false;
    // The old token goes before the new request, so a failed join cannot lead back to the previous
    // room.
    token_.clear();
    json body = toJson(options);
    // The request body must be an object; options of any other kind, Nil included, are sent as {}.
    if (!body.is_object()) body = json::object();
    requestSeat(method, target, body.dump());
}

// Serves first joins and reconnects alike. The deadline armed here keeps running through takeSeat
// and the upgrade until onJoined cancels it: with 5000 ms to connect and 3000 ms per handshake the
// whole attempt gets 16000 ms.
void RoomSession::requestSeat(const std::string& method, const std::string& target,
                              std::string body) {
    dropLinks();
    // Completions still to come from the dropped links hold a lower number and are ignored.
    const int attempt = ++attempt_;
    stage_ = Stage::Seating;
    // One bound over the lookup, both connections and both handshakes.
    armDeadline(limits_.connectTimeoutMs * 2 + limits_.handshakeTimeoutMs * 2,
                [this, attempt] { attemptFailed(attempt, "the server did not answer in time"); });
    seatLink_ = makeSocketLink(io_, server_, limits_, server_.secure ? &tls() : nullptr);
    const std::string path = server_.prefix + "/matchmake/" + method + "/" + urlEncoded(target);
    // The callbacks hold the session, so it outlives the operations it has started.
    auto self = shared_from_this();
    seatLink_->open([self, attempt, path, body = std::move(body)](const std::string& error) {
        if (attempt != self->attempt_) return;
        if (!error.empty()) return self->attemptFailed(attempt, error);
        self->seatLink_->post(
            path, body, [self, attempt](const std::string& e, int status, std::string answer) {
                if (attempt != self->attempt_) return;
                if (!e.empty()) return self->attemptFailed(attempt, e);
                self->takeSeat(attempt, status, answer);
            });
    });
}

void RoomSession::takeSeat(int attempt, int status, const std::string& body) {
    seatLink_->drop();
    // Parsing without exceptions gives a discarded value on bad input; it is not an object, so
    // each field below reads as empty.
    const json answer = json::parse(body, nullptr, false);
    if (status != 200) {
        // Marks the failure as final: attemptFailed then neither retries nor emits a second error.
        refused_ = true;
        const bool coded =
            answer.is_object() && answer.contains("code") && answer["code"].is_number();
        // Clamped as a double first, since casting an out-of-range value such as 1e300 to int is
        // undefined. An answer without a numeric code reports the HTTP status.
        const int code =
            coded ? static_cast<int>(std::clamp(answer["code"].get<double>(), -1e9, 1e9)) : status;
        std::string text = answer.is_object() ? textField(answer, "error") : std::string();
        emit({RoomEventKind::Error, {}, {}, code, text.empty() ? "refused" : text});
        return attemptFailed(attempt, "the server refused the seat");
    }
    const std::string roomId = answer.is_object() ? textField(answer, "roomId") : std::string();
    const std::string sessionId =
        answer.is_object() ? textField(answer, "sessionId") : std::string();
    const std::string processId =
        answer.is_object() ? textField(answer, "processId") : std::string();
    const std::string moved =
        answer.is_object() ? textField(answer, "publicAddress") : std::string();
    // The room may live at another address than the one asked; without a publicAddress it is the
    // same server.
    auto address = moved.empty() ? std::optional(server_) : movedTo(server_, moved);
    if (roomId.empty() || sessionId.empty() || processId.empty() || !address) {
        refused_ = true;
        return attemptFailed(attempt, "the server's seat answer is unreadable");
    }
    roomId_ = roomId;
    sessionId_ = sessionId;
    // A reconnect goes back to a room the main thread already knows, so only a fresh join
    // announces its seat.
    if (!reconnecting_) {
        RoomEvent seat{RoomEventKind::SeatReserved, {}, {}, 0, {}};
        seat.body = OnlineValue::map({{"roomId", roomId}, {"sessionId", sessionId}});
        emit(std::move(seat));
    }
    // Set before the connection opens, because onJoined accepts the join frame in this stage
    // alone.
    stage_ = Stage::Joining;
    std::string path = address->prefix + "/" + urlEncoded(processId) + "/" + urlEncoded(roomId) +
                       "?sessionId=" + urlEncoded(sessionId);
    if (reconnecting_) path += "&reconnectionToken=" + urlEncoded(token_);
    roomLink_ = makeSocketLink(io_, *address, limits_, address->secure ? &tls() : nullptr);
    auto self = shared_from_this();
    roomLink_->open([self, attempt, path](const std::string& error) {
        if (attempt != self->attempt_) return;
        if (!error.empty()) return self->attemptFailed(attempt, error);
        self->roomLink_->upgrade(path, [self, attempt](const std::string& e) {
            if (attempt != self->attempt_) return;
            if (!e.empty()) return self->attemptFailed(attempt, e);
            self->readNext(attempt);
        });
    });
}

// Reads one frame; onFrame asks for the next after handling it, so reads do not overlap.
void RoomSession::readNext(int attempt) {
    auto self = shared_from_this();
    roomLink_->read([self, attempt](const std::string& error, wire::Bytes frame) {
        if (attempt == self->attempt_) self->onFrame(attempt, error, frame);
    });
}

void RoomSession::onFrame(int attempt, const std::string& error, const wire::Bytes& bytes) {
    if (!error.empty()) return onConnectionEnd(error);
    auto frame = wire::readServerFrame(bytes);
    // An undecodable frame is handled like a lost connection, so a joined seat may still be taken
    // up again.
    if (!frame) {
        emit({RoomEventKind::Error, {}, {}, 0, "the server sent a malformed frame"});
        roomLink_->drop();
        return onConnectionEnd("malformed frame");
    }
    switch (frame->code) {
        case wire::Code::JoinRoom:
            onJoined(*frame);
            break;
        case wire::Code::Error:
            // A refusal of the join; the server closes the socket after it.
            if (stage_ == Stage::Joining) refused_ = true;
            emit({RoomEventKind::Error, {}, {}, frame->errorCode, frame->errorText});
            break;
        case wire::Code::LeaveRoom:
            // The room is closing: agree, so that the close counts as consented.
            stage_ = Stage::Leaving;
            // Not counted, because this frame took no slot in the main thread's count of unsent
            // messages.
            queue(wire::codeFrame(wire::Code::LeaveRoom), false);
            break;
        case wire::Code::RoomData:
            emit({RoomEventKind::Message, frame->type, std::move(frame->body), 0, {}});
            break;
        default:
            break;
    }
    if (attempt != attempt_) return;
    // The chain of reads stops here when the event queue is full; resumeReading starts it again.
    if (readPaused_) return;
    readNext(attempt);
}

void RoomSession::onJoined(const wire::ServerFrame& frame) {
    // A repeated join frame on a joined seat is ignored, so it cannot queue a second answer.
    if (stage_ != Stage::Joining) return;
    deadline_.cancel();
    token_ = frame.token;
    stage_ = Stage::Joined;
    // The answer must go ahead of messages that waited during a reconnect. Pushing to the front is
    // possible only because no write is in flight here: a write's completion pops the front.
    outbox_.push_front({wire::codeFrame(wire::Code::JoinRoom), false});
    const bool again = reconnecting_;
    reconnecting_ = false;
    RoomEvent joined{again ? RoomEventKind::Reconnected : RoomEventKind::Joined, {}, {}, 0, token_};
    joined.body = OnlineValue::map({{"roomId", roomId_}, {"sessionId", sessionId_}});
    emit(std::move(joined));
    writeNext();
}

// Sorts the end of a connection three ways: a seat given up emits Left and closes, a joined seat
// that dropped is reconnected, and a failure before joining goes to attemptFailed.
void RoomSession::onConnectionEnd(const std::string& why) {
    const int code = roomLink_ ? roomLink_->closeCode() : 0;
    if (stage_ == Stage::Leaving || (stage_ == Stage::Joined && closedOnPurpose(code))) {
        emit({RoomEventKind::Left, {}, {}, code, {}});
        token_.clear();
        return finish(stage_ == Stage::Leaving ? "left the room" : "the server closed the room");
    }
    if (stage_ == Stage::Joined) return beginReconnect(why);
    attemptFailed(attempt_, why);
}

void RoomSession::attemptFailed(int attempt, const std::string& why) {
    if (attempt != attempt_ || stage_ == Stage::Closed) return;
    dropLinks();
    // The window is checked when an attempt fails, not when the next one starts: with a window of
    // 10000 ms and a delay of 1000 ms, a failure at 9500 ms still gets another try at 10500 ms.
    if (reconnecting_ && !refused_ && Clock::now() < reconnectUntil_) return retryLater();
    if (!refused_) emit({RoomEventKind::Error, {}, {}, 0, why});
    // After a failed reconnect token_ is kept, so reconnect() can ask for the seat again later.
    finish(reconnecting_ ? "the seat could not be taken up again: " + why : why);
}

void RoomSession::beginReconnect(const std::string& why) {
    dropLinks();
    if (token_.empty() || roomId_.empty()) return finish("the connection dropped before joining");
    reconnecting_ = true;
    refused_ = false;
    // Set once per drop, so retries do not extend it. A window of 0 still allows the first try but
    // no retry.
    reconnectUntil_ = Clock::now() + std::chrono::milliseconds(limits_.reconnectWindowMs);
    // The old write's completion will be stale and return before clearing this flag; left set, it
    // would block writeNext for good. The outbox itself is kept for the new connection.
    writing_ = false;
    emit({RoomEventKind::Reconnecting, {}, {}, 0, why});
    requestSeat("reconnect", roomId_, json{{"reconnectionToken", token_}}.dump());
}

void RoomSession::retryLater() {
    // Counting the wait as Seating lets leave() end it.
    stage_ = Stage::Seating;
    const int attempt = ++attempt_;
    // The deadline timer doubles as the retry delay, as no attempt is running meanwhile;
    // requestSeat then arms it anew.
    armDeadline(limits_.reconnectDelayMs, [this, attempt] {
        if (attempt != attempt_) return;
        requestSeat("reconnect", roomId_, json{{"reconnectionToken", token_}}.dump());
    });
}

void RoomSession::send(wire::Bytes frame) {
    // Queued even when there is no seat, so that discardOutbox gives back the slot the main thread
    // has already counted.
    queue(std::move(frame), true);
    // Sent as the seat closed, before the main thread heard of it: it has no room to go to.
    if (stage_ == Stage::Closed || stage_ == Stage::Idle) discardOutbox();
}

void RoomSession::queue(wire::Bytes frame, bool counted) {
    outbox_.push_back({std::move(frame), counted});
    writeNext();
}

void RoomSession::writeNext() {
    const bool open = stage_ == Stage::Joined || stage_ == Stage::Leaving;
    // One write at a time. Frames queued while seating or joining stay here until onJoined calls
    // this again.
    if (writing_ || !open || outbox_.empty() || !roomLink_) return;
    writing_ = true;
    const int attempt = attempt_;
    auto self = shared_from_this();
    roomLink_->write(outbox_.front().frame, [self, attempt](const std::string& error) {
        // A stale completion must not touch writing_ or the outbox, whose front may by now belong
        // to a newer connection's write.
        if (attempt != self->attempt_) return;
        self->writing_ = false;
        if (!error.empty()) return;  // the read side sees the drop and reconnects
        const bool counted = self->outbox_.front().counted;
        // Removed only after a successful write, so a frame cut off by a drop stays first among
        // the waiting messages and is written again after the reconnect.
        self->outbox_.pop_front();
        if (counted && self->outlet_.sent) self->outlet_.sent();
        self->writeNext();
    });
}

void RoomSession::leave() {
    if (stage_ == Stage::Joined) {
        stage_ = Stage::Leaving;
        // Goes behind messages already queued, which are therefore written before the goodbye.
        queue(wire::codeFrame(wire::Code::LeaveRoom), false);
        const int attempt = attempt_;
        // Bounds the wait for the server to close; when it expires, the same Left and Closed pair
        // is emitted as on a confirmed leave.
        armDeadline(limits_.handshakeTimeoutMs, [this, attempt] {
            if (attempt != attempt_ || stage_ != Stage::Leaving) return;
            emit({RoomEventKind::Left, {}, {}, 0, {}});
            token_.clear();
            finish("left the room (the server did not confirm)");
        });
    } else if (stage_ == Stage::Seating || stage_ == Stage::Joining) {
        token_.clear();
        // No seat is held at this point, so only Closed is emitted, without Left.
        finish(reconnecting_ ? "left while away" : "left before joining");
    }
}

void RoomSession::reconnect() {
    if (stage_ != Stage::Closed || token_.empty()) {
        emit({RoomEventKind::Error, {}, {}, 0, "there is no dropped seat to take up again"});
        return;
    }
    beginReconnect("asked to take the seat up again");
}

void RoomSession::resumeReading() {
    // Without a pause there is no stopped chain to restart, and another read would overlap the one
    // outstanding.
    if (!readPaused_) return;
    readPaused_ = false;
    if ((stage_ == Stage::Joining || stage_ == Stage::Joined || stage_ == Stage::Leaving) &&
        roomLink_)
        readNext(attempt_);
}

// Ends the session silently, unlike finish: the outlet is emptied before the links are dropped, so
// nothing more reaches the room being destroyed.
void RoomSession::shutdown() {
    ++attempt_;
    stage_ = Stage::Closed;
    outlet_ = {};
    deadline_.cancel();
    dropLinks();
}

// There is one timer, so arming it cancels the previous wait. The handler holds the session, which
// is why the callbacks may capture a bare this.
void RoomSession::armDeadline(int milliseconds, std::function<void()> expired) {
    deadline_.expires_after(std::chrono::milliseconds(milliseconds));
    deadline_.async_wait([self = shared_from_this(),
                          expired = std::move(expired)](const boost::system::error_code& error) {
        // A cancelled wait arrives with an error. One that had already expired when cancelled can
        // still arrive without it, so callbacks compare their attempt number too.
        if (!error) expired();
    });
}

// Brings the session to Closed from any stage. Closed is emitted last, after the state is reset,
// and token_ is left for the caller to clear when the seat must not be taken up again.
void RoomSession::finish(std::string why) {
    ++attempt_;
    deadline_.cancel();
    dropLinks();
    stage_ = Stage::Closed;
    reconnecting_ = false;
    writing_ = false;
    discardOutbox();  // the seat is gone, and its messages with it
    emit({RoomEventKind::Closed, {}, {}, 0, std::move(why)});
}

boost::asio::ssl::context& RoomSession::tls() {
    // Made on first use, on the network thread: reading the system's authorities takes a while.
    if (!tls_) {
        tls_ = std::make_unique<boost::asio::ssl::context>(boost::asio::ssl::context::tls_client);
        configureClientTls(*tls_, limits_.caFile);
    }
    return *tls_;
}

void RoomSession::discardOutbox() {
    // Each counted frame frees one slot: an outbox with a join answer and two messages calls sent
    // twice.
    for (const Outgoing& left : outbox_)
        if (left.counted && outlet_.sent) outlet_.sent();
    outbox_.clear();
}

void RoomSession::emit(RoomEvent event) {
    // The event is queued even when emit returns false, which only asks to stop reading: with a
    // limit of 4, the fourth waiting event sets the pause.
    if (outlet_.emit && !outlet_.emit(std::move(event))) readPaused_ = true;
}

void RoomSession::dropLinks() {
    // The links are dropped but not released, so a link can be dropped more than once and
    // onConnectionEnd can still ask a dropped one for its close code.
    if (seatLink_) seatLink_->drop();
    if (roomLink_) roomLink_->drop();
}

}  // namespace ts
