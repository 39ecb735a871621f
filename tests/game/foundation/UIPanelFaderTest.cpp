/*
 * Steps panels and the fader service frame by frame to check fade times, when input is let
 * through, the order of hooks and completions, and buttons that appear late. A test starts a fade
 * and then runs frames until the completion fires, or for a set number, and reads the canvas group
 * on the way. A newer fade on the same object replaces the running one and drops its completion. A
 * duration of 0 finishes inside the call, with no frame needed.
 */
#include "PanelTestScene.h"
#include "engine/ui/Button.h"
#include "foundation/UIPanelFaderService.h"

using namespace paneltest;
using Framework::UIPanelFaderService;

namespace {
class UIPanelFaderTest : public PanelScene {
protected:
    UIPanelFaderService& Fader() { return *UIPanelFaderService::Instance(); }
};
}  // namespace

TEST_F(UIPanelFaderTest, DefaultFadesTakeTheirTimeOnUnscaledTimeEvenInSlowMotion) {
    // At a scale of 0.2 a fade on scaled time would take 0.15 / 0.2 = 0.75 s, far over the limit
    // checked below.
    for (float timeScale : {1.0f, 0.2f}) {
        SCOPED_TRACE(timeScale);
        engine::Time::SetTimeScale(timeScale);
        TestPanel& panel = Panel("Fade" + std::to_string(timeScale));
        bool opened = false, closed = false;

        panel.Open([&] { opened = true; });
        // The open state changes with the call itself, not when the fade ends.
        EXPECT_TRUE(panel.IsOpen());
        EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
        const double openTime = SecondsUntil([&] { return opened; });
        // The small margin takes up rounding in the summed frame times. The end is noticed only on
        // a frame, so the fade may run over by up to one.
        EXPECT_GE(openTime, 0.15 - 1e-9);
        EXPECT_LE(openTime, 0.15 + kFrame);
        EXPECT_EQ(panel.CanvasGroup()->Alpha(), 1.0f);

        panel.Close([&] { closed = true; });
        EXPECT_FALSE(panel.IsOpen());
        EXPECT_TRUE(panel.GetGameObject().ActiveSelf()) << "visible while it fades out";
        const double closeTime = SecondsUntil([&] { return closed; });
        EXPECT_GE(closeTime, 0.12 - 1e-9);
        EXPECT_LE(closeTime, 0.12 + kFrame);

        engine::CanvasGroup& cg = *panel.CanvasGroup();
        EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
        EXPECT_EQ(cg.Alpha(), 0.0f);
        EXPECT_FALSE(cg.Interactable());
        EXPECT_FALSE(cg.BlocksRaycasts());
    }
}

TEST_F(UIPanelFaderTest, InputStaysOffUntilAFadeInIsHalfVisible) {
    TestPanel& panel = Panel("Half", 0.5f);
    engine::CanvasGroup& cg = *panel.CanvasGroup();
    bool opened = false;
    panel.Open([&] { opened = true; });
    int framesOff = 0, framesOn = 0;
    while (!opened) {
        EXPECT_EQ(cg.Interactable(), cg.Alpha() >= 0.5f) << cg.Alpha();
        EXPECT_EQ(cg.BlocksRaycasts(), cg.Alpha() >= 0.5f) << cg.Alpha();
        // Counts the frames on each side of the threshold, so the checks below can show that the
        // loop really saw both halves of the fade.
        ++(cg.Alpha() >= 0.5f ? framesOn : framesOff);
        Frames(1);
    }
    EXPECT_GT(framesOff, 10);
    EXPECT_GT(framesOn, 10);
    EXPECT_TRUE(cg.Interactable() && cg.BlocksRaycasts());
}

TEST_F(UIPanelFaderTest, ZeroDurationCompletesInsideTheCall) {
    TestPanel& panel = Panel("Instant", 0.0f, 0.0f);
    bool opened = false;
    panel.Open([&] { opened = true; });
    EXPECT_TRUE(opened);
    EXPECT_EQ(panel.CanvasGroup()->Alpha(), 1.0f);
    EXPECT_TRUE(panel.CanvasGroup()->Interactable());

    bool closed = false;
    panel.Close([&] { closed = true; });
    EXPECT_TRUE(closed);
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());

    // A completion that starts the next fade on the same object keeps that fade stoppable.
    engine::GameObject& object = panel.GetGameObject();
    bool slowDone = false;
    // The outer fade of 0 s completes inside this call, and its completion starts a 1 s fade on
    // the same object. The service must still know of that inner fade when Hide comes, or the
    // object would go on fading in.
    Fader().Show(&object, 0.0f, [&] { Fader().Show(&object, 1.0f, [&] { slowDone = true; }); });
    Fader().Hide(&object, 0.0f);
    Frames(80);
    EXPECT_FALSE(slowDone) << "the hide stopped the fade begun from the completion";
    EXPECT_FALSE(object.ActiveSelf());
}

