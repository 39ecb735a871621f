/*
 * Runs the in-game HUD's two skill buttons against live coin and skill managers. Play() stores the
 * starting balance and counts, builds the managers and the HUD panel, and raises the control
 * change that brings the buttons in. The tests then press buttons by name and read the result from
 * three places: the managers, the stored preferences, and the labels, panels and images below the
 * button. One test follows a skill the player already has through its whole running time. The
 * other follows a skill at count zero, which is bought with coins or earned by a video.
 */
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameStateManager.h"
#include "flow/PlayerControlAggregator.h"
#include "foundation/CoinManager.h"
#include "foundation/SkillManager.h"
#include "game/screens/ScreensTestSupport.h"
#include "screens/HomePanel.h"
#include "screens/InGamePanel.h"

using namespace screenstest;
using Tarrowin::Managers::GameStateManager;
using Tarrowin::Managers::PlayerControlAggregator;
using Tarrowin::Panels::HomePanel;
using Tarrowin::Panels::InGamePanel;

namespace {

// The HUD of the game's template in play, over the coin and skill managers.
class HudSkillsTest : public ScreensFixture {
protected:
    // Starts a game with the given balance and skill counts. The preferences are written before
    // any manager is created, because the tests expect the managers to begin from these numbers;
    // written later, they could miss the managers' start. Call it once at the top of a test, since
    // it sets skills and creates the panel whose buttons Colour() and Find() look up.
    void Play(int coins, int speed, int strength) {
        engine::Prefs().SetInt("PlayerCoins", coins);
        engine::Prefs().SetInt("Skill_Initialized", 1);
        engine::Prefs().SetInt("Skill_Speed_Count", speed);
        engine::Prefs().SetInt("Skill_Strength_Count", strength);
        scene().CreateGameObject("GameStateManager").AddComponent<GameStateManager>();
        scene().CreateGameObject("PlayerControlAggregator").AddComponent<PlayerControlAggregator>().SetAllowFromUI(true);
        scene().CreateGameObject("CoinManager").AddComponent<CoinManager>();
        skills = &scene().CreateGameObject("SkillManager").AddComponent<SkillManager>();
        Screen<InGamePanel>("templates/screens/InGamePanel");
        Frames(1);
        // Raised directly, as no home screen exists here to do it. It follows one stepped frame,
        // so the objects made above have been through a frame before the change reaches them.
        HomePanel::OnPlayerControlStateChanged(true);
        Seconds(1.0);  // the buttons faded in
    }
    // Returns a copy, so a colour taken before a press can still be compared after the button has
    // been redrawn.
    glm::vec4 Colour(const std::string& button) { return Find(button).GetComponent<engine::Image>()->Color(); }

    // Set by Play() and null before it. The scene's object owns the component.
    SkillManager* skills = nullptr;
};

}  // namespace

