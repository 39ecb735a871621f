/*
 * Runs a cycle in which one bomb is held, thrown and replaced. StartAttack fixes the target and
 * starts AttackAnimationRoutine, which times the slow motion and ThrowBomb against the attack
 * clip. The thrown bomb calls back into OnBombExploded, whose respawn task refills the hand
 * through CreateBomb, and StartAttack refuses new attacks while that task waits. PlayHit and
 * ResetEnemyState stop both tasks before clearing the flags, since a task still running would go
 * on changing them.
 */
#include "characters/enemies/BombEnemy.h"

#include "characters/enemies/RaycastAttackDetectionStrategy.h"
#include "characters/enemies/StaticMovementStrategy.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "flow/SlowMotionManager.h"
#include "foundation/AudioManager.h"
#include "weapons/Bomb.h"
#include "weapons/SpiderSense.h"

namespace Tarrowin::Characters::Enemies {

namespace {
// Either sign is enough, and the name test is case-sensitive: an untagged "Bomb(Clone)" matches,
// an untagged "bomb" does not.
bool IsBombObject(const engine::GameObject& object) {
    return object.CompareTag("Bomb") || object.Name().find("Bomb") != std::string::npos;
}
}  // namespace

void BombEnemy::InitializeStrategies() {
    auto detection = std::make_unique<RaycastAttackDetectionStrategy>();
    detection->SetDetectionParameters(detectRange, attackDelay);
    detection->Initialize(*this);
    attackDetectionStrategy = std::move(detection);
    movementStrategy = std::make_unique<StaticMovementStrategy>();
    movementStrategy->Initialize(*this);
}

void BombEnemy::Start() {
    // The base must start first: it collects the colliders and rigidbodies below the enemy as
    // ragdoll parts, and a bomb created earlier under the hand could be collected with them.
    EnemyBase::Start();
    CreateBomb();
}

void BombEnemy::OnDisable() {
    StopSequences();
    EnemyBase::OnDisable();
}

void BombEnemy::StopSequences() {
    StopTask(bombAttackCoroutine);
    StopTask(bombRespawnCoroutine);
}

void BombEnemy::AdoptBombFromHand() {
    if (currentBomb || !bombSpawnPoint) return;
    for (engine::Transform* child : bombSpawnPoint->Children())
        if (IsBombObject(child->GetGameObject())) {
            currentBomb.Reset(&child->GetGameObject());
            return;
        }
}

void BombEnemy::CreateBomb() {
    if (currentBomb) return;
    // A bomb already in the hand is taken over before the prefab is considered, so no second one
    // is made beside it.
    AdoptBombFromHand();
    if (currentBomb || !bombPrefab || !bombSpawnPoint) return;
    engine::GameObject* bomb = engine::Instantiate(bombPrefab, bombSpawnPoint.Get());
    if (!bomb) return;
    bomb->GetTransform().SetPositionAndRotation(bombSpawnPoint->Position(), bombSpawnPoint->Rotation());
    bomb->SetTag("Bomb");
    currentBomb.Reset(bomb);
}

void BombEnemy::StartAttack() {
    if (isWaitingForBombRespawn) return;
    slowMotionApplied = false;
    EnterAttack();
    bombThrown = false;
    // The target is fixed before the wind-up, so a hero who moves on during the animation is not
    // followed. With no strategy the enemy's own position stands in.
    attackTargetPosition =
        attackDetectionStrategy ? attackDetectionStrategy->GetAttackTargetPosition() : GetTransform().Position();
    StopTask(bombAttackCoroutine);
    bombAttackCoroutine = StartTask(AttackAnimationRoutine());
}

// StartAttack here starts AttackAnimationRoutine instead, so the base's timed routine is replaced
// by one that ends at once.
engine::Task BombEnemy::AttackRoutine() { co_return; }

engine::Task BombEnemy::AttackAnimationRoutine() {
    const float clip = GetAnimationClipLength(ANIM_CLIP_ATTACK);
    co_await engine::NextFrame{};
    // The trigger set by EnterAttack need not change the state at once, so the clock starts only
    // when the attack state is current. The reference is tested again each frame before the
    // pointer is used.
    if (engine::Animator* animator = childAnimator.Get()) {
        while (childAnimator && animator->GetCurrentAnimatorStateInfo(0).name != ANIM_CLIP_ATTACK) co_await engine::NextFrame{};
    }
    co_await engine::Seconds{slowMotionDelay};
    if (!slowMotionApplied) {
        if (Managers::SlowMotionManager::TryGet()) {
            // The floor of 0.3 keeps the effect noticeable on short clips: a clip of 0.4 s would
            // leave 0.2 s, so 0.3 is used.
            ApplyAttackSlowMotion(std::max(clip - slowMotionDelay, 0.3f));
            slowMotionApplied = true;
        } else {
            engine::Log::Warning("BombEnemy: SlowMotionManager.Instance 为 null");
        }
    }
    if (throwBombTime - slowMotionDelay > 0.0f) co_await engine::Seconds{throwBombTime - slowMotionDelay};
    if (!bombThrown && currentBomb) {
        ThrowBomb();
        if (Weapons::SpiderSense* sense = Weapons::SpiderSense::TryGet()) sense->Show();
    }
    if (clip - throwBombTime > 0.0f) co_await engine::Seconds{clip - throwBombTime};
    // A second chance at the end of the clip, for a bomb that was not in hand at the throw time.
    if (!bombThrown && currentBomb) ThrowBomb();
    isAttacking = false;
    ReadyDetection();
}

// The reset exists on the raycast strategy and is reached through a cast; with another strategy,
// or none, nothing happens.
void BombEnemy::ReadyDetection() {
    if (auto* ray = dynamic_cast<RaycastAttackDetectionStrategy*>(attackDetectionStrategy.get())) ray->ResetAttackState();
}

void BombEnemy::ThrowBomb() {
    if (!currentBomb || bombThrown) return;
    if (Audio::AudioManager* audio = Audio::AudioManager::TryGet()) audio->PlaySound(Audio::SoundType::BombThrow);
    auto* bomb = currentBomb->GetComponent<Weapons::Bomb>();
    if (!bomb) return;
    // The explosion comes after this call has returned, so the callback holds a reference it can
    // test instead of a bare this.
    engine::Ref<BombEnemy> self(this);
    bomb->Throw(attackTargetPosition, [self] {
        if (self) self->OnBombExploded();
    });
    // Once let go, the bomb is no longer touched by PlayHit or a reset, and the empty slot lets
    // CreateBomb supply the next one.
    currentBomb.Reset(nullptr);
    bombThrown = true;
}

void BombEnemy::OnBombExploded() {
    if (!GetGameObject().ActiveInHierarchy()) return;
    // Stopping the earlier task keeps at most one respawn pending.
    StopTask(bombRespawnCoroutine);
    bombRespawnCoroutine = StartTask(BombRespawnRoutine());
}

engine::Task BombEnemy::BombRespawnRoutine() {
    isWaitingForBombRespawn = true;
    co_await engine::Seconds{bombRespawnDelay};
    CreateBomb();
    isWaitingForBombRespawn = false;
}

void BombEnemy::PlayHit() {
    // Tested before anything else, because the base would refuse the strike only after the attack
    // had been cancelled and the bomb dropped.
    if (isInvincible) return;
    // The bomb falls with the body but stays in currentBomb, which is how ResetEnemyState finds it
    // again.
    if (currentBomb) {
        if (auto* body = currentBomb->GetComponent<engine::Rigidbody>()) body->SetUseGravity(true);
        if (auto* bomb = currentBomb->GetComponent<Weapons::Bomb>()) bomb->DisableAllParticleEffects();
    }
    StopSequences();
    bombThrown = isWaitingForBombRespawn = slowMotionApplied = false;
    ReadyDetection();
    EnemyBase::PlayHit();
}

void BombEnemy::ResetState() { ResetEnemyState(); }

void BombEnemy::ResetEnemyState() {
    engine::Log::Info("[BombEnemy] 重置炸弹敌人状态: " + GetGameObject().Name());
    StopSequences();
    bombThrown = isWaitingForBombRespawn = slowMotionApplied = false;
    attackTargetPosition = glm::vec3(0.0f);
    AdoptBombFromHand();
    if (engine::GameObject* bomb = currentBomb.Get()) {
        // The bomb held at death fell with the body: back into the hand, weightless again.
        if (auto* body = bomb->GetComponent<engine::Rigidbody>()) {
            body->SetUseGravity(false);
            body->SetVelocity(glm::vec3(0.0f));
            body->SetAngularVelocity(glm::vec3(0.0f));
            body->SetIsKinematic(true);
        }
        // A bomb that left the hand is attached again first; the zero local position and identity
        // rotation below then place it exactly at the spawn point.
        if (bombSpawnPoint && bomb->GetTransform().Parent() != bombSpawnPoint.Get())
            bomb->GetTransform().SetParent(bombSpawnPoint.Get(), false);
        bomb->GetTransform().SetLocalPosition(glm::vec3(0.0f));
        bomb->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        bomb->SetTag("Bomb");
    }
    EnemyBase::ResetState();
    InitializeStrategies();
    if (!currentBomb) CreateBomb();
    engine::Log::Info("[BombEnemy] 炸弹敌人状态重置完成: " + GetGameObject().Name());
}

void BombEnemy::Register(engine::TypeRegistry& registry) {
    registry.Register<BombEnemy>("Tarrowin::Characters::Enemies::BombEnemy")
        .Base<EnemyBase>()
        .Field("bombSpawnPoint", &BombEnemy::bombSpawnPoint)
        .Field("bombPrefab", &BombEnemy::bombPrefab)
        .Field("detectRange", &BombEnemy::detectRange)
        .Field("attackDelay", &BombEnemy::attackDelay)
        .Field("throwBombTime", &BombEnemy::throwBombTime)
        .Field("bombRespawnDelay", &BombEnemy::bombRespawnDelay)
        .Field("slowMotionDelay", &BombEnemy::slowMotionDelay);
}

}  // namespace Tarrowin::Characters::Enemies
