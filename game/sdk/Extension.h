#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "sdk/KVItems.h"

namespace Korvo {

// Conversions of values of any kind. A value already holding exactly the asked number type is
// returned as it is; any other value's text is parsed. What does not convert gives none and an
// error in the log.
class Extension {
public:
    static std::string ToVentoJson(const KVValue& value);
    static std::optional<std::int64_t> ToVentoLong(const KVValue& value);
    static std::optional<int> ToVentoInt(const KVValue& value);
    static std::optional<float> ToVentoFloat(const KVValue& value);
    static std::optional<double> ToVentoDouble(const KVValue& value);
    // Only a held bool converts; texts are not parsed.
    static std::optional<bool> ToVentoBool(const KVValue& value);
};

}  // namespace Korvo
