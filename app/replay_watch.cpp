#include "app/replay_watch.h"

#include <algorithm>
#include <climits>

#include "app/driver_paths.h"
#include "app/replay_setup.h"
#include "base/scene_names.h"
#include "engine/ads/ad_network.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/replay/replay_player.h"
#include "engine/replay/replay_recorder.h"
#include "engine/store/key_value_store.h"
#include "engine/store/store_service.h"
#include "match/game_manager.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace ts {
namespace {

/// Recorded frames shown at once on the way to the end: the rest of a match of a few minutes
/// goes by in seconds, still drawn.
constexpr int kFramesPerShownFrameToEnd = 30;

bool isMatchScene(const std::string& scene) {
    return scenes::isMatch(scene);
}

/// The first button of `root`'s tree whose rectangle holds `at`.
Button* buttonAt(GameObject* root, Vec2 at) {
    if (!root || !root->activeInHierarchy()) return nullptr;
    // Children are tried before their parent and the last child first, so among overlapping
    // buttons the later and deeper one wins.
    for (int i = root->childCount() - 1; i >= 0; --i)
        if (Button* b = buttonAt(root->child(i), at)) return b;
    auto* button = root->getComponent<Button>();
    auto* rect = root->getComponent<RectTransform>();
    if (!button || !rect) return nullptr;
    rect->forceLayout();
    return rect->screenRect().contains(at) ? button : nullptr;
}

MatchReplays* live = nullptr;

}  // namespace

