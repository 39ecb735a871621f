/*
 * Drives tweens and sequences through a test application in fixed quarter-second frames and checks
 * values, callbacks and lifetimes against hand-worked timelines. A test builds its tweens over
 * local floats or transforms, steps to a given time and then looks at the result. Values change
 * only while the application steps or when a tween is killed with completion. The journal records
 * which callback ran in which frame, so order and timing are checked together. Tests that change
 * the global time scale set it back to 1 at their end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "support/TestApplication.h"

using namespace engine;

namespace {

constexpr double kFrame = 0.25;  // exact in binary, so times add up exactly

// Owns the application and the clock the tests count in. Time starts at zero and only moves
// forward, so a test that reuses the fixture for several cases must measure from the current time.
class TweenTest : public ::testing::Test {
protected:
    // Steps to `seconds` of real time since the test began.
    void StepTo(double seconds) {
        // The tolerance stops a rounding error from adding a frame. A time between frames is
        // passed, not hit: StepTo(0.3) would stop at 0.5, and a time already reached steps
        // nothing.
        while (now < seconds - 1e-9) {
            // Counted before the step, so callbacks that run inside the first step are noted as
            // frame 1, at 0.25 s.
            ++frame;
            now += kFrame;
            app.Step(kFrame);
        }
    }
    // Holds a reference to the float, which therefore has to outlive every use of the getter; the
    // setter below has the same rule.
    std::function<float()> Get(float& v) { return [&v] { return v; }; }
    std::function<void(float)> Set(float& v) { return [&v](float x) { v = x; }; }
    // The text is copied, but the frame number is read when the callback fires, not when it is
    // made.
    std::function<void()> Note(const std::string& what) {
        return [this, what] { journal.push_back(what + "@" + std::to_string(frame)); };
    }
    Transform& NewTransform(const char* name) { return app.GetScene().CreateGameObject(name).GetTransform(); }

    testsupport::TestApplication app;
    double now = 0.0;
    int frame = 0;
    std::vector<std::string> journal;
};

}  // namespace

TEST(Ease, ValuesAtKnownPoints) {
    // The expected values follow the usual curves: OutQuad at 0.25 is 1 - 0.75 x 0.75 = 0.4375,
    // and InOutSine at 0.25 is (1 - cos 45 degrees) / 2. The Back curves leave the 0..1 range on
    // purpose, so an eased value must not be clamped.
    struct Case { Ease ease; float t; float expected; };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutQuart, 0.5f, 0.9375f},    {Ease::OutCubic, 0.5f, 0.875f},
    };
    for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << int(c.ease) << " at " << c.t;
    // Whatever a curve does in between, it has to begin at 0 and end at 1, or a tween would jump
    // at its start or miss its target.
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InOutSine, Ease::OutBack,
                   Ease::InBack, Ease::OutQuart, Ease::OutCubic}) {
        EXPECT_NEAR(EaseValue(e, 0.0f), 0.0f, 1e-6f) << int(e);
        EXPECT_NEAR(EaseValue(e, 1.0f), 1.0f, 1e-6f) << int(e);
    }
}

TEST_F(TweenTest, StartsAfterItsDelayFromTheValueThenAndEasesOutQuadByDefault) {
    float x = 2.0f;
    int completions = 0;
    // No ease is set here, so the default one is what gets measured. The getter must not be read
    // for good until the delay is over.
    Tween tween = Tween::To<float>(Get(x), Set(x), 4.0f, 1.0f).SetDelay(0.5f).OnComplete([&] { ++completions; });
    StepTo(0.25);
    EXPECT_EQ(x, 2.0f);
    x = 3.0f;  // moved during the delay: the tween starts from here
    StepTo(1.0);
    // Half a second of the one-second run has passed after the delay. OutQuad gives 0.75 there, so
    // x is 3 + (4 - 3) x 0.75 = 3.75.
    EXPECT_FLOAT_EQ(x, 3.0f + 1.0f * 0.75f);
    StepTo(1.5);
    EXPECT_EQ(x, 4.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    StepTo(2.0);
    EXPECT_EQ(completions, 1);

    // No duration: done on the first update. One made by a completion waits for the next frame.
    float y = 0.0f, z = 0.0f;
    Tween::To<float>(Get(y), Set(y), 1.0f, 0.0f).OnComplete([&] { Tween::To<float>(Get(z), Set(z), 5.0f, 0.0f); });
    // Creating a tween writes nothing, even with no duration; the first write comes with the next
    // step.
    EXPECT_EQ(y, 0.0f);
    StepTo(2.25);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(z, 0.0f);
    StepTo(2.5);
    EXPECT_EQ(z, 5.0f);
    // Finished tweens leave the system, including the one that was made inside a completion.
    EXPECT_EQ(app.GetSystem<TweenSystem>()->ActiveCount(), 0u);
}

TEST_F(TweenTest, ScaledTweensSlowWithTheTimeScaleAndUnscaledOnesDoNot) {
    // The scale is global, so it slows every tween that has not asked for unscaled time with
    // SetUpdate(true).
    Time::SetTimeScale(0.2f);
    float scaled = 0.0f, unscaled = 0.0f;
    Tween slow = Tween::To<float>(Get(scaled), Set(scaled), 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween real = Tween::To<float>(Get(unscaled), Set(unscaled), 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    StepTo(1.0);
    // One real second at 0.2 is 0.2 s of game time, while the unscaled tween has run its full
    // second.
    EXPECT_NEAR(scaled, 0.2f, 1e-5f);
    EXPECT_TRUE(slow.IsActive());
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_FALSE(real.IsActive());
    // Five real seconds at 0.2 make up the one second of game time the scaled tween needs.
    StepTo(5.0);
    EXPECT_EQ(scaled, 1.0f);
    Time::SetTimeScale(1.0f);
}

// A tween's own speed multiplies its clock, scaled or unscaled, and can change while it plays.
TEST_F(TweenTest, OwnTimeScaleSpeedsItsClockAndChangesMidway) {
    Time::SetTimeScale(0.5f);
    float a = 0.0f, b = 0.0f, c = 0.0f;
    Tween twice = Tween::To<float>(Get(a), Set(a), 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true).SetTimeScale(2.0f);
    Sequence seq = Sequence::Create();
    // The negative speed goes to the sequence, not to the tween inside it. It is clamped to zero,
    // which holds the sequence still instead of playing it backwards.
    seq.Append(Tween::To<float>(Get(b), Set(b), 1.0f, 2.0f).SetEase(Ease::Linear)).SetTimeScale(-3.0f);
    Tween scaled = Tween::To<float>(Get(c), Set(c), 1.0f, 1.0f).SetEase(Ease::Linear).SetTimeScale(2.0f);
    EXPECT_EQ(seq.TimeScale(), 0.0f);
    StepTo(0.25);
    EXPECT_EQ(a, 0.5f);   // 0.25 s real x 2
    EXPECT_EQ(b, 0.0f);   // stopped
    EXPECT_EQ(c, 0.25f);  // 0.25 s x 0.5 game time x 2
    // A stopped sequence stays alive and picks up from where it stood once its speed is above
    // zero.
    seq.SetTimeScale(4.0f);
    StepTo(0.5);
    EXPECT_EQ(a, 1.0f);
    EXPECT_FALSE(twice.IsActive());
    EXPECT_EQ(b, 0.25f);  // 0.25 s x 0.5 x 4 of its 2 s
    Time::SetTimeScale(1.0f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndForever) {
    // Loops change what a sample means. For yoyo x2, 1.25 s is a quarter of the way back, so 0.75,
    // and at 2.25 s it has finished and rests at 0. Restart x3 ends at 3 s and keeps 1. A count of
    // -1 never completes.
    struct Case { const char* name; LoopType type; int loops; std::vector<float> values; bool activeAfter; int completions; };
    // Sampled at 0.25, 1.25, 2.25 and 3.25 s of a linear 0 -> 1 over 1 s.
    const Case cases[] = {
        {"restart x3", LoopType::Restart, 3, {0.25f, 0.25f, 0.25f, 1.0f}, false, 1},
        {"yoyo x2", LoopType::Yoyo, 2, {0.25f, 0.75f, 0.0f, 0.0f}, false, 1},
        {"yoyo forever", LoopType::Yoyo, -1, {0.25f, 0.75f, 0.25f, 0.75f}, true, 0},
        {"restart forever", LoopType::Restart, -1, {0.25f, 0.25f, 0.25f, 0.25f}, true, 0},
    };
    // Sized once and not resized later, because the tweens keep references to the elements and a
    // reallocation would leave those dangling.
    std::vector<float> values(std::size(cases), 0.0f);
    std::vector<int> completions(std::size(cases), 0);
    std::vector<Tween> tweens;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        tweens.push_back(Tween::To(Get(values[i]), Set(values[i]), 1.0f, 1.0f)
                             .SetEase(Ease::Linear)
                             .SetLoops(cases[i].loops, cases[i].type)
                             .OnComplete([&completions, i] { ++completions[i]; }));
    for (int sample = 0; sample < 4; ++sample) {
        StepTo(0.25 + sample);
        for (std::size_t i = 0; i < std::size(cases); ++i)
            EXPECT_FLOAT_EQ(values[i], cases[i].values[sample]) << cases[i].name << " at " << now;
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(tweens[i].IsActive(), cases[i].activeAfter) << cases[i].name;
        EXPECT_EQ(completions[i], cases[i].completions) << cases[i].name;
    }
}

TEST_F(TweenTest, SequencePlaysTweensAndCallbacksInOrder) {
    float x = 0.0f, y = 0.0f;
    Sequence seq = Sequence::Create();
    // The timeline is x up from 0 to 1 s with y beside it until 0.5 s, a pause to 1.5 s, the
    // callback, then x down until 2.5 s. The shorter joined tween does not pull the pause forward:
    // it is added after the longest part.
    seq.Append(Tween::To<float>(Get(x), Set(x), 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Note("x up")))
        .Join(Tween::To<float>(Get(y), Set(y), 2.0f, 0.5f).SetEase(Ease::Linear).OnComplete(Note("y")))
        .AppendInterval(0.5f)
        .AppendCallback(Note("callback"))
        .Append(Tween::To<float>(Get(x), Set(x), 0.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Note("x down")))
        .OnComplete(Note("sequence"));
    StepTo(0.25);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, 1.0f);  // joined: both run from the start
    StepTo(2.0);
    EXPECT_FLOAT_EQ(x, 0.5f);  // the second tween of x started from where the first left it
    StepTo(3.0);
    // Frames are quarter seconds, so 0.5 s is frame 2, 1 s is frame 4, 1.5 s is frame 6 and 2.5 s
    // is frame 10. In that last frame the inner tween completes before the sequence does.
    EXPECT_EQ(journal, (std::vector<std::string>{"y@2", "x up@4", "callback@6", "x down@10", "sequence@10"}));
    EXPECT_EQ(x, 0.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SequencesLoopByRestartingOrPlayingBackwards) {
    struct Case { LoopType type; std::vector<float> values; int callbacks; };
    // x: 0 -> 1 over 1 s, a callback, then 1 -> 2 over 1 s; two loops; sampled at 0.5, 1.5, 2.5, 3.5, 4.
    const Case cases[] = {
        {LoopType::Restart, {0.5f, 1.5f, 0.5f, 1.5f, 2.0f}, 2},
        {LoopType::Yoyo, {0.5f, 1.5f, 1.5f, 0.5f, 0.0f}, 2},  // the callback also fires on the way back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type == LoopType::Yoyo ? "yoyo" : "restart");
        float x = 0.0f;
        int callbacks = 0, completions = 0;
        Sequence seq = Sequence::Create();
        seq.Append(Tween::To<float>(Get(x), Set(x), 1.0f, 1.0f).SetEase(Ease::Linear))
            .AppendCallback([&] { ++callbacks; })
            .Append(Tween::To<float>(Get(x), Set(x), 2.0f, 1.0f).SetEase(Ease::Linear))
            .SetLoops(2, c.type)
            .OnComplete([&] { ++completions; });
        // The clock runs on from the previous case, so the sample times are counted from here.
        const double begin = now;
        const double at[] = {0.5, 1.5, 2.5, 3.5, 4.0};
        for (std::size_t i = 0; i < std::size(at); ++i) {
            StepTo(begin + at[i]);
            // At 2.5 s both cases are half a second into their second loop. Restarting has put x
            // back to 0 and reached 0.5, while playing backwards has come down from 2 to 1.5.
            EXPECT_FLOAT_EQ(x, c.values[i]) << "at " << at[i];
        }
        EXPECT_EQ(callbacks, c.callbacks);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletes) {
    float a = 0.0f, b = 0.0f, s = 0.0f;
    int aDone = 0, bDone = 0;
    Tween ta = Tween::To<float>(Get(a), Set(a), 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++aDone; });
    Tween tb = Tween::To<float>(Get(b), Set(b), 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++bDone; });
    Sequence seq = Sequence::Create();
    seq.Append(Tween::To<float>(Get(s), Set(s), 1.0f, 1.0f))
        .AppendCallback(Note("first"))
        .Append(Tween::To<float>(Get(s), Set(s), 3.0f, 1.0f))
        .AppendCallback(Note("second"))
        .OnComplete(Note("sequence"));
    StepTo(0.5);
    // A plain kill leaves the value where it is and skips the completion; passing true jumps to
    // the end value and runs it.
    ta.Kill();
    tb.Kill(true);
    // Completing a sequence plays out all that is left in order, within this call. That is why the
    // callbacks are noted in frame 2 although the second one was due at 2 s.
    seq.Kill(true);
    EXPECT_EQ(a, 0.5f);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(bDone, 1);
    EXPECT_EQ(s, 3.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"first@2", "second@2", "sequence@2"}));
    tb.Kill(true);  // already done: nothing twice
    StepTo(2.0);
    EXPECT_EQ(a, 0.5f);
    EXPECT_EQ(bDone, 1);
    EXPECT_FALSE(ta.IsActive() || tb.IsActive() || seq.IsActive());

    // A sequence killed by its own callback stops there; completed from one, it runs to the end.
    for (bool complete : {false, true}) {
        journal.clear();
        float v = 0.0f;
        Sequence self = Sequence::Create();
        // The kill arrives while the sequence is in the middle of its own update, so the update
        // has to notice it before going on to the next item.
        self.AppendCallback([&self, complete] { self.Kill(complete); })
            .AppendCallback(Note("same moment"))
            .Append(Tween::To<float>(Get(v), Set(v), 1.0f, 1.0f))
            .AppendCallback(Note("after"))
            .OnComplete(Note("done"));
        StepTo(now + 0.25);
        EXPECT_EQ(v, complete ? 1.0f : 0.0f);
        const std::string at = "@" + std::to_string(frame);
        const std::vector<std::string> all{"same moment" + at, "after" + at, "done" + at};
        // Without completion not even the callback due at the same moment runs. With completion
        // all the rest follows in its usual order, in the same frame.
        EXPECT_EQ(journal, complete ? all : std::vector<std::string>());
        EXPECT_FALSE(self.IsActive());
    }
}

TEST_F(TweenTest, KillByTargetTakesItsTweensAndTheSequencesHoldingThem) {
    Transform& a = NewTransform("A");
    Transform& b = NewTransform("B");
    float loose = 0.0f;
    Tween scaleA = Tween::ScaleTo(a, glm::vec3(2.0f), 1.0f);
    Tween moveA = Tween::LocalMoveTo(a, glm::vec3(0, 4, 0), 1.0f);
    Tween scaleB = Tween::ScaleTo(b, glm::vec3(3.0f), 1.0f).SetEase(Ease::Linear);
    Sequence holding = Sequence::Create();
    // The first tween has no target of its own and is only caught through the one joined to it,
    // which moves A.
    holding.Append(Tween::To<float>(Get(loose), Set(loose), 1.0f, 1.0f)).Join(Tween::LocalMoveTo(a, glm::vec3(1), 1.0f));
    StepTo(0.5);
    const glm::vec3 scaleHeld = a.LocalScale();
    // Three are counted: the two single tweens and the sequence, which goes as a whole because one
    // of its tweens targets A.
    EXPECT_EQ(Tween::KillByTarget(a), 3);
    EXPECT_TRUE(scaleB.IsActive());
    EXPECT_EQ(Tween::KillByTarget(b, true), 1);
    EXPECT_EQ(b.LocalScale(), glm::vec3(3.0f));
    StepTo(2.0);
    // Two real seconds later the scale is still what it was at the kill, so nothing kept writing
    // to it.
    EXPECT_EQ(a.LocalScale(), scaleHeld);
    EXPECT_FALSE(scaleA.IsActive() || moveA.IsActive() || holding.IsActive());
    EXPECT_EQ(Tween::KillByTarget(a), 0);
}

TEST_F(TweenTest, ATweenDiesWithItsTargetWithoutTouchingIt) {
    GameObject& go = app.GetScene().CreateGameObject("Doomed");
    Ref<GameObject> alive(&go);
    int touchedDead = 0, sets = 0, completions = 0;
    float v = 0.0f;
    // The last argument ties the tween to the object. The setter counts its calls and, through the
    // reference that turns false on destruction, the calls that come too late.
    Tween tween = Tween::To<float>(Get(v), [&](float x) { v = x; ++sets; touchedDead += !alive; }, 1.0f, 1.0f, &go)
                      .OnComplete([&] { ++completions; });
    StepTo(0.25);
    Destroy(&go);  // at the end of this frame
    StepTo(1.5);
    EXPECT_FALSE(alive);
    // One write at 0.25 s and one at 0.5 s, since the object lives until the end of the frame it
    // is destroyed in. After that the tween ends without completing.
    EXPECT_EQ(sets, 2);
    EXPECT_EQ(touchedDead, 0);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.IsActive());

    // A target destroyed at once by a callback earlier in the same sequence is never reached.
    Transform& victim = NewTransform("Victim");
    Ref<Transform> victimAlive(&victim);
    Sequence seq = Sequence::Create();
    // The callback and both joined tweens share the same start time. The target is therefore gone
    // before their first update in that very step, and it must be checked for each item, not once
    // per frame.
    seq.AppendCallback([&] { DestroyImmediate(&victim.GetGameObject()); })
        .Join(Tween::To<float>(Get(v), [&](float) { touchedDead += !victimAlive; }, 1.0f, 1.0f, &victim))
        .Join(Tween::ScaleTo(victim, glm::vec3(2.0f), 1.0f))
        .OnComplete(Note("sequence"));
    StepTo(now + 0.25);
    EXPECT_FALSE(victimAlive);
    EXPECT_FALSE(seq.IsActive());
    StepTo(now + 1.0);
    EXPECT_EQ(touchedDead, 0);
    // Losing a target ends the sequence without its completion, so nothing was noted.
    EXPECT_TRUE(journal.empty());
}
