#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// The one way outside JSON enters the game. Parsing is iterative, but copying, dumping and
// reading a value recurse, so a document nested deeper than any real one is refused before
// anything walks it.
class JsonText {
public:
    static constexpr int kMaxDepth = 256;
    static constexpr const char* kTooDeep = "nested deeper than 256 levels";

    // A discarded value when `text` is not JSON or is nested deeper than kMaxDepth; `error`
    // then says which ("invalid JSON: ..." or "nested deeper than 256 levels").
    static nlohmann::json Parse(std::string_view text, std::string* error = nullptr);
    static nlohmann::ordered_json ParseOrdered(std::string_view text, std::string* error = nullptr);

    // At most `maxChars` of the compact text of `value`, cut with "...": for quoting bad input
    // in an error without writing out all of it.
    static std::string Abridged(const nlohmann::json& value, std::size_t maxChars = 60);
    static std::string Abridged(const nlohmann::ordered_json& value, std::size_t maxChars = 60);
};

}  // namespace engine