TEST_F(HudSkillsTest, ACountedSkillStartsGreysItsButtonRunsItsFillAndComesBack) {
    Play(0, 1, 1);
    // The resting colour has to be read before the press; both the greyed and the restored colour
    // are checked against it.
    const glm::vec4 blue = Colour("BuffSpeedButton");
    engine::Transform& speed = Find("BuffSpeedButton").GetTransform();
    EXPECT_TRUE(speed.Find("CountText")->GetGameObject().ActiveSelf());
    EXPECT_EQ(speed.Find("CountText")->GetGameObject().GetComponent<engine::Text>()->GetText(), "1");
    EXPECT_FALSE(Find("BuffSpeedButton").GetTransform().Find("AdPanel")->GetGameObject().ActiveSelf());

    ASSERT_TRUE(Press("BuffSpeedButton"));
    EXPECT_TRUE(skills->IsSpeedSkillActive());
    EXPECT_EQ(skills->GetSpeedSkillCount(), 0);
    // The fallback of -1 tells a stored zero from a key that was never written.
    EXPECT_EQ(engine::Prefs().GetInt("Skill_Speed_Count", -1), 0);
    // Greying halves red, green and blue and leaves the alpha alone.
    EXPECT_EQ(Colour("BuffSpeedButton"), glm::vec4(glm::vec3(blue) * 0.5f, blue.a));
    EXPECT_FALSE(Find("BuffSpeedButton").GetComponent<engine::Button>()->IsInteractable());
    engine::Image& fill =
        *Find("BuffSpeedButton").GetTransform().Find("CooldownFill")->GetGameObject().GetComponent<engine::Image>();
    EXPECT_TRUE(fill.GetGameObject().ActiveSelf());
    // Half of the fill after 10 seconds means a running time of 20 seconds. The tolerance of 0.01
    // leaves room for a few frames, each worth about 0.0008 of the fill.
    Seconds(10.0);
    EXPECT_NEAR(fill.FillAmount(), 0.5f, 0.01f);

    // Takes the total to about 20.1 seconds, just past the end of the skill.
    Seconds(10.1);
    EXPECT_FALSE(skills->IsSpeedSkillActive());
    EXPECT_FALSE(fill.GetGameObject().ActiveSelf());
    EXPECT_EQ(Colour("BuffSpeedButton"), blue);
    EXPECT_TRUE(Find("BuffSpeedButton").GetComponent<engine::Button>()->IsInteractable());
}

TEST_F(HudSkillsTest, WithoutACountTheButtonBuysWithCoinsOrAsksForTheSkillVideo) {
    // 250 coins lie between the two prices: enough for speed at 200, too few for strength at 300.
    // One balance therefore shows both kinds of offer.
    Play(250, 0, 0);
    engine::Transform& speed = Find("BuffSpeedButton").GetTransform();
    engine::Transform& strength = Find("BuffStrengthButton").GetTransform();
    EXPECT_TRUE(speed.Find("CoinPanel")->GetGameObject().ActiveSelf());
    EXPECT_EQ(speed.Find("CoinPanel/PriceText")->GetGameObject().GetComponent<engine::Text>()->GetText(), "200");
    EXPECT_EQ(speed.Find("RewardCountText")->GetGameObject().GetComponent<engine::Text>()->GetText(), "+2");
    EXPECT_FALSE(speed.Find("AdPanel")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(strength.Find("AdPanel")->GetGameObject().ActiveSelf()) << "300 coins are not there";

    ASSERT_TRUE(Press("BuffSpeedButton"));
    // 250 - 200 leaves 50, and the count rises by the two that the "+2" label promised.
    EXPECT_EQ(CoinManager::Instance()->CurrentCoins(), 50);
    EXPECT_EQ(skills->GetSpeedSkillCount(), 2);
    EXPECT_FALSE(skills->IsSpeedSkillActive()) << "the bought skill waits for the next click";
    EXPECT_TRUE(speed.Find("CountText")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(speed.Find("CoinPanel")->GetGameObject().ActiveSelf());

    ASSERT_TRUE(Press("BuffStrengthButton"));
    ASSERT_EQ(Ads().pending.size(), 1u);
    EXPECT_EQ(Ads().pending[0].scene, "skill_get");
    // The success callback runs inside this call, so the count and its label can be checked
    // without stepping a frame.
    Ads().Answer(0, true);
    EXPECT_EQ(skills->GetStrengthSkillCount(), 1);
    EXPECT_EQ(strength.Find("CountText")->GetGameObject().GetComponent<engine::Text>()->GetText(), "1");

    // Back to no count, so the button has to make an offer again. With 50 + 300 = 350 coins the
    // price of 300 is now within reach, and the coin panel is expected in place of the video.
    skills->SetStrengthSkillCount(0);
    CoinManager::Instance()->AddCoins(300);  // the coin change refreshes the offer
    EXPECT_TRUE(strength.Find("CoinPanel")->GetGameObject().ActiveSelf());
    EXPECT_EQ(strength.Find("CoinPanel/PriceText")->GetGameObject().GetComponent<engine::Text>()->GetText(), "300");
}
