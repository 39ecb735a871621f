#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "engine/assets/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
class Template;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Weapons {

// The bomb enemy's bomb: kinematic in the hand; once thrown it flies straight at its target and
// goes off on the hero, a breakable, a wall or untagged geometry.
class Bomb : public engine::Component {
public:
    void Throw(const glm::vec3& target, std::function<void()> onExplodedCallback);
    void TriggerExplosion();
    void DisableAllParticleEffects();

    bool IsThrown() const { return isThrown; }
    const glm::vec3& TargetPosition() const { return targetPosition; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void SpawnExplosionEffect();
    void End();
    engine::Task ExpireAfterLifetime();

    glm::vec3 targetPosition{0.0f};
    std::function<void()> onExploded;
    engine::Ref<engine::Rigidbody> rb;
    float throwForce = 15.0f;
    // A bomb that meets nothing goes out quietly after this long, so that its thrower re-arms.
    float maxLifetime = 4.0f;
    bool isThrown = false;
    bool ended = false;
    engine::AssetRef<engine::Template> explosionEffectPrefab;
};

}  // namespace Tarrowin::Weapons
