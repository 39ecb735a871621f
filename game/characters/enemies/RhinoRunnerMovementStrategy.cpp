/*
 * Runs the boss's cycle of wind-up, rush, stun and turn in RhinoMovementLoop. The loop raises
 * isCharging and watches for the rush to end, while Move takes the steps; the end of the track,
 * the time limit or a call to StopCharging closes the rush. The loop then starts StunPhase as a
 * task of its own and waits for it before turning. A strike goes through
 * InterruptAndRestartReadingWithDelay, which stops the loop and starts a fresh one later. The
 * boss's charging and invincible flags are set from here and read by the detection strategy.
 */
#include "characters/enemies/RhinoRunnerMovementStrategy.h"

#include <cmath>

#include "characters/enemies/RhinoRunner.h"
#include "characters/enemies/RhinoRunnerAttackDetectionStrategy.h"
#include "characters/enemies/StrategySupport.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace Tarrowin::Characters::Enemies {
namespace {
// A rush gives up this long after it could have crossed the whole track: a wall or a body in
// the way would otherwise keep the boss rushing, and invulnerable, for ever.
constexpr float kRushGraceSeconds = 0.5f;
}  // namespace

// All three tasks work on this object's members, so none may outlive it.
RhinoRunnerMovementStrategy::~RhinoRunnerMovementStrategy() {
    StopTask(movementCoroutine);
    StopTask(restartCoroutine);
    StopTask(stunCoroutine);
}

// The handle is emptied even when nothing was running, so it can be passed in again without a
// check.
void RhinoRunnerMovementStrategy::StopTask(engine::TaskHandle& handle) {
    if (handle.IsRunning() && enemy) enemy->StopTask(handle);
    handle.Reset();
}

void RhinoRunnerMovementStrategy::Initialize(EnemyBase& owner) {
    enemy.Reset(&owner);
    rhinoRunner.Reset(dynamic_cast<RhinoRunner*>(&owner));
    // Must come before the placing below, which uses leftPosition.
    UpdateEndpointPositions();
    engine::Transform& t = owner.GetTransform();
    const glm::vec3 p = t.Position();
    t.SetPosition(glm::vec3(leftPosition, p.y, p.z));
    // Standing at the left end, the first rush has to go right.
    currentDirection = 1;
    SetFacingDirection();
    StopTask(movementCoroutine);
    StartLoop();
}

void RhinoRunnerMovementStrategy::UpdateEndpointPositions() {
    if (RhinoRunner* owner = rhinoRunner.Get()) {
        leftPosition = owner->GetLeftEndpointPosition().x;
        rightPosition = owner->GetRightEndpointPosition().x;
    } else if (enemy) {
        // Without a RhinoRunner the track is centred on where the enemy stands at this call: x 2
        // with a range of 3 gives -1 to 5. Calling again after it has moved shifts the track.
        const float x = enemy->GetTransform().Position().x;
        leftPosition = x - enemy->GetMoveRange();
        rightPosition = x + enemy->GetMoveRange();
    }
}

void RhinoRunnerMovementStrategy::StartLoop() {
    if (enemy) movementCoroutine = enemy->StartTask(RhinoMovementLoop());
}

void RhinoRunnerMovementStrategy::SetFacingDirection() {
    if (enemy) FaceAlongX(enemy->GetTransform(), currentDirection);
}

void RhinoRunnerMovementStrategy::TurnAround() {
    currentDirection = -currentDirection;
    SetFacingDirection();
}

// Needed because an interrupted stun never reaches TurnAround. A boss struck at the right end 5,
// standing at 4.95, still has direction 1; being within 0.1 of the end turns it to -1. Anywhere
// between the ends the direction is kept.
void RhinoRunnerMovementStrategy::CorrectDirectionIfAtEndpoint() {
    const float x = enemy->GetTransform().Position().x;
    if (std::abs(x - rightPosition) <= 0.1f) currentDirection = -1;
    else if (std::abs(x - leftPosition) <= 0.1f) currentDirection = 1;
    SetFacingDirection();
}

engine::Task RhinoRunnerMovementStrategy::RhinoMovementLoop() {
    for (;;) {
        while (enemy->IsAttacking()) co_await engine::NextFrame{};

        StopMoving();
        // Used only when the owner is not a RhinoRunner; otherwise its charge time replaces it.
        float windUp = 0.6f;
        if (RhinoRunner* owner = rhinoRunner.Get()) {
            // Clears the hit mark, so the coming rush can strike the hero again.
            if (RhinoRunnerAttackDetectionStrategy* detection = owner->Detection()) detection->ResetAttackState();
            owner->StartBossCharging();
            windUp = owner->GetChargeTime();
        }
        co_await engine::Seconds{windUp};

        // Comes before dir is read below; a wrong direction would make the target count as reached
        // at once.
        CorrectDirectionIfAtEndpoint();
        isCharging = true;
        if (RhinoRunner* owner = rhinoRunner.Get()) {
            // From here until the stun begins the boss turns strikes away, and with the charging
            // flag also up its touch harms the hero.
            owner->SetInvincible(true);
            owner->SetCharging(true);
            owner->SetChargingFullAndShow();
        }
        enemy->SetIsMoving(true);
        const int dir = currentDirection;
        const float targetX = dir == 1 ? rightPosition : leftPosition;
        const float speed = rhinoRunner ? rhinoRunner->GetRushSpeed() : enemy->GetMoveSpeed();
        // With ends at -5 and 5 and a speed of 4 this is 10 / 4 + 0.5 = 3 s. A speed of zero or
        // less gives 0, so the rush is skipped and the stun follows.
        const float limit = speed > 0.0f ? std::abs(rightPosition - leftPosition) / speed + kRushGraceSeconds : 0.0f;
        float rushed = 0.0f;
        // isCharging is tested as well because Move or a hit on the hero can end the rush through
        // StopCharging before this loop sees the end of the track.
        while (isCharging && !ReachedX(enemy->GetTransform().Position().x, targetX, dir) && rushed < limit) {
            co_await engine::NextFixedStep{};
            rushed += engine::Time::FixedDeltaTime();
        }

        // The turn below waits until the stun is over, so the boss keeps its facing while it
        // stands stunned.
        stunCoroutine = enemy->StartTask(StunPhase());
        while (stunCoroutine.IsRunning()) co_await engine::NextFrame{};

        // After a rush cut short in mid-track this also reverses the direction, and the next rush
        // heads back the way it came.
        TurnAround();
        co_await engine::Seconds{0.1f};
    }
}

