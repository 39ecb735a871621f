#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Saved settings and progress: int, float and text values by key, kept in one SQLite file
// with a single table prefs(key, kind, value) that the sqlite3 tool can read and seed.
//
// Reads and writes touch memory only. Save() makes every write since the last Save durable
// in one transaction (WAL journal, synced), so a crash loses at most those writes and never
// leaves a half-written save behind. As in the usual engines, reading a key as another kind
// than it was stored as gives the default, and writing it as another kind replaces it.
// Main thread only.
class KeyValueStore {
public:
    static constexpr const char* kFileName = "prefs.db";

    // Opens the store in `file`, creating it (and its folder) when missing. A file that is not
    // a store (not a database, damaged, or without the prefs table) is logged as an error and
    // moved aside, with its journals, under a timestamped name; a new one takes its place. Any
    // other failure (a full disk, an I/O error, a file held elsewhere, something that is not a
    // regular file) leaves the file as it is. Never null: when no file can be had the store
    // keeps its values in memory and Save reports failure. `vfs` names the SQLite VFS to use
    // (the default one when null).
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file, const char* vfs = nullptr);
    // Unsaved writes are dropped here, as a crash would drop them.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // True once every write so far is on disk. On failure the writes stay pending for the next
    // Save. A Save made while one is under way (from a log listener, say) does nothing and
    // reports failure.
    bool Save();

    const std::filesystem::path& Path() const { return path; }
    bool OnDisk() const { return db != nullptr; }

private:
    friend KeyValueStore& Prefs();
    using Value = std::variant<int, float, std::string>;
    enum class Outcome { Ok, Unusable, Unavailable };

    KeyValueStore(std::filesystem::path file, const char* vfsName) : path(std::move(file)), vfs(vfsName ? vfsName : "") {}
    static std::unique_ptr<KeyValueStore> InMemory();

    Outcome Connect();
    bool Load();
    void Close();
    bool MoveAside();
    void Put(std::string_view key, Value value);
    template <class T> const T* Find(std::string_view key) const;
    bool Exec(const char* sql);

    std::filesystem::path path;
    std::string vfs;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    std::map<std::string, Value, std::less<>> values;
    std::set<std::string, std::less<>> dirty;  // keys written or deleted since the last Save
    bool cleared = false;                       // DeleteAll since the last Save
    bool saving = false;
};

}  // namespace engine
