/*
 * Helpers for walking the object tree, switching panels, playing sounds and showing a brief
 * refusal. A missing object makes them skip that step or return null, so callers need not test
 * first.
 */
#include "home/home_ui.h"

#include "home/sound_manager.h"
#include "platform/ui.h"

namespace ts::home_ui {
namespace {

Routine restoreLater(Ref<Button> button, Ref<Text> label, float delay) {
    co_await WaitForSeconds{delay};
    // Either object may have gone during the wait, so both references are tested again.
    if (button) button->interactable = true;
    if (label) label->text.clear();
}

}  // namespace

GameObject* childAt(GameObject* root, std::initializer_list<int> path) {
    GameObject* o = root;
    for (int i : path) {
        // An empty path gives back the root itself.
        if (!o) return nullptr;
        o = o->child(i);
    }
    return o;
}

bool shown(const Ref<GameObject>& panel) {
    return panel && panel->activeSelf();
}

void show(const Ref<GameObject>& panel, bool on) {
    if (panel) panel->setActive(on);
}

void playSound(const std::string& clip) {
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlaySound(clip);
}

void refuse(Behaviour& host, Button* button, Text* label, const std::string& message) {
    if (button) button->interactable = false;
    if (label) label->text = message;
    host.startRoutine(restoreLater(Ref<Button>(button), Ref<Text>(label), kRefusalSeconds));
}

}  // namespace ts::home_ui
