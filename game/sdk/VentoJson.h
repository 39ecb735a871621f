#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Korvo {

// The SDK's JSON reader and writer: records by their field names (in declared order),
// enumerations as integers, maps as objects, lists as arrays. Reading never throws: text that
// is not JSON, or does not fit the record, gives none and the reason.
//
// Available for the records of SdkRecords.h and MiniGameRecords.h, KVItems, KVValue, and lists
// of texts, values and records.
class VentoJson {
public:
    template <class T> static std::string ToJson(const T& value);
    template <class T> static std::optional<T> FromJson(std::string_view json, std::string* error = nullptr);
};

}  // namespace Korvo
