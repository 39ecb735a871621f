#pragma once
#include "engine/events/Subscription.h"
#include "foundation/MonoSingleton.h"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Managers {

// Vibrates the phone when the hero dies and when an enemy dies, while the player's vibration
// switch is on.
class VibrationManager : public Framework::MonoSingleton<VibrationManager> {
public:
    bool CanVibrate() const { return isVibrationEnabled; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnVibrationToggled(bool isEnabled) { isVibrationEnabled = isEnabled; }
    void OnHeroDeath();
    void OnEnemyDeath(engine::GameObject* enemy);

    bool isVibrationEnabled = true;
    engine::Subscription vibrationToggleSubscription;
    engine::Subscription heroDeathSubscription;
    engine::Subscription enemyDeathSubscription;
};

}  // namespace Tarrowin::Managers