TEST_F(UIPanelFaderTest, HooksRunInOrderAndACloseDuringAnOpenDropsTheOpensCompletion) {
    TestPanel& panel = Panel("P");
    // Drops whatever was recorded while the panel was being made.
    hooks.clear();
    std::vector<std::string> calls;
    panel.Open([&] { calls.push_back("opened"); });
    panel.Close([&] { calls.push_back("closed"); });
    Frames(30);
    // No "P.OpenComplete" here: the close came while the panel was still opening, so neither that
    // hook nor the completion passed to Open may run.
    EXPECT_EQ(hooks, (std::vector<std::string>{"P.Open", "P.Close", "P.CloseComplete"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"closed"}));

    hooks.clear();
    calls.clear();
    panel.Open([&] { calls.push_back("opened"); });
    Frames(30);
    panel.Open([&] { calls.push_back("again"); });  // already open: at once, no hook
    panel.CloseInstant([&] { calls.push_back("closed"); });
    // Closing a closed panel runs its completion at once but adds no hooks, so the list below
    // holds one close pair.
    panel.CloseInstant([&] { calls.push_back("still closed"); });
    EXPECT_EQ(hooks, (std::vector<std::string>{"P.Open", "P.OpenComplete", "P.Close", "P.CloseComplete"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"opened", "again", "closed", "still closed"}));
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
}

TEST_F(UIPanelFaderTest, PanelsStartHiddenAndMissingObjectsAreIgnored) {
    TestPanel& panel = Panel("Hidden");
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
    EXPECT_FALSE(panel.IsOpen());
    ASSERT_NE(panel.CanvasGroup(), nullptr);
    EXPECT_EQ(panel.CanvasGroup()->Alpha(), 0.0f);
    EXPECT_FALSE(panel.CanvasGroup()->BlocksRaycasts());

    // A destroyed object reaches the fader as null, through the caller's Ref.
    bool called = false;
    engine::Ref<engine::GameObject> gone(&Element("Gone").GetGameObject());
    engine::Scene::DestroyImmediate(gone.Get());
    Fader().Show(gone.Get(), 0.0f, [&] { called = true; });
    Fader().HideInstant(gone.Get(), [&] { called = true; });
    Fader().ShowButtonAfterDelay(gone.Get(), 0.0f, 0.0f, [&] { called = true; });
    // A null object does not count as finished at once: the completion is dropped even with zero
    // times, so a caller must not wait for it.
    EXPECT_FALSE(called);
}

namespace {
struct LateCase {
    float delay;
    // Calls ResetButtonState halfway through the delay. The same timing is expected with and
    // without it, so a reset must neither cancel nor restart the pending show.
    bool resetDuringDelay;
};
}  // namespace

TEST_F(UIPanelFaderTest, LateButtonsStayHiddenAndUnpressableForTheirDelayThenFadeIn) {
    for (const LateCase c : {LateCase{0.5f, false}, LateCase{0.0f, false}, LateCase{0.5f, true}}) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << (c.resetDuringDelay ? ", reset" : ""));
        engine::GameObject& object = Element("Confirm").GetGameObject();
        auto& button = object.AddComponent<engine::Button>();
        int clicks = 0;
        button.onClick.AddListener([&] { ++clicks; });
        bool shown = false;

        Fader().ShowButtonAfterDelay(&object, c.delay, 0.25f, [&] { shown = true; });
        engine::CanvasGroup& cg = *object.GetComponent<engine::CanvasGroup>();
        double stepped = 0.0;
        // Stops one frame short of the delay, so each check falls inside it. With a delay of 0 the
        // loop does not run.
        while (stepped + kFrame < c.delay) {
            EXPECT_EQ(cg.Alpha(), 0.0f) << stepped;
            EXPECT_FALSE(button.Press()) << stepped;
            // Compares exactly, so the frame length has to add up to 0.25 without rounding, or the
            // reset would be skipped.
            if (c.resetDuringDelay && stepped == 0.25) Fader().ResetButtonState(&object);
            Frames(1);
            stepped += kFrame;
        }
        // After a delay of 0.5 the first frame completes the delay and the second begins the fade;
        // with no delay both belong to the fade.
        Frames(2);
        EXPECT_GT(cg.Alpha(), 0.0f) << "the fade has begun";
        EXPECT_FALSE(button.Press()) << "not pressable before the fade ends";

        // Adds back the two frames stepped above. One of them may have belonged to the delay,
        // hence the tolerance of a frame on either side.
        const double fade = SecondsUntil([&] { return shown; }) + 2 * kFrame;
        EXPECT_LE(fade, 0.25 + kFrame);
        EXPECT_GE(fade, 0.25 - kFrame);
        EXPECT_EQ(cg.Alpha(), 1.0f);
        EXPECT_TRUE(button.Press());
        // Exactly one click: the presses refused earlier were not kept for later.
        EXPECT_EQ(clicks, 1);
        engine::Scene::DestroyImmediate(&object);
    }
}
