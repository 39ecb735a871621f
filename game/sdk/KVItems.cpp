/*
 * Stores the record as a plain vector of pairs searched from the front, so entry order survives,
 * and a key occurs at most once because additions go through Set.
 */
#include "sdk/KVItems.h"

#include <algorithm>
#include <charconv>

#include "sdk/VentoJson.h"

namespace Korvo {

KVItems::KVItems(std::initializer_list<Entry> list) {
    for (const auto& [key, value] : list) Set(key, value);
}

void KVItems::Set(std::string key, KVValue value) {
    for (auto& entry : entries)
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    entries.emplace_back(std::move(key), std::move(value));
}

// The pointer leads into the vector, so a later Set of a new key or a Remove can leave it
// dangling.
const KVValue* KVItems::Find(std::string_view key) const {
    for (const auto& entry : entries)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

bool KVItems::Remove(std::string_view key) {
    return std::erase_if(entries, [&](const Entry& e) { return e.first == key; }) > 0;
}

std::string KVItems::ToJson() const { return VentoJson::ToJson(*this); }

namespace {
template <class N> std::string NumberText(N value) {
    char buffer[64];
    // to_chars gives the shortest text that reads back as the same value of that type, so the
    // float 0.1f gives 0.1 and not its longer double form.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string{};
}
}  // namespace

std::string KVValueText(const KVValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) return {};
            else if constexpr (std::is_same_v<V, bool>) return v ? "True" : "False";
            else if constexpr (std::is_same_v<V, std::string>) return v;
            else return NumberText(v);
        },
        value);
}

}  // namespace Korvo
