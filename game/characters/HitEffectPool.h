#pragma once
#include <deque>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class ParticleSystem;
class Template;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Managers {

// The burst at a struck character's chest and, for enemies, a word popping above it. Instances
// are made ahead and reused, so that a strike builds nothing.
class HitEffectPool : public engine::Component {
public:
    static HitEffectPool* Instance() { return instance.Get(); }

    void PlayHitEffect(engine::Transform* chestTransform, bool withText = true);

    int IdleBurstCount() const { return static_cast<int>(pool.size()); }
    int IdleTextCount() const { return static_cast<int>(textPool.size()); }

    // True for an object this pool made: its bursts ride on struck enemies for a while.
    bool IsPoolEffect(const engine::GameObject& object) const;

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::ParticleSystem* MakeEffect(const engine::AssetRef<engine::Template>& prefab, bool active);
    engine::ParticleSystem* TakeBurst();
    engine::ParticleSystem* TakeText();
    void RefillPool();
    void RefillTextPool();
    void Launch(engine::ParticleSystem& effect, engine::Transform& chest, const glm::vec3& position, bool isText);
    engine::Task ReturnAfter(engine::Ref<engine::ParticleSystem> effect, float seconds, bool isText);

    engine::AssetRef<engine::Template> hitEffectPrefab;
    int poolSize = 10;
    std::vector<engine::AssetRef<engine::Template>> hitTextEffectPrefabs;
    int textPoolSize = 7;
    std::deque<engine::Ref<engine::ParticleSystem>> pool;
    std::vector<engine::Ref<engine::ParticleSystem>> textPool;
    int minPoolSize = 3;
    int minTextPoolSize = 2;
    std::vector<engine::Ref<engine::GameObject>> madeEffects;

    static inline engine::Ref<HitEffectPool> instance;
};

}  // namespace Tarrowin::Managers
