#pragma once
// Fills the more-games panel from the content catalog: one button per entry labelled "MoreGames",
// built once per home screen, leaving out this game's own store page and entries with no link.
// A failed load retries every second while the panel stays open; with no network it shows the
// no-connection notice and closes the panel 3 s later.

#include <string>

#include "home/more_games.h"
#include "platform/behaviour.h"
#include "platform/remote_assets.h"
#include "platform/routine.h"

namespace ts {

class Button;
class GameObject;

class LoadMoreGamesAssets : public Behaviour, public MoreGames {
  public:
    /// Receives the built entries (child 0 of the panel's card).
    GameObject* moreGamesParentPanel = nullptr;
    /// The no-connection notice and the panel's close control (scene data).
    Ref<GameObject> noConnectionNotice;
    Ref<Button> closeButton;
    /// The last entry built.
    GameObject* moreGameObj = nullptr;
    /// Gives each template its look: a button at the root and a GameData with its name label.
    EntryTemplateBuilder entryBuilder;

    /// Makes this the loader the home screen reaches, for as long as it lives.
    void provide();

    void ImageSetup() override;
    void LoadImages();
    void OnLevelLoaded(const TemplateLoad& loadedObj);
    /// Opens `link` with the system; only http and https addresses with a host are opened.
    void openLink(const std::string& link);
    void closeMoreGamePanel();

    /// This game's own store page, never listed.
    static std::string ownStoreLink();

    void onDestroy() override;
    void inspect(Inspector& in) override;

  private:
    void showNotice(bool on);
    void buildEntries(const TemplateLoad& loadedObj);
    Routine retryAfterFailure(bool reachable);

    bool closeBound_ = false;
    unsigned loadsStarted_ = 0;
};

}  // namespace ts
