/*
 * Writes the archive as JSON text and reads it back. Reading is all or nothing: the first entry of
 * the wrong shape empties the archive and gives the reason.
 */
#include "sdk/LocalHostCloudArchive.h"
#include "engine/reflect/JsonText.h"

#include <nlohmann/json.hpp>

namespace Korvo {

std::string LocalHostCloudArchive::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, item] : Data) {
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        entry["Key"] = item.Key;
        entry["Version"] = item.Version;
        entry["Content"] = item.Content;
        out[key] = std::move(entry);
    }
    // Invalid UTF-8 in a key or content is written as the replacement character; the library's
    // default handler would throw and no text would result.
    return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool LocalHostCloudArchive::FromJson(const std::string& content, std::string* error) {
    Data.clear();
    if (content.find_first_not_of(" \t\r\n\f\v") == std::string::npos) return true;
    std::string parseError;
    const auto json = engine::JsonText::Parse(content, &parseError);
    // Drops the entries read before the bad one too, so the caller never sees a partly filled
    // archive.
    auto fail = [&](std::string why) {
        Data.clear();
        if (error) *error = std::move(why);
        return false;
    };
    if (!json.is_object()) return fail(parseError == engine::JsonText::kTooDeep ? "not JSON: " + parseError : json.is_discarded() ? "not JSON" : "not a JSON object");
    for (const auto& [key, entry] : json.items()) {
        if (!entry.is_object()) return fail("entry \"" + key + "\" is not an object");
        DataItem item;
        const auto text = [&object = entry](const char* name, std::string& out) {
            auto it = object.find(name);
            // A missing or null text keeps the item's empty default and is no error.
            if (it == object.end() || it->is_null()) return true;
            if (!it->is_string()) return false;
            out = it->get<std::string>();
            return true;
        };
        if (!text("Key", item.Key) || !text("Content", item.Content)) return fail("entry \"" + key + "\" has a text of the wrong kind");
        if (auto it = entry.find("Version"); it != entry.end()) {
            // A missing version stays 0, but null, "3" and 3.0 are refused.
            if (!it->is_number_integer()) return fail("entry \"" + key + "\" has a version that is not an integer");
            item.Version = it->get<std::int64_t>();
        }
        Data[key] = std::move(item);
    }
    return true;
}

}  // namespace Korvo
