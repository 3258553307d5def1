/*
 * Looks up each page address in the configuration under its own key and passes the built-in
 * address beside it as the fallback, so a configuration has to name just the ones it changes.
 */
#include "home/resource_manager.h"

#include "platform/config.h"

namespace ts {

std::string ResourceManager::android_rate_URL() {
    return Config::getString("urls.androidRate",
                             "https://play.example.com/store/apps/details?id=com.tumbleshot.game");
}

std::string ResourceManager::privacy_URL() {
    return Config::getString("urls.privacy", "https://tumbleshot.example.com/privacy");
}

std::string ResourceManager::iOS_rate_URL() {
    return Config::getString("urls.iosRate",
                             "https://apps.example.com/app/tumbleshot/id0000000000");
}

}  // namespace ts
