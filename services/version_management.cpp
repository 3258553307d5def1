// The ad manager's remote version check: one read of "VersionManagement" per physics step while
// online, and what a completed read changes.

#include <cmath>

#include "home/home_script.h"
#include "home/resource_manager.h"
#include "match/game_manager.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "services/ads_manager.h"
#include "services/version_check.h"

namespace ts {
namespace {

constexpr const char* kRecordPath = "VersionManagement";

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

// Finds a part of the update panel under its content, child 0. The result is null when either
// level is missing, which setShown accepts.
GameObject* contentChild(GameObject& panel, int index) {
    GameObject* content = panel.child(0);
    return content ? content->child(index) : nullptr;
}

void setShown(GameObject* o, bool on) {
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

// A new read does not wait for the previous one, so applyVersionRecord has to cope with running
// again and again on the same record.
void AdsManager::fixedUpdate() {
    if (!Device::networkReachable()) return;
    // A read's completion may arrive after this manager is gone.
    Database::reference(kRecordPath)
        .getValueAsync([self = Ref<AdsManager>(*this)](const DataResult& result) {
            if (self) self->applyVersionRecord(result);
        });
}

void AdsManager::applyVersionRecord(const DataResult& result) {
    // A failed read or an absent record changes nothing: earlier values and the panel stay as they
    // are.
    if (!result.succeeded || !result.snapshot.exists()) {
        Log::info("Crashed...!!");
        return;
    }
    Log::info("VersionManagement read");
    const DataSnapshot& record = result.snapshot;
    // The connection may have dropped since the request. The tuning values are then left alone,
    // but the version values are still taken.
    if (Device::networkReachable()) takeTuningValues(record);
    // Must come before showUpdatePrompt, which reads the fields filled here and not the record.
    takePlatformValues(record);
    showUpdatePrompt();
}

void AdsManager::takeTuningValues(const DataSnapshot& record) {
    // A zero or missing threshold would open the idle panel every frame without a touch.
    const std::optional<float> delay = numberOf(record.child("DelayTime").value());
    if (delay && *delay > 0) {
        delayTime = *delay;
        idleTime = *delay;
        Log::info("DelayTime - " + std::to_string(delayTime));
    } else {
        Log::warning("DelayTime missing or not positive; keeping " + std::to_string(delayTime));
    }
    // The turn count lives in the match's gameManager; outside a match only the delay above is
    // taken.
    if (!gameManager::instance) return;
    const std::optional<float> turns = numberOf(record.child("TurnCount").value());
    // The upper bound is 2^31, the first float too large for a 32-bit int, so the cast below stays
    // in range. 7.9 is stored as 7, while 0.5 is refused and the old count kept.
    if (turns && *turns >= 1 && *turns < 2147483648.0f) {
        gameManager::instance->cloudTotTurnCount = static_cast<int>(std::trunc(*turns));
        Log::info("TurnCount - " + std::to_string(gameManager::instance->cloudTotTurnCount));
    } else {
        Log::warning("TurnCount missing or below 1; keeping " +
                     std::to_string(gameManager::instance->cloudTotTurnCount));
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
    // Any platform other than Android uses the iOS values.
    const bool android = Application::platform() == PlatformKind::Android;
    const float minVersion = android ? androidMinVersion : iOSMinVersion;
    const float currentVersion = android ? androidCurrentVersion : iOSCurrentVersion;
    if (!deviceVersionKnown || !HomeScript::instance) return;
    GameObject* panel = HomeScript::instance->updateAppPanel.get();
    if (!panel) return;
    // With minimum 1.2 and current 1.5, a device at 1.1 gets the hard prompt and one at 1.3 the
    // soft one; 1.2 and 1.5 themselves get none.
    const UpdatePrompt prompt = promptFor(deviceVersion, minVersion, currentVersion);
    if (prompt == UpdatePrompt::None) return;
    // A non-zero preference silences only the soft prompt, closing the panel if it is open; the
    // hard prompt ignores it.
    if (prompt == UpdatePrompt::Soft && Prefs::getInt(ResourceManager::ShowAppUpdate) != 0) {
        panel->setActive(false);
        return;
    }
    const bool hard = prompt == UpdatePrompt::Hard;
    panel->setActive(true);
    // Children 1 and 2 are the hard and soft variants; setting both each time keeps them from
    // showing together when the prompt changes.
    setShown(contentChild(*panel, 1), hard);
    setShown(contentChild(*panel, 2), !hard);
    if (GameObject* message = contentChild(*panel, 3))
        if (Text* text = message->getComponent<Text>())
            text->text = cutPromptText(hard ? (android ? androidHardUpdateMsg : iOSHardUpdateMsg)
                                            : (android ? androidSoftUpdateMsg : iOSSoftUpdateMsg));
}

}  // namespace ts
