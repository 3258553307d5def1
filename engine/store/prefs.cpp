#include "engine/store/store_service.h"
#include "platform/store.h"

namespace ts {
namespace {

std::unique_ptr<KeyValueStore>& installed() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

}  // namespace

void installStore(std::unique_ptr<KeyValueStore> store) {
    installed() = store ? std::move(store) : KeyValueStore::openInMemory();
}

KeyValueStore* currentStore() {
    auto& store = installed();
    if (!store) store = KeyValueStore::openInMemory();
    return store.get();
}

int Prefs::getInt(std::string_view key) {
    return currentStore()->getInt(key);
}
void Prefs::setInt(std::string_view key, int value) {
    currentStore()->setInt(key, value);
}
std::string Prefs::getString(std::string_view key) {
    return currentStore()->getString(key);
}
void Prefs::setString(std::string_view key, std::string_view value) {
    currentStore()->setString(key, value);
}
bool Prefs::hasKey(std::string_view key) {
    return currentStore()->hasKey(key);
}

}  // namespace ts
