/*
 * Keeps a JSON object as an ordered list of keys and value texts, parsing when a value enters and
 * again when the whole object is written. SetJson and FromJson both parse without throwing and
 * store a compact re-dump, so ToJson can parse each stored text without checking it.
 */
#include "sdk/VentoJsonObject.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "sdk/VentoJson.h"

namespace Korvo {

using Json = nlohmann::ordered_json;

namespace {
// The replace handler writes a substitute character for invalid UTF-8, where the default one would
// throw.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }
}  // namespace

void VentoJsonObject::Set(const std::string& key, const KVValue& value) { SetJson(key, VentoJson::ToJson(value)); }

bool VentoJsonObject::SetJson(const std::string& key, std::string_view json) {
    const Json parsed = Json::parse(json.begin(), json.end(), nullptr, false);
    if (parsed.is_discarded()) return false;
    auto it = std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.first == key; });
    // A new key goes to the end, while an existing key keeps its place and only its text changes.
    if (it == members.end()) members.emplace_back(key, Dump(parsed));
    else it->second = Dump(parsed);
    return true;
}

std::optional<std::string> VentoJsonObject::Find(std::string_view key) const {
    for (const auto& [k, v] : members)
        if (k == key) return v;
    return std::nullopt;
}

std::string VentoJsonObject::ToJson() const {
    Json j = Json::object();
    for (const auto& [key, value] : members) j[key] = Json::parse(value);
    return Dump(j);
}

std::optional<VentoJsonObject> VentoJsonObject::FromJson(std::string_view json, std::string* error) {
    const Json parsed = Json::parse(json.begin(), json.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        if (error) *error = parsed.is_discarded() ? "not JSON" : "not a JSON object";
        return std::nullopt;
    }
    VentoJsonObject object;
    // The parser has already merged duplicate keys, so appending without a search keeps them
    // unique.
    for (const auto& [key, value] : parsed.items()) object.members.emplace_back(key, Dump(value));
    return object;
}

}  // namespace Korvo
