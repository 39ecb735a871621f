/*
 * Runs a beam through an endless cycle of rest, warning and firing. Awake finds the parts,
 * prepares a trigger box on a child object and leaves the beam dark; OnEnable starts the cycle and
 * OnDisable ends it. Firing stretches the box between the two end points, and the child's
 * LaserColliderHandler holds a reference back to this laser. The beam, sound, effects and box are
 * switched together by ActivateLaser and DeactivateLaser.
 */
#include "blocks/Laser.h"

#include <glm/gtx/norm.hpp>

#include "blocks/LaserColliderHandler.h"
#include "characters/Hero.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace Tarrowin::Blocks {

namespace {
// Gathers the particle systems below the root, or an empty list when there is no root, so callers
// need no null check.
std::vector<engine::Ref<engine::ParticleSystem>> EffectsUnder(engine::Transform* root) {
    std::vector<engine::Ref<engine::ParticleSystem>> effects;
    if (root)
        for (engine::ParticleSystem* effect : root->GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
            effects.emplace_back(effect);
    return effects;
}
}  // namespace

void Laser::Awake() {
    if (!redLaserStart) redLaserStart.Reset(GetTransform().Find("RedLaserStart"));
    if (!redLaserEnd) redLaserEnd.Reset(GetTransform().Find("RedLaserEnd"));
    if (!redLaserBeam)
        if (engine::Transform* beam = GetTransform().Find("RedLaserBeam"))
            redLaserBeam.Reset(beam->GetGameObject().GetComponent<engine::LineRenderer>());
    startEffects = EffectsUnder(redLaserStart.Get());
    endEffects = EffectsUnder(redLaserEnd.Get());
    audioSource.Reset(GetComponent<engine::AudioSource>());
    if (audioSource) audioSource->SetEnabled(false);
    CreateKillVolume();
    SetBeamVisible(false);
    StopAll(startEffects);
    StopAll(endEffects);
}

void Laser::CreateKillVolume() {
    // Both ends are needed to place the box; an assigned laserCollider means the volume was
    // already made.
    if (!redLaserStart || !redLaserEnd || laserCollider) return;
    engine::GameObject* holder = nullptr;
    // An existing child is reused and given only the components it lacks; otherwise a new one is
    // built with its box disabled until the beam fires.
    if (engine::Transform* existing = GetTransform().Find("LaserCollider")) {
        holder = &existing->GetGameObject();
        laserCollider.Reset(holder->GetComponent<engine::BoxCollider>());
        if (!laserCollider) laserCollider.Reset(&holder->AddComponent<engine::BoxCollider>());
    } else {
        holder = &GetGameObject().GetScene().CreateGameObject("LaserCollider", &GetTransform());
        holder->GetTransform().SetLocalPosition(glm::vec3(0.0f));
        holder->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        holder->SetLayer(engine::Layers::NameToLayer("DeadZone"));
        laserCollider.Reset(&holder->AddComponent<engine::BoxCollider>());
        laserCollider->SetIsTrigger(true);
        laserCollider->SetEnabled(false);
    }
    auto* handler = holder->GetComponent<LaserColliderHandler>();
    if (!handler) handler = &holder->AddComponent<LaserColliderHandler>();
    handler->SetLaser(this);
    colliderObject.Reset(holder);
}

void Laser::OnEnable() { StartCycle(); }

void Laser::OnDisable() {
    // The cycle is stopped before the beam is put out, so it cannot light it again.
    StopTask(laserCycleCoroutine);
    DeactivateLaser();
}

void Laser::StartCycle() {
    StopTask(laserCycleCoroutine);
    laserCycleCoroutine = StartTask(LaserCycle());
}

// The warning is the last part of the interval, not an addition to it. With an interval of 3, a
// warning of 1 and a duration of 2, the laser rests 2 seconds, warns for 1 and fires for 2, so a
// round takes 5.
engine::Task Laser::LaserCycle() {
    while (true) {
        co_await engine::Seconds{intervalTime - warningTime};
        PlayAll(startEffects);
        co_await engine::Seconds{warningTime};
        ActivateLaser();
        co_await engine::Seconds{laserDuration};
        DeactivateLaser();
    }
}

// Derived from the start effects, which play only during the warning; there is no separate flag to
// keep in step.
bool Laser::IsWarning() const {
    for (const auto& effect : startEffects)
        if (effect && effect->IsEmitting()) return true;
    return false;
}

void Laser::ActivateLaser() {
    isLaserActive = true;
    StopAll(startEffects);
    PlayAll(endEffects);
    SetBeamVisible(true);
    if (audioSource) {
        audioSource->SetEnabled(true);
        audioSource->Play();
    }
    // The ends are read anew at each activation, so the box follows ends that moved since the last
    // shot. It is enabled last, once placed and sized.
    if (laserCollider && redLaserStart && redLaserEnd) {
        const glm::vec3 a = redLaserStart->Position();
        const glm::vec3 b = redLaserEnd->Position();
        engine::Transform& volume = laserCollider->GetTransform();
        volume.SetPosition((a + b) * 0.5f);
        // Coinciding ends give no direction to normalize, so the old rotation is kept. For a
        // nearly vertical beam the usual up vector would be almost parallel to the view direction,
        // so the x axis is used instead.
        if (glm::distance2(a, b) > 1e-10f)
            volume.LookAt(b, std::abs(glm::normalize(b - a).y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
        // LookAt turned the z axis along the beam, so z carries the length. Ends at (0, 0, 0) and
        // (0, 4, 0) give a centre at (0, 2, 0) and a length of 4.
        laserCollider->SetSize({0.3f, 0.3f, glm::distance(a, b)});
        laserCollider->SetCenter(glm::vec3(0.0f));
        laserCollider->SetEnabled(true);
    }
}

void Laser::DeactivateLaser() {
    isLaserActive = false;
    StopAll(startEffects);
    StopAll(endEffects);
    SetBeamVisible(false);
    if (audioSource) {
        audioSource->Stop();
        audioSource->SetEnabled(false);
    }
    if (laserCollider) laserCollider->SetEnabled(false);
}

void Laser::SetBeamVisible(bool visible) {
    if (!redLaserBeam) return;
    // The line's points are set only when it is shown; hiding it, or missing an end, leaves them
    // unchanged.
    if (visible && redLaserStart && redLaserEnd) {
        redLaserBeam->SetPositionCount(2);
        redLaserBeam->SetPosition(0, redLaserStart->Position());
        redLaserBeam->SetPosition(1, redLaserEnd->Position());
    }
    redLaserBeam->SetEnabled(visible);
}

void Laser::OnPlayerHitByLaser(engine::Collider& playerCollider) {
    // A contact reported while the beam is off does no harm.
    if (!isLaserActive) return;
    auto* hero = playerCollider.GetComponentInParent<Characters::Hero>();
    if (hero) hero->OnAttackedByEnemy();
}

void Laser::ResetState() {
    StopTask(laserCycleCoroutine);
    DeactivateLaser();
    // Restarts from the rest phase, whatever phase was cut short. An inactive laser is left idle,
    // since OnEnable will start its cycle.
    if (GetGameObject().ActiveInHierarchy()) StartCycle();
}

void Laser::PlayAll(const std::vector<engine::Ref<engine::ParticleSystem>>& effects) {
    for (const auto& effect : effects)
        if (effect) effect->Play(false);
}

void Laser::StopAll(const std::vector<engine::Ref<engine::ParticleSystem>>& effects) {
    for (const auto& effect : effects)
        if (effect) effect->Stop(false);
}

void Laser::Register(engine::TypeRegistry& registry) {
    registry.Register<Laser>("Tarrowin::Blocks::Laser")
        .Field("redLaserStart", &Laser::redLaserStart)
        .Field("redLaserEnd", &Laser::redLaserEnd)
        .Field("redLaserBeam", &Laser::redLaserBeam)
        .Field("intervalTime", &Laser::intervalTime)
        .Field("laserDuration", &Laser::laserDuration)
        .Field("warningTime", &Laser::warningTime);
}

}  // namespace Tarrowin::Blocks
