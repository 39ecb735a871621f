#pragma once

// The saved flag that turns banner and interstitial adverts off once the product is bought.
class RemoveAdsManager {
public:
    static constexpr const char* KeyRemoveAds = "IAP_RemoveAds";

    static bool IsAdsRemoved();
    // Stored and flushed at once.
    static void SetRemoved(bool removed);
};
