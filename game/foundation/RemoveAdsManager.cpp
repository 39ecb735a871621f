/*
 * Keeps the advert-removal flag in the preference store; a missing key, or any value but 1, means
 * not removed.
 */
#include "foundation/RemoveAdsManager.h"

#include "engine/storage/Prefs.h"

bool RemoveAdsManager::IsAdsRemoved() { return engine::Prefs().GetInt(KeyRemoveAds, 0) == 1; }

void RemoveAdsManager::SetRemoved(bool removed) {
    engine::KeyValueStore& store = engine::Prefs();
    store.SetInt(KeyRemoveAds, removed ? 1 : 0);
    store.Save();
}
