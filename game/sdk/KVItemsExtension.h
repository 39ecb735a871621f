#pragma once
#include "sdk/KVItems.h"

namespace Korvo {

class KVItemsExtension {
public:
    // The record as analytics take it: none becomes 1, numbers stay, bools become "true" or
    // "false", anything else its text.
    static KVItems ToTrackDictionaryData(const KVItems& items);
};

}  // namespace Korvo
