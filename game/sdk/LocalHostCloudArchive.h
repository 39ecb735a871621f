#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace Korvo {

// The archive of the local cloud-save simulation: key to entry.
class LocalHostCloudArchive {
public:
    struct DataItem {
        std::string Key;
        std::int64_t Version = 0;  // the caller's; stored as given, never compared
        std::string Content;
        bool operator==(const DataItem&) const = default;
    };

    std::map<std::string, DataItem> Data;

    // Compact JSON: one member per key, {"Key", "Version", "Content"} in that order.
    std::string ToJson() const;
    // Empty or blank text is an empty archive. Text that cannot be read as an archive also
    // leaves it empty, and returns false with the reason.
    bool FromJson(const std::string& content, std::string* error = nullptr);
};

}  // namespace Korvo
