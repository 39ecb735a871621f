#include "engine/reflect/JsonText.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

template <class Json> Json ParseBounded(std::string_view text, std::string* error) {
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
