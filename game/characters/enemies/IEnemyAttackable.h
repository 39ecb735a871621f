#pragma once

namespace Tarrowin::Characters::Enemies {

// What the hero's strike needs of the thing it touches: whether it can be struck now.
class IEnemyAttackable {
public:
    virtual ~IEnemyAttackable() = default;
    virtual bool CanBeAttacked() const = 0;
    virtual void PlayHit() = 0;
    virtual void ResetState() = 0;
};

}  // namespace Tarrowin::Characters::Enemies
