/*
 * Turns the first accepted trigger contact into one pickup: a sound, one coin for the reward
 * session, then removal of the object. Without a running session the coin still disappears but
 * adds nothing.
 */
#include "flow/CoinTrigger.h"

#include "characters/Hero.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "flow/CoinRewardManager.h"
#include "foundation/AudioManager.h"

namespace Tarrowin::Managers {

void CoinTrigger::OnTriggerEnter(engine::Collider& other) {
    if (collected) return;
    // With layer filtering trusted, any collider is accepted; otherwise it must belong to a hero.
    if (!trustLayerFiltering && !other.GetComponentInParent<Characters::Hero>(true)) return;
    // Set before the effects, so a second collider entering later cannot count the coin again.
    collected = true;
    if (Audio::AudioManager* audio = Audio::AudioManager::TryGet()) audio->PlaySound(Audio::SoundType::CoinCollect);
    if (CoinRewardManager* rewards = CoinRewardManager::TryGet()) rewards->CollectOneCoinPickup();
    // Destroying wins over hiding. With both off the coin stays visible but remains collected.
    if (destroyOnCollected) engine::Destroy(&GetGameObject());
    else if (hideOnCollected) GetGameObject().SetActive(false);
}

void CoinTrigger::Register(engine::TypeRegistry& registry) {
    registry.Register<CoinTrigger>("Tarrowin::Managers::CoinTrigger")
        .Field("hideOnCollected", &CoinTrigger::hideOnCollected)
        .Field("destroyOnCollected", &CoinTrigger::destroyOnCollected)
        .Field("trustLayerFiltering", &CoinTrigger::trustLayerFiltering)
        .Field("collected", &CoinTrigger::collected);
}

}  // namespace Tarrowin::Managers
