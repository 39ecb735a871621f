#include "engine/reflect/JsonText.h"

#include <cstring>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

template <class Json> Json ParseOnce(std::string_view text, std::string* error) {
    bool tooDeep = false;
    // Values past the limit are dropped as they are read, so a hostile document costs no
    // more memory than its text.
    const typename Json::parser_callback_t limit = [&](int depth, nlohmann::json::parse_event_t event, Json&) {
        if ((event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start) &&
            depth >= JsonText::kMaxDepth)
            tooDeep = true;
        return !tooDeep;
    };
    try {
        Json parsed = Json::parse(text.begin(), text.end(), limit);
        if (!tooDeep) return parsed;
        if (error) *error = JsonText::kTooDeep;
    } catch (const nlohmann::json::exception& e) {
        std::string what = e.what();
        if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what = what.substr(close + 2);
        if (error) *error = "invalid JSON: " + what;
    }
    return Json(nlohmann::json::value_t::discarded);
}

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

// `text` with every run of whitespace outside strings cut to one space: the same tokens, so the
// same value, for a parser that pays for each character it reads (the game's own files are
// mostly indentation).
std::string Squeezed(std::string_view text) {
    std::string out(text.size(), '\0');
    char* to = out.data();
    const char* from = text.data();
    const char* const end = from + text.size();
    while (from < end) {
        const char* const run = from;
        while (from < end && !IsSpace(*from) && *from != '"') ++from;
        std::memcpy(to, run, static_cast<std::size_t>(from - run));
        to += from - run;
        if (from == end) break;
        if (*from != '"') {
            *to++ = ' ';
            while (++from < end && IsSpace(*from)) {}
            continue;
        }
        // A string, to the first quote after it that an odd run of backslashes does not escape.
        const char* close = from;
        for (;;) {
            close = static_cast<const char*>(std::memchr(close + 1, '"', static_cast<std::size_t>(end - close - 1)));
            if (!close) {
                close = end - 1;
                break;
            }
            const char* slash = close;
            while (slash[-1] == '\\') --slash;
            if ((close - slash) % 2 == 0) break;
        }
        std::memcpy(to, from, static_cast<std::size_t>(close + 1 - from));
        to += close + 1 - from;
        from = close + 1;
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

// A document that does not parse is parsed again as given, so an error names the line and
// column of the original text.
template <class Json> Json ParseBounded(std::string_view text, std::string* error) {
    const std::string squeezed = Squeezed(text);
    if (squeezed.size() == text.size()) return ParseOnce<Json>(text, error);
    Json parsed = ParseOnce<Json>(squeezed, nullptr);
    if (!parsed.is_discarded()) return parsed;
    return ParseOnce<Json>(text, error);
}

// Writes `value` compactly into `out` until it holds more than `limit` characters.
template <class Json> void Write(const Json& value, std::string& out, std::size_t limit, int depth) {
    if (out.size() > limit) return;
    if (depth > JsonText::kMaxDepth) {
        out += "...";
        return;
    }
    if (value.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
            if (!first) out += ',';
            first = false;
            out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace);
            out += ':';
            Write(it.value(), out, limit, depth + 1);
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
            if (!first) out += ',';
            first = false;
            Write(*it, out, limit, depth + 1);
        }
        out += ']';
    } else if (value.is_string() && value.template get_ref<const std::string&>().size() > limit) {
        const std::string& s = value.template get_ref<const std::string&>();
        out += Json(s.substr(0, limit)).dump(-1, ' ', false, Json::error_handler_t::replace);
    } else {
        out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

template <class Json> std::string AbridgedText(const Json& value, std::size_t maxChars) {
    std::string out;
    Write(value, out, maxChars, 0);
    if (out.size() > maxChars) out = out.substr(0, maxChars > 3 ? maxChars - 3 : 0) + "...";
    return out;
}

}  // namespace

nlohmann::json JsonText::Parse(std::string_view text, std::string* error) { return ParseBounded<nlohmann::json>(text, error); }

nlohmann::ordered_json JsonText::ParseOrdered(std::string_view text, std::string* error) {
    return ParseBounded<nlohmann::ordered_json>(text, error);
}

std::string JsonText::Abridged(const nlohmann::json& value, std::size_t maxChars) { return AbridgedText(value, maxChars); }

std::string JsonText::Abridged(const nlohmann::ordered_json& value, std::size_t maxChars) {
    return AbridgedText(value, maxChars);
}

}  // namespace engine
