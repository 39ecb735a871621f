/*
 * Declares a breakable that keeps a snapshot of its pieces beside its broken flag. The snapshot is
 * filled once in Awake and only read afterwards, so one recording serves any number of break and
 * reset rounds.
 */
#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flow/IResettable.h"

namespace engine {
class Collider;
class Rigidbody;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Blocks {

// A glass or wooden obstacle whose pieces fly apart when the hero or an explosion breaks it;
// a pooled level segment puts it back together.
class BreakableObject : public engine::Component, public Managers::IResettable {
public:
    enum class MaterialType { Glass = 0, Wood = 1 };

    // The rest state of one child body, with references to the parts that ResetState writes it
    // back to.
    struct FragmentState {
        engine::Ref<engine::Transform> transform;
        glm::vec3 initialLocalPos{0.0f};
        glm::quat initialLocalRot{1, 0, 0, 0};
        engine::Ref<engine::Rigidbody> rb;
        engine::Ref<engine::Collider> col;
        // Whether the collider was enabled at Awake, so a reset does not switch on one that
        // started disabled.
        bool colEnabled = false;
    };

    void Break(const glm::vec3& hitDirection);
    void ResetState() override;

    bool IsBroken() const { return isBroken; }
    MaterialType Material() const { return materialType; }
    void SetMaterial(MaterialType value) { materialType = value; }
    const glm::vec3& LastHitDirection() const { return lastHitDirection; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Task DeactivateLater();

    MaterialType materialType = MaterialType::Glass;
    bool isBroken = false;
    // Written only by the hero's entry; a direct call to Break leaves it as it was.
    glm::vec3 lastHitDirection{1, 0, 0};
    std::vector<FragmentState> m_FragmentStates;
    engine::Ref<engine::Collider> m_MainCollider;
};

}  // namespace Tarrowin::Blocks
