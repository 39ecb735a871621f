#pragma once
#include <string>

// Which skins the player owns and has unlocked, kept in the store and read on every query.
// Skin 0 is always owned, the emoji skins 14 to 19 always unlocked, and owning implies unlocked.
class SkinOwnership {
public:
    enum class SkinStatus { Locked = 0, Unlocked = 1, Owned = 2 };

    static constexpr const char* KeyOwnedPrefix = "tarrowin.skin.owned.";
    static constexpr const char* KeyUnlockedPrefix = "tarrowin.skin.unlocked.";
    static constexpr int LegacyGroup1Start = 0;
    static constexpr int LegacyGroup1End = 6;
    static constexpr int LegacyGroup2Start = 7;
    static constexpr int LegacyGroup2End = 13;
    static constexpr int LegacyGroup3Start = 14;
    static constexpr int LegacyGroup3End = 19;

    static bool IsOwned(int skinIndex);
    static bool IsUnlocked(int skinIndex);
    static SkinStatus GetSkinStatus(int skinIndex);
    static void SetOwned(int skinIndex, bool owned);
    static void SetUnlocked(int skinIndex, bool unlocked);
    static bool TryPurchaseSkin(int skinIndex, int cost);
    // After the caller's rewarded advert succeeded.
    static bool TryGetSkinByAd(int skinIndex);
    static int GetGroupIndex(int skinIndex);

private:
    static std::string OwnedKey(int skinIndex) { return KeyOwnedPrefix + std::to_string(skinIndex); }
    static std::string UnlockedKey(int skinIndex) { return KeyUnlockedPrefix + std::to_string(skinIndex); }
};
