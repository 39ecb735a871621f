#pragma once
#include "characters/enemies/IMovementStrategy.h"

namespace Tarrowin::Characters::Enemies {

// Electro stands where it was placed; only its teleports move it.
class ElectroMovementStrategy : public IMovementStrategy {
public:
    void Initialize(EnemyBase&) override {}
    void Update() override {}
    void OnDisable() override {}
    bool ShouldMove() override { return false; }
    void Move() override {}
    void StopMoving() override {}
    void OnAttackStart() override {}
    void OnAttackEnd() override {}
};

}  // namespace Tarrowin::Characters::Enemies
