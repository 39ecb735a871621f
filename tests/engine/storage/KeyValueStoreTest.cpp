/*
 * Exercises the key-value store from both sides: through its own calls, and through SQLite or raw
 * file bytes to see or prepare what is on disk. The usual path is to bring a file into some state,
 * open a store on it, then check the values, the logged errors and whether the file was put aside.
 * Crashes are played with forked children that end without cleanup, and disk faults and power cuts
 * with FaultyVfs. That VFS keeps global state, so the tests using it reset it with Heal. The code
 * needs POSIX calls such as fork, pipe and mkfifo.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "FaultyVfs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
    // Rows as the sqlite3 tool would list them: "key|kind|value".
    std::vector<std::string> Query(const std::string& sql) const {
        // A connection of its own sees what is committed to the file, not what a store still holds
        // in memory. Without the create flag, a missing file is an error and not a new empty
        // database.
        sqlite3* db = nullptr;
        std::vector<std::string> rows;
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_exec(
            db, sql.c_str(),
            [](void* out, int n, char** values, char**) {
                std::string row;
                // SQLite passes a null pointer for NULL, from which no std::string may be built. A
                // row of Coins, int and 12345 becomes "Coins|int|12345".
                for (int i = 0; i < n; ++i) row += (i ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
                static_cast<std::vector<std::string>*>(out)->push_back(row);
                return 0;
            },
            &rows, nullptr);
        sqlite3_close(db);
        return rows;
    }

    // The files the store has put aside, recognised by the prefix of their name.
    std::vector<fs::path> Aside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().rfind("prefs.db.damaged-", 0) == 0) found.push_back(entry.path());
        // Directory order is unspecified. Sorted, a database comes before its "-wal" companion,
        // whose name is the same but longer, so front() is the database.
        std::sort(found.begin(), found.end());
        return found;
    }

    testsupport::TempDir folder;
    // Initialised in the order of declaration: file needs dir, and dir needs folder.
    fs::path dir = folder.Path(), file = dir / "prefs.db";
    testsupport::LogCapture log{LogKind::Error};
};

// A file that does not exist reads as an empty string, which lets callers append a journal that
// may not be there.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

}  // namespace

TEST_F(KeyValueStoreTest, ValuesRoundTripThroughSaveAndReopen) {
    using Value = std::variant<int, float, std::string>;
    // Limits of the number kinds, an empty string, and quotes and non-ASCII text that would break
    // a statement built by pasting values into SQL.
    const std::pair<std::string, Value> cases[] = {
        {"Coins", 12345},
        {"Negative", std::numeric_limits<int>::min()},
        {"Volume", 0.1f},
        {"Huge", std::numeric_limits<float>::max()},
        {"Infinite", std::numeric_limits<float>::infinity()},
        {"EndlessPlayedLevels", std::string("3,17,4")},
        {"Empty", std::string()},
        {"Json", std::string(R"({"Key":"a'b","Content":"胜利"})")},
        {"", 7},  // the empty key is a key like any other
    };
    auto set = [](KeyValueStore& store, const std::string& key, const Value& v) {
        if (auto* i = std::get_if<int>(&v)) store.SetInt(key, *i);
        else if (auto* f = std::get_if<float>(&v)) store.SetFloat(key, *f);
        else store.SetString(key, std::get<std::string>(v));
    };
    // The defaults passed here differ from the stored values, so a missing key shows. The empty
    // string, for one, is read with "default" as its fallback.
    auto expectHolds = [&](const KeyValueStore& store) {
        for (const auto& [key, v] : cases) {
            if (auto* i = std::get_if<int>(&v)) EXPECT_EQ(store.GetInt(key, -1), *i) << key;
            else if (auto* f = std::get_if<float>(&v)) EXPECT_EQ(store.GetFloat(key, -1), *f) << key;
            else EXPECT_EQ(store.GetString(key, "default"), std::get<std::string>(v)) << key;
        }
    };
    {
        auto store = KeyValueStore::Open(file);
        ASSERT_TRUE(store->OnDisk());
        for (const auto& [key, v] : cases) set(*store, key, v);
        // Kept out of the cases because NaN equals nothing, itself included, so EXPECT_EQ would
        // fail. SQLite turns a bound NaN into NULL, which makes its way through the file a case of
        // its own.
        store->SetFloat("NotANumber", std::numeric_limits<float>::quiet_NaN());
        expectHolds(*store);
        ASSERT_TRUE(store->Save());
        store->SetInt("Coins", 1);  // never saved: lost like a crash would lose it
    }
    // The block above destroyed the first store with Coins set to 1 but unsaved. Reading 12345
    // here shows that destroying a store does not save it.
    auto store = KeyValueStore::Open(file);
    expectHolds(*store);
    EXPECT_TRUE(std::isnan(store->GetFloat("NotANumber")));
    EXPECT_TRUE(log.Texts().empty());

    // The file is plain to the sqlite3 tool: one table, one row per key, kinds named.
    EXPECT_EQ(Query("SELECT name FROM sqlite_master"), (std::vector<std::string>{"prefs", "sqlite_autoindex_prefs_1"}));
    // The float 0.1f widened to a double is about 0.10000000149011612, which SQLite prints with 15
    // significant digits.
    EXPECT_EQ(Query("SELECT * FROM prefs WHERE key IN ('Coins', 'Volume', 'EndlessPlayedLevels') ORDER BY key"),
              (std::vector<std::string>{"Coins|int|12345", "EndlessPlayedLevels|string|3,17,4", "Volume|float|0.100000001490116"}));
    // WAL mode is recorded in the database file, so this separate connection sees it too.
    EXPECT_EQ(Query("PRAGMA journal_mode"), (std::vector<std::string>{"wal"}));
}

TEST_F(KeyValueStoreTest, AKeyOfAnotherKindReadsAsTheDefaultAndIsReplacedByAWrite) {
    auto store = KeyValueStore::Open(file);
    store->SetInt("Level", 3);
    // Kinds are not converted into one another: the int 3 is not read as 3.0f or "3".
    EXPECT_EQ(store->GetFloat("Level", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("Level", "none"), "none");
    EXPECT_EQ(store->GetInt("Missing", 9), 9);
    store->SetString("Level", "three");
    // The string took the place of the int and does not sit beside it, so reading an int now gives
    // the default.
    EXPECT_EQ(store->GetInt("Level", -1), -1);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(Query("SELECT kind, value FROM prefs"), (std::vector<std::string>{"string|three"}));
}

TEST_F(KeyValueStoreTest, DeletesTakeEffectAtOnceAndOnDiskAtSave) {
    {
        auto store = KeyValueStore::Open(file);
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->SetInt("c", 3);
        // Puts the rows on disk first, so that the deletes below have something to remove from the
        // file.
        ASSERT_TRUE(store->Save());
        store->DeleteKey("a");
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("a", -1), -1);
        ASSERT_TRUE(store->Save());
        EXPECT_EQ(Query("SELECT key FROM prefs ORDER BY key"), (std::vector<std::string>{"b", "c"}));

        // The wipe and the write of d go out in the same save. If the save applied the wipe last,
        // d would be lost with the rest.
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("b"));
        store->SetInt("d", 4);  // written after the wipe: kept
        ASSERT_TRUE(store->Save());
        store->SetInt("e", 5);
        store->DeleteKey("e");  // never saved, so nothing to remove on disk
        ASSERT_TRUE(store->Save());
    }
    auto store = KeyValueStore::Open(file);
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_TRUE(store->HasKey("d"));
    EXPECT_EQ(Query("SELECT key FROM prefs"), (std::vector<std::string>{"d"}));
}

TEST_F(KeyValueStoreTest, ReadsAFileSeededByHandAndLeavesBadRowsAlone) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                           "INSERT INTO prefs VALUES('Coins', 'int', 500), ('Speed', 'float', 2),"
                           "('Name', 'string', 'hero'), ('Broken', 'int', 'abc'), ('Odd', 'colour', 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    auto store = KeyValueStore::Open(file);
    EXPECT_EQ(store->GetInt("Coins"), 500);
    // The value column has no declared type, so SQLite keeps the 2 as an integer. A float row may
    // therefore hold a whole number.
    EXPECT_EQ(store->GetFloat("Speed"), 2.0f);
    EXPECT_EQ(store->GetString("Name"), "hero");
    EXPECT_FALSE(store->HasKey("Broken"));
    EXPECT_FALSE(store->HasKey("Odd"));
    // One message for the row whose value does not fit its kind and one for the unknown kind.
    EXPECT_EQ(log.Texts().size(), 2u);
    EXPECT_TRUE(Aside().empty());
    store->SetInt("Coins", 600);
    ASSERT_TRUE(store->Save());
    // The save touches the changed key and does not rewrite the table from memory, so the
    // unreadable row is still there.
    EXPECT_EQ(Query("SELECT key, value FROM prefs WHERE key IN ('Broken', 'Coins') ORDER BY key"),
              (std::vector<std::string>{"Broken|abc", "Coins|600"}));
}

TEST_F(KeyValueStoreTest, ADamagedFileIsMovedAsideAndANewOneMade) {
    // A sound SQLite database that lacks the prefs table.
    auto otherShape = [this] {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores VALUES('x', 1);", nullptr,
                     nullptr, nullptr);
        sqlite3_close(db);
    };
    auto truncated = [this] {
        {
            auto store = KeyValueStore::Open(file);
            // 500 values of 100 characters come to 50,000 bytes, enough for many pages. Halving
            // the file then keeps its header but loses pages the header counts on.
            for (int i = 0; i < 500; ++i) store->SetString("k" + std::to_string(i), std::string(100, 'x'));
            store->Save();
        }
        fs::resize_file(file, fs::file_size(file) / 2);
    };
    const std::pair<const char*, std::function<void()>> damages[] = {
        {"not a database", [this] {
             WriteAll(file, "this is not a database, just some bytes");
             WriteAll(dir / "prefs.db-wal", "junk journal");
         }},
        {"another table", otherShape},
        {"cut in half", truncated},
        {"a key that disagrees with its index", [this] {
             {
                 auto store = KeyValueStore::Open(file);
                 store->SetInt("CurrentLevel", 3);
                 store->SetInt("k1", 1);
                 store->Save();
             }
             // The rows come before the key index in the file: change the row's copy of the key only.
             std::string bytes = ReadAll(file);
             // The name becomes "Curre[tLevel". Its length is unchanged, so the page still parses,
             // and the damage shows when the row is compared with the index.
             bytes[bytes.find("CurrentLevel") + 5] = '[';
             WriteAll(file, bytes);
         }},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        // Clears what the previous case put aside, so Aside() finds just the files of this one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        log.Clear();
        damage();
        // Read before the store opens the file, because opening moves it away.
        const std::string original = ReadAll(file);
        {
            auto store = KeyValueStore::Open(file);
            EXPECT_TRUE(store->OnDisk());
            // Two of the damaged files had held k1, so the new store starts empty and salvages
            // nothing from them.
            EXPECT_FALSE(store->HasKey("k1"));
            EXPECT_FALSE(log.Texts().empty());
            store->SetInt("fresh", 1);
            EXPECT_TRUE(store->Save());
        }
        const auto aside = Aside();
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(ReadAll(aside.front()), original);  // kept byte for byte, never written over
        if (std::string(what) == "not a database") {
            const fs::path journal = aside.front().string() + "-wal";  // moved with it, under the same name
            EXPECT_EQ(ReadAll(journal), "junk journal");
        }
        // The errors about the damage are dropped, so the check below shows that the replacement
        // opens without complaint.
        log.Clear();
        auto reopened = KeyValueStore::Open(file);
        EXPECT_EQ(reopened->GetInt("fresh"), 1);
        EXPECT_TRUE(log.Texts().empty());
    }
}

// A failure that says nothing about the file keeps it, saves and all, for the next start;
// only a file that is not a store is put aside.
TEST_F(KeyValueStoreTest, OnlyAFileThatIsNotAStoreIsPutAsideWhateverElseFailsOnOpening) {
    using Call = FaultyVfs::Call;
    // The game's own file has a WAL journal with saves not yet checkpointed, as a kill leaves
    // it; a file seeded with the sqlite3 tool has a rollback journal, which the open turns into
    // a WAL one: that is when it writes.
    enum class Made { ByTheGame, ByHand };
    // One fault: how the file is made, and which call fails with which code. nth counts from the
    // moment the fault is set, just before the store opens.
    struct Case {
        const char* what;
        Made made;
        Call call;
        int nth;
        int code;
    };
    const Case cases[] = {
        {"cannot open", Made::ByTheGame, Call::Open, 1, SQLITE_CANTOPEN},
        {"a read fails", Made::ByTheGame, Call::Read, 1, SQLITE_IOERR_READ},
        {"a later read fails", Made::ByTheGame, Call::Read, 3, SQLITE_IOERR_READ},
        {"the shared memory cannot be mapped", Made::ByTheGame, Call::ShmMap, 1, SQLITE_IOERR_SHMMAP},
        {"out of memory", Made::ByTheGame, Call::Read, 2, SQLITE_NOMEM},
        {"the first write fails", Made::ByHand, Call::Write, 1, SQLITE_IOERR_WRITE},
        {"the disk is full", Made::ByHand, Call::Write, 1, SQLITE_FULL},
        {"a read fails on a seeded file", Made::ByHand, Call::Read, 2, SQLITE_IOERR_READ},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        // SQLite gives a new database a rollback journal by default, so this file is not yet in
        // WAL mode.
        if (c.made == Made::ByHand) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
            sqlite3_exec(db,
                         "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                         "INSERT INTO prefs VALUES('level', 'int', 7), ('coins', 'int', 125);",
                         nullptr, nullptr, nullptr);
            sqlite3_close(db);
        } else {
            auto store = KeyValueStore::Open(file);
            store->SetInt("level", 7);
            store->SetInt("coins", 120);
            ASSERT_TRUE(store->Save());
            // The child saves 125 over the parent's 120, so the value found at the end tells
            // whether its save was kept.
            const pid_t child = fork();
            if (child == 0) {
                store->SetInt("coins", 125);
                _exit(store->Save() ? 0 : 1);  // gone without closing: the save is in the -wal only
            }
            int status = 0;
            waitpid(child, &status, 0);
            // Zero means the child exited by itself and its save succeeded; without that the rest
            // of the case would prove nothing.
            ASSERT_EQ(status, 0);
        }
        // The database and its journal as one string. A file made by hand has no -wal, which adds
        // nothing.
        const std::string before = ReadAll(file) + ReadAll(dir / "prefs.db-wal");
        log.Clear();
        // Set after the preparation, whose calls must not be counted. It also registers the VFS,
        // which SQLite must know before the open names it.
        FaultyVfs::Fail(c.call, c.nth, c.code);
        {
            auto store = KeyValueStore::Open(file, FaultyVfs::kName);
            // The nth values depend on how many calls an open makes. If that number drops, this
            // check fails, so the case cannot pass without its fault.
            EXPECT_GE(FaultyVfs::Count(c.call), c.nth) << "the fault never came";
            EXPECT_FALSE(store->OnDisk());
            EXPECT_FALSE(log.Texts().empty());
            // The store runs in memory here. The 0 must not reach the file, and Save must report
            // that nothing was stored.
            store->SetInt("coins", 0);
            EXPECT_FALSE(store->Save());
        }
        FaultyVfs::Heal();
        EXPECT_TRUE(Aside().empty());
        EXPECT_EQ(ReadAll(file) + ReadAll(dir / "prefs.db-wal"), before);
        auto store = KeyValueStore::Open(file);
        EXPECT_TRUE(store->OnDisk());
        EXPECT_EQ(store->GetInt("level"), 7);
        // 125 is the last completed save: 120 would mean the child's save was lost, and 0 that the
        // memory-only write got through.
        EXPECT_EQ(store->GetInt("coins"), 125);
    }
}

// A kill during the very first start can leave a rollback journal: it is played back, not lost.
TEST_F(KeyValueStoreTest, AHotRollbackJournalIsPlayedBackAndTheStoreKept) {
    // The transaction runs on a file of another name, so the connection that holds it open does
    // not touch the copies.
    const fs::path source = dir / "source.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(source.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db,
                 "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 1;"
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                 "INSERT INTO prefs VALUES('level', 'int', 4);",
                 nullptr, nullptr, nullptr);
    // Mid-transaction, with pages spilled into the file: the copies are what a kill leaves behind.
    sqlite3_exec(db, "BEGIN; DELETE FROM prefs;", nullptr, nullptr, nullptr);
    // The cache is set to one page, while 300 rows of 200 characters take some 60,000 bytes.
    // Uncommitted pages therefore reach the file, and the journal is needed to undo them.
    for (int i = 0; i < 300; ++i)
        sqlite3_exec(db, ("INSERT INTO prefs VALUES('k" + std::to_string(i) + "', 'string', '" + std::string(200, 'x') + "')").c_str(),
                     nullptr, nullptr, nullptr);
    // Both copies must be made before the close below, which rolls the transaction back and
    // removes the journal. SQLite finds a journal by the database's name plus "-journal", so the
    // copy is renamed to match.
    fs::copy_file(source, file);
    fs::copy_file(source.string() + "-journal", file.string() + "-journal");
    sqlite3_close(db);

    auto store = KeyValueStore::Open(file);
    // The message after << is evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Texts().empty()) << log.Texts().front();
    EXPECT_TRUE(store->OnDisk());
    // The open transaction had deleted this row and added k0. Playing the journal back restores
    // the one and removes the other.
    EXPECT_EQ(store->GetInt("level"), 4);
    EXPECT_FALSE(store->HasKey("k0"));
    EXPECT_TRUE(Aside().empty());
    EXPECT_FALSE(fs::exists(file.string() + "-journal"));
}

TEST_F(KeyValueStoreTest, SomethingThatIsNotARegularFileIsLeftAloneAndTheStoreRunsInMemory) {
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    auto store = KeyValueStore::Open(file);  // would block for a writer if it opened the FIFO
    EXPECT_FALSE(store->OnDisk());
    ASSERT_EQ(log.Texts().size(), 2u);
    EXPECT_EQ(log.Texts()[0], "[KeyValueStore] " + file.string() + ": not a regular file");
    // The FIFO is neither replaced nor renamed, unlike a damaged regular file.
    EXPECT_TRUE(fs::is_fifo(file));
    EXPECT_TRUE(Aside().empty());
    store->SetInt("level", 2);
    EXPECT_EQ(store->GetInt("level"), 2);
}

// The game's error reporter saves from its log listener; a failing save must not have that
// nested save end its transaction, nor lose a write.
TEST_F(KeyValueStoreTest, ASaveFromTheErrorItLogsIsSafe) {
    auto store = KeyValueStore::Open(file);
    store->SetInt("level", 1);
    ASSERT_TRUE(store->Save());
    // Makes the save fail inside its transaction with a known text, at the one key named poison.
    Query("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'poison' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The nested save still has poison to write, so it fails and logs as well. Without this flag
    // the listener would call itself without end.
    bool reporting = false;
    const int reporter = Log::AddListener([&](const std::string& text, const std::string&, LogKind kind) {
        if (kind != LogKind::Error || reporting) return;
        reporting = true;
        store->SetString("lastError", text);
        store->Save();
        reporting = false;
    });
    store->SetInt("level", 2);
    store->SetInt("poison", 1);
    log.Clear();
    EXPECT_FALSE(store->Save());
    // The listener refers to locals of this test, so it is removed before they go out of scope.
    Log::RemoveListener(reporter);
    ASSERT_EQ(log.Texts().size(), 2u);  // the save and the reporter's save, each refused by the trigger
    for (const std::string& e : log.Texts()) EXPECT_NE(e.find("save failed (write): refused"), std::string::npos) << e;
    // The failed save also carried level 2. Finding 1 shows that it was undone as a whole.
    EXPECT_EQ(Query("SELECT value FROM prefs WHERE key = 'level'"), std::vector<std::string>{"1"});

    Query("DROP TRIGGER refuse");
    // The writes refused before were kept as pending, among them the one made by the listener
    // during the failing save, so one more save stores all three.
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(Query("SELECT key, value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"lastError|" + store->GetString("lastError"), "level|2", "poison|1"}));
    EXPECT_EQ(Query("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
}

// The child saves a stream of generations: every key holds the generation number, and a
// text grows with it so that a save spans several pages. It reports each save's start and end.
TEST_F(KeyValueStoreTest, AKillDuringSavesLeavesExactlyTheLastCompletedSave) {
    constexpr int kKeys = 10;
    // Checks that the store holds one generation and returns it. The fallback -1 makes a missing
    // key count as torn, and generation 30 must come with a text of 30 * 97 = 2910 characters.
    auto generationOf = [&](const KeyValueStore& store) {
        const int g = store.GetInt("k0", 0);
        for (int k = 1; k < kKeys; ++k) EXPECT_EQ(store.GetInt("k" + std::to_string(k), -1), g) << "torn save";
        EXPECT_EQ(store.GetString("text").size(), static_cast<std::size_t>(g % 50) * 97) << "torn save";
        return g;
    };
    // The rounds share one file, so this carries the generation reached by the previous round into
    // the next.
    int generation = 0;
    for (int savesBeforeKill : {1, 7, 30}) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            auto store = KeyValueStore::Open(file);
            // Carries on from the generation on disk. The loop has no end of its own: the child
            // leaves by _exit or by the kill, and so does not run on into the rest of the test.
            for (int g = store->GetInt("k0", 0) + 1;; ++g) {
                for (int k = 0; k < kKeys; ++k) store->SetInt("k" + std::to_string(k), g);
                store->SetString("text", std::string(static_cast<std::size_t>(g % 50) * 97, 'a' + g % 26));
                // Messages are pairs: 0 and the generation before a save, 1 and the generation
                // after it. They are far smaller than what a pipe writes in one piece, so the
                // parent reads whole pairs.
                const int began[2] = {0, g}, ended[2] = {1, g};
                if (write(fds[1], began, sizeof began) != sizeof began) _exit(3);
                if (!store->Save()) _exit(2);
                if (write(fds[1], ended, sizeof ended) != sizeof ended) _exit(3);
            }
        }
        // While the parent held this end open, read would not report the end of the stream after
        // the child's death.
        close(fds[1]);
        int lastBegun = 0, lastSaved = 0, saves = 0, message[2];
        // Reading goes on after the kill until the pipe is empty, since the child may have
        // finished further saves before the signal took effect.
        while (read(fds[0], message, sizeof message) == sizeof message) {
            (message[0] ? lastSaved : lastBegun) = message[1];
            // The count passes savesBeforeKill once, so the signal is sent once.
            if (message[0] && ++saves == savesBeforeKill) kill(child, SIGKILL);
        }
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped on its own";

        auto store = KeyValueStore::Open(file);
        EXPECT_TRUE(log.Texts().empty()) << log.Texts().front();
        const int held = generationOf(*store);
        // A save whose commit returned before the kill but whose report did not get out counts as completed.
        if (held != lastSaved) {
            // With save 7 reported and save 8 begun, the file may hold 8. Holding 6 would be a
            // lost save, and 9 one that was not announced.
            EXPECT_TRUE(held == lastBegun && lastBegun == lastSaved + 1) << held << " " << lastSaved;
        }
        // Each round must get further than the last, which also rules out a store that was
        // replaced by an empty one.
        EXPECT_GT(held, generation);
        generation = held;
    }
}

// A power cut keeps of each file what was last synced. A new store is laid out with a single
// sync, and still every save it made survives the cut.
TEST_F(KeyValueStoreTest, EverySaveOfANewStoreSurvivesAPowerCut) {
    for (int saves = 0; saves <= 2; ++saves) {
        SCOPED_TRACE(std::to_string(saves) + " saves before the cut");
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Registers the VFS before the open below names it, and zeroes the counters so the sync
        // count covers this round alone.
        FaultyVfs::Heal();
        std::map<std::string, std::string> left;
        {
            auto store = KeyValueStore::Open(file, FaultyVfs::kName);
            ASSERT_TRUE(store->OnDisk());
            EXPECT_EQ(FaultyVfs::Count(FaultyVfs::Call::Sync), 1);
            for (int i = 1; i <= saves; ++i) {
                store->SetInt("coins", 10 * i);
                ASSERT_TRUE(store->Save());
            }
            left = FaultyVfs::Durable();  // the cut comes before the store is closed
        }
        const fs::path after = dir / "after-the-cut";
        fs::create_directories(after);
        // The snapshots are listed by path. Keeping the file names in the new folder lets SQLite
        // match the journal to its database.
        for (const auto& [name, bytes] : left) WriteAll(after / fs::path(name).filename(), bytes);
        auto store = KeyValueStore::Open(after / "prefs.db");
        EXPECT_TRUE(store->OnDisk());
        // Two saves must give 20. With none, the default 0 is expected from a store that still
        // opens as a sound one.
        EXPECT_EQ(store->GetInt("coins", 0), 10 * saves);
        EXPECT_TRUE(log.Texts().empty());
    }
    FaultyVfs::Heal();
}

TEST_F(KeyValueStoreTest, TheApplicationStoreIsPrefsDbInItsDataFolder) {
    {
        Application app(Application::Options{.dataDir = dir});
        KeyValueStore& prefs = Prefs();
        // Repeated calls give the same store, so the reference stays good while the application
        // runs.
        EXPECT_EQ(&prefs, &Prefs());
        EXPECT_EQ(prefs.Path(), file);
        prefs.SetInt("TotalPlayCount", 4);
        // No Save is called here, so the value reaches the file through the application.
        app.StepFrames(2);
    }  // shutting down saves and closes it
    auto store = KeyValueStore::Open(file);
    EXPECT_EQ(store->GetInt("TotalPlayCount"), 4);
}
