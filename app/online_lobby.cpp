/*
 * Asks for a seat in a room in one of three ways, then works through the room's events until the
 * match starts or the attempt fails. open sends the request; each poll takes the events that are
 * ready and moves the step from Joining to Waiting and on to Started or Failed, gathering seat,
 * seed and players in start_ on the way. Started and Failed are final: later polls take no more
 * events.
 */
#include "app/online_lobby.h"

#include "app/online_run.h"
#include "home/online_code.h"

namespace ts {
namespace {

/// A refusal as a player reads it.
std::string problemOf(int code, const std::string& text) {
    // The text is tested before the code, so a refusal that says what is wrong keeps its own
    // wording even with code 0.
    if (text.find("not found") != std::string::npos) return "NO ROOM WITH THAT CODE.";
    if (text.find("locked") != std::string::npos) return "THAT ROOM IS FULL.";
    if (text.find("build-mismatch") != std::string::npos)
        return "YOUR FRIEND HAS ANOTHER VERSION OF THE GAME.";
    if (code == 0) return "THE ROOM SERVER DID NOT ANSWER.";
    return "THE ROOM SERVER SAID NO.";
}

}  // namespace

OnlinePlayer MatchStart::player(int of) const {
    for (const OnlinePlayer& p : players)
        if (p.seat == of) return p;
    return {of, "Player", 0};
}

void OnlineLobby::open(OnlineEntry entry, const std::string& code, const OnlineProfile& me) {
    entry_ = entry;
    OnlineValue join = OnlineValue::map({{"buildKey", onlineBuildKey()},
                                         {"name", cleanPlayerName(me.name)},
                                         {"character", me.character}});
    switch (entry) {
        case OnlineEntry::Quick:
            room_.joinOrCreate("match", join);
            break;
        case OnlineEntry::Create:
            // Only a created room is marked private; its code is what the friend later passes to
            // the Join entry.
            join.set("private", true);
            room_.create("match", join);
            break;
        case OnlineEntry::Join:
            room_.joinById(code, join);
            break;
    }
}

void OnlineLobby::fail(std::string problem, std::string reason) {
    // The first failure stands; a later one cannot replace its explanation.
    if (step_ == Step::Failed) return;
    step_ = Step::Failed;
    problem_ = std::move(problem);
    reason_ = std::move(reason);
}

OnlineLobby::Step OnlineLobby::poll() {
    // Stops right after the start message, so whatever arrives behind it stays in the room's queue
    // for the next reader.
    while (step_ != Step::Started && step_ != Step::Failed) {
        auto event = room_.poll();
        if (!event) break;
        switch (event->kind) {
            case RoomEventKind::SeatReserved:
                if (entry_ == OnlineEntry::Create) code_ = room_.roomId();
                break;
            case RoomEventKind::Joined:
                step_ = Step::Waiting;
                break;
            case RoomEventKind::Error:
                // An error only notes its wording and leaves the step alone; the failure comes
                // with the Closed event. A locked error followed by a close thus reads THAT ROOM
                // IS FULL.
                problem_ = problemOf(event->code, event->text);
                reason_ =
                    "the room refused (" + std::to_string(event->code) + " " + event->text + ")";
                break;
            case RoomEventKind::Closed:
                // Without an earlier error, the text of the close is judged with code 0, which
                // reads as no answer unless that text names a known cause.
                fail(problem_.empty() ? problemOf(0, event->text) : problem_,
                     reason_.empty() ? "no room (" + event->text + ")" : reason_);
                break;
            case RoomEventKind::Message:
                // Must come before the start message, which checks the seat stored here; a welcome
                // without a seat leaves 0.
                if (event->type == "welcome") {
                    const OnlineValue* seat = event->body.find("seat");
                    start_.seat = seat ? int(seat->integer()) : 0;
                } else if (event->type == "start") {
                    const OnlineValue* seed = event->body.find("seed");
                    start_.seed = seed ? (unsigned long long)seed->integer() : 0;
                    if (const OnlineValue* players = event->body.find("players"))
                        for (const OnlineValue& p : players->items()) {
                            const OnlineValue* seat = p.find("seat");
                            const OnlineValue* name = p.find("name");
                            const OnlineValue* character = p.find("character");
                            // The name is cleaned again on arrival, since it comes from the room
                            // and not from this machine; missing fields become 0 or an empty name.
                            start_.players.push_back({seat ? int(seat->integer()) : 0,
                                                      cleanPlayerName(name ? name->text() : ""),
                                                      character ? int(character->integer()) : 0});
                        }
                    step_ = Step::Started;
                    // A start without a usable seat turns Started into Failed. This works because
                    // fail gives way only to an earlier failure.
                    if (start_.seat != 1 && start_.seat != 2)
                        fail("THE ROOM SERVER SAID NO.", "the room gave no seat");
                } else {
                    // Any other message is kept in order of arrival. Moving the event out is fine,
                    // as nothing reads it afterwards.
                    start_.early.push_back(std::move(*event));
                }
                break;
            default:
                break;
        }
    }
    return step_;
}

}  // namespace ts
