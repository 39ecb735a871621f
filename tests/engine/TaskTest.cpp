/*
 * Starts coroutine tasks on a component, steps simulated time, and checks when their waits resume
 * and what cancels them. The coroutines append to a log owned by the component, so a test reads
 * from its contents how far a task got; a flag cleared by a destructor shows that a suspended
 * coroutine was really destroyed. Time scale is set through static calls on Time before stepping.
 * The closing tests exercise the clock without tasks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/time/Time.h"
#include "support/SceneFixture.h"
#include "support/TestApplication.h"

using namespace engine;

namespace {

struct Runner : Component {
    std::vector<std::string> log;
    int fired = 0;
    void Fire() { ++fired; }
};

class Tasks : public testsupport::SceneFixture {
protected:
    // Runs after the base fixture is constructed, so scene() is already usable here.
    Runner& runner = scene().CreateGameObject("R").AddComponent<Runner>();
    void Frame() { Frames(1); }
};

// co_return makes this a coroutine although it never waits. The text is taken by value so the
// coroutine keeps its own copy.
Task Mark(std::vector<std::string>& log, std::string what) {
    log.push_back(what);
    co_return;
}

Task WaitScaled(std::vector<std::string>& log, float s) {
    log.push_back("begin");
    co_await Seconds(s);
    log.push_back("scaled");
}

Task WaitReal(std::vector<std::string>& log, float s) {
    co_await RealSeconds(s);
    log.push_back("real");
}

Task Child(std::vector<std::string>& log, bool& childAlive) {
    // The destructor runs when the coroutine ends or when its frame is destroyed while suspended,
    // so a false flag proves destruction, not merely that nothing resumes it.
    struct Flag {
        bool& f;
        ~Flag() { f = false; }
    } flag{childAlive};
    childAlive = true;
    co_await Seconds(10);
    log.push_back("child done");
}

Task Parent(std::vector<std::string>& log, bool& childAlive) {
    // The temporary Child task lives in this frame until the await ends, which ties its lifetime
    // to the parent's.
    co_await Child(log, childAlive);
    log.push_back("parent done");
}

}  // namespace

TEST_F(Tasks, StartRunsSynchronouslyToTheFirstWait) {
    runner.StartTask(WaitScaled(runner.log, 1));
    EXPECT_EQ(runner.log, std::vector<std::string>{"begin"});
    auto h = runner.StartTask(Mark(runner.log, "done"));
    EXPECT_EQ(runner.log.back(), "done");
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(Tasks, ScaledWaitsStretchUnderSlowMotionRealWaitsDoNot) {
    Time::SetTimeScale(0.2f);
    runner.StartTask(WaitScaled(runner.log, 0.5f));
    runner.StartTask(WaitReal(runner.log, 0.5f));
    // At scale 0.2 this is 0.098 s of game time. The real wait is due 0.01 s later, the scaled one
    // only after 0.5 / 0.2 = 2.5 s.
    app.StepSeconds(0.49);
    EXPECT_EQ(runner.log, std::vector<std::string>{"begin"});
    app.StepSeconds(0.03);
    EXPECT_EQ(runner.log.back(), "real");
    app.StepSeconds(2.4);  // 2.52 s real = 0.504 s of game time
    EXPECT_EQ(runner.log.back(), "scaled");
}

TEST_F(Tasks, StoppingTheOuterTaskCancelsTheAwaitedChild) {
    bool childAlive = false;
    auto handle = runner.StartTask(Parent(runner.log, childAlive));
    EXPECT_TRUE(childAlive);
    Frame();
    runner.StopTask(handle);
    EXPECT_FALSE(childAlive);
    // Steps past the child's ten seconds to show that no stale timer resumes it.
    app.StepSeconds(11);
    EXPECT_TRUE(runner.log.empty());
}

TEST_F(Tasks, AwaitedChildCompletesIntoTheParent) {
    bool childAlive = false;
    runner.StartTask(Parent(runner.log, childAlive));
    app.StepSeconds(10.1);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"child done", "parent done"}));
}

TEST_F(Tasks, DestroyingTheOwnerCancelsItsTasks) {
    bool childAlive = false;
    runner.StartTask(Parent(runner.log, childAlive));
    Destroy(&runner.GetGameObject());
    // Destruction is checked after a frame, so it may be deferred until then. The flag is a local
    // of the test and stays readable once the runner is gone.
    Frame();
    EXPECT_FALSE(childAlive);
    EXPECT_EQ(app.GetScene().Tasks().PendingCount(), 0u);
}

TEST_F(Tasks, DeactivatingTheObjectStopsItsTasksAndRefusesNewOnes) {
    auto h = runner.StartTask(WaitScaled(runner.log, 1));
    runner.GetGameObject().SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    // A refused start still returns a handle, which reports that nothing is running.
    EXPECT_FALSE(runner.StartTask(WaitScaled(runner.log, 1)).IsRunning());
}

TEST_F(Tasks, FrameFixedStepEndOfFrameAndConditionWaits) {
    std::vector<std::string>& log = runner.log;
    bool go = false;
    // State comes in as parameters, which the coroutine frame keeps; captures would stay in the
    // lambda object, outside the frame.
    auto body = [](std::vector<std::string>& lines, bool& release) -> Task {
        co_await NextFrame();
        lines.push_back("frame " + std::to_string(Time::FrameCount()));
        co_await NextFixedStep();
        lines.push_back("fixed " + std::to_string(Time::FixedStepCount()));
        co_await EndOfFrame();
        lines.push_back("end");
        co_await WaitUntil{[&release] { return release; }};
        lines.push_back("until");
    };
    runner.StartTask(body(log, go));
    EXPECT_TRUE(log.empty());
    Frame();  // frame 1, fixed step 0 at 1/60 < 0.02
    EXPECT_EQ(log, (std::vector<std::string>{"frame 1"}));
    Frame();  // frame 2: a physics step falls due, then the end of the frame
    EXPECT_EQ(log, (std::vector<std::string>{"frame 1", "fixed 1", "end"}));
    // The condition is still false, so this frame must add no line.
    Frame();
    EXPECT_EQ(log.size(), 3u);
    go = true;
    Frame();
    EXPECT_EQ(log.back(), "until");
}

TEST_F(Tasks, StoppingATaskWaitingOnAConditionReleasesItOnce) {
    auto token = std::make_shared<int>(0);
    auto body = [](std::shared_ptr<int> held) -> Task {
        // The predicate holds its own copy of the token beside the parameter's. The value stays 0,
        // so only StopTask can end this wait.
        WaitUntil released{[held] { return *held > 0; }};
        co_await released;
    };
    auto handle = runner.StartTask(body(token));
    Frame();
    runner.StopTask(handle);
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(Tasks, ATaskMayStopItselfAndItsSiblings) {
    auto body = [](Runner& r) -> Task {
        r.log.push_back("once");
        // Called from inside a running task: the body goes on to its next co_await and is never
        // resumed from there.
        r.StopAllTasks();
        co_await NextFrame();
        r.log.push_back("never");
    };
    runner.StartTask(WaitScaled(runner.log, 0.1f));
    runner.StartTask(body(runner));
    app.StepSeconds(1);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"begin", "once"}));
}

TEST_F(Tasks, InvokeCallsARegisteredMethodOnScaledTime) {
    TypeRegistry::Instance().Register<Runner>("tests::Runner").Method("Fire", &Runner::Fire);
    Time::SetTimeScale(0.5f);
    // The name is looked up at run time, hence the registration above. At scale 0.5 the call is
    // due after 1 s real: 0.9 s falls short, 1.1 s passes it.
    runner.Invoke("Fire", 0.5f);
    EXPECT_TRUE(runner.IsInvoking("Fire"));
    app.StepSeconds(0.9);
    EXPECT_EQ(runner.fired, 0);
    app.StepSeconds(0.2);
    EXPECT_EQ(runner.fired, 1);
    runner.Invoke("Fire", 0.1f);
    runner.CancelInvoke();
    app.StepSeconds(1);
    EXPECT_EQ(runner.fired, 1);
}

TEST(TimeClock, FrameDeltaIsCappedAndFixedStepScales) {
    testsupport::TestApplication app;
    app.Step(2.0);
    // One two-second frame: the delta is clamped while the real-time clock keeps the full 2 s.
    EXPECT_NEAR(Time::DeltaTime(), Time::kMaximumDeltaTime, 1e-6);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 2.0f, 1e-6);
}

TEST(TimeClock, PhysicsStepScaledWithTimeScale) {
    testsupport::TestApplication app;
    Time::SetTimeScale(0.2f);
    // Shrinking the step with the scale keeps steps 0.004 / 0.2 = 0.02 s apart in real time.
    Time::SetFixedDeltaTime(0.02f * 0.2f);
    EXPECT_NEAR(Time::FixedUnscaledDeltaTime(), 0.02f, 1e-6);
    const auto steps = Time::FixedStepCount();
    app.StepSeconds(1.0);  // 0.2 s of game time in 0.004 s steps
    EXPECT_NEAR(static_cast<double>(Time::FixedStepCount() - steps), 50.0, 1.0);
}
