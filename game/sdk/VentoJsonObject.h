#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/KVItems.h"

namespace Korvo {

// A JSON object whose members may hold any JSON value, nested ones included. Each member keeps
// its value as JSON text, so an object read and written again comes back member for member.
class VentoJsonObject {
public:
    using Member = std::pair<std::string, std::string>;  // key, the value as JSON text

    void Set(const std::string& key, const KVValue& value);
    // False (and nothing set) when `json` is not one JSON value.
    bool SetJson(const std::string& key, std::string_view json);
    // The member's value as JSON text.
    std::optional<std::string> Find(std::string_view key) const;
    bool ContainsKey(std::string_view key) const { return Find(key).has_value(); }
    std::size_t Count() const { return members.size(); }

    std::string ToJson() const;
    // None, with the reason, when the text is not a JSON object.
    static std::optional<VentoJsonObject> FromJson(std::string_view json, std::string* error = nullptr);

    bool operator==(const VentoJsonObject&) const = default;

private:
    std::vector<Member> members;
};

}  // namespace Korvo
