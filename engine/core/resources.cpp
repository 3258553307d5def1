/*
 * Loads templates and typed assets by path and caches them. Builders and loaders have to be
 * registered first; a load looks in the cache, then runs the matching builder or loader and keeps
 * the result. A failed load logs a warning, returns null and is not cached, so the next call tries
 * again.
 */
#include "platform/resources.h"

#include <cstdlib>
#include <map>
#include <utility>

#include "platform/log.h"

namespace ts {
namespace {

struct Cache {
    std::map<std::string, Resources::TemplateBuilder, std::less<>> templateBuilders;
    std::map<std::string, std::shared_ptr<GameObject>, std::less<>> templates;
    std::map<std::type_index, Resources::Loader> loaders;
    // The type is part of the key, so one path can be cached once for each type it is loaded as.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets;
};

Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

std::filesystem::path Resources::directory() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("TUMBLESHOT_ASSETS"); env && *env) return env;
#ifdef TS_ASSETS_DIR
    return TS_ASSETS_DIR;
#else
    return "assets";
#endif
}

void Resources::registerTemplate(std::string path, TemplateBuilder build) {
    // Without this, loadTemplate would go on returning the tree made by the old builder. Holders
    // of that tree keep it alive.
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
    std::string name(path);
    // The path "props/crate" gives a root named "crate".
    if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    auto root = GameObject::createDetached(name);
    builder->second(*root);
    c.templates.emplace(std::string(path), root);
    return root;
}

std::shared_ptr<void> Resources::loadErased(std::type_index type, std::string_view path) {
    Cache& c = cache();
    auto key = std::make_pair(type, std::string(path));
    if (auto it = c.assets.find(key); it != c.assets.end()) return it->second;
    auto loader = c.loaders.find(type);
    if (loader == c.loaders.end() || path.empty() || path.find("..") != std::string_view::npos) {
        Log::warning("no resource at \"" + std::string(path) + "\"");
        return nullptr;
    }
    std::shared_ptr<void> asset = loader->second(directory() / std::string(path));
    if (!asset) {
        Log::warning("no resource at \"" + std::string(path) + "\"");
        return nullptr;
    }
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
        // A count of 1 means that only the cache still holds the asset.
        if (it->second.use_count() == 1) {
            it = c.assets.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    // Templates go after assets, so an asset that was held only by a template released here stays
    // cached until the next call.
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
