/*
 * Covers the settings panel, the rating prompt and the home screen's ways into both. The settings
 * tests change a value from the switch or from the manager and expect the other side to follow,
 * with recorded sounds telling a player's tap from a redraw. The rating tests open the prompt by
 * its own rules or through the panel manager, submit stars, and check the coins, the store visit
 * and the stored flags. The home tests build on the rating fixture, since resetting the home
 * screen also tries the prompt.
 */
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "flow/LevelManager.h"
#include "foundation/CoinManager.h"
#include "foundation/SettingsManager.h"
#include "foundation/UIPanelManager.h"
#include "game/screens/ScreensTestSupport.h"
#include "screens/HomePanel.h"
#include "screens/ReviewPanel.h"
#include "screens/SettingPanel.h"
#include "support/RecordingBackend.h"
#include "support/TemplateTree.h"

using namespace screenstest;
using Tarrowin::Managers::LevelManager;
using Tarrowin::Managers::SettingsManager;
using Tarrowin::Panels::ReviewPanel;
using Tarrowin::Panels::SettingPanel;

namespace {

// An audio manager with one clip, for the button click, so each sound the backend records in these
// tests is a click. The child's name has to match the soundEffectAudioSource field.
const char* kClickAudio = R"({
    "name": "AudioManager",
    "components": [{ "type": "Tarrowin::Audio::AudioManager", "soundEffectAudioSource": "Effects",
                     "soundClips": [{ "soundType": "ButtonClick", "audioClip": "audio/ButtonClick.wav" }] }],
    "children": [{ "name": "Effects", "components": [{ "type": "engine::AudioSource", "playOnAwake": false }] }] })";

std::string SpritePath(engine::GameObject& object) {
    // Gives "" for an image without a sprite or a sprite without a texture. A wrong look then
    // fails as a readable path comparison and not as a crash.
    const auto& sprite = object.GetComponent<engine::Image>()->GetSprite();
    return sprite && sprite->GetTexture() ? sprite->GetTexture()->Path() : std::string();
}

// The settings panel with its manager and an audio system that records instead of playing.
class SettingPanelTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        auto backend = std::make_unique<testsupport::RecordingBackend>();
        // The raw pointer is taken before the move below, after which the audio system owns the
        // backend. It is good only as long as that system lives.
        sounds = backend.get();
        app->AddSystem<engine::AudioSystem>(std::move(backend));
        testsupport::BuildTree(
            scene(), R"({ "name": "SettingsManager", "components": [{ "type": "Tarrowin::Managers::SettingsManager" }] })");
        // The settings manager and the audio manager are in the scene before the panel that works
        // with them is made.
        testsupport::BuildTree(scene(), kClickAudio);
        Screen<SettingPanel>("templates/screens/SettingPanel");
        Frames(2);
    }
    // Rows are addressed by their short name: "Music" looks for the object "MusicRow" and its
    // child "Switch". Icon() follows the same scheme.
    engine::Toggle& Switch(const std::string& row) {
        return *Find(row + "Row").GetTransform().Find("Switch")->GetGameObject().GetComponent<engine::Toggle>();
    }
    std::string Icon(const std::string& row) {
        return SpritePath(Find(row + "Row").GetTransform().Find("Icon")->GetGameObject());
    }
    // Counts since the fixture was built, so the tests compare totals: it stays at 1 after the one
    // tap.
    int Clicks() const { return static_cast<int>(sounds->played.size()); }

    testsupport::RecordingBackend* sounds = nullptr;
};

}  // namespace

