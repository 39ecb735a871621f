#pragma once
#include <string>

#include "engine/assets/AssetRef.h"

namespace engine {
class Template;
}

namespace Tarrowin::Managers {

// One segment template a pool of the climbing mode may build.
struct LevelSegmentInfo {
    std::string segmentName = "Segment";
    engine::AssetRef<engine::Template> segmentPrefab;

    bool IsValid() const { return static_cast<bool>(segmentPrefab) && !segmentName.empty(); }
};

}  // namespace Tarrowin::Managers
