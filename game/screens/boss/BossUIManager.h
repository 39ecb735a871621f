#pragma once
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

namespace Tarrowin::Ui::Boss {

class BossHp;
class CountDown;

// The one facade a boss talks to: its health pips and its charge bar, which hang in the world
// above it and keep their first world rotation however the boss turns.
class BossUIManager : public engine::Component {
public:
    void ShowBossUI();
    void HideBossUI();
    void ShowBossHp();
    void HideBossHp();
    void OnBossHit();
    void ResetBossHp();
    void StartCharging(float chargeDuration);
    void StopCharging();
    void SetChargingFullAndShow();
    void ResetChargingToEmptyAndShow();
    void ShowCountDownBg();
    void HideCountDownBg();

    BossHp* GetBossHp() const { return bossHp.Get(); }
    CountDown* GetCountDown() const { return countDown.Get(); }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<BossHp> bossHp;
    engine::Ref<CountDown> countDown;
    bool autoFindComponents = true;
    bool keepUIRotation = true;
    glm::quat originalRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Tarrowin::Ui::Boss
