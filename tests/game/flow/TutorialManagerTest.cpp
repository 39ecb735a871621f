/*
 * Runs the tutorial overlay in a small physics world and follows two sequences: the first level's
 * lesson, which moves the hero on taps, and the rescue panel, which slides in once per save. Both
 * hold the tutorial block while they play and have to give it back at the end, also when the hero
 * or a panel is missing. The world records the home screen's control notices in order, so the
 * tests can see when control was taken and returned.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/TutorialManager.h"
#include "game/characters/HeroWorld.h"
#include "screens/HomePanel.h"
#include "support/SavedPrefs.h"

using herotest::HeroWorld;
using Tarrowin::Managers::PlayerControlAggregator;
using Tarrowin::Managers::TutorialManager;

namespace {

// The game's tutorial overlay over a room whose hero stands on the floor.
struct TutorialWorld : HeroWorld {
    TutorialManager* tutorial = nullptr;
    engine::GameObject* overlay = nullptr;
    std::vector<bool> announced;  // the home screen's control notices, in order
    // Declared after the vector it writes to, so it is destroyed first and no notice can reach a
    // vector that is already gone.
    engine::Subscription notices =
        Tarrowin::Panels::HomePanel::OnPlayerControlStateChanged.SubscribeScoped([this](bool can) { announced.push_back(can); });

    explicit TutorialWorld(bool hero = true) {
        // The floor's top lies at -0.25 + 0.25 = 0, where the hero stands, and the ceiling's
        // underside at 5, so a move upwards ends in a landing.
        Box("Floor", {0, -0.25f, 0}, {8, 0.5f, 1});
        Box("Ceiling", {0, 5.25f, 0}, {8, 0.5f, 1});
        if (hero) SpawnHero({0, 0, 0});
        overlay = engine::Instantiate(engine::Resources::Load<engine::Template>("templates/screens/TutorialOverlay"));
        tutorial = overlay->GetComponent<TutorialManager>();
        Step();
    }
    // The overlay's objects, shown or not.
    engine::GameObject& Part(const char* path) { return overlay->GetTransform().Find(path)->GetGameObject(); }
    const std::string& Hint(const char* path) { return Part(path).GetComponent<engine::Text>()->GetText(); }
    bool Shown(const char* path) { return Part(path).ActiveInHierarchy(); }
    // Presses and releases at the same point, without a drag. A direction the hero takes after a
    // tap therefore comes from the lesson and not from the gesture.
    void Tap() {
        Down({540, 1500});
        Up({540, 1500});
    }
    bool Blocked() { return gate->GetActiveBlocks().contains(PlayerControlAggregator::Block_Tutorial); }
};

}  // namespace

TEST(TutorialManager, TheFirstLevelLessonMovesTheHeroOnTwoTapsThenHandsControlBack) {
    TutorialWorld world;
    TutorialManager& tutorial = *world.tutorial;
    // Levels count from 0 and the lesson belongs to the first, so level 1 is refused without
    // showing the panel.
    EXPECT_FALSE(tutorial.TryShowTutorial(1));
    EXPECT_FALSE(world.Shown("TutorialPanel"));
    ASSERT_TRUE(tutorial.TryShowTutorial(0));
    EXPECT_FALSE(tutorial.TryShowTutorial(0)) << "once per start of the level";
    world.Step();
    EXPECT_TRUE(tutorial.IsTutorialPlaying());
    EXPECT_TRUE(world.Blocked());
    // Control is withheld twice during the lesson, by the tutorial block and by the withdrawn UI
    // permission. Both have to be undone before the gate opens again.
    EXPECT_FALSE(world.gate->IsAllowedFromUI());
    EXPECT_EQ(world.Hint("TutorialPanel/TipText"), "DRAG TO AIM");
    world.StepSeconds(1.0);
    EXPECT_FALSE(world.Player().IsMoving()) << "the lesson waits for a tap";

    // Kept so that the landing after the second move can be compared with the place where the hero
    // started.
    const float floorY = world.Position().y;
    world.Tap();
    EXPECT_TRUE(world.Player().IsMoving());
    EXPECT_GT(world.Player().MoveDirection().y, 0.9f) << "the first move goes up";
    world.Fly();
    EXPECT_EQ(world.Hint("TutorialPanel/TipText"), "DRAG TO AIM") << "postDelay after the landing";
    // Long enough to cover the delay between the landing and the next hint, which the check above
    // found still unchanged.
    world.StepSeconds(0.25);
    EXPECT_EQ(world.Hint("TutorialPanel/TipText"), "DRAG TO AIM AGAIN");
    EXPECT_TRUE(world.Blocked()) << "the tap reached only the lesson";

    world.Tap();
    EXPECT_LT(world.Player().MoveDirection().y, -0.9f) << "the second move goes down";
    world.Fly();
    world.StepSeconds(0.25);
    EXPECT_NEAR(world.Position().y, floorY, 0.05f);
    EXPECT_TRUE(world.Shown("TutorialPanel/FinalTipText"));
    EXPECT_EQ(world.Hint("TutorialPanel/FinalTipText"), "START TRYING TO PLAY");
    EXPECT_FALSE(tutorial.IsTutorialPlaying());
    EXPECT_TRUE(world.gate->IsControlEnabled());
    // One pair for the whole lesson: control is withdrawn once at the start and returned once at
    // the end, with no notice between the two moves.
    EXPECT_EQ(world.announced, (std::vector<bool>{false, true}));

    // The next touch fades the closing hint and closes the panel.
    world.Tap();
    world.StepSeconds(0.6);
    EXPECT_FALSE(world.Shown("TutorialPanel"));
    // The lesson runs once per start of a level, and this reset is what makes the next start count
    // as new.
    tutorial.ResetTutorialForNewLevel();
    EXPECT_TRUE(tutorial.TryShowTutorial(0)) << "a new start of the level shows it again";
}

TEST(TutorialManager, AMissingPanelOrHeroIsWarnedAboutAndLeavesControlWithThePlayer) {
    {
        TutorialWorld world(false);
        // The call still succeeds, because the panel exists. The missing hero is noticed only in
        // the frames that follow, which is why the warning is looked for after stepping.
        ASSERT_TRUE(world.tutorial->TryShowTutorial(0));
        world.Step(2);
        EXPECT_TRUE(world.log.Has(engine::LogKind::Warning, "[TutorialManager] 未找到主角，教程无法进行"));
        EXPECT_FALSE(world.tutorial->IsTutorialPlaying());
        EXPECT_FALSE(world.Blocked());
        EXPECT_TRUE(world.gate->IsControlEnabled());
    }
    // A world without the overlay: its bare component has no panels assigned, so the lesson is
    // refused at once.
    HeroWorld bare;
    auto& tutorial = bare.Scene().CreateGameObject("Tutorial").AddComponent<TutorialManager>();
    bare.Step();
    EXPECT_FALSE(tutorial.TryShowTutorial(0));
    EXPECT_TRUE(bare.log.Has(engine::LogKind::Warning, "[TutorialManager] 新手教程面板未设置"));
    // The rescue tutorial is a task and has to be started on a component. Its warning is checked
    // after a frame has run.
    tutorial.StartTask(tutorial.TryShowSpecialRescueTutorial());
    bare.Step();
    EXPECT_TRUE(bare.log.Has(engine::LogKind::Warning, "[TutorialManager] 特殊拯救关卡教程面板未设置"));
    EXPECT_TRUE(bare.gate->IsControlEnabled());
}

TEST(TutorialManager, TheRescuePanelSlidesInUnscaledTimeAndIsShownOnceEver) {
    TutorialWorld world;
    TutorialManager& tutorial = *world.tutorial;
    auto* panel = world.Part("RescueTutorialPanel").GetComponent<engine::RectTransform>();
    // Read before the task starts, because the slide moves the panel from far above back to this
    // position.
    const glm::vec2 rest = panel->AnchoredPosition();
    engine::Time::SetTimeScale(0.2f);  // a slow motion must not hold the panel back
    engine::TaskHandle run = tutorial.StartTask(tutorial.TryShowSpecialRescueTutorial());
    world.Step();
    EXPECT_TRUE(world.Shown("RescueTutorialPanel"));
    EXPECT_TRUE(world.Blocked());
    EXPECT_GT(panel->AnchoredPosition().y, rest.y + 1000.0f);
    // At a time scale of 0.2 these 0.62 s are only 0.124 s of scaled time, about a fifth of the
    // 0.6 s slide. A panel driven by scaled time would still be far from its place.
    world.StepSeconds(0.62);
    EXPECT_NEAR(panel->AnchoredPosition().y, rest.y, 1.0f) << "in place after 0.6 s of real time";
    // Read from the saved data while the panel is still up, so leaving the game halfway already
    // counts as having seen it.
    EXPECT_EQ(testsupport::OpenSaved(world.data.Path())->GetInt(TutorialManager::SPECIAL_RESCUE_TUTORIAL_SHOWN_KEY), 1);
    engine::Time::SetTimeScale(1.0f);
    // Reaches about 3.6 s since the start, short of the 4 s. The half second below brings it to
    // about 4.1 s and ends the task.
    world.StepSeconds(3.0);
    EXPECT_TRUE(run.IsRunning()) << "control returns 4 s after the start";
    world.StepSeconds(0.5);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_FALSE(world.Blocked());
    EXPECT_FALSE(world.Shown("RescueTutorialPanel"));

    // A second run finds the saved key and ends within one frame, without taking the block.
    run = tutorial.StartTask(tutorial.TryShowSpecialRescueTutorial());
    world.Step();
    EXPECT_FALSE(run.IsRunning()) << "never again";
    EXPECT_FALSE(world.Blocked());
}

TEST(TutorialManager, TheHomeScreenLeavesControlToAPlayingLesson) {
    TutorialWorld world;
    auto& home = world.Scene().CreateGameObject("Home").AddComponent<Tarrowin::Panels::HomePanel>();
    world.Step();
    ASSERT_TRUE(world.tutorial->TryShowTutorial(0));
    world.Step();
    // Drops the notice sent when the lesson began, so the check below sees what starting the game
    // announced.
    world.announced.clear();
    // Starting the game would otherwise hand control to the player. With a lesson playing the home
    // screen announces false, and the gate stays closed.
    home.TriggerStartGame();
    EXPECT_FALSE(home.CanControlPlayer());
    EXPECT_EQ(world.announced, (std::vector<bool>{false}));
    EXPECT_FALSE(world.gate->IsControlEnabled());
}