void noteOutsideChange(const nlohmann::json& request) {
    ReplayRecorder* recorder = MatchReplays::liveRecorder();
    if (!recorder || !request.is_object()) return;
    nlohmann::json change = request;
    change.erase("id");
    change.erase("op");
    recorder->noteOutsideChange(
        change.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void noteGameAction(GameAction::At at, const std::string& action) {
    if (ReplayRecorder* recorder = MatchReplays::liveRecorder())
        recorder->noteGameAction(at, action);
}

ReplayRecorder* MatchReplays::liveRecorder() {
    return live && live->recorder_ && !live->recorder_->stopped() ? live->recorder_.get() : nullptr;
}

MatchReplays::MatchReplays(std::filesystem::path dataDirectory)
    : folder_(dataDirectory.empty() ? std::filesystem::path() : dataDirectory / "replays") {
    Replays::provide(this);
    live = this;
}

MatchReplays::~MatchReplays() {
    if (recorder_) finishRecording();  // a match left by quitting is kept too
    if (player_) endWatch();
    Replays::provide(nullptr);
    if (live == this) live = nullptr;
    if (Engine* engine = Engine::current()) engine->removeSystem(*this);
}

void MatchReplays::startRecording(const std::string& scene) {
    // The match draws its chance from a seed of its own, drawn here, so the file can give it.
    auto seed = static_cast<unsigned long long>(Random::range(0, INT_MAX));
    recorder_ = std::make_unique<ReplayRecorder>(
        replayFileFor(scene, seed, Engine::current()->options().frameStep));
}

void MatchReplays::finishRecording() {
    ReplayFile file = recorder_->finish();
    recorder_.reset();
    if (gameManager* gm = gameManager::instance.get())
        file.outcome = {{"count1", int(gm->creditedMarbles1.size())},
                        {"count2", int(gm->creditedMarbles2.size())}};
    if (folder_.empty() || file.frames == 0) return;
    std::string written = writeReplayFile(file, folder_).string();
    if (!written.empty()) lastFile_ = written;
}

void MatchReplays::sceneLoaded() {
    // The playback's own scene load arrives here too. The flag lets it pass once; otherwise it
    // would be recorded as a new match.
    if (loadingWatch_) {
        loadingWatch_ = false;
        return;
    }
    if (player_) endWatch();  // the replayed match was left (its victory panel goes home)
    if (recorder_) finishRecording();
    const std::string scene = SceneManager::activeSceneName();
    if (isMatchScene(scene)) startRecording(scene);
}

void MatchReplays::pollEvents() {
    actions_.pollEvents();
    if (!recorder_) return;
    if (recorder_->stopped())
        finishRecording();
    else
        sliders_.noteMoves(*recorder_);
}

void MatchReplays::frameDrawn() {
    actions_.frameDrawn();
    if (recorder_ && !recorder_->stopped()) {
        // The victory panel is up once the match controller stops the game.
        gameManager* gm = gameManager::instance.get();
        if (gm && !gm->inPlay) recorder_->stopAfterThisFrame();
        sliders_.look();
    }
    if (pending_) beginWatch();
    if (player_ && !player_->finished()) routeViewer();
    // Played to its end, the replay leaves its match's victory panel on the viewer's clock.
    if (player_ && player_->finished()) resumeViewerClock();
}

bool MatchReplays::watchLastMatch() {
    if (lastFile_.empty()) return false;
    std::string refused;
    auto file = readReplayFile(lastFile_, refused);
    if (!file) {
        Log::warning("replay: cannot watch " + lastFile_ + ": " + refused);
        return false;
    }
    pending_ = std::move(*file);  // begun at the end of this frame, before the next one
    return true;
}

void MatchReplays::beginWatch() {
    ReplayFile file = std::move(*pending_);
    pending_.reset();
    if (recorder_) finishRecording();
    actions_.playFrom(nullptr);
    if (player_) player_.reset();
    KeyValueStore* store = currentStore();
    if (store->isPersistent() && playerStore_.empty()) {
        // The replayed match writes coins and counts as the match did: into a store of its own.
        playerStore_ = store->file();
        installStore(KeyValueStore::openInMemory());
    }
    applyReplaySettings(file, /*network=*/false);
    if (!viewerClock_) {
        viewerClock_ = timeState();
        viewerIdle_ = IdleWatch::now();
        viewerAds_ = AdNetwork::instance().state();
    }
    loadingWatch_ = true;
    if (!SceneManager::loadScene(replayScene(file))) {
        loadingWatch_ = false;
        endWatch();
        return;
    }
    Engine::current()->finishSceneLoadNow();
    applyReplayMatchState(file);
    player_ = std::make_unique<ReplayPlayer>(std::move(file), replayHooks());
    actions_.playFrom(player_.get());
    speed_ = 1;
    toEnd_ = false;
}

void MatchReplays::endWatch() {
    if (player_) player_->leave();
    resumeViewerClock();
    actions_.playFrom(nullptr);
    player_.reset();
    toEnd_ = false;
    if (!playerStore_.empty()) {
        installStore(KeyValueStore::open(playerStore_));
        playerStore_.clear();
    }
}

void MatchReplays::resumeViewerClock() {
    if (!viewerClock_) return;
    const double watched = player_ ? player_->viewerSeconds() : 0;
    TimeState& t = timeState();
    const long long frames = t.frameCount;
    t.time = viewerClock_->time + watched;
    t.unscaledTime = viewerClock_->unscaledTime + watched;
    t.realtime = viewerClock_->realtime + watched;
    t.frameCount = std::max(frames, viewerClock_->frameCount);
    // The replayed match's idle panel was the recording's; the viewer's own comes back as it
    // stood, and watching was the viewer's touch.
    IdleWatch idle = viewerIdle_;
    idle.lastTime = idle.lastTouch = t.realtime;
    if (IdleWatch::now().panelUp && !idle.panelUp) t.timeScale = viewerClock_->timeScale;
    idle.restore();
    AdNetwork::instance().restore(viewerAds_);
    viewerClock_.reset();
}

void MatchReplays::routeViewer() {
    // Going home destroys the player, so its presses must not be read afterwards.
    if (player_->takeViewerBack()) return leave(true);
    for (Vec2 at : player_->takeViewerPresses())
        if (Button* b = buttonAt(resolvePath("Canvas/ReplayBar"), at)) b->onClick.invoke();
}

bool MatchReplays::watching() const {
    return player_ && !player_->finished();
}

void MatchReplays::setSpeed(int speed) {
    // Rounds down to 1, 2 or 4: 3 gives 2, 7 gives 4, and 0 or less gives 1.
    speed_ = speed >= 4 ? 4 : speed >= 2 ? 2 : 1;
}

float MatchReplays::progress() const {
    if (!player_ || player_->frames() == 0) return 0;
    return float(player_->frame()) / float(player_->frames());
}

void MatchReplays::leave(bool home) {
    if (!player_) return;
    if (!home) {
        toEnd_ = true;
        return;
    }
    endWatch();
    if (!SceneManager::loadSceneAsync(scenes::home))
        Log::warning("replay: no home screen to go to");
}

int MatchReplays::framesPerShownFrame() const {
    if (!watching() || player_->halted()) return 1;
    return toEnd_ ? std::min(kFramesPerShownFrameToEnd, player_->frames() - player_->frame())
                  : speed_;
}

bool MatchReplays::holdsGameTime() const {
    return (player_ && player_->halted()) || actions_.holdsGameTime();
}

std::string MatchReplays::viewerNote() const {
    if (!watching()) return {};
    if (player_->halted())
        return "THE REPLAY STOPS HERE: FROM THIS MOMENT IT NO LONGER MATCHES THE MATCH THAT WAS "
               "PLAYED.";
    // The replayed match waits under its recorded ad, which the viewer is not shown.
    if (AdNetwork::instance().fullScreenAdShowing()) return "AN AD WAS SHOWN HERE IN THE MATCH.";
    return {};
}

}  // namespace ts
