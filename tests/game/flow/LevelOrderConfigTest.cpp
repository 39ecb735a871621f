/*
 * Checks the level order on its own, with configs built in memory and no application or asset
 * files. The authored levelSequence and the runtime sequence are looked at separately, because a
 * remote order may rearrange only the second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/LevelOrderConfig.h"

using Tarrowin::Managers::LevelInfo;
using Tarrowin::Managers::LevelOrderConfig;

namespace {

// The display name is left empty so that validation has something to fill in.
LevelOrderConfig Order(const std::vector<std::string>& names) {
    LevelOrderConfig config;
    for (const auto& name : names) config.levelSequence.push_back(LevelInfo(name, "", false, 0));
    return config;
}

std::vector<std::string> Names(LevelOrderConfig& config) {
    std::vector<std::string> names;
    for (const auto& level : config.RuntimeSequence()) names.push_back(level.prefabName);
    return names;
}

}  // namespace

TEST(LevelOrderConfig, ValidationMessagesAndDisplayNames) {
    const struct {
        // Validation stops at the first fault and fills display names up to there. For A, B, A, C
        // the third entry repeats A, so A and B have names while the last two stay empty. The
        // position in the empty-name message counts from 1.
        std::vector<std::string> names;
        bool valid;
        std::string message;
        std::vector<std::string> displayNames;
    } cases[] = {
        {{}, false, "关卡序列为空", {}},
        {{"A", "", "C"}, false, "第2个关卡的预制体名称为空", {"A", "", ""}},
        {{"A", "B", "A", "C"}, false, "预制体名称 'A' 重复", {"A", "B", "", ""}},
        {{"A", "B"}, true, "配置有效", {"A", "B"}},
    };
    for (const auto& c : cases) {
        LevelOrderConfig config = Order(c.names);
        // Validation writes into the config, so it must run before the display names are read.
        const auto [valid, message] = config.ValidateConfig();
        EXPECT_EQ(valid, c.valid) << c.message;
        EXPECT_EQ(message, c.message);
        std::vector<std::string> displayNames;
        for (const auto& level : config.levelSequence) displayNames.push_back(level.displayName);
        EXPECT_EQ(displayNames, c.displayNames) << c.message;
    }
}

TEST(LevelOrderConfig, RemoteOrderPutsKnownNamesFirstAndKeepsTheAuthoredOrder) {
    LevelOrderConfig config = Order({"A", "B", "C"});
    config.ApplyRemoteOrder({"B", "X", "A", "B"});
    EXPECT_EQ(Names(config), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(config.levelSequence[0].prefabName, "A");
    EXPECT_EQ(config.GetSequenceIndexByPrefabName("C"), 2);
    EXPECT_EQ(config.GetSequenceIndexByPrefabName("X"), -1);

    // An empty remote order brings back the authored order instead of keeping the previous remote
    // one.
    config.ApplyRemoteOrder({});
    EXPECT_EQ(Names(config), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(LevelOrderConfig, RemoteOrderKeepsEntriesWithoutANameAtTheEnd) {
    LevelOrderConfig config = Order({"A", "", "B"});
    // The empty remote name matches nothing. B moves to the front, and the entries not placed
    // follow in authored order: A, then the unnamed one.
    config.ApplyRemoteOrder({"B", ""});
    EXPECT_EQ(Names(config), (std::vector<std::string>{"B", "A", ""}));
}

TEST(LevelOrderConfig, QueriesOutsideTheOrderGiveNeutralValues) {
    LevelOrderConfig config = Order({"A"});
    config.levelPrefabPath = "tarrowin levels/";
    config.levelSequence[0].isCoinCollectLevel = true;
    config.levelSequence[0].coinCountdownSeconds = -5.0f;
    // The path is prefix plus name with no separator added, so the prefix has to end in a slash
    // itself.
    EXPECT_EQ(config.GetLevelPrefabPath(config.levelSequence[0]), "tarrowin levels/A");
    EXPECT_FALSE(config.GetLevelBySequenceIndex(1));
    EXPECT_FALSE(config.GetLevelBySequenceIndex(-1));
    EXPECT_TRUE(config.IsCoinCollectLevel(0));
    EXPECT_EQ(config.GetCoinCountdownSeconds(0), 0.0f);     // never below 0
    EXPECT_EQ(config.GetRescueCountdownSeconds(0), 0.0f);   // not a rescue level
    EXPECT_EQ(config.GetSkinRewardIndex(0), -1);
    EXPECT_FALSE(config.IsSpecialRescueLevel(3));
}
