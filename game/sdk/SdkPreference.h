/*
 * Collects canned answers for SDK calls as public fields with in-class defaults, grouped by
 * feature: ads, payment, subscriptions, sharing, ranks and more. Many answers come as a set: a
 * flag for the outcome, a delay, and the data to hand back, in the record types of the two
 * included headers. The server and message methods have empty bodies, so the class is almost pure
 * data. Global() gives out a pointer to const, through which the fields can be read but these
 * non-const methods cannot be called.
 */
#pragma once
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/MiniGameRecords.h"
#include "sdk/SdkRecords.h"

namespace Korvo {

// The results a simulated SDK would give in the editor. A device build never loads it: Global()
// stays empty, and nothing in the game reads these fields.
class SdkPreference {
public:
    // The values are written out, so reordering the names does not change their numbers.
    enum class RequestSubscribeMessageSuccessState { accept = 0, reject = 1, ban = 2 };

    static constexpr const char* kAssetPath = "configs/SdkPreference";

    // Gives null as long as _global is unset, so a caller has to test the pointer before it reads
    // a field.
    static const SdkPreference* Global() { return _global; }

    void PingCloudArchiveServer() {}
    void ClearCloudArchiveServer() {}
    // Runs neither callback, so a caller that waits for one gets no answer. The casts to void only
    // quiet the warnings about unused parameters.
    void ShowMessage(const std::string& content, const std::function<void()>& success,
                     const std::function<void()>& fail) {
        (void)content, (void)success, (void)fail;
    }
    // The test user's name, made on first use as "test_dev_" + the device id + "_" + the UTC time.
    const std::string& TestUserName(std::time_t now = std::time(nullptr));

    bool IsRequestSubscribeMessageSuc = true;
    // Starts empty, so a reader has to handle a missing key. Indexing with [] would insert the key
    // with the zero value, which is accept.
    std::map<std::string, RequestSubscribeMessageSuccessState> RequestSubscribeMessageSuccessParams;

    // Each name carries its own initialiser. A flag added to the list without one would hold an
    // indeterminate value in a default-initialised object.
    bool GetVideoFlag = true, GetBigNativeFlag = true, GetNativeFlag = true, GetIntersFlag = true,
         VideoWatchSuccess = true, GetTemplateAdFlag = true, GetPatchAdFlag = true, GetNativeIconFlag = true,
         GetBlockFlag = true, GetNavigateBoxBannerFlag = true;

    bool PaySuccess = true;
    bool PayDelayReturn = false;
    int PayDelayReturnTime = 3;
    bool RequestProductInfoSuccess = true;
    float RequestProductInfoReturnDelay = 1.0f;
    // The values follow the declaration order of ProductInfo: the empty text is originalPrice, the
    // empty braces are offerTags and the last 1 is type. Moving a field in that struct shifts
    // them.
    std::vector<ProductInfo> ProductInfos{
        {"google_test_product_1", "google测试商品1", "google测试商品1...描述", "$1", "", {}, "USD", 1}};
    // Empty by default, which differs from a DeviceInfo whose fields are all blank.
    std::optional<DeviceInfo> deviceInfo;
    std::vector<CrossInfo> CrossInfos{{"game", "test game", "com.example.testgame", "", "a test entry", 1, false}};
    bool RequestSubscribeStatesSuccess = true;
    float RequestSubscribeDelayReturn = 1.0f;
    // The expiry is in milliseconds and lies in the year 2050, so the sample counts as running.
    // The number needs 64 bits.
    std::vector<SubscribeState> SubscribeStates{{"testSubscribe", 2539998634000, true}};
    bool RestoreCompletePayInfoCallResult = true;
    float RestoreCompletePayInfoDelayTime = 1.0f;
    std::vector<std::string> RestoreCompletePayInfoDataResult{"模拟商品1(请改为正式商品ID)", "模拟商品2(请改为正式商品ID)"};

    bool IsEURegion = true, IsSupportPrivacyBtn = true, CanGift = true, GiftSuccess = true;
    int GiftProductCount = 1;
    std::string GiftProductName = "test_gift_product_name";
    int LocalHostCloudArchiveServerSaveTime = 30;

    int ChannelName = -1;
    bool HasGameCounsel = true;
    std::string CountryIso = "CN";
    int DeviceType = 0;
    std::string SDKUserID = "korvo_sdk_test_user_id", SdkUID = "korvo_sdk_test_uid", SDKUserPicUrl;
    bool UseEngineInternetReachability = true;
    int NetworkType = 6;  // UnKnown
    std::string RemoteConfig;  // a text asset's path; none
    bool HasMoreGame = true;
    // A raw string literal, so the quotes inside stand unescaped. The text has to remain valid
    // JSON when edited.
    std::string GameJson = R"({"matchVersion":"1.0.0.0","gameChannelCodeNo":"12345","debugFlag":true})";

    bool UseTestArea = false;
    bool GetAreaReturn = true, GetSpecialGameSwitchResult = true, CanRecord = true, ShareRecordResult = true,
         IsSupportSidebar = true, IsEnterFromSidebar = true, NavigateToSidebarResult = true, IsSupportShortcut = true,
         CreateShortcutReturnSuccess = true, HasCustomerService = true, OpenCustomerServiceResult = true,
         CanShareVideoToRank = true, ShareVideoToRankResult = true, RequestVideoRankResult = true,
         WXShareResult = true, UploadShareTaskResult = true;

    float UploadShareTaskDelayReturn = 1.0f;
    bool GetShareTaskDetailResult = true;
    float GetShareTaskDetailDelayReturn = 1.0f;
    std::vector<ShareTaskDetailInfo> GetShareTaskDetailReturnData{{"测试uid01", "拓展参数..."}, {"测试uid02", "拓展参数..."}};

    bool GetWeChatGameClubDataResult = true;
    float GetWeChatGameClubDataResultDelay = 1.0f;
    // The leading numbers run 1, then 3 to 10, so an entry's index does not give its number: the
    // entry for 4 sits at index 2.
    std::vector<GameClubDataByType> GetWeChatGameClubDataReturnData{
        {1, 1711595137}, {3, 0}, {4, 100}, {5, 30}, {6, 10}, {7, 5}, {8, 20}, {9, 6}, {10, 600}};

    bool GetRankDataResult = true;
    float GetRankDataResultDelay = 1.0f;
    std::vector<RankResponseInfo> GetRankDataReturnData{{"1", "1000", "1", "other"}, {"2", "1001", "2", "other"}};
    bool GetUpLoadRankDataResult = true;
    float GetUpLoadRankDataResultDelay = 1.0f;
    std::vector<UpScore> GetUpLoadRankDataReturnData{{"1", "Level", "1", 1000, "other"}};

    bool MPushReqItemFlag = true, MPushClickItemFlag = true;

    std::string testUserName;

private:
    // Being inline, the header alone defines the one pointer that all translation units share. It
    // is a raw pointer and the class does not delete what it points to.
    static inline const SdkPreference* _global = nullptr;
};

}  // namespace Korvo
