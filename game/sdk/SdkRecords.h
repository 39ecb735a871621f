/*
 * Defines the data that passes between the SDK layer, the native side and the game. The types are
 * aggregates, so some are filled by position (SdkPreference, VentoHttpClient) and others by field
 * name through VentoJson. That makes both the order and the spelling of the fields part of their
 * contract. A new field reaches JSON only once it is also added to the type's list in
 * VentoJson.cpp. The member initialisers double as the values a field keeps when the JSON lacks
 * it.
 */
#pragma once
#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

// The plain records the adapter operations hand to their callbacks, most of them exchanged
// with the Android host as JSON (VentoJson reads and writes them by their field names).

namespace Korvo {

struct CrossInfo {
    std::string type, name, package, pic, desc;
    int weight = 0;
    bool isInstall = false;
};

struct ProductInfo {
    std::string id, name, desc, price, originalPrice;  // prices are display texts
    std::vector<std::string> offerTags;
    std::string priceCurrencyCode;
    int type = 0;  // a ProductInfoType
};

// Wraps the list so that its JSON is an object with the one key Products instead of a bare array.
struct ProductInfoArray {
    std::vector<ProductInfo> Products;
};

struct SubscribeState {
    std::string productId;
    std::int64_t expireTime = 0;  // milliseconds since 1970-01-01 UTC
    // The JSON key has this same spelling, so both sides of the exchange must keep it.
    bool expireVaild = false;

    // The local date and time of expireTime.
    std::tm GetExpireDateTime() const;
};

struct DeviceInfo {
    // Two separate JSON keys that differ only in case. Keys are matched exactly, so filling one
    // leaves the other empty.
    std::string GAID, gaid;
    // A JSON number, while systemRuntimeMemory beside it is a text. The reader converts neither
    // kind into the other and rejects the whole record on a mix-up.
    double availRuntimeMemory = 0.0;
    std::string systemRuntimeMemory, gameVersion;
    int gameCode = 0;
    std::string gamePackage, gameSHA1, country;
};

struct LoginGooglePlayGameResult {
    int code = 0;  // a GooglePlayGameCode
    std::string playerId, playerName, failMsg;
};

// A missing code reads as 0, the same as a code of 0 that was sent.
struct LoadSnapshotResult {
    int code = 0;
    std::string failMsg, data;
};

struct SaveSnapshotResult {
    int code = 0;
    std::string failMsg;
};

// Scores, ranks and the time are texts too, so a bare JSON number in any of these fields makes
// reading fail.
struct LeaderboardScoreInfo {
    std::string rank, rawScore, timestampMillis, displayRank, displayScore, scoreHolderDisplayName,
        scoreHolderIconImageUrl;
};

struct CurrentPlayerLeaderboardScoreLoadResult {
    int code = 0;
    std::string leaderboardId;
    int span = 0;
    int leaderboardCollection = 0;
    LeaderboardScoreInfo info;
    std::string failMsg;
};

struct TopScoresLoadResult {
    int code = 0;
    std::string leaderboardId;
    int span = 0;
    int leaderboardCollection = 0;
    std::vector<LeaderboardScoreInfo> infos;
    std::string failMsg;
};

struct MovraLoginResult {
    std::string uid, name, token, userPic;
};

// Here code is a text, unlike the integer code of the Google Play results above.
struct MovraPayResult {
    bool state = false;
    std::string productId, cpOrderId, code, msg, token;
};

// What a purchase request would carry; the Google channel sends the product id alone.
struct MovraPayParams {
    std::string productId, productName, productDesc;
    int price = 0;
    std::string currency, cpOrderId;
};

struct MovraSnapshotResult {
    // These constants are not in the type's field list, so they do not appear in its JSON.
    // Comparing one with type compares the characters, since type is a std::string.
    static constexpr const char* TYPE_LOGIN = "login";
    static constexpr const char* TYPE_LOAD = "load";
    static constexpr const char* TYPE_SAVE = "save";
    static constexpr const char* TYPE_ACTIVE = "active";
    static constexpr const char* TYPE_SCORE = "score";
    static constexpr const char* TYPE_TOP_SCORES = "topScores";
    std::string type, code, data;
};

struct MovraAdResult {
    static constexpr const char* AD_TYPE_SPLASH = "splash";
    static constexpr const char* AD_TYPE_BANNER = "banner";
    static constexpr const char* AD_TYPE_INTERS = "inters";
    static constexpr const char* AD_TYPE_REWARD_INTERS = "rewardInters";
    // The text is "reward", which is also how "rewardInters" begins, so compare the whole text and
    // not a prefix.
    static constexpr const char* AD_TYPE_VIDEO = "reward";
    static constexpr const char* AD_TYPE_NATIVE = "native";
    static constexpr const char* AD_TYPE_TEMPLATE = "template";
    static constexpr const char* AD_TYPE_NATIVE_BANNER = "nativeBanner";
    static constexpr const char* AD_EVENT_FAILED = "onAdFailed";
    static constexpr const char* AD_EVENT_LOADED = "onAdReady";
    static constexpr const char* AD_EVENT_SHOWED = "onAdShow";
    static constexpr const char* AD_EVENT_CLOSED = "onAdClose";
    static constexpr const char* AD_EVENT_REWARDED = "onAdReward";
    static constexpr const char* AD_EVENT_CLICK = "onAdClick";
    std::string adType, eventType, adId;
};

struct ArchiveDataItem {
    std::string key;
    std::int64_t version = 0;
    std::string data;
};

// A whole cloud archive as the Google channel would store it: one item per key.
using MovraGoogleCloudArchiveData = std::vector<ArchiveDataItem>;

struct ArchiveKeyInfo {
    std::string key;
    std::int64_t version = 0;
};

// Carries the same kinds of value as ArchiveDataItem under other key names. Reading the JSON of
// one as the other raises no error: no key matches and the fields keep their defaults.
struct CloudArchiveGetDateResult {
    std::string Key;
    std::int64_t Version = 0;
    std::string Content;
};

struct CloudArchiveGetKeysResult {
    std::vector<ArchiveKeyInfo> KeyVersion;
};

// VentoHttpClient fills this by position as body, headers, status, so the order must hold.
struct HttpGetSuccessResult {
    std::string Data;
    std::map<std::string, std::string> Header;
    std::int64_t StatusCode = 0;
};

struct HttpPostSuccessResult {
    std::string Data;
    std::map<std::string, std::string> Header;
    // Named StateCode here but StatusCode in the GET result, and the JSON keys differ in the same
    // way.
    std::int64_t StateCode = 0;
};

}  // namespace Korvo
