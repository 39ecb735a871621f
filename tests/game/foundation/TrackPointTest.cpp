/*
 * Drives the fetch of the remote configuration through a fake SDK adapter that keeps each
 * request's callback, so a test decides when an answer comes, or lets the time-out run. A usable
 * answer is parsed into the static TrackPoint::firebaseData, reported as user properties and
 * applied to the level manager, which therefore has to be built before the answer arrives. A
 * failed answer leads to one repeat, and a second failure ends the fetch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTypes.h"
#include "engine/app/EngineTypes.h"
#include "flow/LevelManager.h"
#include "foundation/MySDKManager.h"
#include "foundation/TrackPoint.h"
#include "screens/EndPanelSupport.h"
#include "support/TemplateTree.h"
#include "support/sdk/SdkFixture.h"

using Tarrowin::Managers::LevelManager;
using Tarrowin::Managers::NewFireBase;
using Tarrowin::Managers::TrackPoint;

namespace {

// Every remote-configuration request the game sends, each answered when the test says so.
struct RemoteAdapter : testsupport::FakeAdapter {
    // The SDK makes the adapter from its registered type, so a test reaches it through this
    // pointer to the newest one.
    static inline RemoteAdapter* current = nullptr;
    RemoteAdapter() { current = this; }
    ~RemoteAdapter() override {
        // If a new adapter is made before the old one dies, the old one must not clear the pointer
        // to its successor.
        if (current == this) current = nullptr;
    }
    std::vector<Korvo::TextAction> requests;
    void RequestRemoteConfig(Korvo::TextAction complete) override { requests.push_back(std::move(complete)); }
};

class TrackPointTest : public testsupport::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        RegisterAdapter<RemoteAdapter>("Korvo.MovraGoogleSdk");
        Open();
        SetChannel(Korvo::AppChannel::MovraGoogle);
        Sdk();
        // Levels() names its component by a string, which has to be in the type registry before
        // the tree is built.
        engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
        Tarrowin::RegisterGameTypes(engine::TypeRegistry::Instance());
        // The record is static and would carry over from one test to the next, so it is put back
        // here and in TearDown.
        TrackPoint::firebaseData = NewFireBase{};
    }
    void TearDown() override {
        TrackPoint::firebaseData = NewFireBase{};
        SdkFixture::TearDown();
    }
    RemoteAdapter& Adapter() { return *RemoteAdapter::current; }
    // The log-in's fetch, as the game starts it.
    TrackPoint& Start() {
        MySDKManager::SDKInitialize();
        return *TrackPoint::Instance();
    }
    LevelManager& Levels() {
        testsupport::BuildTree(app->GetScene(), R"({ "name": "LevelManager", "components": [
            { "type": "Tarrowin::Managers::LevelManager", "levelOrderConfig": "configs/LevelOrderConfig" }] })");
        return *LevelManager::TryGet();
    }
    // Each report as JSON text, so the tests compare the order of the keys as well as the values.
    std::vector<std::string> Properties() {
        std::vector<std::string> out;
        for (const auto& items : Adapter().userProperties) out.push_back(items.ToJson());
        return out;
    }
};

}  // namespace

TEST_F(TrackPointTest, AUsableAnswerIsReportedAndApplied) {
    LevelManager& levels = Levels();
    TrackPoint& reader = Start();
    ASSERT_EQ(Adapter().requests.size(), 1u);
    Adapter().requests[0](R"({"inter_delay":1500,"game_sort":{"level_order":[2,0,5]},"unknown":true})");

    // 2 marks the end of the fetch, whether it succeeded or failed twice; 1 is the state after a
    // first failure.
    EXPECT_EQ(reader.FirebaseNum(), 2);
    // Settings missing from the answer are reported with their defaults, -1 and "", the unknown
    // key is left out, and game_sort goes out as a string that holds JSON.
    EXPECT_EQ(
        Properties(),
        (std::vector<std::string>{
            R"({"load_remote_config":1,"inter_delay":1500,"special_control":-1,"review_control":"","game_sort":"{\"level_order\":[2,0,5]}"})"}));
    // From [2,0,5] the levels 2 and 5 come first, 0 matches no level and is passed over, and the
    // levels not named follow in their own order.
    const std::vector<std::string> expected{"Level2", "Level5", "Level1", "Level3", "Level4"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(levels.GetLevelInfo(i)->prefabName, expected[i]) << i;
    // Absent settings leave the level manager's own alone.
    EXPECT_EQ(levels.VerticalModeUnlockLevel(), 10);
    EXPECT_EQ(levels.ReviewPanelShowLevel(), 0);
    float delay = 0.5f;
    // The answer is in milliseconds and the panels use seconds: 1500 becomes 1.5 and replaces the
    // 0.5.
    Tarrowin::Panels::ApplyRemoteInterDelay(delay);
    EXPECT_FLOAT_EQ(delay, 1.5f);
}

TEST_F(TrackPointTest, TheUnlockAndReviewSettingsApplyOnlyWhenGiven) {
    // 0 counts as not given, just like -1, so the unlock level stays at 10. In "3;6" the first
    // number is the level at which the review panel first shows and the second its interval.
    const struct {
        const char* answer;
        int unlockLevel, showLevel, interval;
    } cases[] = {
        {R"({})", 10, 0, 10},
        {R"({"special_control":-1,"review_control":""})", 10, 0, 10},
        {R"({"special_control":0})", 10, 0, 10},
        {R"({"special_control":4,"review_control":"3;6"})", 4, 3, 6},
    };
    for (const auto& c : cases) {
        Open();
        Sdk();
        LevelManager& levels = Levels();
        // Hands the answer straight to the reader; the request held by the adapter stays
        // unanswered.
        Start().OnRemoteConfig(c.answer);
        EXPECT_EQ(levels.VerticalModeUnlockLevel(), c.unlockLevel) << c.answer;
        EXPECT_EQ(levels.ReviewPanelShowLevel(), c.showLevel) << c.answer;
        EXPECT_EQ(levels.ReviewPanelInterval(), c.interval) << c.answer;
    }
}

// No network: the first request times out after 8 s and the repeat goes out at once; only one
// request waits at a time, and the second failure ends the fetch with one report.
TEST_F(TrackPointTest, TwoFailedAnswersReportNoConfigurationOnce) {
    TrackPoint& reader = Start();
    StepSeconds(7.75);
    EXPECT_EQ(Adapter().requests.size(), 1u);
    // 7.75 + 0.25 reaches the 8 s limit exactly.
    StepSeconds(0.25);
    EXPECT_EQ(reader.NotGetFirebase(), 1);
    EXPECT_EQ(reader.FirebaseNum(), 1);
    EXPECT_EQ(Adapter().requests.size(), 2u);
    StepSeconds(5.0);
    EXPECT_EQ(Adapter().requests.size(), 2u);  // no pile of repeats while it waits
    // 5.0 + 3.0 gives the second request its own full 8 s.
    StepSeconds(3.0);
    EXPECT_EQ(reader.FirebaseNum(), 2);
    EXPECT_EQ(Properties(), (std::vector<std::string>{R"({"load_remote_config":0})"}));
    StepSeconds(20.0);
    EXPECT_EQ(Adapter().requests.size(), 2u);
    EXPECT_EQ(Properties().size(), 1u);
    // A time-out leaves the default record in place, whereas an answer that cannot be parsed
    // empties it.
    EXPECT_TRUE(TrackPoint::firebaseData.has_value());  // the panels keep the defaults
}

TEST_F(TrackPointTest, ATimeOutThenAUsableAnswerReportsOne) {
    TrackPoint& reader = Start();
    StepSeconds(8.0);
    ASSERT_EQ(Adapter().requests.size(), 2u);
    // Answers the repeat; the first request is left without an answer.
    Adapter().requests[1](R"({"inter_delay":1500})");
    EXPECT_EQ(reader.FirebaseNum(), 2);
    ASSERT_EQ(Properties().size(), 1u);
    EXPECT_EQ(Properties()[0].rfind(R"({"load_remote_config":1,)", 0), 0u);
    // Answers after the fetch is done change nothing: no new report, the record stays.
    reader.OnRemoteConfig("");
    reader.OnRemoteConfig("{ broken");
    StepSeconds(10.0);
    EXPECT_EQ(Properties().size(), 1u);
    ASSERT_TRUE(TrackPoint::firebaseData.has_value());
    EXPECT_EQ(TrackPoint::firebaseData->inter_delay, 1500);
    EXPECT_EQ(Adapter().requests.size(), 2u);
}

TEST_F(TrackPointTest, AnAnswerThatIsNotAJsonObjectIsAFailure) {
    // Some of these are valid JSON of the wrong kind. 99999999999 does not fit a 32-bit int, and
    // 4294967298 is 2^32 + 2, which would pass as level 2 if it were cut to 32 bits.
    for (const char* answer :
         {"not json", "[1,2]", "5", "null", R"({"inter_delay":99999999999})", R"({"inter_delay":2.5})", R"({"review_control":5})",
          R"({"game_sort":[1]})", R"({"game_sort":{"level_order":[1,4294967298]}})", R"({"game_sort":{"level_order":["3"]}})"}) {
        // The adapter outlives a round, so its old requests are dropped to make index 0 this
        // round's first.
        Adapter().requests.clear();
        TrackPoint& reader = Start();
        log.Clear();
        ASSERT_EQ(Adapter().requests.size(), 1u) << answer;
        Adapter().requests[0](answer);
        // An unusable answer counts as a failure at once, with no wait for the time-out, and the
        // repeat is sent inside the same call.
        EXPECT_EQ(reader.NotGetFirebase(), 1) << answer;
        EXPECT_FALSE(TrackPoint::firebaseData.has_value()) << answer;
        EXPECT_EQ(log.CountContaining("[TrackPoint] 云控JSON解析异常: "), 1) << answer;
        EXPECT_TRUE(Properties().empty()) << answer;
        EXPECT_EQ(Adapter().requests.size(), 2u) << answer;  // the repeat
        TrackPoint::firebaseData = NewFireBase{};
        // The next round needs a reader that has no failure counted yet.
        engine::Destroy(&reader.GetGameObject());
        StepSeconds(0.25);
    }
}
