/*
 * Loads a JSON catalog from the configured location and gives each caller the entries that match
 * its labels. The first load of a URL starts a transfer, and loads made while it is pending wait
 * in a shared table for the same answer. When the transfer ends, the worker parses the body once,
 * takes the waiters out of the table and filters the entries for each of them. Results and
 * failures alike go through deliver(), which posts the callbacks to the main thread. Template
 * loading sits on top and turns each matching entry into a detached object.
 */
#include "platform/remote_assets.h"

#include <algorithm>
#include <memory>

#include "engine/core/json_input.h"
#include "engine/net/catalog_reader.h"
#include "engine/net/http_fetcher.h"
#include "engine/net/pending_fetches.h"
#include "engine/net/service_location.h"
#include "platform/log.h"
#include "platform/main_thread.h"

namespace ts {
namespace {

using Json = nlohmann::json;

// With 64 loads already waiting on a URL, the next one is answered with a failure instead of being
// queued.
constexpr std::size_t kMaxWaitersPerLoad = 64;

struct Loader {
    std::vector<std::string> labels;
    LabelMerge merge = LabelMerge::All;
    std::function<void(const CatalogLoad&)> done;
};

// Never destroyed: the worker may still deliver while statics are torn down at exit.
PendingFetches<Loader>& pendingLoads() {
    static auto* pending = new PendingFetches<Loader>(kMaxWaitersPerLoad);
    return *pending;
}

// Strict about what selection needs, lenient about the rest: an entry without a text name or a
// label list is refused, while a missing or non-object "record" just leaves the maps empty.
std::optional<CatalogEntry> parseEntry(const Json& item) {
    if (!item.is_object()) return std::nullopt;
    auto name = item.find("name");
    auto labels = item.find("labels");
    if (name == item.end() || !name->is_string() || labels == item.end() || !labels->is_array())
        return std::nullopt;
    CatalogEntry entry;
    entry.name = name->get<std::string>();
    for (const Json& label : *labels) {
        // One label that is not text rejects the whole entry, so an entry is never matched on a
        // partial label list.
        if (!label.is_string()) return std::nullopt;
        entry.labels.push_back(label.get<std::string>());
    }
    auto record = item.find("record");
    if (record != item.end() && record->is_object()) {
        for (const auto& [key, value] : record->items()) {
            // Only texts and numbers are kept. {"a": 2, "b": "x", "c": true} gives numbers a = 2
            // and texts b = "x", and c is dropped, so looking it up later reads as missing.
            if (value.is_string())
                entry.texts.emplace(key, value.get<std::string>());
            else if (value.is_number())
                entry.numbers.emplace(key, value.get<double>());
        }
    }
    return entry;
}

CatalogLoad parseCatalog(const FetchResult& fetched) {
    if (!fetched.ok) {
        CatalogLoad load;
        load.error = fetched.error;
        return load;
    }
    return readCatalog(fetched.body);
}

// For an entry labelled only "a" and a loader asking for "a" and "b", All refuses it and Any
// accepts it.
bool selected(const CatalogEntry& entry, const Loader& loader) {
    auto has = [&](const std::string& label) { return entry.hasLabel(label); };
    // No labels means the whole catalog. The test is needed for Any, since any_of over an empty
    // list is false and would select nothing.
    if (loader.labels.empty()) return true;
    return loader.merge == LabelMerge::All
               ? std::all_of(loader.labels.begin(), loader.labels.end(), has)
               : std::any_of(loader.labels.begin(), loader.labels.end(), has);
}

// Builds a separate filtered copy for each loader, so callers never share a result. Runs on the
// worker after a transfer and on the caller's thread when a load is refused early.
void deliver(std::vector<Loader> loaders, const CatalogLoad& all) {
    if (loaders.empty()) return;
    std::vector<std::pair<std::function<void(const CatalogLoad&)>, CatalogLoad>> answers;
    for (Loader& loader : loaders) {
        CatalogLoad mine;
        mine.succeeded = all.succeeded;
        mine.error = all.error;
        for (const CatalogEntry& entry : all.entries)
            if (selected(entry, loader)) mine.entries.push_back(entry);
        answers.emplace_back(std::move(loader.done), std::move(mine));
    }
    // One post carries all the answers, so the callbacks run in the order the loaders were added.
    MainThread::post([answers = std::move(answers)] {
        for (const auto& [done, load] : answers) done(load);
    });
}

CatalogLoad failedLoad(std::string why) {
    CatalogLoad load;
    load.error = std::move(why);
    return load;
}

}  // namespace

// Damage to the document as a whole fails the load, whereas a bad entry is skipped with a warning.
// An empty "entries" list is a success with no entries.
CatalogLoad readCatalog(std::string_view text) {
    CatalogLoad load;
    const JsonInput catalog = parseOutsideJson(text);
    if (!catalog.ok()) {
        load.error = "catalog is " + catalog.error;
        return load;
    }
    auto entries = catalog.value.is_object() ? catalog.value.find("entries") : catalog.value.end();
    // The order of these tests matters: `entries` may be dereferenced only once it is known not to
    // be end().
    if (!catalog.value.is_object() || entries == catalog.value.end() || !entries->is_array()) {
        load.error = "catalog is not a JSON object with an \"entries\" list";
        return load;
    }
    for (const Json& item : *entries) {
        if (auto entry = parseEntry(item))
            load.entries.push_back(std::move(*entry));
        else
            Log::warning(
                "catalog entry skipped: it needs a text \"name\" and a \"labels\" list of texts");
    }
    load.succeeded = true;
    return load;
}

std::string CatalogEntry::text(std::string_view key) const {
    auto it = texts.find(key);
    return it == texts.end() ? std::string() : it->second;
}

// A missing key and a stored 0 look the same to the caller.
double CatalogEntry::number(std::string_view key) const {
    auto it = numbers.find(key);
    return it == numbers.end() ? 0.0 : it->second;
}

bool CatalogEntry::hasLabel(std::string_view label) const {
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

void RemoteAssets::loadAsync(std::vector<std::string> labels, LabelMerge merge,
                             std::function<void(const CatalogLoad&)> done) {
    Loader loader{std::move(labels), merge, std::move(done)};
    const auto url =
        resolveServiceLocation(configuredLocation("catalog.url", "remote/catalog.json"));
    if (!url)
        return deliver({std::move(loader)},
                       failedLoad("catalog.url is not an http, https or file location"));

    // The loader is registered before the transfer starts, because the completion may run on the
    // worker before start() returns and must find it in the table.
    switch (pendingLoads().add(*url, loader)) {
        case PendingFetches<Loader>::Join::Joined:
            return;
        case PendingFetches<Loader>::Join::Full:
            // add() does not move from the loader when it reports Full, so its callback is still
            // there to be answered.
            return deliver({std::move(loader)},
                           failedLoad("too many loads waiting on the catalog"));
        case PendingFetches<Loader>::Join::First:
            break;
    }
    const bool started =
        HttpFetcher::start(*url, FetchLimits::fromConfig(), [url = *url](FetchResult fetched) {
            // Parsing comes before take(), so loads that arrive during the parse still join this
            // result. One that arrives after take() finds no pending key and starts a new
            // transfer.
            const CatalogLoad all = parseCatalog(fetched);
            deliver(pendingLoads().take(url), all);
        });
    // A refused start() drops its callback, so the waiters must be taken here or the key would
    // stay pending and later loads would join a fetch that never ends. Loads that joined in the
    // meantime fail too.
    if (!started) deliver(pendingLoads().take(*url), failedLoad("too many transfers in flight"));
}

// Objects are created inside the loadAsync() callback, hence on the main thread and not on the
// worker. `result` lives only until `done` returns.
void RemoteAssets::loadTemplatesAsync(std::vector<std::string> labels, LabelMerge merge,
                                      EntryTemplateBuilder build,
                                      std::function<void(const TemplateLoad&)> done) {
    loadAsync(std::move(labels), merge,
              [build = std::move(build), done = std::move(done)](const CatalogLoad& load) {
                  TemplateLoad result;
                  result.succeeded = load.succeeded;
                  result.error = load.error;
                  for (const CatalogEntry& entry : load.entries) {
                      auto root = GameObject::createDetached(entry.name);
                      // The builder is optional; without one the object is handed over as created,
                      // with just the entry's name.
                      if (build) build(*root, entry);
                      result.templates.push_back(std::move(root));
                  }
                  done(result);
              });
}

}  // namespace ts
