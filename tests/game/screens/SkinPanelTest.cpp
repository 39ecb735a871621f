/*
 * Drives the skins screen over real coin, ownership and selection state. The fixture starts with
 * 1000 coins and keeps the panel and its scrolling list; helpers find the cell of a skin in the
 * list's current group, read its label and press its action. The tests change ownership or press a
 * cell, then compare the label, the stored status, the balance and the saved selection. The last
 * test also opens the check-in screen, to show that a skin claimed there appears on the skins
 * screen straight away.
 */
#include <string>

#include "engine/storage/Prefs.h"
#include "engine/time/Calendar.h"
#include "engine/ui/Text.h"
#include "foundation/CheckInManager.h"
#include "foundation/CoinManager.h"
#include "foundation/SkinOwnership.h"
#include "foundation/SkinSave.h"
#include "game/screens/ScreensTestSupport.h"
#include "screens/CheckInPanel.h"
#include "screens/SkinPanel.h"
#include "screens/SkinPreviewItem.h"
#include "screens/SkinScrollSnap.h"
#include "sdk/ToastGUI.h"
#include "support/LogCapture.h"
#include "support/TemplateTree.h"

using namespace screenstest;
using Tarrowin::Panels::SkinPanel;
using Tarrowin::Panels::SkinPreviewItem;
using Tarrowin::Panels::SkinScrollSnap;
using Status = SkinOwnership::SkinStatus;

namespace {

class SkinPanelTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // Stored before the coin manager is created, so that it starts with this balance. At 400 a
        // skin, 1000 coins pay for two and leave 200, too few for a third.
        engine::Prefs().SetInt("PlayerCoins", 1000);
        testsupport::BuildTree(scene(), R"({ "name": "LevelManager", "components": [{
            "type": "Tarrowin::Managers::LevelManager", "levelOrderConfig": "configs/LevelOrderConfig" }] })");
        scene().CreateGameObject("CoinManager").AddComponent<CoinManager>();
        panel = &Screen<SkinPanel>("templates/screens/SkinPanel");
        // The list is looked up among inactive objects as well, because the panel has not been
        // opened yet.
        list = scene().FindObjectOfType<SkinScrollSnap>(true);
        Frames(2);
    }
    // Waits a second after opening, so the cells are built and the list has stopped moving before
    // a test reads or presses them.
    void OpenAndSettle() {
        panel->Open();
        Seconds(1.0);
    }
    // The cell showing a skin in the current list.
    SkinPreviewItem* Cell(int skinIndex) {
        // Searches just the group on display and gives null for a skin of another one, so call
        // SwitchGroup() first.
        for (int i = 0; i < list->ItemsCount(); ++i)
            if (list->Item(i)->SkinIndex() == skinIndex) return list->Item(i);
        return nullptr;
    }
    // The cell's label as a player reads it: empty when hidden.
    std::string Label(int skinIndex) {
        SkinPreviewItem* cell = Cell(skinIndex);
        EXPECT_NE(cell, nullptr) << skinIndex;
        engine::Transform* text = cell ? cell->GetTransform().Find("SourceText") : nullptr;
        // A missing text and a hidden one both read as "", so an empty label means that the player
        // sees no text.
        if (!text || !text->GetGameObject().ActiveInHierarchy()) return "";
        return text->GetGameObject().GetComponent<engine::Text>()->GetText();
    }
    // An ASSERT leaves only the function it stands in. If the press is refused, the failure is
    // recorded and the calling test goes on.
    void PressAction(int skinIndex) { ASSERT_TRUE(Cell(skinIndex)->ActionButton()->Press()) << skinIndex; }
    int Coins() { return CoinManager::Instance()->CurrentCoins(); }

    SkinPanel* panel = nullptr;
    SkinScrollSnap* list = nullptr;
};

TEST_F(SkinPanelTest, PricesAndGroupsFollowTheCatalogue) {
    const std::pair<int, int> prices[] = {{6, 400}, {7, 600}, {13, 600}, {14, 400}, {0, 400}, {19, 400}};
    for (auto [skin, price] : prices) EXPECT_EQ(panel->GetSkinCost(skin), price) << skin;
    // Skins 0 to 6, 7 to 13 and 14 to 19 form the three groups. Both neighbours of the valid
    // range, -1 and 20, give -1 and not the nearest group.
    const std::pair<int, int> groups[] = {{0, 0}, {6, 0}, {7, 1}, {13, 1}, {14, 2}, {15, 2}, {-1, -1}, {20, -1}};
    for (auto [skin, group] : groups) EXPECT_EQ(panel->GetGroupByAcquisitionType(skin), group) << skin;

    OpenAndSettle();
    // 7 + 7 + 6 makes the 20 skins of the catalogue.
    const int counts[] = {7, 7, 6};
    for (int group : {0, 1, 2}) {
        panel->SwitchGroup(group);
        EXPECT_EQ(list->ItemsCount(), counts[group]) << group;
    }
    // Advert skins carry no price; the emoji group prices its coin skins by the rule.
    SkinOwnership::SetUnlocked(8, true);
    panel->SwitchGroup(1);
    EXPECT_EQ(Label(8), "");
    panel->SwitchGroup(2);
    EXPECT_EQ(Label(15), "400");
    EXPECT_EQ(Label(14), "") << "an unlocked advert skin shows its badge only";
}

