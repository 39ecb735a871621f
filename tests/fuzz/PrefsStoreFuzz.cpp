// The saved store on hostile files and rows. An even first byte makes the rest of the input
// the prefs.db file itself; an odd one makes it rows of a well-formed file: lines of
// "key<TAB>kind<TAB>value", the value stored as an integer, a real, text or a blob by its
// first character (i, r, t, b).
#include <sqlite3.h>

#include <memory>

#include "FuzzSupport.h"
#include "engine/storage/KeyValueStore.h"

namespace {

void WriteRows(const std::filesystem::path& file, std::string_view rows) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // One transaction with no journal or sync: the rows are set-up, not what is under test, and
    // a journal cycle per row made each run cost hundreds of syncs.
    sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES(?1, ?2, ?3)", -1, &insert, nullptr);
    while (!rows.empty()) {
        const auto end = rows.find('\n');
        std::string_view line = rows.substr(0, end);
        rows = end == std::string_view::npos ? std::string_view() : rows.substr(end + 1);
        const auto a = line.find('\t'), b = line.find('\t', a == std::string_view::npos ? a : a + 1);
        if (b == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, a), kind = line.substr(a + 1, b - a - 1);
        std::string_view value = line.substr(b + 1);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_TRANSIENT);
        const char type = value.empty() ? 't' : value.front();
        if (!value.empty()) value.remove_prefix(1);
        const std::string owned(value);
        switch (type) {
            case 'i': sqlite3_bind_int64(insert, 3, std::strtoll(owned.c_str(), nullptr, 10)); break;
            case 'r': sqlite3_bind_double(insert, 3, std::strtod(owned.c_str(), nullptr)); break;
            case 'b': sqlite3_bind_blob(insert, 3, owned.data(), static_cast<int>(owned.size()), SQLITE_TRANSIENT); break;
            default: sqlite3_bind_text(insert, 3, owned.data(), static_cast<int>(owned.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::QuietLogs(), true);
    (void)quiet;
    if (size == 0) return 0;
    const auto dir = fuzz::Scratch() / "store";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    const auto file = dir / engine::KeyValueStore::kFileName;
    const std::string_view rest = fuzz::Text(data + 1, size - 1);
    if (data[0] % 2 == 0) fuzz::WriteFile(file, rest);
    else WriteRows(file, rest);

    auto store = engine::KeyValueStore::Open(file);
    // Whatever was read, the store takes writes and a save, and reads back what it saved.
    store->SetInt("CurrentLevel", 3);
    store->SetString("text", std::string(rest.substr(0, 64)));
    store->GetFloat("PlayerCoins");
    const bool saved = store->Save();
    store.reset();
    if (saved) {
        auto again = engine::KeyValueStore::Open(file);
        if (again->GetInt("CurrentLevel") != 3 || again->GetString("text") != rest.substr(0, 64)) __builtin_trap();
    }
    return 0;
}