engine::Task RhinoRunnerMovementStrategy::StunPhase() {
    // Repeats the stop for a rush that ran out of time or whose end the loop saw first; in those
    // cases StopCharging was never called.
    isCharging = false;
    StopMoving();
    if (RhinoRunner* owner = rhinoRunner.Get()) {
        owner->SetCharging(false);
        owner->ClearCharging();
        owner->ResetChargingToEmptyAndShow();
        // Opens the time for strikes: with the default wind-up it lasts about 3 + 0.1 + 0.6 = 3.7
        // s, until the next rush raises the flag.
        owner->SetInvincible(false);
    }
    isStunning = true;
    // Move has already fired the trigger if it found the end of the track; firing it twice could
    // play the stun animation again.
    if (!stunTriggered)
        if (engine::Animator* animator = enemy->GetAnimator()) animator->SetTrigger("isStuning");
    if (RhinoRunner* owner = rhinoRunner.Get()) owner->PlayStunEffect();
    co_await engine::Seconds{3.0f};
    isStunning = false;
    if (RhinoRunner* owner = rhinoRunner.Get()) owner->StopStunEffect();
    // Lowered only now, so the next rush can fire the trigger afresh.
    stunTriggered = false;
}

void RhinoRunnerMovementStrategy::Move() {
    if (!enemy) return;
    enemy->SetIsMoving(true);
    const float speed = rhinoRunner ? rhinoRunner->GetRushSpeed() : enemy->GetMoveSpeed();
    StepAlongX(*enemy, speed, currentDirection, true);
    const float x = enemy->GetTransform().Position().x;
    // Tested right after the step, so the stun animation starts here without waiting for the loop
    // to notice the end.
    const bool reached = currentDirection == 1 ? x >= rightPosition : x <= leftPosition;
    if (!reached) return;
    if (!stunTriggered) {
        if (engine::Animator* animator = enemy->GetAnimator()) animator->SetTrigger("isStuning");
        if (RhinoRunner* owner = rhinoRunner.Get()) {
            owner->ClearCharging();
            owner->ResetChargingToEmptyAndShow();
        }
        // Tells StunPhase that the animation is already under way.
        stunTriggered = true;
    }
    StopCharging();
}

void RhinoRunnerMovementStrategy::StopMoving() {
    if (enemy) HaltEnemy(*enemy);
}

// Lowers charging here and on the boss but leaves invincibility up. The loop sees isCharging false
// and goes on to StunPhase, which lowers it.
void RhinoRunnerMovementStrategy::StopCharging() {
    isCharging = false;
    if (RhinoRunner* owner = rhinoRunner.Get()) owner->SetCharging(false);
    StopMoving();
}

// Touches only this object's flags and the enemy's motion; running tasks go on.
void RhinoRunnerMovementStrategy::ResetStates() {
    isCharging = false;
    isStunning = false;
    StopMoving();
}

void RhinoRunnerMovementStrategy::OnDisable() {
    StopTask(movementCoroutine);
    isCharging = false;
    isStunning = false;
    StopMoving();
}

void RhinoRunnerMovementStrategy::InterruptAndRestartReadingWithDelay(float delaySeconds) {
    // The loop is stopped before StopCharging; still running, it would take the lowered isCharging
    // for the end of a rush and start a stun.
    StopTask(movementCoroutine);
    StopCharging();
    if (RhinoRunner* owner = rhinoRunner.Get()) {
        // With the loop stopped, its stun phase will not come to lower this flag.
        owner->SetInvincible(false);
        owner->ClearCharging();
        owner->ResetChargingToEmptyAndShow();
        owner->StopStunEffect();
    }
    isStunning = false;
    // Left up, it would keep the next stun from playing its animation.
    stunTriggered = false;
    if (enemy) enemy->SetIsMoving(false);
    // A second strike restarts the wait: with a delay of 0.5 s and strikes 0.3 s apart, the new
    // cycle begins 0.8 s after the first.
    StopTask(restartCoroutine);
    if (enemy) restartCoroutine = enemy->StartTask(RestartAfterDelay(delaySeconds));
}

engine::Task RhinoRunnerMovementStrategy::RestartAfterDelay(float delaySeconds) {
    co_await engine::Seconds{delaySeconds};
    // Makes sure that one loop at most is running, even if another was started during the delay.
    StopTask(movementCoroutine);
    // The new loop begins with a wind-up and not a turn; CorrectDirectionIfAtEndpoint sets the
    // heading before the rush.
    StartLoop();
}

}  // namespace Tarrowin::Characters::Enemies
