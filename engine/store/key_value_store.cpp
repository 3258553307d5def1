/*
 * Answers every read from a map in memory and writes changes through to a file when there is a
 * connection. write() changes the map first and queues the change in unsaved_; saveUnsaved()
 * commits the whole queue and empties it only on success. A failed save therefore leaves values
 * readable and waiting for the next write, a due retry or the destructor.
 */
#include "engine/store/key_value_store.h"

#include "engine/store/store_connection.h"
#include "platform/log.h"

namespace ts {
namespace {

constexpr auto kRetryInterval = std::chrono::seconds(1);

}  // namespace

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore() {
    // Last chance to save, made without waiting for the retry interval.
    if (unsaved_.empty() || saveUnsaved()) return;
    Log::warning("Preference store " + file_.string() +
                 ": changes not saved: " + std::to_string(unsaved_.size()) + " (" + reason_ + ")");
}

std::unique_ptr<KeyValueStore> KeyValueStore::openInMemory() {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore());
}

const StoredValue* KeyValueStore::find(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

int KeyValueStore::getInt(std::string_view key) const {
    const StoredValue* value = find(key);
    // A key holding text reads as 0, just like a missing one; getString mirrors this with an empty
    // string.
    return value && !value->isText ? value->number : 0;
}

std::string KeyValueStore::getString(std::string_view key) const {
    const StoredValue* value = find(key);
    return value && value->isText ? value->text : std::string();
}

bool KeyValueStore::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

bool KeyValueStore::setInt(std::string_view key, int value) {
    return write(key, StoredValue{false, value, {}});
}

bool KeyValueStore::setString(std::string_view key, std::string_view value) {
    return write(key, StoredValue{true, 0, std::string(value)});
}

bool KeyValueStore::remove(std::string_view key) {
    return write(key, std::nullopt);
}

bool KeyValueStore::write(std::string_view key, std::optional<StoredValue> value) {
    // Copied, because the same value is moved into the queue below.
    if (value)
        values_.insert_or_assign(std::string(key), *value);
    else if (const auto found = values_.find(key); found != values_.end())
        values_.erase(found);
    if (!connection_ && !keepsNothing_) return true;  // memory by choice
    // One entry per key, so the latest change wins. A removal is queued as an empty optional even
    // if the key was not in the map.
    unsaved_.insert_or_assign(std::string(key), std::move(value));
    // Nothing is committed inside a batch; the result only tells whether an earlier failure is
    // still outstanding.
    if (batchDepth_ > 0) return reason_.empty();
    // Earlier unsaved changes go in the same transaction, so the file never holds a later
    // change without the ones made before it.
    return saveUnsaved();
}

bool KeyValueStore::saveUnsaved() {
    if (unsaved_.empty()) return true;
    if (!connection_) return false;
    lastAttempt_ = std::chrono::steady_clock::now();
    if (auto failure = connection_->commit(unsaved_)) {
        // Only the first failure is logged. reason_ stays set until a save succeeds, which keeps
        // the repeated retries quiet.
        if (reason_.empty())
            Log::warning("Preference store " + file_.string() + ": cannot save (" +
                         failure->reason +
                         "); changes are kept for this run and saved when the store works again");
        reason_ = failure->reason +
                  "; the value holds for this run and is saved when the store "
                  "works again";
        return false;
    }
    if (!reason_.empty()) {
        Log::info("Preference store " + file_.string() + ": saved " +
                  std::to_string(unsaved_.size()) + " changes that had waited");
        reason_.clear();
    }
    unsaved_.clear();
    return true;
}

bool KeyValueStore::endBatch() {
    if (batchDepth_ == 0) return unsaved_.empty();
    // Batches nest: at depth 2 the first call returns true without saving, and the second commits
    // everything.
    if (--batchDepth_ > 0) return true;
    return saveUnsaved();
}

void KeyValueStore::saveUnsavedIfDue() {
    // A retry in the middle of a batch would save half of it.
    if (unsaved_.empty() || !connection_ || batchDepth_ > 0) return;
    // Counted from the last attempt of any kind, so a write that just failed also delays the
    // retry.
    if (std::chrono::steady_clock::now() - lastAttempt_ < kRetryInterval) return;
    saveUnsaved();
}

}  // namespace ts
