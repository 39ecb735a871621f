/*
 * Writes each entry to stderr, unless the echo is off, and then hands it to the registered
 * listeners. One mutex guards the listener table, the next id and the echo flag. Write copies the
 * table under that lock and calls the copies after releasing it, so a listener may also add or
 * remove listeners.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    bool echo = true;
};

// Built with the first use, so a log call from another file's static initialiser finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogKind kind) {
    switch (kind) {
        case LogKind::Error: return "error";
        case LogKind::Assert: return "assert";
        case LogKind::Warning: return "warning";
        case LogKind::Info: return "info";
        case LogKind::Exception: return "exception";
    }
    return "log";
}

}  // namespace

// The place is passed on explicitly: left out, the default argument would name this line instead
// of the caller's.
void Log::Info(std::string_view text, Where where) { Write(LogKind::Info, text, where); }
void Log::Warning(std::string_view text, Where where) { Write(LogKind::Warning, text, where); }
void Log::Error(std::string_view text, Where where) { Write(LogKind::Error, text, where); }

void Log::Write(LogKind kind, std::string_view text, Where where) {
    auto& state = State();
    std::vector<std::pair<int, Listener>> snapshot;
    {
        std::lock_guard lock(state.mutex);
        // The length is given because a string_view need not end in a NUL.
        if (state.echo) std::fprintf(stderr, "[%s] %.*s\n", Prefix(kind), static_cast<int>(text.size()), text.data());
        snapshot = state.listeners;
    }
    // Listeners run outside the lock so that one may log in turn.
    if (snapshot.empty()) return;
    const std::string owned(text);
    const std::string stack = std::string(where.function_name()) + " (at " + where.file_name() + ":" +
                              std::to_string(where.line()) + ")";
    // A listener removed after the snapshot was taken still receives this entry.
    for (auto& [id, listener] : snapshot) listener(owned, stack, kind);
}

int Log::AddListener(Listener listener) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    const int id = state.nextId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.listeners, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetEchoToStderr(bool echo) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.echo = echo;
}

}  // namespace engine
