/*
 * Checks that skin ownership keys are a fixed prefix followed by the index, and that the rating
 * and privacy addresses use https, with the iOS one following Config.
 */
#include "home/resource_manager.h"

#include <gtest/gtest.h>

#include "platform/config.h"

namespace ts {
namespace {

TEST(ResourceManagerTest, SkinOwnershipKeyIsThePrefixAndPlainDecimal) {
    EXPECT_EQ(ResourceManager::playerLockKey(0), "IsPlayerLockCheck0");
    EXPECT_EQ(ResourceManager::playerLockKey(3), "IsPlayerLockCheck3");
    EXPECT_EQ(ResourceManager::playerLockKey(12), "IsPlayerLockCheck12");
}

TEST(ResourceManagerTest, UrlsComeFromConfiguration) {
    EXPECT_EQ(ResourceManager::iOS_rate_URL().rfind("https://", 0), 0u);
    // The address was already read once above, so seeing the new value shows that it is looked up
    // again on a later call.
    Config::set("urls.iosRate", "https://apps.example.org/tumbleshot");
    EXPECT_EQ(ResourceManager::iOS_rate_URL(), "https://apps.example.org/tumbleshot");
    for (const std::string& url :
         {ResourceManager::android_rate_URL(), ResourceManager::privacy_URL()})
        EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
}

}  // namespace
}  // namespace ts
