#pragma once
#include <string>
#include <string_view>

namespace engine {

// UTF-8 text as code points. Bytes that do not form a valid sequence become U+FFFD each, so a
// broken string still draws (and never reads past its end).
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
