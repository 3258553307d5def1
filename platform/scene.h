#pragma once
// Scenes: registered by name and build index with a builder function that creates the scene's
// objects. One scene is active at a time; loading another destroys the active scene's objects
// except those kept with GameObject::dontDestroyOnLoad.

#include <functional>
#include <string>
#include <string_view>

namespace ts {

using SceneBuilder = std::function<void()>;

class SceneManager {
  public:
    /// Adds a scene to the build. Registering a name again replaces its builder.
    static void registerScene(std::string name, int buildIndex, SceneBuilder build);
    static bool isRegistered(std::string_view name);
    static bool isRegistered(int buildIndex);

    /// Replaces the active scene at the start of the next frame. An unknown scene is logged
    /// and ignored (returns false).
    static bool loadScene(std::string_view name);
    static bool loadScene(int buildIndex);
    /// Like loadScene, but the new scene becomes active at the start of a later frame.
    static bool loadSceneAsync(std::string_view name);
    static bool loadSceneAsync(int buildIndex);
    /// A load has been asked for and has not finished yet.
    static bool isLoading();

    static std::string activeSceneName();
    static int activeSceneIndex();
};

}  // namespace ts
