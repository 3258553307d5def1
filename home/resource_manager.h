#pragma once
// The store keys (under the names the game has always used for them) and the URL settings.

#include <string>

#include "base/store_keys.h"

namespace ts {

class ResourceManager : public StoreKeys {
  public:
    /// The game's store page (configuration "urls.androidRate").
    static std::string android_rate_URL();
    /// The privacy page (configuration "urls.privacy").
    static std::string privacy_URL();
    /// The store page on the other mobile platform (configuration "urls.iosRate").
    static std::string iOS_rate_URL();
};

}  // namespace ts