TEST_F(SkinPanelTest, LabelsNameWhatUnlocksALockedSkinAndThePriceOfABuyableOne) {
    // Skins 0 to 3 then show four cases side by side: 1 is still locked and names its level, 2 is
    // unlocked and shows its price, 3 is owned, and 0 has no label without any setup.
    SkinOwnership::SetUnlocked(2, true);
    SkinOwnership::SetOwned(3, true);
    OpenAndSettle();
    EXPECT_EQ(Label(1), "LV 1");
    EXPECT_EQ(Label(2), "400") << "unlocked coin skin";
    EXPECT_EQ(Label(3), "") << "owned";
    EXPECT_EQ(Label(0), "");
    panel->SwitchGroup(1);
    EXPECT_EQ(Label(12), "SIGNIN");
    EXPECT_EQ(Label(13), "SHOP");
    EXPECT_EQ(Label(9), "LV 9");
    EXPECT_EQ(Label(11), "LV 11") << "the first boss level rewards it";
}

TEST_F(SkinPanelTest, TheFourActionsBuyWatchEquipOrOnlySelect) {
    testsupport::LogCapture captured;
    SkinOwnership::SetUnlocked(2, true);
    SkinOwnership::SetUnlocked(5, true);
    SkinOwnership::SetUnlocked(6, true);
    OpenAndSettle();

    // 1000 - 400 = 600. Buying also equips: the saved selection moves to 2 without a second press.
    PressAction(2);  // unlocked coin skin, enough coins
    EXPECT_EQ(SkinOwnership::GetSkinStatus(2), Status::Owned);
    EXPECT_EQ(Coins(), 600);
    EXPECT_EQ(SkinSave::LoadSelectedIndex(-1), 2);
    EXPECT_EQ(Label(2), "");

    PressAction(5);
    EXPECT_EQ(Coins(), 200);
    // 200 coins against a price of 400: the status and the balance both stay as they were, and the
    // player gets a toast besides the logged warning.
    PressAction(6);  // too few coins
    EXPECT_EQ(SkinOwnership::GetSkinStatus(6), Status::Unlocked);
    EXPECT_EQ(Coins(), 200);
    EXPECT_TRUE(captured.Has(engine::LogKind::Warning, "[SkinPanel] 购买皮肤失败: 6"));
    Korvo::ToastGUI* toast = Korvo::ToastGUI::Instance();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->IsPlaying());
    EXPECT_EQ(toast->TxtContent(), "NEED MORE COINS");
    EXPECT_FLOAT_EQ(toast->Duration(), 1.5f);

    PressAction(0);  // owned: equipped
    EXPECT_EQ(SkinSave::LoadSelectedIndex(-1), 0);

    // The list moves to skin 4 while the saved selection stays at 0, so highlighting a skin and
    // equipping it are separate things.
    PressAction(4);  // locked: selected, nothing requested
    EXPECT_EQ(list->CurrentGlobalIndex(), 4);
    EXPECT_EQ(SkinOwnership::GetSkinStatus(4), Status::Locked);
    EXPECT_EQ(SkinSave::LoadSelectedIndex(-1), 0);

    panel->SwitchGroup(1);
    SkinOwnership::SetUnlocked(9, true);
    // The skin was unlocked behind the list's back; the cells are refreshed so that the press acts
    // on the new status.
    list->RefreshItemStates();
    PressAction(9);  // advert skin
    ASSERT_EQ(Ads().pending.size(), 1u);
    EXPECT_EQ(Ads().pending[0].scene, "skin_get");
    Ads().Answer(0, false);
    EXPECT_EQ(SkinOwnership::GetSkinStatus(9), Status::Unlocked) << "a failed video changes nothing";
    // The failed request keeps its place in the pending list, so this second one is answered as
    // index 1.
    PressAction(9);
    Ads().Answer(1, true);
    EXPECT_EQ(SkinOwnership::GetSkinStatus(9), Status::Owned);
    EXPECT_EQ(SkinSave::LoadSelectedIndex(-1), 9);
}

