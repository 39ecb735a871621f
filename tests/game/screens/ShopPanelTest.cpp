/*
 * Tests the shop in two parts. The first calls the static functions that turn a shop row into a
 * product identifier, a name, a description and a price text; no panel is needed for that. The
 * second opens the real panel and checks when its buy buttons switch off, and that rows which
 * cannot be sold are turned away before payment, judged by the captured log.
 */
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/IapEvents.h"
#include "foundation/RemoveAdsManager.h"
#include "foundation/SkinOwnership.h"
#include "game/screens/ScreensTestSupport.h"
#include "screens/ShopPanel.h"
#include "support/LogCapture.h"

using namespace screenstest;
using Tarrowin::ShopPanel;
using Item = ShopPanel::ShopItem;
using Type = ShopPanel::ShopProductType;

// The identifier keeps the row's number within limits while the name and description print it as
// it is. A coin amount of -5 gives "coins.0" but "Coins x-5", and a skill count of 0 gives
// "skill.speed.1" but "Speed Skill x0".
TEST(ShopProducts, IdentifiersNamesAndPricesFollowTheRowsRawValues) {
    struct Case {
        Item item;
        const char* id;
        const char* name;
        const char* desc;
    };
    // Leaves skillKind at its default, which the expected "skill.speed.1" shows to be speed.
    Item speed0{.productType = Type::Skill, .skillCount = 0};
    Item strength3{.productType = Type::Skill, .skillKind = ShopPanel::SkillKind::Strength, .skillCount = 3};
    const Case cases[] = {
        {Item{.coinAmount = 500}, "coins.500", "Coins x500", "Purchase 500 coins"},
        {Item{.coinAmount = -5}, "coins.0", "Coins x-5", "Purchase -5 coins"},
        {speed0, "skill.speed.1", "Speed Skill x0", "Add 0 speed skill count"},
        {strength3, "skill.strength.3", "Strength Skill x3", "Add 3 strength skill count"},
        {Item{.productType = Type::Skin, .skinIndex = -1}, "skin.0", "Skin #-1", "Unlock skin index -1"},
        {Item{.productType = Type::RemoveAds}, "removeads.iap", "Remove Ads", "Permanently remove ads"},
        {Item{.productType = static_cast<Type>(9)}, "unknown.0", "Product", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShopPanel::BuildProductId(c.item), c.id);
        EXPECT_EQ(ShopPanel::GetDefaultProductName(c.item), c.name) << c.id;
        EXPECT_EQ(ShopPanel::GetDefaultProductDesc(c.item), c.desc) << c.id;
    }
    EXPECT_EQ(ShopPanel::GetPriceText(Item{.price = 5}), "$5");
    // A negative price is shown as zero, never with a minus sign.
    EXPECT_EQ(ShopPanel::GetPriceText(Item{.price = -3}), "$0");
}

namespace {

// The real shop panel, already shown when a test begins.
class ShopPanelTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        panel = &Screen<ShopPanel>("templates/screens/ShopPanel");
        Frames(2);
        panel->ShowPanel();
    }
    // Template rows share the child name "BuyButton", so the button is looked up below its row and
    // not by name in the whole scene.
    engine::Button& Buy(const std::string& row) {
        return *Find(row).GetTransform().Find("BuyButton")->GetGameObject().GetComponent<engine::Button>();
    }
    ShopPanel* panel = nullptr;
};

}  // namespace

TEST_F(ShopPanelTest, PermanentProductsAreDisabledOnceBoughtAndRefusedRowsPayNothing) {
    EXPECT_EQ(Find("Coins500").GetTransform().Find("BuyButton/Label")->GetGameObject().GetComponent<engine::Text>()->GetText(),
              "$1");
    for (const char* row : {"Coins500", "Speed5", "Skin13", "RemoveAds"}) EXPECT_TRUE(Buy(row).IsInteractable()) << row;

    // Ownership changes first and the notification follows. The check in between shows that the
    // buttons are redrawn by the notification and do not watch the ownership themselves.
    SkinOwnership::SetOwned(13, true);
    RemoveAdsManager::SetRemoved(true);
    EXPECT_TRUE(Buy("Skin13").IsInteractable()) << "only the purchase notification refreshes";
    IapEvents::NotifyPurchased();
    EXPECT_FALSE(Buy("Skin13").IsInteractable());
    EXPECT_FALSE(Buy("RemoveAds").IsInteractable());
    // Coins can be bought again and again, so this row stays open after a purchase.
    EXPECT_TRUE(Buy("Coins500").IsInteractable());

    // Captures from here on, so the counts below cover just the four clicks that follow.
    testsupport::LogCapture logged;
    // Four rows that must not reach payment: a price of zero, a skin already owned, a skin index
    // outside the catalogue, and a product type that is no enumerator.
    panel->OnShopItemClicked(Item{.price = 0, .coinAmount = 10});
    panel->OnShopItemClicked(Item{.price = 3, .productType = Type::Skin, .skinIndex = 13});
    panel->OnShopItemClicked(Item{.price = 3, .productType = Type::Skin, .skinIndex = 99});
    panel->OnShopItemClicked(Item{.price = 3, .productType = static_cast<Type>(9)});
    // The message says that the price could not be parsed or is not above zero, and that the
    // purchase was blocked. Its last part occurs three times for the four clicks, while "Pay
    // price" never occurs.
    EXPECT_TRUE(logged.Has(engine::LogKind::Warning, "[ShopPanel] 价格解析失败或价格<=0，已拦截内购"));
    EXPECT_EQ(logged.CountContaining("已拦截内购"), 3);
    EXPECT_EQ(logged.CountContaining("Pay price"), 0);

    ASSERT_TRUE(Press("BackButton"));
    EXPECT_EQ(Ads().Records("UI").back(),
              (Korvo::KVItems{{"ui_action", std::string("click_home")}, {"scene", std::string("shopPanel")}}));
}
