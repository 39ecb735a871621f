#pragma once
#include <string>

#include "sdk/KorvoClassRegistry.h"

namespace Korvo {

// Where delivered asset packs are copied and where the addressable assets are loaded from.
class PlayAssetDeliveryPaths {
public:
    // The persistent data folder + "/pad_assets".
    static std::string RuntimePathRoot();
    // RuntimePathRoot + "/aa" on the Google channels; this build has no addressable asset
    // system to ask otherwise, so the other channels get empty text.
    static std::string RuntimePath();
    static std::string BuildPath();
    static const KorvoClassRegistry::ClassInfo* GetTyp(const std::string& fullName);
};

}  // namespace Korvo
