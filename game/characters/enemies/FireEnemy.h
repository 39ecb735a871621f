#pragma once
#include "characters/enemies/EnemyBase.h"

namespace Tarrowin::Characters::Enemies {

// Burns the hero on contact; once it has burned, it stands still until it is reset.
class FireEnemy : public EnemyBase {
public:
    static void Register(engine::TypeRegistry& registry);

protected:
    void InitializeStrategies() override;
    void StartAttack() override;
};

}  // namespace Tarrowin::Characters::Enemies
