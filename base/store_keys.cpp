/*
 * Builds the per-skin store keys: index 3 gives "IsPlayerLockCheck3".
 */
#include "base/store_keys.h"

namespace ts {

std::string StoreKeys::playerLockKey(int skinIndex) {
    return std::string(IsPlayerLockCheck) + std::to_string(skinIndex);
}

}  // namespace ts
