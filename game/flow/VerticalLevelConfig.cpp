#include "flow/VerticalLevelConfig.h"

#include "engine/assets/Template.h"
#include "engine/reflect/TypeRegistry.h"

namespace Tarrowin::Managers {

void VerticalLevelConfig::Register(engine::TypeRegistry& registry) {
    RegisterEnemyType(registry);
    registry.Register<EnemyConfig>("Tarrowin::Managers::EnemyConfig")
        .Field("type", &EnemyConfig::type)
        .Field("prefab", &EnemyConfig::prefab)
        .Field("initialPoolSize", &EnemyConfig::initialPoolSize)
        .Field("maxPoolSize", &EnemyConfig::maxPoolSize);
    registry.Register<VerticalLevelConfig>("Tarrowin::Managers::VerticalLevelConfig")
        .Field("enemyConfigs", &VerticalLevelConfig::enemyConfigs);
}

}  // namespace Tarrowin::Managers