TEST_F(SettingPanelTest, TheSwitchesFollowTheManagerBothWaysAndOnlyThePlayerClicks) {
    SettingsManager& settings = *SettingsManager::TryGet();
    // The panel hides by its alpha, which is why visibility is read from the canvas group.
    auto& root = *Find("PanelRoot").GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(root.Alpha(), 0.0f) << "hidden after the start";
    scene().FindObjectOfType<SettingPanel>()->ShowPanel();
    EXPECT_EQ(root.Alpha(), 1.0f);
    EXPECT_TRUE(Switch("Music").IsOn());
    EXPECT_EQ(Icon("Music"), "ui/toggle_on.png");

    // Setting the toggle goes the player's way: the manager's value, the stored preference, the
    // icon and the click sound all have to follow.
    Switch("Music").SetIsOn(false);  // the player's tap
    EXPECT_FALSE(settings.IsBackgroundMusicEnabled());
    EXPECT_EQ(engine::Prefs().GetInt(SettingsManager::PREF_BGM_ENABLED, -1), 0);
    EXPECT_EQ(Icon("Music"), "ui/toggle_off.png");
    EXPECT_EQ(Clicks(), 1);

    // Vibration starts switched on, so one toggle turns it off. The switch has to follow without
    // the click of a tap, and without passing the change back to the manager, which would flip it
    // again.
    settings.ToggleVibration();  // changed elsewhere
    EXPECT_FALSE(Switch("Vibration").IsOn());
    EXPECT_EQ(Icon("Vibration"), "ui/toggle_off.png");
    SettingsManager::OnSoundEffectsToggled(true);  // a notification of the value it already has
    // Had the panel answered the notification by toggling, the value would now be false.
    EXPECT_TRUE(settings.IsSoundEffectsEnabled());
    EXPECT_EQ(Clicks(), 1) << "redraws neither toggle nor click";

    ASSERT_TRUE(Press("CloseButton"));
    EXPECT_EQ(root.Alpha(), 0.0f);
    EXPECT_EQ(Ads().Records("UI").back(),
              (Korvo::KVItems{{"ui_action", std::string("click_home")}, {"scene", std::string("settingPanel")}}));
}

namespace {

// The rating prompt with a level manager for its rules, a coin manager for its reward and a panel
// manager that opens it from its template.
class ReviewPanelTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        coins = &scene().CreateGameObject("CoinManager").AddComponent<CoinManager>();
        testsupport::BuildTree(scene(),
                               R"({ "name": "LevelManager", "components": [{ "type": "Tarrowin::Managers::LevelManager" }] })");
        // RevivePanel is listed beside the prompt so that a test can have another panel open
        // first.
        testsupport::BuildTree(scene(), R"({ "name": "UIPanelManager", "children": [{ "name": "Popup" }],
            "components": [{ "type": "Framework::UIPanelManager", "m_PopupCanvas": "Popup",
                             "m_PanelPrefabs": ["templates/screens/RevivePanel", "templates/screens/ReviewPanel"] }] })");
        Frames(1);
        // Without this, TryShowReviewPanel() would depend on the level manager's own starting
        // configuration.
        levels().SetReviewPanelConfig("1");  // the first prompt from the first level on
    }
    LevelManager& levels() { return *LevelManager::TryGet(); }
    // Looks among inactive objects too, so a closed prompt is still found. The prompt is created
    // when it is first opened; before that there is nothing to dereference.
    ReviewPanel& panel() { return *scene().FindObjectOfType<ReviewPanel>(true); }
    // Opened as the home screen does, whatever the rules say.
    void Open() {
        ::Framework::UIPanelManager::TryGet()->OpenPanel("ReviewPanel", true, false);
        // Gives the opening time to finish before a star or button is pressed.
        Seconds(0.5);
    }
    float StarAlpha(int star) { return Find("Star" + std::to_string(star)).GetComponent<engine::Image>()->Color().a; }
    bool FiveStarLook() { return SpritePath(Find("Reward")) == "ui/reward_bg_five.png"; }
    // The submitted scores in order, as the JSON text of the user properties sent to the adapter.
    std::vector<std::string> Scores() {
        std::vector<std::string> out;
        for (const auto& items : Ads().userProperties) out.push_back(items.ToJson());
        return out;
    }

    CoinManager* coins = nullptr;
};

}  // namespace

