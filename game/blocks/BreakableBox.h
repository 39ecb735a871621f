#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Rigidbody;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Blocks {

// A one-shot wooden box: it bursts when the hero flies into it (or when code breaks it) and is
// destroyed two seconds later.
class BreakableBox : public engine::Component {
public:
    void Break(const glm::vec3& hitDirection);

    bool IsBroken() const { return isBroken; }
    const glm::vec3& LastHitDirection() const { return lastHitDirection; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool isBroken = false;
    glm::vec3 lastHitDirection{1, 0, 0};
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Collider> collider1;
};

}  // namespace Tarrowin::Blocks
