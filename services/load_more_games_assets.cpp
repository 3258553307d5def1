/*
 * Loads the templates labelled for the more-games panel and turns them into buttons that open
 * store pages. Opening the panel binds its close button and starts a load; the result either
 * builds the entries or starts a routine that tries again. A running load number ties each result
 * to the request that asked for it, and the callbacks hold a reference they test first, since the
 * home scene can go away before they run.
 */
#include "services/load_more_games_assets.h"

#include "platform/config.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/member_table.h"
#include "platform/ui.h"
#include "services/game_data.h"

namespace ts {

namespace {
const char* const kLabel = "MoreGames";
}

void LoadMoreGamesAssets::provide() {
    provideMoreGamesWhileAlive(*this);
}

void LoadMoreGamesAssets::onDestroy() {
    stopProvidingMoreGames();
}

// Entries are compared with this by exact text, so the configured prefix must be written just as
// the catalog writes its links for this game's own entry to be recognised.
std::string LoadMoreGamesAssets::ownStoreLink() {
    return Config::getString("urls.storePage", "https://play.example.com/store/apps/details?id=") +
           Application::identifier();
}

void LoadMoreGamesAssets::showNotice(bool on) {
    if (noConnectionNotice) noConnectionNotice->setActive(on);
}

void LoadMoreGamesAssets::ImageSetup() {
    LoadImages();
    // Bound once: the panel opens many times per home screen.
    if (closeButton && !closeBound_) {
        Ref<LoadMoreGamesAssets> self(this);
        closeButton->onClick.addListener([self] {
            if (self) self->closeMoreGamePanel();
        });
        closeBound_ = true;
    }
}

void LoadMoreGamesAssets::LoadImages() {
    // Each load keeps its own number. If the panel is reopened while load 1 is out, load 2 starts
    // and the counter reads 2, so the answer to load 1 is dropped, whether it succeeded or failed.
    const unsigned load = ++loadsStarted_;
    Ref<LoadMoreGamesAssets> self(this);
    RemoteAssets::loadTemplatesAsync({kLabel}, LabelMerge::All, entryBuilder,
                                     [self, load](const TemplateLoad& loaded) {
                                         // The home scene may be gone by the time it lands. Only
                                         // the latest load answers: a panel reopened while an older
                                         // one was out would otherwise retry twice a second.
                                         if (self && load == self->loadsStarted_)
                                             self->OnLevelLoaded(loaded);
                                     });
}

void LoadMoreGamesAssets::OnLevelLoaded(const TemplateLoad& loadedObj) {
    if (!loadedObj.succeeded) {
        // A closed panel or a left scene stops retrying: its routines die with it.
        if (!gameObject().activeInHierarchy()) return;
        Log::warning("Failed to load levels, retrying in 1 second...");
        const bool reachable = Device::networkReachable();
        showNotice(!reachable);
        // The network state is read once, at the failure, and handed to the routine, so the notice
        // and the later closing of the panel follow the same reading.
        startRoutine(retryAfterFailure(reachable));
        return;
    }
    showNotice(false);
    Log::info("Loading images Successfully");
    buildEntries(loadedObj);
}

// With no network at the failure, the retry goes out after 1 s and the panel closes after 1 + 2 =
// 3 s. With a network the routine ends at the retry, and a further failure starts a new one.
Routine LoadMoreGamesAssets::retryAfterFailure(bool reachable) {
    co_await WaitForSeconds{1};
    LoadImages();
    if (reachable) co_return;
    co_await WaitForSeconds{2};
    showNotice(false);
    closeMoreGamePanel();
}

void LoadMoreGamesAssets::buildEntries(const TemplateLoad& loadedObj) {
    // Existing children mean the entries were built by an earlier load, so reopening the panel
    // adds no duplicates.
    if (!moreGamesParentPanel || moreGamesParentPanel->childCount() > 0) return;
    const std::string own = ownStoreLink();
    for (const auto& entry : loadedObj.templates) {
        if (!entry) continue;
        const auto* data = entry->getComponent<GameData>();
        // This colours the template itself, before the copy is made, so the copy starts out with a
        // black label.
        if (data && data->nameLabel) data->nameLabel->color = Color::black();
        // Leaves out templates without a record, without a link, or pointing to this game's own
        // page.
        if (!data || data->androidLink.empty() || data->androidLink == own) continue;
        GameObject& copy = GameObject::instantiate(*entry, nullptr);
        copy.setParent(moreGamesParentPanel, false);
        copy.transform().setLocalScale({1, 1, 1});
        moreGameObj = &copy;
        // The handler keeps its own copy of the link, because it runs long after this loop has
        // ended.
        const std::string link = copy.getComponent<GameData>()->androidLink;
        if (auto* button = copy.getComponent<Button>()) {
            Ref<LoadMoreGamesAssets> self(this);
            button->onClick.addListener([self, link] {
                if (self) self->openLink(link);
            });
        }
        const auto* copied = copy.getComponent<GameData>();
        if (copied->nameLabel) copied->nameLabel->text = copied->gameName;
    }
}

void LoadMoreGamesAssets::openLink(const std::string& link) {
    // The system refuses, with a log line, anything but an http or https address with a host.
    Application::openURL(link);
}

void LoadMoreGamesAssets::closeMoreGamePanel() {
    if (gameObject().activeSelf()) gameObject().setActive(false);
}

void LoadMoreGamesAssets::inspect(Inspector& in) {
    using M = MemberTable<LoadMoreGamesAssets>;
    static const M members{
        // Copies: references are shown, never set from outside.
        M::derived(
            "moreGamesParentPanel",
            [](const LoadMoreGamesAssets& l) { return Ref<GameObject>(l.moreGamesParentPanel); }),
        M::derived("moreGameObj",
                   [](const LoadMoreGamesAssets& l) { return Ref<GameObject>(l.moreGameObj); }),
        M::shown("useFont",
                 [](const LoadMoreGamesAssets&) { return std::optional<std::string>(kLabelFont); }),
        {"ImageSetup", &LoadMoreGamesAssets::ImageSetup},
        {"LoadImages", &LoadMoreGamesAssets::LoadImages},
        {"openLink", &LoadMoreGamesAssets::openLink},
        {"closeMoreGamePanel", &LoadMoreGamesAssets::closeMoreGamePanel},
    };
    members.list(*this, in);
}

}  // namespace ts
