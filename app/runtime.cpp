#include "app/runtime.h"

#include <cctype>

#include "assets/scenes/scenes.h"
#include "engine/core/config_file.h"
#include "engine/store/data_directory.h"
#include "engine/store/key_value_store.h"
#include "engine/store/store_service.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/scene.h"

namespace ts {

/// The backends, in the order they are plugged into the frame loop.
struct Runtime::Backends {};

Runtime::Runtime(const RuntimeOptions& options) : headless_(options.headless) {
    loadConfigFile(Resources::directory() / "config" / "default.json");
    if (options.configFile) loadConfigFile(*options.configFile);

    dataDir_ = resolveDataDirectory(options.dataDir);
    if (options.memoryStore || dataDir_.empty()) {
        if (!options.memoryStore) Log::warning("no data directory; the store is kept in memory");
        installStore(KeyValueStore::openInMemory());
    } else {
        installStore(KeyValueStore::open(storeFileIn(dataDir_)));
    }

    EngineOptions engineOptions;
    engineOptions.seed = options.seed;
    engineOptions.wallClock = !options.headless;
    engine_ = std::make_unique<Engine>(engineOptions);
    backends_ = std::make_unique<Backends>();
    registerScenes();
}

Runtime::~Runtime() {
    engine_->clearWorld();
    backends_.reset();
    engine_.reset();
    installStore(nullptr);
}

bool Runtime::startScene(const std::string& nameOrIndex) {
    bool digits = !nameOrIndex.empty() &&
                  std::all_of(nameOrIndex.begin(), nameOrIndex.end(),
                              [](unsigned char c) { return std::isdigit(c); });
    bool ok = digits ? SceneManager::loadScene(std::stoi(nameOrIndex))
                     : SceneManager::loadScene(nameOrIndex);
    if (ok) engine_->finishSceneLoadNow();
    return ok;
}

}  // namespace ts
