#pragma once
#include "characters/enemies/EnemyBase.h"

namespace Tarrowin::Characters::Enemies {

// Patrols and never attacks; it still has to be struck to win the level.
class HarmlessEnemy : public EnemyBase {
public:
    static void Register(engine::TypeRegistry& registry);

protected:
    void InitializeStrategies() override;
};

}  // namespace Tarrowin::Characters::Enemies
