#pragma once
#include "engine/assets/AssetRef.h"
#include "flow/EnemyType.h"

namespace engine { class Template; }

namespace Tarrowin::Managers {

// One kind of enemy of the climbing mode: its template and how many the pools make ahead.
struct EnemyConfig {
    EnemyType type = EnemyType::None;
    engine::AssetRef<engine::Template> prefab;
    int initialPoolSize = 5;
    int maxPoolSize = 20;
};

}  // namespace Tarrowin::Managers
