/*
 * Drives the online panel: presses become requests to the live OnlinePlay, and the stage it
 * reports decides what the panel shows. Quick match, room creation and joining turn back while a
 * try is running or the network is out, then meet in enter(). While the panel is open, update()
 * picks up stage changes the provider makes by itself. showStage() swaps the entry controls for
 * the waiting state and keeps the stage it drew in `shownStage_`, which the next call compares
 * against.
 */
#include "home/online_panel.h"

#include "home/home_screen_parts.h"
#include "home/home_script.h"
#include "home/online_code.h"
#include "home/online_play.h"
#include "home/resource_manager.h"
#include "platform/device.h"
#include "platform/member_table.h"
#include "platform/store.h"

namespace ts {
namespace {

using namespace home_screen;

constexpr const char* kOffline = "NO INTERNET CONNECTION.";

const char* statusLine(OnlineStage stage) {
    switch (stage) {
        case OnlineStage::Connecting:
            return "CONNECTING...";
        case OnlineStage::Waiting:
            return "WAITING FOR A PLAYER...";
        case OnlineStage::Playing:
        case OnlineStage::Paused:
            return "THE MATCH IS ON.";
        default:
            return "";
    }
}

// True for the two stages in which a seat is asked for or held but no match runs. They block a
// second request, show the waiting state and make back() cancel.
bool busy(OnlineStage stage) {
    return stage == OnlineStage::Connecting || stage == OnlineStage::Waiting;
}

}  // namespace

OnlineStage OnlinePanel::stage() const {
    const OnlinePlay* play = OnlinePlay::live();
    return play ? play->stage() : OnlineStage::Idle;
}

std::string OnlinePanel::connection() const {
    const OnlineStage now = stage();
    // Network loss hides only the stages in which nothing runs; a try or a match under way keeps
    // its own stage name.
    if ((now == OnlineStage::Idle || now == OnlineStage::Failed) && !Device::networkReachable())
        return "offline";
    return stageName(now);
}

// Still returns true when `home` is missing: the message is lost then, but the request is held
// back all the same.
bool OnlinePanel::refusedOffline(const Ref<Button>& button, const Ref<Text>& line) {
    if (Device::networkReachable()) return false;
    if (home) home->refuseBriefly(button, line, kOffline);
    return true;
}

void OnlinePanel::start() {
    OnlinePlay* play = OnlinePlay::live();
    // The provider hands a notice out once, so a later start() does not repeat it.
    const std::string notice = play ? play->takeNotice() : "";
    if (notice.empty() || !homeMessageTag) return;
    homeMessageTag->setActive(true);
    if (home)
        home->refuseBriefly(playOnline, homeMessage, notice, [tag = homeMessageTag] {
            // The tag may be gone by the time this runs, so the lambda holds a reference of its
            // own and tests it.
            if (tag) tag->setActive(false);
        });
}

void OnlinePanel::open() {
    playSound("ButtonClick");
    // In a scene without the tag the panel opens even when offline, and the entry buttons do the
    // refusing.
    if (homeMessageTag && !Device::networkReachable()) {
        homeMessageTag->setActive(true);
        if (home)
            home->refuseBriefly(playOnline, homeMessage, kOffline, [tag = homeMessageTag] {
                if (tag) tag->setActive(false);
            });
        return;
    }
    // Cleared before showStage(), which may write the reason for a failure that came while the
    // panel was closed.
    if (message) message->text.clear();
    show(panel, true);
    showStage(stage());
}

void OnlinePanel::enter(OnlineEntry entry, const std::string& roomCode) {
    OnlinePlay* play = OnlinePlay::live();
    if (!play) {
        if (message) message->text = "ONLINE PLAY IS NOT AVAILABLE.";
        return;
    }
    if (message) message->text.clear();
    const OnlineProfile me{Prefs::getString(ResourceManager::PlayerName),
                           Prefs::getInt(ResourceManager::CurrentSelectedPlayer)};
    play->enter(entry, roomCode, me);
    showStage(play->stage());
}

void OnlinePanel::playQuickMatch() {
    playSound("ButtonClick");
    if (busy(stage()) || refusedOffline(quickMatch, message)) return;
    enter(OnlineEntry::Quick, "");
}

void OnlinePanel::playCreateRoom() {
    playSound("ButtonClick");
    if (busy(stage()) || refusedOffline(createRoom, message)) return;
    enter(OnlineEntry::Create, "");
}

void OnlinePanel::playJoin() {
    playSound("ButtonClick");
    if (busy(stage()) || refusedOffline(join, message)) return;
    const RoomCodeCheck check = checkRoomCode(codeField ? codeField->text() : "");
    // The field shows the code as it was understood, even if it is refused next: "ac-d 34" becomes
    // "ACD34".
    if (codeField) codeField->setText(check.code);
    if (!check.problem.empty()) {
        if (home) home->refuseBriefly(join, message, check.problem);
        return;
    }
    enter(OnlineEntry::Join, check.code);
}

void OnlinePanel::cancelWaiting() {
    playSound("ButtonClick");
    if (OnlinePlay* play = OnlinePlay::live()) play->cancel();
    // Reads the stage back instead of assuming Idle, since the provider decides whether there was
    // a seat to give up.
    showStage(stage());
}

void OnlinePanel::back() {
    // Leaving the panel gives up a pending seat, or a match could still start after the player
    // went back. cancelWaiting() plays the click itself, so only the other branch plays one here.
    if (busy(stage()))
        cancelWaiting();
    else
        playSound("ButtonClick");
    show(panel, false);
}

void OnlinePanel::update() {
    if (!shown(panel)) return;
    const OnlineStage now = stage();
    if (now != shownStage_) showStage(now);
    if (code) {
        const OnlinePlay* play = OnlinePlay::live();
        // Asked for on every update because the code exists only once the room does, which need
        // not coincide with a stage change.
        const std::string room = play && busy(now) ? play->roomCode() : "";
        code->text = room.empty() ? "" : "ROOM CODE: " + room;
    }
}

void OnlinePanel::showStage(OnlineStage now) {
    // Must run before `shownStage_` is overwritten: the reason is written only on the step into
    // Failed, so redrawing the same stage leaves a newer message alone.
    if (now == OnlineStage::Failed && shownStage_ != OnlineStage::Failed && message)
        if (const OnlinePlay* play = OnlinePlay::live()) message->text = play->problem();
    shownStage_ = now;
    show(entries, !busy(now));
    show(waiting, busy(now));
    if (status) status->text = statusLine(now);
}

void OnlinePanel::inspect(Inspector& in) {
    using M = MemberTable<OnlinePanel>;
    static const M members{
        {"home", &OnlinePanel::home},
        {"panel", &OnlinePanel::panel},
        {"playOnline", &OnlinePanel::playOnline},
        {"homeMessage", &OnlinePanel::homeMessage},
        {"homeMessageTag", &OnlinePanel::homeMessageTag},
        {"entries", &OnlinePanel::entries},
        {"quickMatch", &OnlinePanel::quickMatch},
        {"createRoom", &OnlinePanel::createRoom},
        {"join", &OnlinePanel::join},
        {"codeField", &OnlinePanel::codeField},
        {"waiting", &OnlinePanel::waiting},
        {"status", &OnlinePanel::status},
        {"code", &OnlinePanel::code},
        {"cancel", &OnlinePanel::cancel},
        {"message", &OnlinePanel::message},
        M::derived(
            "connection", [](const OnlinePanel& p) { return p.connection(); },
            "the room connection"),
        {"open", &OnlinePanel::open},
        {"playQuickMatch", &OnlinePanel::playQuickMatch},
        {"playCreateRoom", &OnlinePanel::playCreateRoom},
        {"playJoin", &OnlinePanel::playJoin},
        {"cancelWaiting", &OnlinePanel::cancelWaiting},
        {"back", &OnlinePanel::back},
    };
    members.list(*this, in);
}

}  // namespace ts