TEST_F(ReviewPanelTest, FourStarsArePreselectedAndSubmittingThemOpensTheStoreAndEndsThePrompt) {
    ASSERT_TRUE(ReviewPanel::TryShowReviewPanel());
    Seconds(0.5);
    ASSERT_TRUE(panel().IsOpen());
    // Chosen stars are drawn at full alpha and the rest at 0.4, so the preselected four leave just
    // the fifth one faint.
    for (int star = 1; star <= 5; ++star) EXPECT_FLOAT_EQ(StarAlpha(star), star <= 4 ? 1.0f : 0.4f) << star;
    EXPECT_EQ(Ads().Records("UI").back(),
              (Korvo::KVItems{{"ui_action", std::string("show")}, {"scene", std::string("rate_Panel")}}));

    ASSERT_TRUE(Press("SubmitButton"));
    EXPECT_EQ(Scores(), std::vector<std::string>{R"({"score":4})"});
    EXPECT_EQ(Ads().Count("OpenReview"), 1);
    EXPECT_EQ(coins->CurrentCoins(), 0);
    EXPECT_EQ(engine::Prefs().GetInt(LevelManager::REVIEW_COMPLETED_KEY), 1);
    // Twenty settlements are twice the ten that bring back a prompt closed without a rating, so it
    // is the completed flag that holds it back here.
    for (int i = 0; i < 20; ++i) ReviewPanel::OnLevelSettlement();
    EXPECT_FALSE(ReviewPanel::TryShowReviewPanel()) << "completed for good";
}

TEST_F(ReviewPanelTest, OnlyTheFirstFiveStarSubmissionPays) {
    // The coins field is the balance after the submission, not the amount paid: 0 after three
    // stars, 500 after the first five, and still 500 after the second. The store opens for both
    // five-star submissions, reward or not.
    const struct {
        int star;
        int coins;
        bool store;
    } submissions[] = {{3, 0, false}, {5, 500, true}, {5, 500, true}};
    int storeVisits = 0;
    for (const auto& s : submissions) {
        Open();
        // The prompt begins afresh on every opening; the stars of the previous round do not carry
        // over.
        EXPECT_FALSE(FiveStarLook());
        ASSERT_TRUE(Press("Star" + std::to_string(s.star)));
        EXPECT_EQ(FiveStarLook(), s.star == 5);
        ASSERT_TRUE(Press("SubmitButton"));
        storeVisits += s.store;
        EXPECT_EQ(Ads().Count("OpenReview"), storeVisits) << s.star;
        EXPECT_EQ(coins->CurrentCoins(), s.coins) << s.star;
        EXPECT_EQ(Scores().back(), "{\"score\":" + std::to_string(s.star) + "}");
        // Lets the submitted prompt close before the next round opens it again.
        Seconds(0.5);
    }
    EXPECT_EQ(engine::Prefs().GetInt(ReviewPanel::REWARD_CLAIMED_KEY), 1);
    Open();  // the claimed reward shows greyed and marked
    EXPECT_FLOAT_EQ(Find("Coin").GetComponent<engine::Image>()->Color().r, 0.5f);
    EXPECT_TRUE(Find("ClaimedOverlay").ActiveSelf());
    // Five stars and then two: the special background has to leave with the fifth star, even
    // though the reward has been claimed.
    ASSERT_TRUE(Press("Star5"));
    ASSERT_TRUE(Press("Star2"));
    EXPECT_FALSE(FiveStarLook());
}

