/*
 * Moves a hazard upwards each frame at a speed built from the run's height and the hero's lead
 * over it. Update waits for a hero, stops during the intro and outside the Playing state, then
 * measures the gap once and feeds it to the speed, the HUD warning and the animation choice. The
 * warning and the animation each remember their last state, so the HUD and the skeleton are called
 * only on a change. One instance is kept in a static reference.
 */
#include "blocks/VerticalDeadZoneMovement.h"

#include <algorithm>

#include "characters/Hero.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "flow/GameStateManager.h"
#include "flow/VerticalLevelManager.h"
#include "screens/InGamePanel.h"

namespace Tarrowin::Blocks {
namespace {
using Managers::GameStateManager;
using Managers::VerticalLevelManager;
// Sent with the call that clears the warning as well as the one that raises it.
constexpr float kWarningIntensity = 0.5f;
}  // namespace

void VerticalDeadZoneMovement::Awake() {
    // The first instance stays registered; a later one destroys its whole game object, not just
    // this component.
    if (instance && instance.Get() != this) {
        engine::Destroy(&GetGameObject());
        return;
    }
    instance.Reset(this);
}

void VerticalDeadZoneMovement::OnDestroy() {
    // Only the registered instance clears the reference, so destroying a duplicate leaves the
    // first one in place.
    if (instance.Get() == this) instance.Reset();
}

void VerticalDeadZoneMovement::Start() {
    auto* manager = VerticalLevelManager::TryGet();
    // Outside vertical mode, or with no level manager, the component switches itself off and the
    // hazard stays put.
    if (!manager || !manager->IsVerticalModeActive()) SetEnabled(false);
}

engine::Transform* VerticalDeadZoneMovement::IntroFocusTransform() {
    if (m_FocusPoint) return m_FocusPoint.Get();
    if (m_SkeletonAnimation) return &m_SkeletonAnimation->GetTransform();
    return &GetTransform();
}

float VerticalDeadZoneMovement::BaseSpeedAtHeight(int height) const {
    // The division is in floats, so speed grows smoothly rather than in steps of 100. With the
    // defaults, height 250 gives 2 + 2.5 * 0.5 = 3.25; negative heights count as 0.
    return m_BaseSpeed + static_cast<float>(std::max(height, 0)) / 100.0f * m_SpeedIncreasePer100M;
}

float VerticalDeadZoneMovement::GapFactor(float gap) const {
    // The factor grows from 1 at the safe distance to its maximum at twice that distance. With the
    // defaults, a gap of 9 gives t = 3 / 6 = 0.5 and a factor of 1 + 7 * 0.5 = 4.5; from 12 on it
    // is 8. The zero test avoids dividing by an empty span.
    if (gap > m_SafeDistance) {
        const float span = 2.0f * m_SafeDistance - m_SafeDistance;
        const float t = m_SafeDistance == 0.0f ? 0.0f : std::clamp((gap - m_SafeDistance) / span, 0.0f, 1.0f);
        return 1.0f + (m_MaxCatchUpMultiplier - 1.0f) * t;
    }
    // Inside the danger distance the factor falls towards m_SlowdownMultiplier. With the defaults,
    // a gap of 1.5 gives 0.8 + 0.2 * 0.5 = 0.9; once the hero is level with the hazard or below
    // it, it is 0.8.
    if (gap < m_DangerDistance) {
        const float t = (m_DangerDistance == 0.0f || gap < 0.0f) ? 0.0f : std::clamp(gap / m_DangerDistance, 0.0f, 1.0f);
        return m_SlowdownMultiplier + (1.0f - m_SlowdownMultiplier) * t;
    }
    return 1.0f;
}

void VerticalDeadZoneMovement::Update() {
    VerticalLevelManager* manager = VerticalLevelManager::TryGet();
    // The hero is looked up until one is found and then kept. If that hero is later destroyed, the
    // null test below ends each Update early.
    if (!m_IsActive) {
        Characters::Hero* hero = manager ? manager->ActiveHero() : nullptr;
        if (!hero) return;
        m_HeroTransform.Reset(&hero->GetTransform());
        m_IsActive = true;
    }
    engine::Transform* hero = m_HeroTransform.Get();
    if (!hero) return;
    if (manager && manager->IsIntroSequencePlaying()) return;
    if (auto* state = GameStateManager::TryGet(); state && state->CurrentGameState() != GameStateManager::GameState::Playing)
        return;

    int height = 0;
    // A negative LastDisplayHeight falls back to CurrentHeight; without a manager the height stays
    // 0 and the base speed applies.
    if (manager) height = manager->LastDisplayHeight() >= 0 ? manager->LastDisplayHeight() : manager->CurrentHeight();
    // Taken before the move, so the speed, warning and animation of one frame all work from the
    // same gap.
    const float gap = hero->Position().y - GetTransform().Position().y;
    const float speed = BaseSpeedAtHeight(height) * GapFactor(gap);
    GetTransform().Translate(glm::vec3(0.0f, speed * engine::Time::DeltaTime(), 0.0f), false);
    UpdateWarning(gap);
    UpdateAnimation(gap);
}

void VerticalDeadZoneMovement::UpdateWarning(float gap) {
    const bool close = gap <= m_WarningDistance;
    if (close == m_IsWarningActive) return;
    m_IsWarningActive = close;
    if (auto* hud = Panels::InGamePanel::TryGet()) hud->SetProximityDangerWarning(close, kWarningIntensity);
}

void VerticalDeadZoneMovement::UpdateAnimation(float gap) {
    engine::SkeletonAnimation* skeleton = m_SkeletonAnimation.Get();
    if (!skeleton) return;
    // Both limits belong to the outer states: with the defaults, a gap of 6 is Far, 5 is Mid and 3
    // is Close.
    const DistanceState state = gap >= m_SafeDistance    ? DistanceState::Far
                                : gap > m_DangerDistance ? DistanceState::Mid
                                                         : DistanceState::Close;
    if (state == m_CurrentDistanceState) return;
    m_CurrentDistanceState = state;
    const std::string& loop = state == DistanceState::Far   ? m_FarAnimationName
                              : state == DistanceState::Mid ? m_MidAnimationName
                                                            : m_CloseAnimationName;
    // An empty name leaves the current loop running, though the new state is already recorded.
    if (!loop.empty()) skeleton->AnimationState().SetAnimation(0, loop, true);
}

void VerticalDeadZoneMovement::OnDisable() {
    // Update no longer runs once disabled, so a raised warning has to be cleared here or the HUD
    // would keep showing it.
    if (!m_IsWarningActive) return;
    m_IsWarningActive = false;
    if (auto* hud = Panels::InGamePanel::TryGet()) hud->SetProximityDangerWarning(false, kWarningIntensity);
}

void VerticalDeadZoneMovement::Register(engine::TypeRegistry& registry) {
    registry.Register<VerticalDeadZoneMovement>("Tarrowin::Blocks::VerticalDeadZoneMovement")
        .Field("m_BaseSpeed", &VerticalDeadZoneMovement::m_BaseSpeed)
        .Field("m_SpeedIncreasePer100M", &VerticalDeadZoneMovement::m_SpeedIncreasePer100M)
        .Field("m_SafeDistance", &VerticalDeadZoneMovement::m_SafeDistance)
        .Field("m_DangerDistance", &VerticalDeadZoneMovement::m_DangerDistance)
        .Field("m_WarningDistance", &VerticalDeadZoneMovement::m_WarningDistance)
        .Field("m_MaxCatchUpMultiplier", &VerticalDeadZoneMovement::m_MaxCatchUpMultiplier)
        .Field("m_SlowdownMultiplier", &VerticalDeadZoneMovement::m_SlowdownMultiplier)
        .Field("m_SkeletonAnimation", &VerticalDeadZoneMovement::m_SkeletonAnimation)
        .Field("m_FocusPoint", &VerticalDeadZoneMovement::m_FocusPoint)
        .Field("m_FarAnimationName", &VerticalDeadZoneMovement::m_FarAnimationName)
        .Field("m_MidAnimationName", &VerticalDeadZoneMovement::m_MidAnimationName)
        .Field("m_CloseAnimationName", &VerticalDeadZoneMovement::m_CloseAnimationName);
}

}  // namespace Tarrowin::Blocks
