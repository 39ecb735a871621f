#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

std::string TimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    return std::filesystem::path(file.string() + suffix);
}

// A statement that finalizes itself, for the one-off queries of opening.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    int rc = SQLITE_OK;
    Statement(sqlite3* db, const char* sql) { rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int Step() { return rc = (rc == SQLITE_OK || rc == SQLITE_ROW ? sqlite3_step(stmt) : rc); }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
    }
};

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file, const char* vfs) {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(file, vfs));
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    Outcome outcome = store->Connect();
    if (outcome == Outcome::Unusable) {
        // Keep the damaged file for whoever wants to look at it; never write over it.
        if (store->MoveAside()) outcome = store->Connect();
        else outcome = Outcome::Unavailable;
    }
    if (outcome != Outcome::Ok) {
        store->Close();
        store->values.clear();
        Log::Error("[KeyValueStore] " + file.string() + " cannot be used; saved values are kept in memory only");
    }
    return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::filesystem::path(), nullptr));
}

KeyValueStore::~KeyValueStore() { Close(); }

void KeyValueStore::Close() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(erase);
    upsert = erase = nullptr;
    if (db) sqlite3_close_v2(db);
    db = nullptr;
}

KeyValueStore::Outcome KeyValueStore::Connect() {
    Close();
    values.clear();
    std::error_code ec;
    const bool hasWal = std::filesystem::exists(WithSuffix(path, "-wal"), ec);
    const bool existed = std::filesystem::exists(path, ec) || hasWal;
    auto fail = [&](int rc, const std::string& what) {
        Log::Error("[KeyValueStore] " + path.string() + ": " + what + " (" + sqlite3_errstr(rc) + ")");
        Close();
        // Only a file that is not a store is put aside. A full disk, an I/O error or a file
        // another process holds says nothing about the saves in it: they stay where they are.
        const int primary = rc & 0xff;
        if (existed && (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)) return Outcome::Unusable;
        return Outcome::Unavailable;
    };
    // Opening a FIFO or a device would block or read without end.
    if (const auto status = std::filesystem::status(path, ec); existed && !ec && !std::filesystem::is_regular_file(status)) {
        Log::Error("[KeyValueStore] " + path.string() + ": not a regular file");
        return Outcome::Unavailable;
    }

    // An existing file is first checked on a read-only connection: a writable one would delete
    // the -wal of a file it cannot read, and that journal may be all that is left of the saves.
    // A rollback journal left by a kill is another matter: only a writable connection can play
    // it back, and the check needs it played back to see the file as it was.
    const bool hotJournal = !hasWal && std::filesystem::exists(WithSuffix(path, "-journal"), ec);
    for (const bool checking : {true, false}) {
        if (checking && !existed) continue;
        const int flags = checking && !hotJournal ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        const int rc = sqlite3_open_v2(path.c_str(), &db, flags, vfs.empty() ? nullptr : vfs.c_str());
        if (rc != SQLITE_OK) return fail(rc, "cannot open");
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 2000);
        if (!checking) break;

        {
            // The full check: the quick one passes a key index that disagrees with its rows, and
            // writes through such an index land on the wrong row. The table is small.
            Statement check(db, "PRAGMA integrity_check");
            if (check.Step() != SQLITE_ROW) return fail(check.rc, "cannot be read");
            if (const std::string verdict = check.Text(0); verdict != "ok") return fail(SQLITE_CORRUPT, "damaged: " + verdict);
        }
        bool hasTable = false, empty = true;
        {
            Statement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
            while (tables.Step() == SQLITE_ROW) {
                empty = false;
                hasTable = hasTable || tables.Text(0) == "prefs";
            }
            if (tables.rc != SQLITE_DONE) return fail(tables.rc, "cannot read its tables");
        }
        if (!empty && !hasTable) return fail(SQLITE_CORRUPT, "has no prefs table");
        if (hasTable) {
            Statement columns(db, "SELECT name FROM pragma_table_info('prefs')");
            std::set<std::string> names;
            while (columns.Step() == SQLITE_ROW) names.insert(columns.Text(0));
            if (columns.rc != SQLITE_DONE) return fail(columns.rc, "cannot read the prefs table");
            if (!names.count("key") || !names.count("kind") || !names.count("value"))
                return fail(SQLITE_CORRUPT, "the prefs table lacks key, kind or value");
        }
        Close();
    }

    // FULL syncs the journal on every commit: a saved value survives power loss too. A new file
    // holds no saved value yet, so it is laid out without a sync at every step (seven of them)
    // and synced once below, before any save can rely on it.
    if (!Exec(existed ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF"))
        return fail(sqlite3_errcode(db), "cannot set synchronous mode");
    {
        Statement journal(db, "PRAGMA journal_mode = WAL");
        if (journal.Step() != SQLITE_ROW || journal.Text(0) != "wal")
            return fail(journal.rc == SQLITE_ROW ? SQLITE_ERROR : journal.rc, "cannot use a WAL journal");
    }
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)"))
        return fail(sqlite3_errcode(db), "cannot create the prefs table");
    if (!existed) {
        if (!Exec("PRAGMA synchronous = FULL")) return fail(sqlite3_errcode(db), "cannot set synchronous mode");
        // The file itself must reach the disk in WAL form: a journal beside a file that never did
        // would be thrown away with the saves in it. The journal is synced by the first save.
        sqlite3_file* handle = nullptr;
        if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &handle) != SQLITE_OK || !handle || !handle->pMethods)
            return fail(SQLITE_ERROR, "cannot be made durable");
        if (const int synced = handle->pMethods->xSync(handle, SQLITE_SYNC_FULL); synced != SQLITE_OK)
            return fail(synced, "cannot be made durable");
    }
    if (!Load()) return fail(sqlite3_errcode(db), "cannot read the saved values");
    int rc = SQLITE_OK;
    if ((rc = sqlite3_prepare_v2(db, kUpsertSql, -1, &upsert, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &erase, nullptr)) != SQLITE_OK)
        return fail(rc, "cannot prepare its statements");
    return Outcome::Ok;
}

