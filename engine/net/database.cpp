/*
 * Answers database reads with a whole record, from an override or fetched from the configured
 * location. getValueAsync tries the override first, then builds the record's URL and joins a fetch
 * already waiting for that URL, or starts one. The fetched body is parsed into a snapshot, and
 * each waiting caller gets the same result through the main-thread queue. Failures take that route
 * too, so a caller hears of them through its callback. The overrides are shared state behind a
 * mutex.
 */
#include <memory>
#include <mutex>
#include <optional>

#include "engine/core/json_input.h"
#include "engine/net/data_snapshot_access.h"
#include "engine/net/database_service.h"
#include "engine/net/http_fetcher.h"
#include "engine/net/pending_fetches.h"
#include "engine/net/service_location.h"
#include "platform/main_thread.h"

namespace ts {
namespace {

using Json = nlohmann::json;
using Reader = std::function<void(const DataResult&)>;

// A forced failure wins over a record. steered counts accepted changes, clearing included, so
// comparing two readings shows whether the overrides were touched in between.
struct Overrides {
    std::mutex mutex;
    bool fail = false;
    std::shared_ptr<const Json> record;
    unsigned steered = 0;
};

Overrides& overrides() {
    static Overrides o;
    return o;
}

// Never destroyed: the worker may still deliver while statics are torn down at exit.
PendingFetches<Reader>& pendingReads() {
    static auto* pending = new PendingFetches<Reader>(kMaxWaitersPerRead);
    return *pending;
}

// One piece of main-thread work per caller, so the frame's bound on posted work also bounds how
// many continuations a shared answer runs in one frame.
void deliver(std::vector<Reader> readers, DataResult result) {
    // The readers run separately and later, so they share one immutable result instead of each
    // holding a copy.
    auto shared = std::make_shared<const DataResult>(std::move(result));
    for (Reader& reader : readers)
        MainThread::post([reader = std::move(reader), shared] { reader(*shared); });
}

DataResult failure(std::string why) {
    DataResult result;
    result.error = std::move(why);
    return result;
}

DataResult success(std::shared_ptr<const Json> record) {
    DataResult result;
    result.succeeded = true;
    result.snapshot = DataSnapshotAccess::of(std::move(record));
    return result;
}

DataResult fromFetch(const FetchResult& fetched) {
    if (!fetched.ok) return failure(fetched.error);
    return readRecord(fetched.body);
}

// A read answered by the test/driver overrides, if any.
std::optional<DataResult> overriddenResult() {
    Overrides& o = overrides();
    std::lock_guard lock(o.mutex);
    if (o.fail) return failure("failure forced by override");
    // Tests the pointer, not the JSON: an override whose value is null still answers, as a
    // successful read of an absent node. The snapshot shares ownership, so clearing the override
    // later does not disturb it.
    if (o.record) return success(o.record);
    return std::nullopt;
}

}  // namespace

DataResult readRecord(std::string_view text) {
    JsonInput record = parseOutsideJson(text);
    if (!record.ok()) return failure("record is " + record.error);
    return success(std::make_shared<const Json>(std::move(record.value)));
}

DatabaseReference Database::reference(std::string_view path) {
    return DatabaseReference("").child(path);
}

unsigned Database::steeringCount() {
    Overrides& o = overrides();
    std::lock_guard lock(o.mutex);
    return o.steered;
}

DatabaseReference DatabaseReference::child(std::string_view path) const {
    std::string joined = path_;
    for (std::string_view name : splitRecordPath(path)) {
        // No slash goes before the first name: names "b" and "c" give "b/c" under the root, and
        // "a/b/c" under "a".
        if (!joined.empty()) joined += '/';
        joined += name;
    }
    return DatabaseReference(std::move(joined));
}

void DatabaseReference::getValueAsync(std::function<void(const DataResult&)> done) const {
    // Comes before the configuration is read, so a forced answer needs neither a valid location
    // nor a network. The choice is made at call time: a later override does not change a read
    // already under way.
    if (auto forced = overriddenResult()) return deliver({std::move(done)}, std::move(*forced));

    const auto base = resolveServiceLocation(configuredLocation("database.url", "remote"));
    if (!base)
        return deliver({std::move(done)},
                       failure("database.url is not an http, https or file location"));
    const auto url = recordUrl(*base, path_);
    if (!url) return deliver({std::move(done)}, failure("bad record path \"" + path_ + "\""));

    // done is passed without std::move because the Full branch still has to answer it. Only the
    // First caller goes on to fetch; a Joined one is answered by that fetch.
    switch (pendingReads().add(*url, done)) {
        case PendingFetches<Reader>::Join::Joined:
            return;
        case PendingFetches<Reader>::Join::Full:
            return deliver({std::move(done)}, failure("too many reads waiting on " + path_));
        case PendingFetches<Reader>::Join::First:
            break;
    }
    const bool started =
        HttpFetcher::start(*url, FetchLimits::fromConfig(), [url = *url](FetchResult fetched) {
            // Parsed once for all waiters. take then hands over everyone registered under this
            // URL, including those who joined after the fetch began.
            DataResult result = fromFetch(fetched);
            deliver(pendingReads().take(url), std::move(result));
        });
    // The waiters must be taken here as well: an entry left behind would make later reads of this
    // URL join a fetch that never runs.
    if (!started) deliver(pendingReads().take(*url), failure("too many reads in flight"));
}

bool overrideDatabaseRecord(std::string_view record) {
    // Parsed before the lock is taken. Bad text returns early and leaves the previous override and
    // the count as they were.
    JsonInput input = parseOutsideJson(record);
    if (!input.ok()) return false;
    auto parsed = std::make_shared<const Json>(std::move(input.value));
    Overrides& o = overrides();
    std::lock_guard lock(o.mutex);
    o.record = std::move(parsed);
    ++o.steered;
    return true;
}

void overrideDatabaseFailure(bool fail) {
    Overrides& o = overrides();
    std::lock_guard lock(o.mutex);
    o.fail = fail;
    ++o.steered;
}

void clearDatabaseOverride() {
    Overrides& o = overrides();
    std::lock_guard lock(o.mutex);
    o.fail = false;
    o.record.reset();
    ++o.steered;
}

}  // namespace ts
