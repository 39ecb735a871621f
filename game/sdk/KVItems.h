#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Korvo {

// A value of an analytics record: none, a bool, a number or a text.
using KVValue = std::variant<std::monostate, bool, int, std::int64_t, float, double, std::string>;

// The record an analytics event or a user property carries: text keys to values. Entries keep
// the order they were first set in, which is the order they are sent in.
class KVItems {
public:
    using Entry = std::pair<std::string, KVValue>;

    KVItems() = default;
    KVItems(std::initializer_list<Entry> entries);

    // A new key goes to the end; an existing one keeps its place and takes the new value.
    void Set(std::string key, KVValue value);
    const KVValue* Find(std::string_view key) const;
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    bool Remove(std::string_view key);

    std::size_t Count() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries.end(); }

    // A JSON object, members in entry order.
    std::string ToJson() const;

    bool operator==(const KVItems& other) const = default;

private:
    std::vector<Entry> entries;
};

// The text form of a value: bools "True"/"False", numbers in their shortest form, none empty.
std::string KVValueText(const KVValue& value);

}  // namespace Korvo
