#pragma once
#include "characters/enemies/EnemyBase.h"

namespace Tarrowin::Characters::Enemies {

// Stands behind its shield and throws the hero back.
class ShieldEnemy : public EnemyBase {
public:
    void ResetEnemyState();
    static void Register(engine::TypeRegistry& registry);

protected:
    void InitializeStrategies() override;
};

}  // namespace Tarrowin::Characters::Enemies
