/*
 * Keeps idle bursts and texts in two pools, which Awake fills. PlayHitEffect takes an effect out,
 * Launch moves it onto the chest and plays it, and ReturnAfter waits out its duration before
 * parenting it back here, switching it off and pooling it again. Effects in flight are in neither
 * pool, so quick strikes shrink the pools and new effects are made when they run low or dry.
 * References are tested before use, because an effect riding on a chest can be destroyed with it.
 */
#include "characters/HitEffectPool.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/assets/Template.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Random.h"

namespace Tarrowin::Managers {
namespace {

constexpr float kTextHeight = 0.5f;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace

void HitEffectPool::Awake() {
    // Only one pool stays registered: a later one destroys its own object and returns before
    // making any effects.
    if (HitEffectPool* other = instance.Get(); other && other != this) {
        engine::Destroy(&GetGameObject());
        return;
    }
    instance.Reset(this);
    for (int i = 0; i < poolSize; ++i)
        if (engine::ParticleSystem* burst = MakeEffect(hitEffectPrefab, false)) pool.emplace_back(burst);
    if (hitTextEffectPrefabs.empty() || textPoolSize <= 0) return;
    for (int i = 0; i < textPoolSize; ++i) {
        // Cycles through the prefabs so that they get near equal shares: with 3 prefabs and 7
        // texts the order is 0, 1, 2, 0, 1, 2, 0.
        const auto& prefab = hitTextEffectPrefabs[static_cast<std::size_t>(i) % hitTextEffectPrefabs.size()];
        if (engine::ParticleSystem* text = MakeEffect(prefab, false)) textPool.emplace_back(text);
    }
}

void HitEffectPool::OnDestroy() {
    // A duplicate on its way out must not clear the registration of the surviving pool.
    if (instance.Get() == this) instance.Reset();
}

// Gives null for an unset prefab, a failed instantiation or an object without a ParticleSystem, so
// callers test the result before pooling it.
engine::ParticleSystem* HitEffectPool::MakeEffect(const engine::AssetRef<engine::Template>& prefab, bool active) {
    if (!prefab) return nullptr;
    engine::GameObject* object = engine::Instantiate(prefab, &GetTransform());
    if (!object) return nullptr;
    auto* effect = object->GetComponent<engine::ParticleSystem>();
    if (!effect) {
        engine::Destroy(object);  // not an effect: nothing to pool
        return nullptr;
    }
    object->SetActive(active);
    // Recorded apart from the two pools, so that IsPoolEffect still knows the object while it
    // plays under a chest.
    madeEffects.emplace_back(object);
    return effect;
}

bool HitEffectPool::IsPoolEffect(const engine::GameObject& object) const {
    for (const auto& made : madeEffects)
        if (made.Get() == &object) return true;
    return false;
}

void HitEffectPool::PlayHitEffect(engine::Transform* chestTransform, bool withText) {
    if (!chestTransform) return;
    if (engine::ParticleSystem* burst = TakeBurst()) Launch(*burst, *chestTransform, chestTransform->Position(), false);
    if (!withText) return;
    if (engine::ParticleSystem* text = TakeText())
        Launch(*text, *chestTransform, chestTransform->Position() + kUp * kTextHeight, true);
}

// Takes from the front while ReturnAfter adds at the back, so the burst idle longest is reused
// first. If none is alive, one is made already active and the queue is refilled to minPoolSize for
// the next strikes; the extra burst joins the queue too once it has played.
engine::ParticleSystem* HitEffectPool::TakeBurst() {
    while (!pool.empty()) {
        engine::ParticleSystem* burst = pool.front().Get();
        pool.pop_front();
        if (!burst) continue;  // destroyed with a scene part
        burst->GetGameObject().SetActive(true);
        return burst;
    }
    if (!hitEffectPrefab) return nullptr;
    engine::ParticleSystem* burst = MakeEffect(hitEffectPrefab, true);
    RefillPool();
    return burst;
}

engine::ParticleSystem* HitEffectPool::TakeText() {
    // Dead references go first, so that the emptiness and size tests below count live texts only.
    std::erase_if(textPool, [](const auto& text) { return !text; });
    engine::ParticleSystem* text = nullptr;
    if (textPool.empty()) {
        RefillTextPool();
        // Still empty after a refill, for instance with minTextPoolSize at 0: a single text is
        // made from a random prefab and joins the pool after playing.
        if (textPool.empty()) {
            if (hitTextEffectPrefabs.empty()) return nullptr;
            const int pick = engine::Random::Range(0, static_cast<int>(hitTextEffectPrefabs.size()));
            return MakeEffect(hitTextEffectPrefabs[static_cast<std::size_t>(pick)], true);
        }
    }
    while (!text && !textPool.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(textPool.size()));
        text = textPool[static_cast<std::size_t>(pick)].Get();
        textPool.erase(textPool.begin() + pick);
    }
    if (!text) return nullptr;
    text->GetGameObject().SetActive(true);
    // With the default minimum of 2, taking one text from a pool of 2 leaves 1, and the refill
    // makes 1 more, from the first prefab.
    if (static_cast<int>(textPool.size()) < minTextPoolSize) RefillTextPool();
    return text;
}

void HitEffectPool::RefillPool() {
    if (!hitEffectPrefab) return;
    // Destroyed bursts would otherwise count toward minPoolSize and leave the refill short.
    std::erase_if(pool, [](const auto& burst) { return !burst; });
    for (int i = static_cast<int>(pool.size()); i < minPoolSize; ++i)
        if (engine::ParticleSystem* burst = MakeEffect(hitEffectPrefab, false)) pool.emplace_back(burst);
}

void HitEffectPool::RefillTextPool() {
    if (hitTextEffectPrefabs.empty()) return;
    const int missing = std::max(minTextPoolSize - static_cast<int>(textPool.size()), 0);
    for (int i = 0; i < missing; ++i) {
        const auto& prefab = hitTextEffectPrefabs[static_cast<std::size_t>(i) % hitTextEffectPrefabs.size()];
        if (engine::ParticleSystem* text = MakeEffect(prefab, false)) textPool.emplace_back(text);
    }
}

void HitEffectPool::Launch(engine::ParticleSystem& effect, engine::Transform& chest, const glm::vec3& position, bool isText) {
    engine::Transform& t = effect.GetTransform();
    t.SetPosition(position);
    t.SetParent(&chest, true);  // follows the ragdoll
    // A reused effect may still hold particles from its last use, so it is cleared before it plays
    // again.
    effect.Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    effect.Play(true);
    StartTask(ReturnAfter(&effect, effect.Duration(), isText));
}

// Holds a Ref rather than a pointer, because the effect may be destroyed during the wait.
engine::Task HitEffectPool::ReturnAfter(engine::Ref<engine::ParticleSystem> effect, float seconds, bool isText) {
    co_await engine::Seconds{seconds};
    engine::ParticleSystem* live = effect.Get();
    if (!live) co_return;  // went with its chest
    // Taken off the chest before it goes idle, since a chest destroyed later would otherwise take
    // the pooled effect with it.
    live->GetTransform().SetParent(&GetTransform(), true);
    live->GetGameObject().SetActive(false);
    if (isText)
        textPool.push_back(effect);
    else
        pool.push_back(effect);
}

void HitEffectPool::Register(engine::TypeRegistry& registry) {
    registry.Register<HitEffectPool>("Tarrowin::Managers::HitEffectPool")
        .Field("hitEffectPrefab", &HitEffectPool::hitEffectPrefab)
        .Field("poolSize", &HitEffectPool::poolSize)
        .Field("hitTextEffectPrefabs", &HitEffectPool::hitTextEffectPrefabs)
        .Field("textPoolSize", &HitEffectPool::textPoolSize)
        .Field("minPoolSize", &HitEffectPool::minPoolSize)
        .Field("minTextPoolSize", &HitEffectPool::minTextPoolSize);
}

}  // namespace Tarrowin::Managers