TEST_F(ReviewPanelTest, LeavingWithoutRatingBringsThePromptBackAfterTheInterval) {
    ASSERT_TRUE(ReviewPanel::TryShowReviewPanel());
    Seconds(0.5);
    ASSERT_TRUE(Press("CloseButton"));
    EXPECT_EQ(Ads().Records("UI").back(),
              (Korvo::KVItems{{"ui_action", std::string("click_back")}, {"scene", std::string("rate_Panel")}}));
    Seconds(0.5);
    EXPECT_FALSE(panel().IsOpen());
    // Nine settlements are one short of the interval of ten; the single one below completes it.
    for (int i = 0; i < 9; ++i) ReviewPanel::OnLevelSettlement();
    EXPECT_FALSE(ReviewPanel::TryShowReviewPanel());
    ReviewPanel::OnLevelSettlement();
    EXPECT_TRUE(ReviewPanel::TryShowReviewPanel());
}

// The prompt closes others as it opens; a panel already up (the climbing unlock notice after a
// return home) stays, and the prompt waits for a later return with its rules unasked.
TEST_F(ReviewPanelTest, ThePromptNeverOpensOverAnotherPanel) {
    auto& manager = *::Framework::UIPanelManager::TryGet();
    // Opened through the same manager as the prompt, and given time to be fully up before the
    // prompt is tried.
    manager.OpenPanel("RevivePanel", true, false);
    Seconds(0.5);
    EXPECT_FALSE(ReviewPanel::TryShowReviewPanel());
    // The refused attempt must not use up the first showing. If it were marked here, the prompt
    // would wait out the interval and the last check would fail.
    EXPECT_FALSE(levels().IsReviewFirstShown());
    manager.ClosePanel("RevivePanel");
    Seconds(0.5);
    EXPECT_TRUE(ReviewPanel::TryShowReviewPanel());
}

namespace {

// Adds the home screen and the settings panel to the rating fixture, whose managers the home
// screen's reset and lock work with.
class HomeEntriesTest : public ReviewPanelTest {
protected:
    void SetUp() override {
        ReviewPanelTest::SetUp();
        home = &Screen<Tarrowin::Panels::HomePanel>("templates/screens/HomePanel");
        Screen<SettingPanel>("templates/screens/SettingPanel");
        Frames(2);
    }
    Tarrowin::Panels::HomePanel* home = nullptr;
};

}  // namespace

TEST_F(HomeEntriesTest, SettingsOpenFromTheHomeScreenAndTheResetTriesThePrompt) {
    ASSERT_TRUE(Press("SettingsButton"));
    // The alpha is checked right after the press: settings appear without a fade.
    EXPECT_EQ(Find("PanelRoot").GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
    EXPECT_EQ(Ads().Records("UI").back(),
              (Korvo::KVItems{{"ui_action", std::string("show")}, {"scene", std::string("settingPanel")}}));
    ASSERT_TRUE(Press("CloseButton"));

    // No prompt object exists yet, so the one found open below can only come from the reset.
    EXPECT_FALSE(scene().FindObjectOfType<ReviewPanel>(true));
    home->ResetHomePanel();
    Seconds(0.5);
    EXPECT_TRUE(panel().IsOpen());
}

TEST_F(HomeEntriesTest, TheClimbingLockFollowsTheLevelManagerAndItsAdvert) {
    // The level is set before the reset, because the reset is what writes it into the label.
    levels().SetVerticalModeUnlockLevel(7);
    home->ResetHomePanel();
    EXPECT_EQ(Find("UnlockLevelText").GetComponent<engine::Text>()->GetText(), "7");
    EXPECT_TRUE(Find("LockMask").ActiveSelf());
    ASSERT_TRUE(Press("VerticalModeUnlockButton"));
    // Answers the newest request. The index is taken from the list's size, so the test does not
    // rely on this being the first video asked for.
    Ads().Answer(Ads().pending.size() - 1, true);
    EXPECT_FALSE(Find("LockMask").ActiveSelf());
    // The unlock is stored as well as shown, so it does not rest on the mask alone.
    EXPECT_EQ(engine::Prefs().GetInt(LevelManager::VERTICAL_MODE_UNLOCKED_KEY), 1);
}
