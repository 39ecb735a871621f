/*
 * Turns a KVValue into JSON text or a requested number or bool. The number methods share Convert,
 * which differs between them by target type and by the name it logs.
 */
#include "sdk/Extension.h"

#include <charconv>
#include <string_view>

#include "engine/log/Log.h"
#include "sdk/VentoJson.h"

namespace Korvo {
namespace {

template <class N> std::optional<N> Convert(const KVValue& value, const char* operation) {
    if (const N* held = std::get_if<N>(&value)) return *held;
    const std::string text = KVValueText(value);
    std::string_view trimmed = text;
    while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\t')) trimmed.remove_prefix(1);
    while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t')) trimmed.remove_suffix(1);
    // from_chars rejects a leading plus, so it is removed here: " +42 " becomes "42" and gives 42.
    if (!trimmed.empty() && trimmed.front() == '+') trimmed.remove_prefix(1);
    N parsed{};
    const auto [end, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), parsed);
    // The whole text must be used up. For an int, "3.7" stops at the point and gives none, and
    // "3000000000" gives none because it is out of range.
    if (trimmed.empty() || ec != std::errc{} || end != trimmed.data() + trimmed.size()) {
        engine::Log::Error(std::string("[Extension] ") + operation + " 无法转换: \"" + text + "\"");
        return std::nullopt;
    }
    return parsed;
}

}  // namespace

std::string Extension::ToVentoJson(const KVValue& value) { return VentoJson::ToJson(value); }
std::optional<std::int64_t> Extension::ToVentoLong(const KVValue& value) { return Convert<std::int64_t>(value, "ToVentoLong"); }
std::optional<int> Extension::ToVentoInt(const KVValue& value) { return Convert<int>(value, "ToVentoInt"); }
std::optional<float> Extension::ToVentoFloat(const KVValue& value) { return Convert<float>(value, "ToVentoFloat"); }
std::optional<double> Extension::ToVentoDouble(const KVValue& value) { return Convert<double>(value, "ToVentoDouble"); }

std::optional<bool> Extension::ToVentoBool(const KVValue& value) {
    // Kept apart from Convert, since from_chars has no form for bool; a held 1 or "true" gives
    // none.
    if (const bool* held = std::get_if<bool>(&value)) return *held;
    engine::Log::Error("[Extension] ToVentoBool 无法转换: \"" + KVValueText(value) + "\"");
    return std::nullopt;
}

}  // namespace Korvo
