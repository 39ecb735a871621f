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

#if defined(__cpp_lib_source_location)
    using Where = std::source_location;
#else
    // Toolchains without std::source_location (clang 14 on libstdc++ 12, which clang-tidy
    // uses here) log without the caller's place.
    struct Where {
        static constexpr Where current() { return {}; }
        constexpr const char* file_name() const { return "?"; }
        constexpr const char* function_name() const { return "?"; }
        constexpr unsigned line() const { return 0; }
    };
#endif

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
