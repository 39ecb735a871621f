/*
 * Checks the shipped JSON content directly, without starting the engine or a scene. It reads the
 * shop template, the game scene and the skin catalogue, and compares the references between them:
 * buttons with object paths, skin indexes with the number of skins, and reward icons with files on
 * disk. A broken reference fails here with the name of the shop row, before a screen has to run
 * into it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace {

// The asset root comes from the build as a macro; the paths given to Read() are relative to it.
const std::filesystem::path kAssets = TARROWIN_ASSETS_DIR;

// A missing file gives the parser empty input and it throws, so a wrong path fails the test and
// cannot pass as empty content.
nlohmann::json Read(const std::string& path) { return nlohmann::json::parse(std::ifstream(kAssets / path)); }

// Skin indexes count from 0, so a valid one is strictly below this number.
int SkinCount() { return static_cast<int>(Read("configs/SkinCatalog.json").at("items").size()); }

// Every object path below a template's root, "A/B/C".
void Paths(const nlohmann::json& node, const std::string& prefix, std::set<std::string>& out) {
    // A node without children yields an empty array, which ends the recursion.
    for (const auto& child : node.value("children", nlohmann::json::array())) {
        const std::string path =
            prefix.empty() ? child.at("name").get<std::string>() : prefix + "/" + child.at("name").get<std::string>();
        // Inner nodes are recorded as well as leaves. The root's own name is left out, because the
        // shop rows name their buttons relative to the root, such as "A/B/C".
        out.insert(path);
        Paths(child, path, out);
    }
}

}  // namespace

TEST(ShopAndCheckInContent, EveryShopRowAndSkinDayNamesSomethingThatExists) {
    const nlohmann::json shop = Read("templates/screens/ShopPanel.json");
    std::set<std::string> paths;
    Paths(shop, "", paths);
    // The rows are read from the second component on the root, so the order of components in the
    // template matters here.
    const auto& rows = shop.at("components").at(1).at("shopItems");
    // Stops here on an empty list, which would otherwise let the loop below pass without checking
    // a row.
    ASSERT_FALSE(rows.empty());
    const std::set<std::string> types{"Coins", "Skill", "Skin", "RemoveAds"};
    for (const auto& row : rows) {
        const std::string button = row.at("button");
        EXPECT_TRUE(paths.count(button)) << button;
        EXPECT_GT(row.at("price").get<int>(), 0) << button;
        EXPECT_TRUE(types.count(row.at("productType").get<std::string>())) << button;
        if (row.at("productType") == "Skin") { EXPECT_LT(row.at("skinIndex").get<int>(), SkinCount()) << button; }
    }

    const nlohmann::json scene = Read("scenes/Game.json");
    int skinDays = 0;
    for (const auto& object : scene)
        for (const auto& component : object.value("components", nlohmann::json::array())) {
            if (component.value("type", "") != "Tarrowin::Managers::CheckInManager") continue;
            const auto& days = component.at("dailyRewards");
            EXPECT_EQ(days.size(), 7u);
            for (const auto& day : days) {
                if (day.contains("rewardIcon")) {
                    EXPECT_TRUE(std::filesystem::exists(kAssets / day.at("rewardIcon").get<std::string>()));
                }
                // A day without a rewardType counts as coins, and its itemId is then not looked
                // at.
                if (day.value("rewardType", "Coin") != "Skin") continue;
                ++skinDays;
                EXPECT_GE(day.at("itemId").get<int>(), 0);
                EXPECT_LT(day.at("itemId").get<int>(), SkinCount());
            }
        }
    EXPECT_EQ(skinDays, 1) << "the seventh day's skin";
}
