/*
 * Copies a record entry by entry into a new one with the same keys in the same order, leaving the
 * source untouched.
 */
#include "sdk/KVItemsExtension.h"

namespace Korvo {

KVItems KVItemsExtension::ToTrackDictionaryData(const KVItems& items) {
    KVItems out;
    for (const auto& [key, value] : items) {
        if (std::holds_alternative<std::monostate>(value)) out.Set(key, 1);
        else if (const bool* b = std::get_if<bool>(&value)) out.Set(key, std::string(*b ? "true" : "false"));
        else out.Set(key, value);  // numbers stay numbers, texts stay texts
    }
    return out;
}

}  // namespace Korvo
