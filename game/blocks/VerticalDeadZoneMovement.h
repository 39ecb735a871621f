#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SkeletonAnimation;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Blocks {

// The climbing mode's rising hazard: it climbs faster the higher the run, races up when the
// hero is far ahead, eases off just below it, warns through the HUD when close and picks one
// of three attack loops by the gap.
class VerticalDeadZoneMovement : public engine::Component {
public:
    enum class DistanceState { Far = 0, Mid = 1, Close = 2 };

    static VerticalDeadZoneMovement* Instance() { return instance.Get(); }
    engine::Transform* IntroFocusTransform();

    // Rise speed before the gap factor, for a displayed height.
    float BaseSpeedAtHeight(int height) const;
    // The catch-up or slow-down factor for a gap (hero y minus hazard y).
    float GapFactor(float gap) const;
    DistanceState CurrentDistanceState() const { return m_CurrentDistanceState; }
    bool IsWarningActive() const { return m_IsWarningActive; }
    bool IsActive() const { return m_IsActive; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void UpdateWarning(float gap);
    void UpdateAnimation(float gap);

    float m_BaseSpeed = 2.0f;
    float m_SpeedIncreasePer100M = 0.5f;
    float m_SafeDistance = 6.0f;
    float m_DangerDistance = 3.0f;
    float m_WarningDistance = 3.0f;
    float m_MaxCatchUpMultiplier = 8.0f;
    float m_SlowdownMultiplier = 0.8f;
    engine::Ref<engine::SkeletonAnimation> m_SkeletonAnimation;
    engine::Ref<engine::Transform> m_FocusPoint;
    std::string m_FarAnimationName = "gongji1";
    std::string m_MidAnimationName = "gongji2";
    std::string m_CloseAnimationName = "gongji3";
    engine::Ref<engine::Transform> m_HeroTransform;
    bool m_IsActive = false;
    bool m_IsWarningActive = false;
    DistanceState m_CurrentDistanceState = DistanceState::Far;

    static inline engine::Ref<VerticalDeadZoneMovement> instance;
};

}  // namespace Tarrowin::Blocks
