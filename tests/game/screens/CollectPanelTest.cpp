/*
 * Drives the skin reward panel from its template through refusing an index, each of its buttons,
 * and the wait the level manager puts on it. The fixture builds a LevelManager in the scene first,
 * then the panel; a test asks for a skin by catalogue index and reads the outcome from button
 * visibility, the content's alpha, skin ownership and the recorded adverts. Closing is seen
 * through the static OnCollectPanelClosed event, to which both a test and the level manager can
 * subscribe.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "foundation/SkinOwnership.h"
#include "foundation/SkinSave.h"
#include "flow/LevelManager.h"
#include "game/screens/ScreensTestSupport.h"
#include "screens/CollectPanel.h"
#include "support/LogCapture.h"
#include "support/TemplateTree.h"

using namespace screenstest;
using Tarrowin::Managers::LevelManager;
using Tarrowin::Panels::CollectPanel;

namespace {

class CollectPanelTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        testsupport::BuildTree(scene(), R"({ "name": "LevelManager", "components": [{
            "type": "Tarrowin::Managers::LevelManager", "levelOrderConfig": "configs/LevelOrderConfig" }] })");
        panel = &Screen<CollectPanel>("templates/screens/CollectPanel");
        Frames(2);
    }
    bool Shown(const std::string& name) { return Find(name).ActiveInHierarchy(); }
    float ContentAlpha() { return Find("Content").GetComponent<engine::CanvasGroup>()->Alpha(); }

    CollectPanel* panel = nullptr;
};

TEST_F(CollectPanelTest, TheButtonsOfferWhatTheRewardSkinAllows) {
    SkinOwnership::SetOwned(6, true);
    struct Case { int skin; bool confirm, apply; };
    // Showing unlocks each of these skins, but the buttons follow ownership: 5 stays unowned and
    // offers the video, 6 was made owned above and offers apply, and 1 becomes owned by being
    // shown. Skin 0 offers neither, leaving the close button as the way out.
    const Case cases[] = {{1, false, true}, {0, false, false}, {5, true, false}, {6, false, true}};
    for (const Case& c : cases) {
        ASSERT_TRUE(panel->ShowSkinReward(c.skin)) << c.skin;
        EXPECT_EQ(Shown("ConfirmButton"), c.confirm) << c.skin;
        EXPECT_EQ(Shown("ApplyButton"), c.apply) << c.skin;
        EXPECT_TRUE(Shown("CloseButton"));
        EXPECT_TRUE(SkinOwnership::IsUnlocked(c.skin));
        EXPECT_EQ(ContentAlpha(), 1.0f);
    }
    EXPECT_TRUE(SkinOwnership::IsOwned(1)) << "the gift skin is owned once unlocked";
    EXPECT_FALSE(SkinOwnership::IsOwned(5));
}

TEST_F(CollectPanelTest, AnIndexOutsideTheCatalogueShowsNothing) {
    testsupport::LogCapture captured;
    for (int skin : {-1, 20}) {
        EXPECT_FALSE(panel->ShowSkinReward(skin));
        EXPECT_TRUE(captured.HasError("[CollectPanel] 皮肤索引 " + std::to_string(skin) + " 超出范围！"));
    }
    EXPECT_EQ(ContentAlpha(), 0.0f);
}

TEST_F(CollectPanelTest, EachWayOutHidesThePanelAndRaisesTheCloseOnce) {
    int closes = 0;
    // Declared after closes, so it is destroyed first, while the counter that its handler writes
    // to still exists.
    auto sub = CollectPanel::OnCollectPanelClosed.SubscribeScoped([&] { ++closes; });

    panel->ShowSkinReward(5);
    ASSERT_TRUE(Press("ConfirmButton"));
    Ads().Answer(0, false);
    EXPECT_EQ(closes, 0) << "a failed video leaves the panel up";
    EXPECT_EQ(ContentAlpha(), 1.0f);
    ASSERT_TRUE(Press("ConfirmButton"));
    // An answered request keeps its place in the list: the failed video is 0, so the second press
    // is found and answered at 1.
    EXPECT_EQ(Ads().pending.at(1).scene, "skin_collection");
    Ads().Answer(1, true);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(SkinOwnership::IsOwned(5));
    EXPECT_EQ(ContentAlpha(), 0.0f);

    panel->ShowSkinReward(1);
    ASSERT_TRUE(Press("ApplyButton"));
    EXPECT_EQ(closes, 2);

    panel->ShowSkinReward(7);
    ASSERT_TRUE(Press("CloseButton"));
    EXPECT_EQ(closes, 3);
    EXPECT_FALSE(SkinOwnership::IsOwned(7)) << "closing leaves it unlocked, not owned";
    EXPECT_EQ(Str(Ads().Records("UI").back(), "ui_action"), "click_home");
    EXPECT_EQ(Str(Ads().Records("UI").back(), "scene"), "collectPanel");
}

TEST_F(CollectPanelTest, TheLevelManagerWaitsForTheCloseOnlyWhenAPanelShows) {
    LevelManager& levels = *LevelManager::TryGet();
    // The event is static and may already have subscribers, so the checks below compare with this
    // count instead of with fixed numbers.
    const std::size_t before = CollectPanel::OnCollectPanelClosed.Count();
    EXPECT_TRUE(levels.CheckAndShowSkinReward(0));  // the first level rewards skin 1
    EXPECT_EQ(panel->CurrentRewardSkinIndex(), 1);
    EXPECT_EQ(CollectPanel::OnCollectPanelClosed.Count(), before + 1);
    EXPECT_TRUE(levels.CheckAndShowSkinReward(0));
    EXPECT_EQ(CollectPanel::OnCollectPanelClosed.Count(), before + 1) << "asked again, still one subscription";
    ASSERT_TRUE(Press("CloseButton"));
    EXPECT_EQ(CollectPanel::OnCollectPanelClosed.Count(), before) << "the level manager drops its subscription";
    EXPECT_FALSE(levels.CheckAndShowSkinReward(99));
}

}  // namespace
