/*
 * Declares a static logging helper with two independent switches: one lets messages through, the
 * other adds rich-text formatting. The logging methods choose the level, while FormatTitle,
 * GetColor and FormatRichText shape the title.
 */
#pragma once
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace engine { class Object; }

namespace Orin_GameFramework {

// The game's optional debug log. Silent unless `needDebugLogShow` is switched on; messages
// written straight to the engine's log are unaffected.
class GameDebug {
public:
    // Picks the title's colour through GetColor; the engine's log level follows from the method
    // called instead.
    enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

    // Both switches are shared by the whole program and read at each call, so a change takes
    // effect with the next message.
    static inline bool needDebugLogShow = false;
    static inline bool needFormatLog = false;

    static constexpr const char* DEFAULT_CONTEXT_COLOR = "#FFFFFF";
    static constexpr const char* DEFAULT_ERROR_COLOR = "#ff0000";
    static constexpr const char* DEFAULT_WARING_COLOR = "#FFA500";
    static constexpr const char* DEFAULT_LOG_COLOR = "#4EFF80";
    // Opening part first, closing part second, the order LinkTag relies on.
    static inline const std::pair<std::string, std::string> tag_Bold{"<b>", "</b>"};

    static void Log(std::string_view message, const engine::Object* context = nullptr);
    static void Log(std::string_view title, std::string_view message, const engine::Object* context = nullptr);
    static void LogWarning(std::string_view message, const engine::Object* context = nullptr);
    static void LogWarning(std::string_view title, std::string_view message, const engine::Object* context = nullptr);
    static void LogError(std::string_view message, const engine::Object* context = nullptr);
    // Logs only the text of what(), without the exception's type.
    static void LogError(const std::exception& exception, const engine::Object* context = nullptr);
    static void LogError(std::string_view title, std::string_view message, const engine::Object* context = nullptr);
    static void LogDivider(int length, std::string_view colorHex);

    static std::string FormatTitle(std::string_view title, LogType logType);
    static std::string GetColor(LogType logType);
    static std::string FormatRichText(std::string_view str, std::string_view colorHex, bool bold);
    static std::string LinkTag(std::string_view text, const std::pair<std::string, std::string>& tag);
};

}  // namespace Orin_GameFramework
