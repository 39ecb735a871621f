/*
 * Drives a boss whose attacks follow from being struck. A strike that leaves health starts a chain
 * of tasks: HitRagdollAndTeleportRoutine lets the body go limp and moves it,
 * AttackChargeAndAutoAttack winds up, and AttackRoutine looks for the hero around the boss. The
 * flags isTeleporting, isCharging and isAttacking tell each stage whether it may go on. Start
 * records the position and body pose that later recoveries depend on.
 */
#include "characters/enemies/Electro.h"

#include "characters/Hero.h"
#include "characters/enemies/ElectroAttackDetectionStrategy.h"
#include "characters/enemies/ElectroMovementStrategy.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "screens/boss/BossUIManager.h"
#include "weapons/SpiderSense.h"

namespace Tarrowin::Characters::Enemies {

void Electro::InitializeStrategies() {
    movementStrategy = std::make_unique<ElectroMovementStrategy>();
    attackDetectionStrategy = std::make_unique<ElectroAttackDetectionStrategy>();
    movementStrategy->Initialize(*this);
    attackDetectionStrategy->Initialize(*this);
}

void Electro::Start() {
    // The base start fills ragdollRigidbodies, which the loop below reads to record the standing
    // pose.
    EnemyBase::Start();
    bossPosition = GetTransform().Position();
    standingPose.clear();
    for (const auto& body : ragdollRigidbodies)
        if (body) {
            engine::Transform& t = body->GetTransform();
            standingPose.push_back({engine::Ref<engine::Transform>(&t), t.LocalPosition(), t.LocalRotation()});
        }
    // An unset mask would match no layer, and the discharge could not find the hero.
    if (heroLayer.value == 0) heroLayer = engine::LayerMask::GetMask({"Hero"});
    if (engine::GameObject* lightning = lightningExplosionYellow.Get()) {
        lightningParticleSystem.Reset(lightning->GetComponent<engine::ParticleSystem>());
        if (engine::ParticleSystem* particles = lightningParticleSystem.Get()) {
            // The effect object is made active so that a later Play can show, and the system is
            // stopped so that nothing plays yet.
            lightning->SetActive(true);
            particles->Stop();
        } else {
            engine::Log::Error("LightningExplosionYellow对象上未找到ParticleSystem组件！");
        }
    } else {
        engine::Log::Warning("LightningExplosionYellow粒子特效对象未设置！");
    }
    InitializeBossUI("未找到BossUIManager组件，请确保在Electro的子物体中存在BossUIManager");
}

void Electro::UpdateBossHealthBar() {
    if (Ui::Boss::BossUIManager* ui = bossUIManager.Get()) ui->OnBossHit();
    else engine::Log::Warning("BossUIManager为空，无法更新Boss血条！");
}

void Electro::OnBossDeath() {
    if (Ui::Boss::BossUIManager* ui = bossUIManager.Get()) ui->HideBossUI();
    else engine::Log::Warning("BossUIManager为空，无法隐藏Boss UI！");
}

void Electro::RestoreBossUI() {
    if (!bossUIManager) engine::Log::Warning("BossUIManager为空，无法重置Boss UI！");
    ResetBossUI();
}

void Electro::StopCharging() {
    if (!isCharging) return;
    // The waiting charge task is not stopped; it reads this flag when it wakes and ends without
    // attacking.
    isCharging = false;
    if (Ui::Boss::BossUIManager* ui = bossUIManager.Get()) ui->StopCharging();
}

void Electro::PlayHit() {
    // While the boss is limp no strike may count, or a second teleport would start on top of the
    // first.
    if (isInvincible || isTeleporting) return;
    if (!AcceptStrike()) return;
    if (currentHealth <= 0) {
        OnBossDeath();
        EnemyBase::PlayHit();
    } else {
        RepelHeroOnHit();
        if (isCharging) StopCharging();
        StartTask(HitRagdollAndTeleportRoutine());
    }
    // Must follow the base's PlayHit, which stops all tasks and would otherwise stop the one that
    // clears the strike guard.
    FinishStrike();
}

engine::Task Electro::HitRagdollAndTeleportRoutine() {
    // Both flags hold for the whole limp: PlayHit refuses strikes, and the base Update does
    // nothing while isInvincible is set.
    isTeleporting = true;
    isInvincible = true;
    StopTask(attackCoroutine);
    attackCoroutine.Reset();
    isAttacking = false;
    EnableTemporaryRagdoll();
    co_await engine::Seconds{kLimpSeconds};

    DisableRagdollAndRestore();
    // Health has already been lowered. From 3, the first strike leaves 2 and leads to the first
    // point, facing 180 degrees; the second leaves 1 and leads to the second point, facing 0. The
    // third leaves 0 and never gets here.
    const bool first = currentHealth == 2;
    const glm::vec3 destination = first ? teleportPosition1 : teleportPosition2;
    const glm::quat facing(glm::radians(glm::vec3(0.0f, first ? 180.0f : 0.0f, 0.0f)));
    GetTransform().SetPositionAndRotation(destination, facing);
    // The rigidbody gets the same destination as the transform, so the two agree after the jump.
    if (engine::Rigidbody* body = rb.Get()) body->MovePosition(destination);
    isTeleporting = false;
    isInvincible = false;
    playerInAttackZone = false;
    StartTask(AttackChargeAndAutoAttack());
}

void Electro::EnableTemporaryRagdoll() { EnableRagdoll(); }

void Electro::DisableRagdollAndRestore() {
    // The parts become kinematic before they are posed, so physics does not pull them away from
    // the recorded pose.
    SetRagdollCollidersActive(false);
    for (const PartPose& pose : standingPose)
        if (engine::Transform* t = pose.part.Get()) {
            t->SetLocalPosition(pose.position);
            t->SetLocalRotation(pose.rotation);
        }
    // From here on this undoes the rest of EnableRagdoll: the main collider, the moving rigidbody
    // and the animator come back.
    if (engine::Collider* c = selfCollider.Get()) c->SetEnabled(true);
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetIsKinematic(false);
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    if (engine::Animator* animator = childAnimator.Get()) animator->SetEnabled(true);
}

engine::Task Electro::AttackChargeAndAutoAttack() {
    isCharging = true;
    if (Ui::Boss::BossUIManager* ui = bossUIManager.Get()) ui->StartCharging(attackChargeTime);
    co_await engine::Seconds{attackChargeTime};
    // A strike during the wind-up clears the flag. With the defaults this task wakes at 0.3 s,
    // while the limp lasts 0.5 s, so it ends before the next charge sets the flag again.
    if (!isCharging) co_return;
    isCharging = false;
    StartAttackAnimation();
}

void Electro::StartAttackAnimation() {
    // The charge takes time, so a boss killed meanwhile must not discharge.
    if (isHit || currentHealth <= 0) return;
    isAttacking = true;
    playerInAttackZone = true;
    if (engine::Animator* animator = GetAnimator()) animator->SetTrigger(ANIM_PARAM_IS_ATTACKING);
    StopTask(attackCoroutine);
    attackCoroutine = StartTask(AttackRoutine());
}

engine::Task Electro::AttackRoutine() {
    const float length = GetAnimationClipLength(ANIM_CLIP_ATTACK);
    float elapsed = 0.0f;
    // Runs as its own task, so the delay of the effect does not hold up the search for the hero.
    StartTask(PlayParticleEffectWithDelay());
    bool hit = false;
    // The range is tested after each physics step until the clip's length has passed. The first
    // contact ends the loop, so one discharge hits the hero at most once.
    while (elapsed < length && !hit && isAttacking) {
        co_await engine::NextFixedStep{};
        elapsed += engine::Time::FixedDeltaTime();
        if (CheckHeroInAttackRange()) {
            HitHero();
            hit = true;
        }
    }
    isAttacking = false;
}

engine::Task Electro::PlayParticleEffectWithDelay() {
    co_await engine::Seconds{particleEffectDelay};
    if (engine::ParticleSystem* particles = lightningParticleSystem.Get()) {
        // Stopped first, so an effect still running from an earlier discharge is started afresh.
        particles->Stop();
        particles->Play();
    }
}

bool Electro::CheckHeroInAttackRange() const {
    // The sphere's centre is raised half a unit above the boss's position.
    const glm::vec3 centre = GetTransform().Position() + glm::vec3(0.0f, 0.5f, 0.0f);
    return !engine::Physics::OverlapSphere(centre, attackRange, heroLayer).empty();
}

void Electro::HitHero() {
    if (Hero* hero = Hero::Instance()) hero->OnAttackedByEnemy();
    if (Weapons::SpiderSense* sense = Weapons::SpiderSense::TryGet()) sense->Show();
}

void Electro::ResetState() {
    // Tasks go first: a limp or charge still waiting would otherwise move the boss or attack after
    // the reset.
    StopAllTasks();
    isTeleporting = isInvincible = playerInAttackZone = isAttacking = isCharging = false;
    // Cleared too, or a reset after its death would leave it unable ever to discharge again.
    isHit = isHeroDeath = false;
    ResetBossCounters();
    GetTransform().SetPositionAndRotation(bossPosition, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    attackCoroutine.Reset();
    GetGameObject().SetActive(true);
    // Works without having been limp too, since it only sets the recorded pose and switches
    // components to their standing state.
    DisableRagdollAndRestore();
    if (engine::ParticleSystem* particles = lightningParticleSystem.Get()) particles->Stop();
    RestoreBossUI();
}

void Electro::Register(engine::TypeRegistry& registry) {
    registry.Register<Electro>("Tarrowin::Characters::Enemies::Electro")
        .Base<BossEnemy>()
        .Field("teleportPosition1", &Electro::teleportPosition1)
        .Field("teleportPosition2", &Electro::teleportPosition2)
        .Field("attackRange", &Electro::attackRange)
        .Field("lightningExplosionYellow", &Electro::lightningExplosionYellow)
        .Field("particleEffectDelay", &Electro::particleEffectDelay)
        .Field("attackChargeTime", &Electro::attackChargeTime)
        .Field("heroLayer", &Electro::heroLayer);
}

}  // namespace Tarrowin::Characters::Enemies
