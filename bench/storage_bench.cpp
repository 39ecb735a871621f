/*
 * Measures what a small save costs the key-value store in a throwaway folder: the store is filled
 * and saved once untimed, then each timed iteration changes the same ten keys and saves again.
 */
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/storage/KeyValueStore.h"

// One Save of 10 changed keys (ints, a float and texts), synced to disk, on a store that
// already holds a few hundred keys.
static void BM_SaveTenChangedKeys(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "storage-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        // The enclosing scope closes the store before its folder is deleted.
        auto store = engine::KeyValueStore::Open(std::filesystem::path(dir) / "prefs.db");
        for (int i = 0; i < 300; ++i) store->SetInt("Key" + std::to_string(i), i);
        store->Save();
        int round = 0;
        for (auto _ : state) {
            ++round;
            // Touches Key0, Key13 up to Key78, all among the 300 stored above; the growing `round`
            // makes each value differ from the last save's.
            for (int k = 0; k < 7; ++k) store->SetInt("Key" + std::to_string(k * 13), round + k);
            store->SetFloat("Volume", static_cast<float>(round) * 0.001f);
            store->SetString("EndlessPlayedLevels", std::to_string(round) + ",4,17,23");
            store->SetString("CheckInStatus", R"({"day":)" + std::to_string(round % 7) + R"(,"claimed":true})");
            if (!store->Save()) state.SkipWithError("save failed");
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveTenChangedKeys)->Unit(benchmark::kMicrosecond);
