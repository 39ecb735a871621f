/*
 * Passes messages to the engine's log at the matching level, but only while needDebugLogShow is
 * on; errors and exceptions are held back by the same switch. Titled messages go through Titled,
 * FormatTitle and FormatRichText, where needFormatLog decides whether colour and bold are added.
 * The object argument is accepted and not used.
 */
#include "foundation/GameDebug.h"

#include "engine/log/Log.h"

namespace Orin_GameFramework {
namespace {

std::string Titled(std::string_view title, std::string_view message, GameDebug::LogType type) {
    return GameDebug::FormatTitle(title, type) + "：" + std::string(message);
}

}  // namespace

void GameDebug::Log(std::string_view message, const engine::Object*) {
    if (needDebugLogShow) engine::Log::Info(message);
}

void GameDebug::Log(std::string_view title, std::string_view message, const engine::Object*) {
    if (needDebugLogShow) engine::Log::Info(Titled(title, message, LogType::Log));
}

void GameDebug::LogWarning(std::string_view message, const engine::Object*) {
    if (needDebugLogShow) engine::Log::Warning(message);
}

void GameDebug::LogWarning(std::string_view title, std::string_view message, const engine::Object*) {
    if (needDebugLogShow) engine::Log::Warning(Titled(title, message, LogType::Warning));
}

void GameDebug::LogError(std::string_view message, const engine::Object*) {
    if (needDebugLogShow) engine::Log::Error(message);
}

void GameDebug::LogError(const std::exception& exception, const engine::Object*) {
    if (needDebugLogShow) engine::Log::Error(exception.what());
}

void GameDebug::LogError(std::string_view title, std::string_view message, const engine::Object*) {
    if (needDebugLogShow) engine::Log::Error(Titled(title, message, LogType::Error));
}

void GameDebug::LogDivider(int length, std::string_view colorHex) {
    if (!needDebugLogShow) return;
    // Length 3 gives a space and three dashes; a negative length counts as 0 and leaves just the
    // space. Without that clamp the cast to size_t would ask for an enormous string.
    engine::Log::Info(FormatRichText(" " + std::string(static_cast<std::size_t>(length < 0 ? 0 : length), '-'), colorHex, false));
}

std::string GameDebug::FormatTitle(std::string_view title, LogType logType) {
    std::string text(title);
    return needFormatLog ? FormatRichText(text, GetColor(logType), true) : text;
}

std::string GameDebug::GetColor(LogType logType) {
    switch (logType) {
        case LogType::Error: return DEFAULT_ERROR_COLOR;
        case LogType::Assert: return DEFAULT_WARING_COLOR;
        case LogType::Warning: return DEFAULT_WARING_COLOR;
        case LogType::Log: return DEFAULT_LOG_COLOR;
        case LogType::Exception: return DEFAULT_ERROR_COLOR;
    }
    // Reached only by a value outside the enumeration, such as one made by a cast.
    return DEFAULT_CONTEXT_COLOR;
}

std::string GameDebug::FormatRichText(std::string_view str, std::string_view colorHex, bool bold) {
    // The switch is tested here as well as in FormatTitle because LogDivider calls this directly.
    if (str.empty() || !needFormatLog) return std::string(str);
    // Bold is applied first, so its pair ends up inside the colour pair.
    std::string text = bold ? LinkTag(str, tag_Bold) : std::string(str);
    return "<color=" + std::string(colorHex) + ">" + text + "</color>";
}

std::string GameDebug::LinkTag(std::string_view text, const std::pair<std::string, std::string>& tag) {
    return tag.first + std::string(text) + tag.second;
}

}  // namespace Orin_GameFramework
