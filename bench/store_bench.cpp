// Cost of one committed preference write on a real file (WAL, synchronous=NORMAL), of one that
// finds the file locked by another program (it must come back at once, not wait), and of a read.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/key_value_store.h"

namespace {

constexpr int kWrites = 10'000;
constexpr int kDistinctKeys = 64;  // About the size of the game's key table.

std::filesystem::path scratchFile() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ts-store-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern) / "prefs.sqlite3";
}

template <typename Write>
void runWrites(benchmark::State& state, Write write) {
    const auto file = scratchFile();
    {
        auto store = ts::KeyValueStore::open(file);
        std::string keys[kDistinctKeys];
        for (int i = 0; i < kDistinctKeys; ++i) keys[i] = "key" + std::to_string(i);
        int n = 0;
        for (auto _ : state) {
            write(*store, keys[n % kDistinctKeys], n);
            ++n;
        }
    }
    std::filesystem::remove_all(file.parent_path());
}

void BM_StoreSetInt(benchmark::State& state) {
    runWrites(state, [](ts::KeyValueStore& store, const std::string& key, int n) {
        store.setInt(key, n);
    });
}

void BM_StoreSetString(benchmark::State& state) {
    runWrites(state, [](ts::KeyValueStore& store, const std::string& key, int n) {
        store.setString(key, "Guest" + std::to_string(n));
    });
}

// Another program holds the write lock for the whole run: every write is refused and waits in
// memory with the others.
void BM_StoreSetIntWhileLockedElsewhere(benchmark::State& state) {
    const auto file = scratchFile();
    {
        auto store = ts::KeyValueStore::open(file);
        store->setInt("coin", 0);
        sqlite3* other = nullptr;
        sqlite3_open(file.c_str(), &other);
        if (sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            std::abort();
        std::string keys[kDistinctKeys];
        for (int i = 0; i < kDistinctKeys; ++i) keys[i] = "key" + std::to_string(i);
        int n = 0;
        for (auto _ : state) {
            if (store->setInt(keys[n % kDistinctKeys], n)) std::abort();
            ++n;
        }
        sqlite3_close(other);
    }
    std::filesystem::remove_all(file.parent_path());
}

void BM_StoreGetInt(benchmark::State& state) {
    auto store = ts::KeyValueStore::openInMemory();
    std::string keys[kDistinctKeys];
    for (int i = 0; i < kDistinctKeys; ++i) {
        keys[i] = "key" + std::to_string(i);
        store->setInt(keys[i], i);
    }
    int n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store->getInt(keys[n++ % kDistinctKeys]));
}

}  // namespace

BENCHMARK(BM_StoreSetIntWhileLockedElsewhere)->Iterations(kWrites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreGetInt)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_StoreSetInt)->Iterations(kWrites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreSetString)->Iterations(kWrites)->Unit(benchmark::kMicrosecond);
