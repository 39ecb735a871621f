#pragma once
#include "characters/enemies/EnemyBase.h"

namespace Tarrowin::Characters::Enemies {

// Melee with a baton: attacks while the hero is in its zone, patrols otherwise.
class BatonEnemy : public EnemyBase {
public:
    void ResetEnemyState();
    static void Register(engine::TypeRegistry& registry);

protected:
    void InitializeStrategies() override;
};

}  // namespace Tarrowin::Characters::Enemies
