/*
 * Ends a rescue level when the hero touches this character. A trigger contact during play that
 * passes the guards stops any special countdown and starts a task that runs over several frames:
 * it sends the hero downward, waits for the flight to end, starts one dance on both and declares
 * victory. Because the hero can vanish between frames, the task looks it up again after each wait
 * instead of keeping a pointer.
 */
#include "characters/Girl.h"

#include "blocks/BreakableBox.h"
#include "characters/Hero.h"
#include "characters/enemies/NoAttackDetectionStrategy.h"
#include "characters/enemies/StaticMovementStrategy.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"

using Tarrowin::Characters::Hero;
using Tarrowin::Managers::GameStateManager;

namespace {
constexpr float kMaxHeroDropSeconds = 3.0f;
constexpr float kDanceDelay = 0.1f;
}  // namespace

void Girl::Awake() {
    // Her body is a volume the hero flies into, not a wall that stops the flight.
    if (auto* own = GetComponent<engine::Collider>()) own->SetIsTrigger(true);
}

void Girl::InitializeStrategies() {
    attackDetectionStrategy = std::make_unique<Tarrowin::Characters::Enemies::NoAttackDetectionStrategy>();
    attackDetectionStrategy->Initialize(*this);
    movementStrategy = std::make_unique<Tarrowin::Characters::Enemies::StaticMovementStrategy>();
    movementStrategy->Initialize(*this);
}

void Girl::OnTriggerEnter(engine::Collider& other) {
    const GameStateManager* state = GameStateManager::TryGet();
    if (!state || state->CurrentGameState() != GameStateManager::GameState::Playing) return;
    if (!other.GetComponent<Hero>()) return;
    if (rescueSequenceStarted) return;
    // Set before the task starts, so a further contact during the sequence changes nothing. The
    // class never clears it, so each instance runs the rescue once at most.
    rescueSequenceStarted = true;
    if (auto* levels = Tarrowin::Managers::LevelManager::TryGet()) levels->StopSpecialCountdownIfAny();
    StartTask(RescueSequence());
}

engine::Task Girl::RescueSequence() {
    // The launch has to wait for a later frame, outside the physics callback that started this
    // task.
    co_await engine::NextFrame{};
    if (Hero* hero = Hero::Instance()) hero->PerformMoveForTutorial(glm::vec3(0.0f, -1.0f, 0.0f));
    co_await engine::NextFrame{};
    // The hero lands beside her first; a drop that never lands is not waited for long.
    float waited = 0.0f;
    while (Hero::Instance() && Hero::Instance()->IsMoving() && waited < kMaxHeroDropSeconds) {
        co_await engine::NextFrame{};
        waited += engine::Time::DeltaTime();
    }
    co_await engine::Seconds{kDanceDelay};
    PlayDance();
    if (auto* state = GameStateManager::TryGet()) state->TriggerVictory();
}

// One pick serves both animators, so the two dance the same clip. The index is drawn from 0 to 3
// for the four names, with 4 as an exclusive bound.
void Girl::PlayDance() {
    const char* dance =
        DanceAnimations[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(DanceAnimations.size())))];
    if (auto* own = GetComponentInChildren<engine::Animator>(true)) own->CrossFade(dance, 0.0f);
    if (Hero* hero = Hero::Instance()) {
        engine::Animator* heroAnimator = hero->GetComponent<engine::Animator>();
        if (!heroAnimator) heroAnimator = hero->GetComponentInChildren<engine::Animator>(true);
        if (heroAnimator) heroAnimator->CrossFade(dance, 0.0f);
    }
}

void Girl::Register(engine::TypeRegistry& registry) {
    registry.Register<Girl>("Girl").Base<Tarrowin::Characters::Enemies::EnemyBase>().Field("rescueCage", &Girl::rescueCage);
}
