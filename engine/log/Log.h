#pragma once
#include <functional>
#include <source_location>
#include <string>
#include <string_view>

namespace engine {

enum class LogKind { Error = 0, Assert = 1, Warning = 2, Info = 3, Exception = 4 };

// The engine's log: always on, written to stderr. Listeners see every entry, which is how
// the game's error reporter hears engine errors.
class Log {
public:
    using Listener = std::function<void(const std::string& text, const std::string& stack, LogKind kind)>;

    using Where = std::source_location;

    static void Info(std::string_view text, Where where = Where::current());
    static void Warning(std::string_view text, Where where = Where::current());
    static void Error(std::string_view text, Where where = Where::current());
    static void Write(LogKind kind, std::string_view text, Where where = Where::current());

    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Tests silence stderr while still checking what listeners receive.
    static void SetEchoToStderr(bool echo);
};

}  // namespace engine
