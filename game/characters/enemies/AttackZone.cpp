/*
 * Passes the player's presence in the trigger on to the attack strategy the parent enemy currently
 * has. InitializeStrategy asks the enemy for that strategy and sorts it into typed pointers, and
 * the trigger callbacks set or clear the flag through those that are not null. The lookup is
 * retried on a timer after Start, and EnsureCurrentStrategy checks it again before an enter or
 * exit is passed on, because the pointers are borrowed and the enemy may replace its strategy.
 */
#include "characters/enemies/AttackZone.h"

#include "characters/enemies/CollisionAttackDetectionStrategy.h"
#include "characters/enemies/EnemyBase.h"
#include "characters/enemies/FireAttackDetectionStrategy.h"
#include "characters/enemies/HulkAttackDetectionStrategy.h"
#include "characters/enemies/ReboundAttackDetectionStrategy.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"

namespace Tarrowin::Characters::Enemies {

void AttackZone::Awake() {
    if (auto* c = GetComponent<engine::Collider>()) c->SetIsTrigger(true);
}

void AttackZone::Start() { StartTask(RetryInitialization()); }

engine::Task AttackZone::RetryInitialization() {
    // The wait precedes each try, so this task first looks after 0.1 s and gives up after ten
    // tries, about 1 second. A trigger event or ResetStrategy may resolve the strategy sooner,
    // which also ends the loop.
    while (!strategyInitialized && retryCount < MAX_RETRY_COUNT) {
        co_await engine::Seconds{0.1f};
        InitializeStrategy();
        ++retryCount;
    }
    if (!strategyInitialized)
        engine::Log::Error("AttackZone在" + ParentName() + "上无法找到攻击策略，已重试" + std::to_string(MAX_RETRY_COUNT) + "次");
}

std::string AttackZone::ParentName() const {
    engine::Transform* parent = GetTransform().Parent();
    return parent ? parent->GetGameObject().Name() : "未知对象";
}

// Only forgets the pointers: the strategies belong to the enemy, so nothing is deleted here.
void AttackZone::ClearStrategies() {
    collisionAttackStrategy = nullptr;
    fireAttackStrategy = nullptr;
    reboundAttackStrategy = nullptr;
    hulkAttackStrategy = nullptr;
    resolvedStrategy = nullptr;
}

void AttackZone::InitializeStrategy() {
    if (strategyInitialized) return;
    EnemyBase* parentEnemy = GetComponentInParent<EnemyBase>(true);
    if (!parentEnemy) return;  // no enemy above yet: the retry goes on
    enemy.Reset(parentEnemy);
    IAttackDetectionStrategy* strategy = parentEnemy->GetAttackDetectionStrategy();
    resolvedStrategy = strategy;
    // Each cast yields null unless the strategy is of that type, and a null strategy leaves all
    // four pointers null.
    collisionAttackStrategy = dynamic_cast<CollisionAttackDetectionStrategy*>(strategy);
    fireAttackStrategy = dynamic_cast<FireAttackDetectionStrategy*>(strategy);
    reboundAttackStrategy = dynamic_cast<ReboundAttackDetectionStrategy*>(strategy);
    hulkAttackStrategy = dynamic_cast<HulkAttackDetectionStrategy*>(strategy);
    if (collisionAttackStrategy) collisionAttackStrategy->enemy.Reset(parentEnemy);
    if (fireAttackStrategy) fireAttackStrategy->enemy.Reset(parentEnemy);
    if (reboundAttackStrategy) reboundAttackStrategy->Initialize(*parentEnemy);
    if (hulkAttackStrategy) hulkAttackStrategy->Initialize(*parentEnemy);
    if (!collisionAttackStrategy && !fireAttackStrategy && !reboundAttackStrategy && !hulkAttackStrategy)
        engine::Log::Error("AttackZone在" + ParentName() + "上未找到有效的攻击检测策略");
    // Set even when no known type matched, so that the error above is logged once per lookup and
    // not again on each retry or trigger event. Another lookup then needs a reset, a lost enemy or
    // a different strategy from the enemy.
    strategyInitialized = true;
}

void AttackZone::EnsureCurrentStrategy() {
    // Compares addresses only and does not read through resolvedStrategy, which may point to a
    // destroyed object. If the enemy has swapped strategy A for B, the next trigger event sees
    // that B differs from A, drops the old pointers and resolves B.
    if (strategyInitialized && (!enemy || enemy->GetAttackDetectionStrategy() != resolvedStrategy)) {
        ClearStrategies();
        strategyInitialized = false;
    }
    InitializeStrategy();
}

void AttackZone::PlayerEntered() {
    EnsureCurrentStrategy();
    if (collisionAttackStrategy) collisionAttackStrategy->playerInAttackZone = true;
    if (fireAttackStrategy) fireAttackStrategy->SetPlayerInAttackZone(true);
    if (reboundAttackStrategy) reboundAttackStrategy->SetPlayerInAttackZone(true);
    if (hulkAttackStrategy) hulkAttackStrategy->SetPlayerInAttackZone(true);
}

void AttackZone::PlayerLeft() {
    EnsureCurrentStrategy();
    if (collisionAttackStrategy) collisionAttackStrategy->playerInAttackZone = false;
    if (fireAttackStrategy) fireAttackStrategy->SetPlayerInAttackZone(false);
    if (reboundAttackStrategy) reboundAttackStrategy->SetPlayerInAttackZone(false);
    if (hulkAttackStrategy) hulkAttackStrategy->ClearPlayerInAttackZone();
}

void AttackZone::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player")) PlayerEntered();
}

void AttackZone::OnTriggerStay(engine::Collider& other) {
    // Repeating the entry on stay lets a strategy swapped in while the player is already inside
    // learn of it without a new enter event.
    if (other.CompareTag("Player")) PlayerEntered();
}

void AttackZone::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Player")) PlayerLeft();
}

// The flag must drop before InitializeStrategy, which returns at once while it is set. The range
// check comes last so that it reports to the newly found strategy and not to cleared pointers.
void AttackZone::ResetStrategy() {
    strategyInitialized = false;
    retryCount = 0;
    ClearStrategies();
    InitializeStrategy();
    CheckPlayerInRange();
}

void AttackZone::CheckPlayerInRange() {
    auto* zone = GetComponent<engine::Collider>();
    engine::GameObject* player = GetGameObject().GetScene().FindWithTag("Player");
    if (!zone || !player) return;
    auto* playerCollider = player->GetComponent<engine::Collider>();
    // Tests bounding boxes, not exact shapes, so a player near the corner of a round zone can
    // count as inside. When the boxes do not meet, nothing is cleared.
    if (playerCollider && zone->Bounds().Intersects(playerCollider->Bounds())) PlayerEntered();
}

void AttackZone::Register(engine::TypeRegistry& registry) {
    registry.Register<AttackZone>("Tarrowin::Characters::Enemies::AttackZone");
}

}  // namespace Tarrowin::Characters::Enemies
