/*
 * Turns hero and enemy deaths into phone vibrations, gated by one flag that mirrors the player's
 * switch. OnEnable subscribes to three static events and then reads the current setting; OnDisable
 * drops the subscriptions, which matters because their callbacks hold a plain this.
 */
#include "foundation/VibrationManager.h"

#include "characters/Hero.h"
#include "characters/enemies/EnemyBase.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/MySDKManager.h"
#include "foundation/SettingsManager.h"

namespace Tarrowin::Managers {

void VibrationManager::OnEnable() {
    vibrationToggleSubscription =
        SettingsManager::OnVibrationToggled.SubscribeScoped([this](bool on) { OnVibrationToggled(on); });
    heroDeathSubscription = Characters::Hero::OnHeroDeath.SubscribeScoped([this] { OnHeroDeath(); });
    enemyDeathSubscription = Characters::Enemies::EnemyBase::OnEnemyDeath.SubscribeScoped(
        [this](engine::GameObject* enemy) { OnEnemyDeath(enemy); });

    // The settings may have announced the saved switch before this manager listened: read it.
    if (SettingsManager::TryGet())
        if (SettingsManager* settings = SettingsManager::Instance()) isVibrationEnabled = settings->IsVibrationEnabled();
}

void VibrationManager::OnDisable() {
    vibrationToggleSubscription.Reset();
    heroDeathSubscription.Reset();
    enemyDeathSubscription.Reset();
}

// The value goes out as text: 120 here against 60 for an enemy. A death while the switch is off is
// dropped, not kept for later.
void VibrationManager::OnHeroDeath() {
    if (isVibrationEnabled) MySDKManager::PhoneVibrate("120");
}

void VibrationManager::OnEnemyDeath(engine::GameObject*) {
    if (isVibrationEnabled) MySDKManager::PhoneVibrate("60");
}

void VibrationManager::Register(engine::TypeRegistry& registry) {
    registry.Register<VibrationManager>("Tarrowin::Managers::VibrationManager");
}

}  // namespace Tarrowin::Managers
