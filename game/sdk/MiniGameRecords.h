/*
 * Plain data records with no behaviour, whose numbers and flags start at zero or false.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Records of the mini-game, ranking and feed operations. The base adapter fails or ignores
// these operations; other channels fill them.

namespace Korvo {

// Has the same fields as RankData but is a type of its own, so one cannot be passed for the other
// by mistake.
struct RankingInfo {
    std::string rankId, rankCategory, groupId;
    int maxRank = 0;
};

struct RankData {
    std::string rankId, rankCategory, groupId;
    int maxRank = 0;
};

struct UpScore {
    std::string rankId, rankCategory, groupId;
    int score = 0;
    std::string extra;
};

// The score is text here, while UpScore holds it as an int.
struct RankResponseInfo {
    std::string userId, score, rankId, extra;
};

struct ShareTaskDetailInfo {
    std::string uid, ext;
};

struct GameClubDataByType {
    std::int64_t dataType = 0;
    std::int64_t value = 0;
};

struct ImRankData {
    int dataType = 0;
    std::string value;
    int priority = 0;
    std::string zoneId, extra;
};

struct ImRankListInfo {
    std::string rankType;
    int dataType = 0;
    std::string relationType, suffix, rankTitle, zoneId;
};

struct FeedDirectPlayInfo {
    enum class GameScene { OfflineEarnings = 1, StaminaRecovery = 2, ImportantEventDrops = 3 };
    // Starts as 0, which is none of the named scenes since they begin at 1, so an unset scene can
    // be told from a real one.
    GameScene gameScene{};
    std::string extra;
};

struct SubsidyInfoResult {
    struct SubsidyLevelItem {
        int buyQuantity = 0, money = 0, subsidyMoney = 0, subsidyAfterMoney = 0;
    };
    bool hasSubsidy = false;
    std::vector<SubsidyLevelItem> subsidyItems;
};

}  // namespace Korvo
