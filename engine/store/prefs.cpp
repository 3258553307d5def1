/*
 * Forwards Prefs calls to the one store held in a function-local static. Reads and writes first
 * retry changes still waiting to be saved, while batches and unsavedReason() take the store
 * directly and trigger no such retry. Installing another store destroys the previous one, so a
 * pointer from currentStore() must not be kept across an install.
 */
#include "engine/store/store_service.h"
#include "platform/store.h"

namespace ts {
namespace {

std::unique_ptr<KeyValueStore>& installed() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

// Every use of the store is a chance to save what a passing fault kept back.
KeyValueStore& store() {
    KeyValueStore* current = currentStore();
    current->saveUnsavedIfDue();
    return *current;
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
    return store().getInt(key);
}
bool Prefs::setInt(std::string_view key, int value) {
    return store().setInt(key, value);
}
std::string Prefs::getString(std::string_view key) {
    return store().getString(key);
}
bool Prefs::setString(std::string_view key, std::string_view value) {
    return store().setString(key, value);
}
bool Prefs::hasKey(std::string_view key) {
    return store().hasKey(key);
}
std::string Prefs::unsavedReason() {
    return currentStore()->unsavedReason();
}

PrefsBatch::PrefsBatch() {
    currentStore()->beginBatch();
}

PrefsBatch::~PrefsBatch() {
    commit();
}

bool PrefsBatch::commit() {
    // The destructor commits again after an explicit commit, and must not end an enclosing batch.
    if (!open_) return true;
    open_ = false;
    return currentStore()->endBatch();
}

}  // namespace ts
