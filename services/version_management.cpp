// The ad manager's remote version check: a read of "VersionManagement" at most once a
// configured interval while online, and what a completed read changes. Its lines are logged when
// they change, not at every read.

#include <cmath>

#include "home/home_script.h"
#include "home/resource_manager.h"
#include "match/game_manager.h"
#include "platform/config.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "services/ads_manager.h"
#include "services/version_check.h"

namespace ts {
namespace {

constexpr const char* kRecordPath = "VersionManagement";
// Longer than the longest transfer timeout the configuration allows.
constexpr double kVersionReadGiveUpSeconds = 600;

// A missing or non-numeric node becomes 0, which triggers no prompt: for a device at 1.5, neither
// 1.5 < 0 comparison in promptFor holds.
float numberOr0(const DataSnapshot& record, std::string_view path) {
    return numberOf(record.child(path).value()).value_or(0.0f);
}

// A text node, or an empty text when it is absent or not a text.
std::string textOf(const DataSnapshot& record, std::string_view path) {
    DataValue v = record.child(path).value();
    return v.isText() ? std::move(v.text) : std::string();
}

void setShown(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

// A name such as "1.2.3" is not one decimal number, so the version is stored as 0 and marked
// unknown. Test the flag and not the 0: compared as a version, 0 would lie below any positive
// minimum and call for the hard prompt.
void AdsManager::readDeviceVersion() {
    const std::string name = Application::version();
    const std::optional<float> v = parseDecimal(name);
    deviceVersionKnown = v.has_value();
    deviceVersion = v.value_or(0.0f);
    if (!deviceVersionKnown)
        Log::warning("version name \"" + name +
                     "\" is not one decimal number; no update prompt is compared");
}

void AdsManager::startVersionCheck() {
    versionReadSeconds =
        Config::getNumber("versionCheck.readIntervalSeconds", kVersionReadSeconds, {0.02, 3600});
    nextVersionReadAt_ = Time::realtimeSinceStartup();
}

void AdsManager::fixedUpdate() {
    if (!Device::networkReachable()) return;
    const double now = Time::realtimeSinceStartup();
    // A completion that never comes (dropped with the queue) must not stop the check for good:
    // past every transfer timeout the read counts as lost.
    const bool outstanding =
        versionReadOutstanding_ && now - versionReadStartedAt_ < kVersionReadGiveUpSeconds;
    // Read at once for a record steered by the driver or a test, and for a new home screen or
    // match, which the record tunes from its first frames, as it did before the interval.
    const unsigned steering = Database::steeringCount();
    const bool newScene = !(versionHomeSeen_ == HomeScript::instance) ||
                          !(versionMatchSeen_ == gameManager::instance);
    if (steering == versionSteeringSeen_ && !newScene && (outstanding || now < nextVersionReadAt_))
        return;
    versionSteeringSeen_ = steering;
    versionHomeSeen_ = HomeScript::instance;
    versionMatchSeen_ = gameManager::instance;
    // Due times stay on the interval's grid, so reads do not drift later by a step each time;
    // once behind it (a slow read, the network back), the next one is a whole interval on.
    nextVersionReadAt_ += versionReadSeconds;
    if (nextVersionReadAt_ <= now) nextVersionReadAt_ = now + versionReadSeconds;
    versionReadOutstanding_ = true;
    versionReadStartedAt_ = now;
    const unsigned read = ++versionReadSerial_;
    // A read's completion may arrive after this manager is gone.
    Database::reference(kRecordPath)
        .getValueAsync([self = Ref<AdsManager>(*this), read](const DataResult& result) {
            // Only the latest read counts: an older one answering late would undo it.
            if (!self || self->versionReadSerial_ != read) return;
            self->versionReadOutstanding_ = false;
            self->applyVersionRecord(result);
        });
}

void AdsManager::onApplicationPause(bool paused) {
    // A dismissed soft prompt comes back after a pause; the player should not wait a read
    // interval for it.
    if (!paused) nextVersionReadAt_ = Time::realtimeSinceStartup();
}

void AdsManager::applyVersionRecord(const DataResult& result) {
    if (!result.succeeded || !result.snapshot.exists()) {
        versionLog_.info("read", "Crashed...!!");
        return;
    }
    versionLog_.info("read", "VersionManagement read");
    const DataSnapshot& record = result.snapshot;
    if (Device::networkReachable()) takeTuningValues(record);
    takePlatformValues(record);
    showUpdatePrompt();
}

void AdsManager::takeTuningValues(const DataSnapshot& record) {
    // A zero or missing threshold would open the idle panel every frame without a touch.
    const std::optional<float> delay = numberOf(record.child("DelayTime").value());
    if (delay && *delay > 0) {
        delayTime = *delay;
        idleTime = *delay;
        versionLog_.info("DelayTime", "DelayTime - " + std::to_string(delayTime));
    } else {
        versionLog_.warning(
            "DelayTime", "DelayTime missing or not positive; keeping " + std::to_string(delayTime));
    }
    if (!gameManager::instance) return;
    int& turnCount = gameManager::instance->turnsBetweenAds;
    const std::optional<float> turns = numberOf(record.child("TurnCount").value());
    if (turns && *turns >= 1 && *turns < 2147483648.0f) {
        turnCount = static_cast<int>(std::trunc(*turns));
        versionLog_.info("TurnCount", "TurnCount - " + std::to_string(turnCount));
    } else {
        versionLog_.warning("TurnCount",
                            "TurnCount missing or below 1; keeping " + std::to_string(turnCount));
    }
}

// Takes both platforms' values; showUpdatePrompt picks the pair that applies. Unlike the tuning
// values, a missing node overwrites the earlier value with 0 or an empty text.
void AdsManager::takePlatformValues(const DataSnapshot& record) {
    androidMinVersion = numberOr0(record, "Android/MinVersion");
    androidCurrentVersion = numberOr0(record, "Android/CurrentVersion");
    androidHardUpdateMsg = textOf(record, "Android/HardMessage");
    androidSoftUpdateMsg = textOf(record, "Android/SoftMessage");
    iOSMinVersion = numberOr0(record, "iOS/MinVersion");
    iOSCurrentVersion = numberOr0(record, "iOS/CurrentVersion");
    iOSHardUpdateMsg = textOf(record, "iOS/HardMessage");
    iOSSoftUpdateMsg = textOf(record, "iOS/SoftMessage");
}

void AdsManager::showUpdatePrompt() {
    const bool android = Application::platform() == PlatformKind::Android;
    const float minVersion = android ? androidMinVersion : iOSMinVersion;
    const float currentVersion = android ? androidCurrentVersion : iOSCurrentVersion;
    if (!deviceVersionKnown || !HomeScript::instance) return;
    GameObject* panel = HomeScript::instance->updateAppPanel.get();
    if (!panel) return;
    const UpdatePrompt prompt = promptFor(deviceVersion, minVersion, currentVersion);
    if (prompt == UpdatePrompt::None) return;
    if (prompt == UpdatePrompt::Soft && Prefs::getInt(ResourceManager::ShowAppUpdate) != 0) {
        panel->setActive(false);
        return;
    }
    const bool hard = prompt == UpdatePrompt::Hard;
    panel->setActive(true);
    const UpdateView& view = HomeScript::instance->controls.update;
    setShown(view.hardGroup, hard);
    setShown(view.softGroup, !hard);
    if (view.message)
        view.message->text =
            cutPromptText(hard ? (android ? androidHardUpdateMsg : iOSHardUpdateMsg)
                               : (android ? androidSoftUpdateMsg : iOSSoftUpdateMsg));
}

}  // namespace ts
