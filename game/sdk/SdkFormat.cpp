/*
 * Fills numbered placeholders for log lines and writes floating-point values and text lists.
 */
#include "sdk/SdkFormat.h"

#include <charconv>

#include "sdk/VentoJson.h"

namespace Korvo {
namespace {
// Uses the fewest digits that read back to the same value of type N. The 64 bytes hold any float
// or double in that form.
template <class N> std::string Shortest(N value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string{};
}
}  // namespace

// Makes one pass, so braces inside an argument are not expanded again. "{0}-{1}" with the single
// argument "a" gives "a-{1}": a placeholder with no argument stays as written, as do "{}" and
// "{x}".
std::string SdkFormat::Format(std::string_view pattern, std::initializer_list<std::string> args) {
    const std::vector<std::string> values(args);
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            const std::size_t close = pattern.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                std::size_t index = 0;
                const auto digits = pattern.substr(i + 1, close - i - 1);
                const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
                if (ec == std::errc{} && end == digits.data() + digits.size() && index < values.size()) {
                    out += values[index];
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

// Kept apart from double: 0.1f gives "0.1", but widened first it would give "0.10000000149011612".
std::string SdkFormat::Text(float value) { return Shortest(value); }
std::string SdkFormat::Text(double value) { return Shortest(value); }
std::string SdkFormat::Json(const std::vector<std::string>& values) { return VentoJson::ToJson(values); }

}  // namespace Korvo
