// Cost of one committed preference write on a real file (WAL, synchronous=NORMAL).

#include <benchmark/benchmark.h>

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

}  // namespace

BENCHMARK(BM_StoreSetInt)->Iterations(kWrites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreSetString)->Iterations(kWrites)->Unit(benchmark::kMicrosecond);
