#pragma once
// The build's resources by path ("marblenew1", "Audio/ButtonClick", "Pictures/Board").
// A missing path yields an empty result, never a crash. Loaded assets are cached; the cache
// can drop what nothing else holds any more.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/object.h"

namespace ts {

class Resources {
  public:
    using TemplateBuilder = std::function<void(GameObject& root)>;
    /// A template: a detached object tree built by `build` on first use.
    static void registerTemplate(std::string path, TemplateBuilder build);
    /// The template at `path`, or nullptr. Instantiate it with GameObject::instantiate.
    static std::shared_ptr<GameObject> loadTemplate(std::string_view path);
    /// The paths of every registered template, in order.
    static std::vector<std::string> templatePaths();

    /// An asset of type T (a picture, an audio clip) from the file behind `path`, or nullptr.
    template <class T>
    static std::shared_ptr<T> load(std::string_view path) {
        return std::static_pointer_cast<T>(loadErased(typeid(T), path));
    }
    /// Drops cached assets that only the cache still holds; returns how many went.
    static int releaseUnusedAssets();

    /// The folder the build's resources live in.
    static std::filesystem::path directory();

    using Loader = std::function<std::shared_ptr<void>(const std::filesystem::path& base)>;
    /// Teaches the cache to load T: `load` gets the path without extension under directory().
    /// Engine backends register their asset types at start.
    template <class T>
    static void registerLoader(Loader load) {
        registerLoaderErased(typeid(T), std::move(load));
    }

  private:
    static std::shared_ptr<void> loadErased(std::type_index type, std::string_view path);
    static void registerLoaderErased(std::type_index type, Loader load);
};

}  // namespace ts
