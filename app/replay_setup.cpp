/*
 * Carries what a match reads besides its input into a replay file and back out again.
 * replayFileFor reads the live store, stake, idle watch and ads into the file's `game` object, and
 * replaySettingsProblem tests that object's types. Playback then needs an order:
 * applyReplaySettings before the scene loads, applyReplayMatchState once its match controller
 * exists, and the hooks while frames run. In the other direction, SlidersSetFromCode compares the
 * sliders between frames and hands the recorder the moves that code made.
 */
#include "app/replay_setup.h"

#include <array>

#include "app/driver.h"
#include "app/driver_objects.h"
#include "app/driver_paths.h"
#include "app/online_board.h"
#include "app/replay_ads.h"
#include "engine/core/listed_members.h"
#include "engine/device/device_services.h"
#include "engine/input/input_system.h"
#include "engine/replay/build_id.h"
#include "engine/replay/replay_json.h"
#include "engine/replay/replay_recorder.h"
#include "engine/ui/control_access.h"
#include "home/match_assets.h"
#include "home/resource_manager.h"
#include "match/game_manager.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "services/ads_manager.h"

namespace ts {
namespace {

using nlohmann::json;
using RM = ResourceManager;

// Recording, checking and applying all loop over this list and the next, so a key added here takes
// part in all three. Its place decides the type: these go through getInt and setInt, the others
// through getString and setString.
constexpr std::string_view kIntKeys[] = {RM::CurrentSelectedPlayer,
                                         RM::CurrentSelectedPlayer2,
                                         RM::CurrentSelectedStriker,
                                         RM::SliderStrikerImg,
                                         RM::Coins,
                                         RM::FirstRateUsShow};
constexpr std::string_view kStringKeys[] = {RM::PlayerName, RM::Player2Name, RM::VIBRATE,
                                            RM::SOUND_EFFECT};

}  // namespace

// Reads the state as it is at the call, so it has to run before the match changes any of it. The
// first step starts out equal to the frame step.
ReplayFile replayFileFor(const std::string& scene, unsigned long long seed, double frameStep) {
    ReplayFile f;
    f.build = buildId();
    f.seed = seed;
    f.frameStep = frameStep;
    f.firstStep = frameStep;
    json ints = json::object(), strings = json::object();
    for (std::string_view k : kIntKeys) ints[std::string(k)] = Prefs::getInt(k);
    for (std::string_view k : kStringKeys) strings[std::string(k)] = Prefs::getString(k);
    f.game = {{"scene", scene},
              {"ints", ints},
              {"strings", strings},
              {"stake", MatchAssets::current().matchPrize},
              {"reachable", Device::networkReachable()}};
    // The match controller is built with the scene and registers itself in its first frame.
    if (auto* gm = GameObject::findObjectOfType<gameManager>())
        f.game["turnsBetweenAds"] = gm->turnsBetweenAds;
    // Without an ad manager these keys are left out of the file, and applying it then leaves the
    // idle state alone.
    if (AdsManager::instance) {
        f.game["idleSeconds"] = AdsManager::instance->idleTime;
        const IdleWatch idle = IdleWatch::now();
        // Two members of the watch are not written here: the threshold travels as idleSeconds, and
        // panelUp is taken from `showing` on playback.
        f.game["idle"] = {
            {"lastTime", idle.lastTime}, {"lastTouch", idle.lastTouch}, {"showing", idle.showing}};
    }
    f.game["ads"] = adNetworkJson(AdNetwork::instance().state());
    return f;
}

// A scene that is not a string counts as no scene.
std::string replayScene(const ReplayFile& file) {
    auto it = file.game.find("scene");
    return it != file.game.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Returns the name of the first setting that fails. An absent setting passes, since applying skips
// it too.
std::string replaySettingsProblem(const ReplayFile& file) {
    using replay_json::member;
    const json& g = file.game;
    // A value present must fit what it goes into; one that does not was never recorded so.
    auto present = [](const json& in, const char* key) {
        return in.is_object() && in.contains(key);
    };
    // The kind letters are i for int, f for float, d for double and b for bool; any other, such as
    // the 's' used below, means string.
    auto fits = [](const json& in, const char* key, char kind) {
        switch (kind) {
            case 'i':
                return member<int>(in, key).has_value();
            case 'f':
                return member<float>(in, key).has_value();
            case 'd':
                return member<double>(in, key).has_value();
            case 'b':
                return member<bool>(in, key).has_value();
            default:
                return member<std::string>(in, key).has_value();
        }
    };
    // The containers come first, because the lookups below go inside them: "ints": 5 is reported
    // as "ints". An absent one becomes null below, in which `present` finds nothing.
    for (const char* key : {"ints", "strings", "idle"})
        if (present(g, key) && !g[key].is_object()) return key;
    const json ints = g.value("ints", json()), strings = g.value("strings", json()),
               idle = g.value("idle", json());
    for (std::string_view k : kIntKeys)
        if (present(ints, std::string(k).c_str()) && !fits(ints, std::string(k).c_str(), 'i'))
            return std::string(k);
    for (std::string_view k : kStringKeys)
        if (present(strings, std::string(k).c_str()) && !fits(strings, std::string(k).c_str(), 's'))
            return std::string(k);
    const std::pair<const char*, char> top[] = {
        {"stake", 'i'}, {"turnsBetweenAds", 'i'}, {"idleSeconds", 'f'}, {"reachable", 'b'}};
    for (auto [key, kind] : top)
        if (present(g, key) && !fits(g, key, kind)) return key;
    const std::pair<const char*, char> idleKeys[] = {
        {"lastTime", 'd'}, {"lastTouch", 'd'}, {"showing", 'b'}};
    // The prefix tells the nested keys from the top ones, as in "idle lastTouch".
    for (auto [key, kind] : idleKeys)
        if (present(idle, key) && !fits(idle, key, kind)) return std::string("idle ") + key;
    if (present(g, "ads") && !adNetworkFrom(g["ads"])) return "ads";
    return {};
}

// Each value is optional: one that is missing leaves what the store or the stake already holds.
void applyReplaySettings(const ReplayFile& file, bool network) {
    using replay_json::member;
    const json& g = file.game;
    // Only the keys this build records are taken: a file names no other key of the store.
    const json ints = g.value("ints", json::object()), strings = g.value("strings", json::object());
    for (std::string_view k : kIntKeys)
        if (auto v = member<int>(ints, std::string(k).c_str())) Prefs::setInt(k, *v);
    for (std::string_view k : kStringKeys)
        if (auto v = member<std::string>(strings, std::string(k).c_str())) Prefs::setString(k, *v);
    if (auto stake = member<int>(g, "stake")) MatchAssets::current().matchPrize = *stake;
    // Watching inside a running game passes network as false, so the viewer's own network state
    // stays in force.
    if (auto reachable = member<bool>(g, "reachable"); network && reachable)
        setReachabilityOverride(*reachable);
}

// Needs the scene already built, since it looks up the match controller living in it; without one
// the turns are skipped.
void applyReplayMatchState(const ReplayFile& file) {
    using replay_json::member;
    auto* gm = GameObject::findObjectOfType<gameManager>();
    if (auto turns = member<int>(file.game, "turnsBetweenAds"); gm && turns)
        gm->turnsBetweenAds = *turns;
    if (auto idle = member<float>(file.game, "idleSeconds"); AdsManager::instance && idle)
        AdsManager::instance->idleTime = *idle;
    // The playback runs on the recording's clock: the touches before the match are put on it.
    const json idle = file.game.value("idle", json());
    const auto lastTime = member<double>(idle, "lastTime"),
               lastTouch = member<double>(idle, "lastTouch");
    const auto showing = member<bool>(idle, "showing");
    // All three values are needed, or the watch stays as it is. `showing` is given twice, the
    // second time as panelUp, so the panel itself follows the flag. The threshold keeps its
    // default of -1, so the idleTime set above survives restore().
    if (lastTime && lastTouch && showing)
        IdleWatch{*lastTime, *lastTouch, *showing, *showing}.restore();
    // The ads the match began with, as the network served them then.
    if (auto ads = adNetworkFrom(file.game.value("ads", json()))) {
        holdAdsOf(*ads);
        // A unit without an ad is only logged; the playback goes on.
        for (const std::string& unit : AdNetwork::instance().restore(*ads))
            Log::info("replay: the game holds no ad of unit " + unit + " as the match began");
    }
}

// Whatever is missing keeps its default. With no ad manager the threshold stays -1, which
// restore() reads as "leave idleTime alone".
IdleWatch IdleWatch::now() {
    IdleWatch w;
    if (InputSystem* input = InputSystem::current()) w.lastTouch = input->lastTouchTime();
    if (AdsManager* ads = AdsManager::instance.get()) {
        w.lastTime = ads->LastTime;
        w.showing = ads->isShowIdleAd;
        w.threshold = ads->idleTime;
        GameObject* panel = ads->gameObject().child(0);
        w.panelUp = panel && panel->activeSelf();
    }
    return w;
}

// The touch time goes back first, as it needs only the input system and must not be lost when
// there is no ad manager.
void IdleWatch::restore() const {
    if (InputSystem* input = InputSystem::current()) input->setLastTouchTime(lastTouch);
    AdsManager* ads = AdsManager::instance.get();
    if (!ads) return;
    ads->LastTime = lastTime;
    ads->isShowIdleAd = showing;
    if (threshold >= 0) ads->idleTime = threshold;
    // The panel is the first child of the ad manager's object, as in now(), and is switched only
    // when its state differs.
    if (GameObject* panel = ads->gameObject().child(0); panel && panel->activeSelf() != panelUp)
        panel->setActive(panelUp);
}

// The path is the one noteMoves wrote with pathOf.
std::string setRecordedSlider(const SliderMove& move) {
    GameObject* slider = resolvePath(move.path);
    if (!slider) return "no object at " + move.path;
    return ControlAccess::slide(*slider, move.value);
}

// Every failure comes back as text. The parse is told not to throw, so malformed text yields a
// discarded value instead of an exception.
std::string applyRecordedChange(const OutsideChange& change) {
    const json r = json::parse(change.request, nullptr, false);
    const auto path = replay_json::member<std::string>(r, "path");
    const auto behaviour = replay_json::member<std::string>(r, "behaviour");
    if (!path || !behaviour) return "not a change this build records";
    GameObject* object = resolvePath(*path);
    if (!object) return "no object at " + *path;
    Component* component = componentNamed(*object, *behaviour);
    if (!component) return "no behaviour " + *behaviour + " on " + *path;
    try {
        // A field takes precedence: when the request names one, its operation is not looked at. A
        // missing value is passed on as null.
        if (const auto field = replay_json::member<std::string>(r, "field")) {
            setComponentField(*component, *field, r.value("value", json()));
            return {};
        }
        const auto operation = replay_json::member<std::string>(r, "operation");
        if (!operation) return "neither a field nor an operation";
        // An argument that is no boolean, number or string leaves `a` as constructed.
        const json arg = r.value("arg", json());
        Arg a;
        if (arg.is_boolean())
            a = arg.get<bool>();
        else if (auto number = replay_json::finite<double>(arg))
            a = *number;
        else if (arg.is_string())
            a = arg.get<std::string>();
        if (!runComponentOperation(*component, *operation, a))
            return *behaviour + " has no operation " + *operation;
    } catch (const DriverError& e) {
        return e.what();
    }
    return {};
}

// The order is that of the members of Hooks: slider moves, outside changes, game actions.
ReplayPlayer::Hooks replayHooks() {
    return {setRecordedSlider, applyRecordedChange,
            [](const GameAction& action) { return runBoardAction(action.text); }};
}

// Top actions run here, before the frame's work, and End actions in frameDrawn; with no player
// both do nothing.
void RecordedGameActions::pollEvents() {
    if (player_) player_->runGameActions(GameAction::At::Top);
}

void RecordedGameActions::frameDrawn() {
    if (player_) player_->runGameActions(GameAction::At::End);
}

namespace {

// Index 0 is player 1's slider and index 1 player 2's. Either may be null, so callers test each
// one.
std::array<Slider*, 2> matchSliders() {
    gameManager* gm = gameManager::instance.get();
    if (!gm) return {nullptr, nullptr};
    return {gm->player1Slider.get(), gm->player2Slider.get()};
}

}  // namespace

// The match pointer is kept only to be compared, never followed. A missing slider is stored as 0.
void SlidersSetFromCode::look() {
    match_ = gameManager::instance.get();
    auto sliders = matchSliders();
    for (int i = 0; i < 2; ++i) values_[i] = sliders[i] ? sliders[i]->value() : 0;
}

void SlidersSetFromCode::noteMoves(ReplayRecorder& recorder) {
    // A match loaded since the last look has sliders of its own, moved by nobody yet.
    if (match_ != gameManager::instance.get()) return look();
    auto sliders = matchSliders();
    for (int i = 0; i < 2; ++i)
        if (sliders[i] && sliders[i]->value() != values_[i])
            recorder.noteSliderMove(pathOf(sliders[i]->gameObject()), sliders[i]->value());
}

}  // namespace ts
