/*
 * Declares a beam component that runs its on and off states from a repeating task and lets others
 * ask which state holds. LaserColliderHandler, which sits on the kill volume, reads that state
 * before it passes on a touch, so the handler needs no timing of its own.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flow/IResettable.h"

namespace engine {
class AudioSource;
class BoxCollider;
class Collider;
class LineRenderer;
class ParticleSystem;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Blocks {

// A red beam between two emitters: off, a warning spark at the start, then on (and deadly) for
// its duration, over and over while enabled.
class Laser : public engine::Component, public Managers::IResettable {
public:
    // Read by LaserColliderHandler at the moment of trigger entry; an entry that happens while
    // this is false is not reported.
    bool IsLaserActive() const { return isLaserActive; }
    void OnPlayerHitByLaser(engine::Collider& playerCollider);
    void ResetState() override;

    bool IsWarning() const;
    // Null while laserCollider is unset, so callers must test the result.
    engine::BoxCollider* KillVolume() const { return laserCollider.Get(); }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task LaserCycle();
    void StartCycle();
    void CreateKillVolume();
    void ActivateLaser();
    void DeactivateLaser();
    void SetBeamVisible(bool visible);
    // Static and given its list, so the same helper serves both startEffects and endEffects.
    static void PlayAll(const std::vector<engine::Ref<engine::ParticleSystem>>& effects);
    static void StopAll(const std::vector<engine::Ref<engine::ParticleSystem>>& effects);

    engine::Ref<engine::Transform> redLaserStart;
    engine::Ref<engine::Transform> redLaserEnd;
    engine::Ref<engine::LineRenderer> redLaserBeam;
    float intervalTime = 3.0f;
    float laserDuration = 2.0f;
    float warningTime = 1.0f;
    engine::Ref<engine::BoxCollider> laserCollider;
    std::vector<engine::Ref<engine::ParticleSystem>> startEffects;
    std::vector<engine::Ref<engine::ParticleSystem>> endEffects;
    engine::Ref<engine::AudioSource> audioSource;
    bool isLaserActive = false;
    engine::TaskHandle laserCycleCoroutine;
    engine::Ref<engine::GameObject> colliderObject;
};

}  // namespace Tarrowin::Blocks