TEST_F(SkinPanelTest, OpeningUnlocksEmojiResetsABadSelectionAndSnapsToTheSavedSkin) {
    // 99 is outside the catalogue; opening the screen has to replace it with 0 in the save as well
    // as in the list.
    SkinSave::SaveSelectedIndex(99);
    OpenAndSettle();
    for (int emoji = 14; emoji <= 19; ++emoji) EXPECT_EQ(SkinOwnership::GetSkinStatus(emoji), Status::Unlocked) << emoji;
    EXPECT_EQ(SkinSave::LoadSelectedIndex(-1), 0);
    EXPECT_EQ(list->CurrentIndex(), 0);
    // Closed completely before the save changes, so that the next opening has to read the
    // selection afresh.
    panel->Close();
    Seconds(1.0);

    SkinOwnership::SetOwned(5, true);
    SkinSave::SaveSelectedIndex(5);
    OpenAndSettle();
    // Skin 5 lies in the first group, where the position in the list and the skin index are the
    // same number.
    EXPECT_EQ(list->CurrentGlobalIndex(), 5);
    // Only the selected cell is raised and bordered.
    for (int i = 0; i < list->ItemsCount(); ++i) {
        const float scale = list->Item(i)->GetTransform().LocalScale().x;
        EXPECT_FLOAT_EQ(scale, i == list->CurrentIndex() ? 1.1f : 1.0f) << i;
    }

    // Another tab keeps the preview; a saved skin from another group highlights the first cell.
    panel->SwitchGroup(2);
    // Position 0 of the third group is skin 14, as the first two groups hold 14 skins between
    // them. The saved skin 5 has no cell in this group.
    EXPECT_EQ(list->CurrentIndex(), 0);
    EXPECT_EQ(list->CurrentGlobalIndex(), 14);
}

TEST_F(SkinPanelTest, BackSendsTheRecordAndCloses) {
    OpenAndSettle();
    ASSERT_TRUE(Press("BackButton"));
    Seconds(1.0);
    EXPECT_FALSE(panel->IsOpen());
    const auto records = Ads().Records("UI");
    // Stops the test on an empty list, for which back() below would be undefined.
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(Str(records.back(), "ui_action"), "click_home");
    EXPECT_EQ(Str(records.back(), "scene"), "skinPanel");
}

TEST_F(SkinPanelTest, AnOutsideOwnershipChangeRedrawsAndKeepsThePosition) {
    OpenAndSettle();
    // Moved away from the opening position first; a redraw that rebuilt the list from its start
    // would show as index 0.
    list->SnapTo(3);
    SkinOwnership::SetOwned(3, true);
    panel->RefreshSkinOwnershipDisplay();
    EXPECT_EQ(list->CurrentIndex(), 3);
    EXPECT_EQ(Label(3), "");
    EXPECT_TRUE(Cell(3)->IsOwned());
}

}  // namespace

// A check-in day can give a skin: the skins screen shows it owned at once.
TEST_F(SkinPanelTest, ASkinClaimedOnTheCheckInShowsOwnedOnTheSkinsScreen) {
    // Fixes the day, so the claim does not depend on the machine's clock. The override is static
    // and has to be taken back before the test ends.
    engine::Calendar::SetToday(engine::CalendarDate{2026, 12, 25});
    // Seven entries as the content has them, with skin 2 on the first day and nothing set on the
    // other six.
    testsupport::BuildTree(scene(), R"({ "name": "CheckInManager", "components": [{
        "type": "Tarrowin::Managers::CheckInManager", "dailyRewards": [{"rewardType": "Skin", "itemId": 2}, null, null, null, null, null, null] }] })");
    auto& checkIn = Screen<Tarrowin::Panels::CheckInPanel>("templates/screens/CheckInPanel");
    // Unlocked, so the cell shows a price before the claim. A locked skin would not show the
    // change from "400" to an empty label.
    SkinOwnership::SetUnlocked(2, true);
    Frames(2);
    OpenAndSettle();
    ASSERT_EQ(Label(2), "400");
    checkIn.ShowPanel();
    // An EXPECT and not an ASSERT, so the calendar below is restored even when the press fails.
    EXPECT_TRUE(Press("ClaimButton"));
    engine::Calendar::SetToday(std::nullopt);
    EXPECT_TRUE(SkinOwnership::IsOwned(2));
    // The skins screen was open all along and is not refreshed by the test, so the redraw must
    // come from the claim itself.
    EXPECT_EQ(Label(2), "") << "no price on an owned skin";
}
