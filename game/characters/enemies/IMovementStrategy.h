#pragma once

namespace Tarrowin::Characters::Enemies {

class EnemyBase;

// Moves an enemy. Move runs only in the physics step; the rest in the frame or on demand.
class IMovementStrategy {
public:
    virtual ~IMovementStrategy() = default;
    virtual void Initialize(EnemyBase& enemy) = 0;
    virtual void Update() = 0;
    virtual void OnDisable() = 0;
    virtual bool ShouldMove() = 0;
    virtual void Move() = 0;
    virtual void StopMoving() = 0;
    virtual void OnAttackStart() = 0;
    virtual void OnAttackEnd() = 0;
};

}  // namespace Tarrowin::Characters::Enemies