bool KeyValueStore::Load() {
    Statement rows(db, "SELECT key, kind, value FROM prefs");
    while (rows.Step() == SQLITE_ROW) {
        const std::string key = rows.Text(0);
        const std::string kind = rows.Text(1);
        const int type = sqlite3_column_type(rows.stmt, 2);
        // A row seeded by hand with a value that does not fit its kind is left in the file untouched.
        if (kind == "int" && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(rows.stmt, 2);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                values[key] = static_cast<int>(v);
                continue;
            }
        } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            values[key] = static_cast<float>(sqlite3_column_double(rows.stmt, 2));
            continue;
        } else if (kind == "float" && type == SQLITE_NULL) {
            values[key] = std::numeric_limits<float>::quiet_NaN();  // SQLite stores NaN as NULL
            continue;
        } else if (kind == "string" && type == SQLITE_TEXT) {
            values[key] = rows.Text(2);
            continue;
        }
        Log::Error("[KeyValueStore] " + path.string() + ": ignoring the entry '" + key + "' of kind '" + kind +
                   "': its value does not fit");
    }
    return rows.rc == SQLITE_DONE;
}

bool KeyValueStore::MoveAside() {
    Close();
    const std::string base = path.string() + ".damaged-" + TimeStamp();
    std::string aside = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec) || std::filesystem::exists(aside + "-wal", ec); ++n)
        aside = base + "-" + std::to_string(n);
    // The journal goes first: a stale -wal beside a new file would be replayed into it.
    for (const char* suffix : {"-wal", "-journal", "-shm", ""}) {
        const auto from = WithSuffix(path, suffix);
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, aside + suffix, ec);
        if (ec) {
            Log::Error("[KeyValueStore] cannot move " + from.string() + " aside: " + ec.message());
            return false;
        }
    }
    Log::Error("[KeyValueStore] the damaged store was moved to " + aside + "; starting a new one");
    return true;
}

bool KeyValueStore::Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

template <class T> const T* KeyValueStore::Find(std::string_view key) const {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void KeyValueStore::Put(std::string_view key, Value value) {
    auto it = values.find(key);
    if (it == values.end()) values.emplace(std::string(key), std::move(value));
    else it->second = std::move(value);
    if (dirty.find(key) == dirty.end()) dirty.emplace(key);
}

void KeyValueStore::SetInt(std::string_view key, int value) { Put(key, value); }
void KeyValueStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void KeyValueStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool KeyValueStore::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

void KeyValueStore::DeleteKey(std::string_view key) {
    const auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    if (dirty.find(key) == dirty.end()) dirty.emplace(key);
}

void KeyValueStore::DeleteAll() {
    values.clear();
    dirty.clear();
    cleared = true;
}

bool KeyValueStore::Save() {
    if (dirty.empty() && !cleared) return true;
    if (!db || saving) return false;
    saving = true;
    auto failed = [&](const char* what) {
        const std::string message = std::string("[KeyValueStore] save failed (") + what + "): " + sqlite3_errmsg(db);
        sqlite3_reset(upsert);
        sqlite3_reset(erase);
        Exec("ROLLBACK");
        saving = false;
        // Logged once the transaction is over: a listener may save in turn.
        Log::Error(message);
        return false;  // the writes stay pending
    };
    if (!Exec("BEGIN IMMEDIATE")) return failed("begin");
    if (cleared && !Exec("DELETE FROM prefs")) return failed("delete all");
    for (const std::string& key : dirty) {
        const auto it = values.find(key);
        sqlite3_stmt* stmt = it == values.end() ? erase : upsert;
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it != values.end()) {
            const Value& v = it->second;
            if (const int* i = std::get_if<int>(&v)) {
                sqlite3_bind_text(stmt, 2, "int", 3, SQLITE_STATIC);
                sqlite3_bind_int64(stmt, 3, *i);
            } else if (const float* f = std::get_if<float>(&v)) {
                sqlite3_bind_text(stmt, 2, "float", 5, SQLITE_STATIC);
                sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
            } else {
                const std::string& s = std::get<std::string>(v);
                sqlite3_bind_text(stmt, 2, "string", 6, SQLITE_STATIC);
                sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc != SQLITE_DONE) return failed("write");
    }
    if (!Exec("COMMIT")) return failed("commit");
    dirty.clear();
    cleared = false;
    saving = false;
    return true;
}

}  // namespace engine
