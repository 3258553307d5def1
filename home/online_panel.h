#pragma once
// The home screen's way to a match against a person on another machine: PLAY ONLINE opens a
// panel with QUICK MATCH, CREATE ROOM (which shows the room's code once it exists) and JOIN (a
// code field), a waiting state with CANCEL, and the no-connection refusal when offline.

#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace ts {

class HomeScript;
enum class OnlineEntry;
enum class OnlineStage;

class OnlinePanel : public Behaviour {
  public:
    /// Scene data: the screen whose refusal style this follows, and the controls.
    Ref<HomeScript> home;
    Ref<GameObject> panel;
    Ref<Button> playOnline;
    /// The home screen's refusal line under PLAY ONLINE, on its dark tag.
    Ref<Text> homeMessage;
    Ref<GameObject> homeMessageTag;
    /// QUICK MATCH, CREATE ROOM and the code row, shown while nothing is asked.
    Ref<GameObject> entries;
    Ref<Button> quickMatch, createRoom, join;
    Ref<InputField> codeField;
    /// The waiting state: its line, the room code, CANCEL.
    Ref<GameObject> waiting;
    Ref<Text> status, code;
    Ref<Button> cancel;
    /// The panel's refusals and failures.
    Ref<Text> message;

    void open();
    void playQuickMatch();
    void playCreateRoom();
    void playJoin();
    void cancelWaiting();
    void back();

    /// A match the room ended early came back here: the home screen says why.
    void start() override;
    void update() override;
    void inspect(Inspector& in) override;

    /// "offline" while the network is unreachable and nothing runs, else the stage's name.
    std::string connection() const;

  private:
    /// Refuses `button` when offline, the home screen's way; true when it did.
    bool refusedOffline(const Ref<Button>& button, const Ref<Text>& line);
    void enter(OnlineEntry entry, const std::string& roomCode);
    void showStage(OnlineStage stage);
    OnlineStage stage() const;
    OnlineStage shownStage_{};
};

}  // namespace ts
