#pragma once
#include <vector>

#include "flow/EnemyConfig.h"

namespace engine { class TypeRegistry; }

namespace Tarrowin::Managers {

// The climbing mode's configuration asset.
class VerticalLevelConfig {
public:
    std::vector<EnemyConfig> enemyConfigs;

    static void Register(engine::TypeRegistry& registry);
};

}  // namespace Tarrowin::Managers
