/*
 * Keeps two stored flags for each skin, owned and unlocked, and derives the skin's status from
 * them. Purchases and adverts both check ownership first, then the unlock, and end in SetOwned,
 * which also sets the unlocked flag. Nothing is cached here, so a change is seen by the next
 * query.
 */
#include "foundation/SkinOwnership.h"

#include "engine/storage/Prefs.h"
#include "foundation/CoinManager.h"
#include "foundation/GameDebug.h"

using Orin_GameFramework::GameDebug;

namespace {
constexpr int kGiftSkin = 1;
std::string Text(int index) { return std::to_string(index); }
}  // namespace

bool SkinOwnership::IsOwned(int skinIndex) { return skinIndex == 0 || engine::Prefs().GetInt(OwnedKey(skinIndex), 0) == 1; }

bool SkinOwnership::IsUnlocked(int skinIndex) {
    // These indices ignore the stored flag, so SetUnlocked(15, false) still leaves skin 15
    // unlocked.
    if (skinIndex == 0 || (skinIndex >= LegacyGroup3Start && skinIndex <= LegacyGroup3End)) return true;
    // Ownership is enough by itself: clearing the unlocked flag of an owned skin does not lock it.
    return IsOwned(skinIndex) || engine::Prefs().GetInt(UnlockedKey(skinIndex), 0) == 1;
}

SkinOwnership::SkinStatus SkinOwnership::GetSkinStatus(int skinIndex) {
    if (IsOwned(skinIndex)) return SkinStatus::Owned;
    return IsUnlocked(skinIndex) ? SkinStatus::Unlocked : SkinStatus::Locked;
}

void SkinOwnership::SetUnlocked(int skinIndex, bool unlocked) {
    engine::KeyValueStore& store = engine::Prefs();
    store.SetInt(UnlockedKey(skinIndex), unlocked ? 1 : 0);
    store.Save();
    if (unlocked && skinIndex == kGiftSkin) {
        // Writes the flag directly, because SetOwned calls back into this method and the two would
        // recurse without end.
        store.SetInt(OwnedKey(skinIndex), 1);
        store.Save();
        GameDebug::Log("[SkinOwnership] 皮肤 " + Text(skinIndex) + " 解锁即赠送，已设置为拥有");
    }
}

// Taking ownership away leaves the unlocked flag as it was, so the skin can be acquired again.
void SkinOwnership::SetOwned(int skinIndex, bool owned) {
    engine::KeyValueStore& store = engine::Prefs();
    store.SetInt(OwnedKey(skinIndex), owned ? 1 : 0);
    if (owned) SetUnlocked(skinIndex, true);
    store.Save();
}

// True means that the player has the skin, not that coins were spent: the default skin and owned
// skins return early at no cost.
bool SkinOwnership::TryPurchaseSkin(int skinIndex, int cost) {
    if (skinIndex == 0) {
        GameDebug::LogWarning("[SkinOwnership] 默认皮肤无需购买");
        return true;
    }
    if (IsOwned(skinIndex)) {
        GameDebug::LogWarning("[SkinOwnership] 皮肤 " + Text(skinIndex) + " 已经拥有，无需重复购买");
        return true;
    }
    if (!IsUnlocked(skinIndex)) {
        GameDebug::LogWarning("[SkinOwnership] 皮肤 " + Text(skinIndex) + " 尚未解锁，无法购买");
        return false;
    }
    CoinManager* coins = CoinManager::Instance();
    // Ownership is written only after the coins have been taken; a failed deduction leaves the
    // skin unowned.
    if (!coins || !coins->HasEnoughCoins(cost) || !coins->ReduceCoins(cost)) return false;
    SetOwned(skinIndex, true);
    GameDebug::Log("[SkinOwnership] 成功购买皮肤 " + Text(skinIndex) + "，消耗金币: " + Text(cost));
    return true;
}

bool SkinOwnership::TryGetSkinByAd(int skinIndex) {
    if (skinIndex == 0) {
        GameDebug::LogWarning("[SkinOwnership] 默认皮肤无需通过广告获取");
        return true;
    }
    if (IsOwned(skinIndex)) {
        GameDebug::LogWarning("[SkinOwnership] 皮肤 " + Text(skinIndex) + " 已经拥有，无需重复获取");
        return true;
    }
    if (IsUnlocked(skinIndex)) {
        SetOwned(skinIndex, true);
        return true;
    }
    GameDebug::LogWarning("[SkinOwnership] 皮肤 " + Text(skinIndex) + " 尚未解锁，无法通过广告获取");
    return false;
}

// Group 0 is also the answer for indices outside the groups, such as -1 or 20.
int SkinOwnership::GetGroupIndex(int skinIndex) {
    if (skinIndex >= LegacyGroup2Start && skinIndex <= LegacyGroup2End) return 1;
    if (skinIndex >= LegacyGroup3Start && skinIndex <= LegacyGroup3End) return 2;
    return 0;
}
