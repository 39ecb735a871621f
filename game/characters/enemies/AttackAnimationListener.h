#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine

// Sits on an enemy's animated model and receives the two events of its melee attack clips:
// the damage moment and the shield's repel moment.
class AttackAnimationListener : public engine::Component {
public:
    // The blow lands: a hero within attackRadius of the attack point dies.
    void Raise1();
    // The shield enemy throws the hero back.
    void Raise2();

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;

private:
    float attackRadius = 0.6f;
    engine::LayerMask playerLayer;
    engine::Ref<engine::Transform> attackPoint;
};
