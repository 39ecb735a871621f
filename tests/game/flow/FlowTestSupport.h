/*
 * Gives a test its own folder on disk, a record of the log, and a way to write and reread saved
 * integers. The folder and the log listener follow their objects' lifetimes: constructors set them
 * up, destructors undo them. Seeding opens the store in a folder, sets the values and saves, so an
 * app started on that folder afterwards can load them.
 */
#pragma once
#include <atomic>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace flowtest {

// A fresh data folder for one test, removed afterwards.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> serial{0};
        // The process id keeps test processes running side by side apart, and the counter
        // separates folders within one process.
        path = std::filesystem::temp_directory_path() /
               ("tarrowin-flow-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        // With an error_code, a folder that cannot be removed does not throw out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

// What reached the log, with stderr kept quiet.
class LogCapture {
public:
    LogCapture() {
        engine::Log::SetEchoToStderr(false);
        // The listener holds this object's address, which is why copying is deleted and the
        // destructor removes it.
        id = engine::Log::AddListener(
            [this](const std::string& text, const std::string&, engine::LogKind kind) { entries.emplace_back(kind, text); });
    }
    ~LogCapture() {
        engine::Log::RemoveListener(id);
        engine::Log::SetEchoToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& e : entries) n += e.second == text;
        return n;
    }
    bool Has(const std::string& text) const { return Count(text) > 0; }
    void Clear() { entries.clear(); }

    std::vector<std::pair<engine::LogKind, std::string>> entries;

private:
    int id;
};

// The saved values as the next start of the game would read them from disk.
inline std::unique_ptr<engine::KeyValueStore> OpenSaved(const std::filesystem::path& dataDir) {
    return engine::KeyValueStore::Open(dataDir / engine::KeyValueStore::kFileName);
}

inline void Seed(const std::filesystem::path& dataDir, const std::vector<std::pair<std::string, int>>& values) {
    auto store = OpenSaved(dataDir);
    for (const auto& [key, value] : values) store->SetInt(key, value);
    store->Save();
}

}  // namespace flowtest
