/*
 * Finds the assets folder and hands out templates and typed assets, keeping each in a process-wide
 * cache after its first successful load. A builder or loader has to be registered before a load
 * can use it: a miss runs it and stores the result, a hit returns the same shared object. The
 * cache holds a reference of its own, so releaseUnusedAssets can drop what nobody else holds, and
 * the next load makes it afresh. The folder lookup takes a lock; the maps have none.
 */
#include "platform/resources.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/core/asset_location.h"
#include "platform/log.h"

namespace ts {
namespace {

struct Cache {
    std::map<std::string, Resources::TemplateBuilder, std::less<>> templateBuilders;
    std::map<std::string, std::shared_ptr<GameObject>, std::less<>> templates;
    std::map<std::type_index, Resources::Loader> loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets;
};

Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

std::filesystem::path Resources::directory() {
    // Looked up again only when the variable changes; the log says where the assets came from
    // (on the terminal with --verbose) each time that changes.
    static std::mutex guard;
    // Empty optional means the variable was unset, which differs from set to an empty string.
    static std::optional<std::string> lastOverride;
    static std::filesystem::path folder;
    const char* value = std::getenv(kAssetsVariable);
    std::optional<std::string> override;
    if (value) override = value;
    std::lock_guard lock(guard);
    // The folder test forces the first lookup when the variable is unset, since two empty
    // optionals compare equal. Afterwards the folder is never empty, because a failed search
    // stores "assets".
    if (folder.empty() || override != lastOverride) {
        static const std::filesystem::path executable = runningExecutable();
        const AssetFolder found = locateAssets(executable, value);
        if (found.overrideUnusable)
            Log::warning(std::string(kAssetsVariable) + " names no folder (\"" + *override +
                         "\"); ignored");
        if (found.path.empty()) {
            Log::warning(
                "no assets found beside " +
                (executable.empty() ? std::string("the executable") : executable.string()) +
                "; set " + kAssetsVariable + " to the game's assets folder");
            folder = "assets";
        } else {
            Log::info("assets: " + found.path.string() + " (" + found.how + ")");
            folder = found.path;
        }
        lastOverride = override;
    }
    return folder;
}

void Resources::registerTemplate(std::string path, TemplateBuilder build) {
    // Without this, loadTemplate would go on returning the tree the previous builder made. Those
    // already holding that tree keep it.
    cache().templates.erase(path);
    cache().templateBuilders.insert_or_assign(std::move(path), std::move(build));
}

std::shared_ptr<GameObject> Resources::loadTemplate(std::string_view path) {
    Cache& c = cache();
    if (auto it = c.templates.find(path); it != c.templates.end()) return it->second;
    auto builder = c.templateBuilders.find(path);
    if (builder == c.templateBuilders.end()) {
        Log::warning("no template at \"" + std::string(path) + "\"");
        return nullptr;
    }
    // The root is named after the last part of the path: "props/crate" gives "crate".
    std::string name(path);
    if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    auto root = GameObject::createDetached(name);
    builder->second(*root);
    c.templates.emplace(std::string(path), root);
    return root;
}

std::vector<std::string> Resources::templatePaths() {
    std::vector<std::string> paths;
    for (const auto& [path, build] : cache().templateBuilders) paths.push_back(path);
    return paths;
}

std::shared_ptr<void> Resources::loadErased(std::type_index type, std::string_view path) {
    Cache& c = cache();
    // The type is part of the key, so one path loaded as two types makes two entries.
    auto key = std::make_pair(type, std::string(path));
    if (auto it = c.assets.find(key); it != c.assets.end()) return it->second;
    auto loader = c.loaders.find(type);
    // Two dots anywhere refuse the path, even inside a name such as "a..b".
    if (loader == c.loaders.end() || path.empty() || path.find("..") != std::string_view::npos) {
        Log::warning("no resource at \"" + std::string(path) + "\"");
        return nullptr;
    }
    std::shared_ptr<void> asset = loader->second(directory() / std::string(path));
    if (!asset) {
        Log::warning("no resource at \"" + std::string(path) + "\"");
        return nullptr;
    }
    // Failures are not stored, so a later call for the same path tries the loader again.
    c.assets.emplace(std::move(key), asset);
    return asset;
}

void Resources::registerLoaderErased(std::type_index type, Loader load) {
    cache().loaders.insert_or_assign(type, std::move(load));
}

int Resources::releaseUnusedAssets() {
    Cache& c = cache();
    int released = 0;
    for (auto it = c.assets.begin(); it != c.assets.end();) {
        // A count of 1 is the cache's own reference. An asset that an unused template still holds
        // counts 2 here, so it stays until a later call, after the template has gone.
        if (it->second.use_count() == 1) {
            it = c.assets.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    for (auto it = c.templates.begin(); it != c.templates.end();) {
        if (it->second.use_count() == 1) {
            it = c.templates.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

}  // namespace ts
