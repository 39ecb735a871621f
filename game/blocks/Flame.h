#pragma once
#include "engine/core/Component.h"
#include "engine/events/Subscription.h"

namespace engine {
class TypeRegistry;
}

namespace Tarrowin::Blocks {

// A burning patch that kills the hero on touch; a strike on an enemy puts out that enemy's own
// first particle effect.
class Flame : public engine::Component {
public:
    static void Register(engine::TypeRegistry& registry);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void OnEnemyStruck(engine::GameObject* enemy);
    void MakeTrigger();

    engine::Subscription attackSubscription;
};

}  // namespace Tarrowin::Blocks
