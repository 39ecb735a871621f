/*
 * Plays parsed scripts into the input system and checks frame by frame what the game sees of the
 * touch. The player is a feeder of the input system: each application step lets it run the
 * commands that are due, and the test then reads the touch as short text. Aiming also needs a
 * camera and a hero in the scene, and pressing a button goes through a static callback that the
 * test supplies. Some tests drive the pointer directly, without a script.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptParser.h"
#include "engine/input/ScriptPlayer.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "support/LogCapture.h"
#include "support/TestApplication.h"

using namespace engine;

namespace {

// A power of two, so adding up frames gives exact times and a command falls in a predictable
// frame.
constexpr double kFrame = 1.0 / 64;

// What the game sees of the touch in one frame.
std::string Seen() {
    if (Input::TouchCount() == 0) return "-";
    const Touch t = Input::GetTouch(0);
    // Indexed by the phase's value, so the order here must match the order of the enum.
    const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    return std::string(names[static_cast<int>(t.phase)]) + "(" + std::to_string(static_cast<int>(t.position.x)) + "," +
           std::to_string(static_cast<int>(t.position.y)) + ")";
}

class ScriptPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        input = &app.AddSystem<InputSystem>();
    }
    // The callback is static and may hold references to a finished test's locals, so it is dropped
    // after each test.
    void TearDown() override { ScriptPlayer::pressButton = nullptr; }
    void Play(const std::string& script) {
        auto parsed = ScriptParser::Parse(script);
        ASSERT_TRUE(parsed.Ok()) << parsed.error;
        // The input system owns the player; the pointer kept here only lets a test ask about its
        // progress.
        player = static_cast<ScriptPlayer*>(&input->AddFeeder(std::make_unique<ScriptPlayer>(parsed.commands)));
    }
    std::vector<std::string> Frames(int count) {
        std::vector<std::string> seen;
        for (int i = 0; i < count; ++i) {
            // The touch is read after the step, so the first entry shows the frame at 1/64 s, not
            // at time zero.
            app.Step(kFrame);
            seen.push_back(Seen());
        }
        return seen;
    }

    testsupport::TestApplication app;
    InputSystem* input = nullptr;
    ScriptPlayer* player = nullptr;
    testsupport::LogCapture log{LogKind::Error};
};

}  // namespace

TEST(ScriptPlayer, TouchPhasesOfTapHoldAndDrag) {
    struct Case {
        const char* script;
        std::vector<std::string> frames;
    };
    // Frames are 1/64 s long; commands run in the first frame at or after their time.
    const Case cases[] = {
        {"0 tap 100 200", {"Began(100,200)", "Ended(100,200)", "-"}},
        {"0.02 hold 10 20 0.03125", {"-", "Began(10,20)", "Stationary(10,20)", "Ended(10,20)", "-"}},
        // The drag runs from its command's time, so the first frame after the press is halfway.
        {"0 drag 0 100 64 164 0.0625", {"Began(0,100)", "Moved(32,132)", "Moved(48,148)", "Ended(64,164)", "-"}},
        // A new touch ends the one before; its press shows in the frame after that release.
        {"0 hold 5 5 1\n0.03 tap 7 7", {"Began(5,5)", "Ended(5,5)", "Began(7,7)", "Ended(7,7)", "-"}},
    };
    for (const auto& c : cases) {
        testsupport::TestApplication app;  // time starts at 0 for each script
        auto& input = app.AddSystem<InputSystem>();
        auto parsed = ScriptParser::Parse(c.script);
        ASSERT_TRUE(parsed.Ok());
        input.AddFeeder(std::make_unique<ScriptPlayer>(parsed.commands));
        std::vector<std::string> seen;
        // Runs exactly as many frames as are expected; the closing "-" of each case shows that the
        // touch does not linger.
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            app.Step(kFrame);
            seen.push_back(Seen());
        }
        EXPECT_EQ(seen, c.frames) << c.script;
    }
}

TEST_F(ScriptPlayerTest, MouseButtonFollowsThePointer) {
    input->PointerDown({50, 60});
    app.Step(kFrame);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Seen(), "Began(50,60)");
    app.Step(kFrame);  // held still
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Seen(), "Stationary(50,60)");
    // Two moves before one frame show as a single move to the last point. The delta runs from the
    // last frame's (50,60) to (58,61), which is (8,1).
    input->PointerMove({55, 60});
    input->PointerMove({58, 61});
    app.Step(kFrame);
    EXPECT_EQ(Seen(), "Moved(58,61)");
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(8, 1));
    input->PointerCancel();
    app.Step(kFrame);
    EXPECT_EQ(Seen(), "Canceled(58,61)");
    // A cancelled touch releases the mouse button just as a normal end does.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    app.Step(kFrame);
    EXPECT_EQ(Seen(), "-");
}

TEST_F(ScriptPlayerTest, AimTouchesAwayFromTheHeroOnScreen) {
    GameObject& cam = app.GetScene().CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.GetTransform().SetPosition({0, 0, -10});
    cam.AddComponent<Camera>().SetOrthographic(true);  // 192 pixels a unit
    GameObject& hero = app.GetScene().CreateGameObject("Hero");
    hero.SetTag("Player");
    hero.GetTransform().SetPosition({1, -1, 0});  // on screen at (732, 768)
    // The hero is at (540 + 192, 960 - 192) = (732, 768). The direction (3, 4) has length 5, and
    // the touch lands 300 pixels away along it: (732 + 180, 768 + 240) = (912, 1008). The second
    // aim gives (432, 768).
    Play("0 aim 3 4\n0.1 aim -1 0 0");
    EXPECT_EQ(Frames(4), (std::vector<std::string>{"Began(912,1008)", "Stationary(912,1008)", "Stationary(912,1008)",
                                                   "Ended(912,1008)"}));
    // Frame 6 is at 0.094 s and frame 7 at 0.109 s, so the aim at 0.1 starts in frame 7. With zero
    // seconds it ends in the very next frame.
    EXPECT_EQ(Frames(4), (std::vector<std::string>{"-", "-", "Began(432,768)", "Ended(432,768)"}));
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(ScriptPlayerTest, AimWithoutHeroLogsAndTouchesNothing) {
    Play("0 aim 1 0");
    EXPECT_EQ(Frames(2), (std::vector<std::string>{"-", "-"}));
    // The command is dropped with a single error that names its script line, and the player does
    // not try again in the second frame.
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_NE(log.Texts()[0].find("line 1"), std::string::npos);
}

TEST_F(ScriptPlayerTest, PressScreenshotAndQuit) {
    std::vector<std::string> pressed;
    // The return value tells the player whether the button was found; false for "Missing" is what
    // leads to the error below.
    ScriptPlayer::pressButton = [&](std::string_view name) {
        pressed.emplace_back(name);
        return name == "Play";
    };
    app.AddSystem<RenderSystem>(std::make_unique<NullRenderDevice>());
    Play("0 press Play\n0 press Missing\n0.05 screenshot shot.png\n0.1 quit");
    // Three frames reach 0.047 s, so both presses have run, in script order, but the screenshot at
    // 0.05 has not.
    app.StepFrames(3, kFrame);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Play", "Missing"}));
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_NE(log.Texts()[0].find("\"Missing\""), std::string::npos);
    app.StepFrames(1, kFrame);
    ASSERT_EQ(log.Texts().size(), 2u);  // the null renderer has no pixels to write
    EXPECT_NE(log.Texts()[1].find("shot.png"), std::string::npos);
    EXPECT_FALSE(app.QuitRequested());
    // Frame 7, at 0.109 s, is the first past the quit at 0.1.
    app.StepFrames(3, kFrame);
    EXPECT_TRUE(app.QuitRequested());
    EXPECT_TRUE(player->Finished());
}
