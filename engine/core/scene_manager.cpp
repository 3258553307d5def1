/*
 * Keeps a process-wide table of scenes by name and hands load requests to the current world. Each
 * load call, by name or by build index, looks up its entry and goes through request, which logs an
 * error and returns false when the scene is unknown or no world exists. Nothing is built here: the
 * world notes the request and carries it out later.
 */
#include <algorithm>
#include <map>
#include <memory>

#include "engine/core/scene_registry.h"
#include "engine/core/world.h"
#include "platform/log.h"

namespace ts {
namespace {

// Created on first use, so registrations made during static initialization find a ready map. Entry
// pointers handed out stay good until that scene is registered again or forgotten.
std::map<std::string, std::unique_ptr<SceneEntry>, std::less<>>& scenes() {
    static std::map<std::string, std::unique_ptr<SceneEntry>, std::less<>> s;
    return s;
}

bool request(const SceneEntry* scene, const std::string& asked, bool background) {
    if (!scene) {
        Log::error("scene \"" + asked + "\" is not in the build; load ignored");
        return false;
    }
    World* w = World::current();
    if (!w) {
        Log::error("scene \"" + asked + "\" cannot load: no engine is running");
        return false;
    }
    return w->requestLoad(*scene, background);
}

}  // namespace

const SceneEntry* findScene(std::string_view name) {
    auto it = scenes().find(name);
    return it == scenes().end() ? nullptr : it->second.get();
}

const SceneEntry* findScene(int buildIndex) {
    // The map is ordered by name, so an index needs a full walk; if two scenes share an index, the
    // first by name wins.
    for (const auto& [name, entry] : scenes())
        if (entry->buildIndex == buildIndex) return entry.get();
    return nullptr;
}

std::vector<const SceneEntry*> buildScenes() {
    std::vector<const SceneEntry*> list;
    for (const auto& [name, entry] : scenes()) list.push_back(entry.get());
    std::sort(list.begin(), list.end(), [](const SceneEntry* a, const SceneEntry* b) {
        return a->buildIndex < b->buildIndex;
    });
    return list;
}

void forgetScene(std::string_view name) {
    if (auto it = scenes().find(name); it != scenes().end()) scenes().erase(it);
}

void SceneManager::registerScene(std::string name, int buildIndex, SceneBuilder build) {
    // The name is copied here because the next line still needs it as the key.
    auto entry = std::make_unique<SceneEntry>(SceneEntry{name, buildIndex, std::move(build)});
    scenes().insert_or_assign(std::move(name), std::move(entry));
}

bool SceneManager::isRegistered(std::string_view name) {
    return findScene(name) != nullptr;
}

bool SceneManager::isRegistered(int buildIndex) {
    return findScene(buildIndex) != nullptr;
}

bool SceneManager::loadScene(std::string_view name) {
    return request(findScene(name), std::string(name), false);
}

bool SceneManager::loadScene(int buildIndex) {
    // A missing index has no name to report, so the log shows it as "#3".
    return request(findScene(buildIndex), "#" + std::to_string(buildIndex), false);
}

bool SceneManager::loadSceneAsync(std::string_view name) {
    return request(findScene(name), std::string(name), true);
}

bool SceneManager::loadSceneAsync(int buildIndex) {
    return request(findScene(buildIndex), "#" + std::to_string(buildIndex), true);
}

bool SceneManager::isLoading() {
    World* w = World::current();
    return w && w->loadPending();
}

std::string SceneManager::activeSceneName() {
    World* w = World::current();
    return w ? w->sceneName() : std::string();
}

int SceneManager::activeSceneIndex() {
    World* w = World::current();
    return w ? w->sceneIndex() : -1;
}

}  // namespace ts
