/*
 * Registers a check for ".probe" files, loads scenes whose documents name such files, and looks at
 * what the checks did. The checks run on worker threads while LoadScene works on the test's
 * thread; a ProbeTaker blocks in Awake until its file is checked, then takes the result through
 * Resources::TakeChecked. Both sides meet in one Checks object, owned by the fixture and reached
 * through the `checks` pointer. That pointer has to be set before a load starts and stay set until
 * the check is unregistered.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "AssetTestSupport.h"
#include "engine/assets/Resources.h"
#include "engine/reflect/TypeRegistry.h"

using namespace engine;
using namespace assets_test;

namespace {

// What the checks of ".probe" files did, shared with the workers that run them.
struct Checks {
    // Guards `finished`, which several workers may fill at once; the two flags are atomics and
    // need no lock.
    std::mutex lock;
    std::set<std::string> finished;  // file names
    std::atomic<bool> slowStarted{false};
    std::atomic<bool> slowGaveUp{false};

    bool Finished(const std::string& name) {
        std::lock_guard<std::mutex> hold(lock);
        return finished.contains(name);
    }
};
// CheckProbe is a plain function with no object of its own, so it finds the running test's state
// here.
Checks* checks = nullptr;

// "slow.probe" runs until the load no longer wants it.
std::shared_ptr<void> CheckProbe(const std::filesystem::path& file, const std::atomic<bool>& giveUp) {
    const std::string name = file.filename().string();
    if (name == "slow.probe") {
        checks->slowStarted = true;
        // The 20 seconds are a bound: if giveUp is never raised, the check still ends, and
        // slowGaveUp stays false.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!giveUp.load() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        checks->slowGaveUp = giveUp.load();
        return nullptr;
    }
    // The name goes in after the result is made, but before it is returned: Finished() being true
    // doesn't yet mean the loader holds the result.
    auto result = std::make_shared<std::string>("checked " + name);
    std::lock_guard<std::mutex> hold(checks->lock);
    checks->finished.insert(name);
    return result;
}

// Polls once a millisecond, and gives false after 20 seconds, so a missing event fails a test
// instead of hanging it.
template <class Ready> bool WaitFor(Ready ready) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ready())
        if (std::chrono::steady_clock::now() > until) return false;
        else std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

// Wakes once the check of `file` has run on a worker, and takes what it made.
class ProbeTaker : public Component {
public:
    std::string file;
    std::string taken = "nothing";
    bool waitForSlow = false;

protected:
    void Awake() override {
        // Holds the load open until the slow check has begun; otherwise the load could end before
        // a worker picked the file up.
        if (waitForSlow) {
            WaitFor([] { return checks->slowStarted.load(); });
            return;
        }
        const std::string fileName = std::filesystem::path(file).filename().string();
        // On a timeout `taken` keeps "nothing", which the test then reports.
        if (!WaitFor([&] { return checks->Finished(fileName); })) return;
        // The worker marks its result done just after the check returns.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // The result travels as shared_ptr<void>, so the type named here must be the std::string
        // that CheckProbe makes.
        if (auto result = std::static_pointer_cast<std::string>(Resources::TakeChecked(Resources::Root() / file)))
            taken = *result;
    }
};

class FileCheckTest : public AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        checks = &state;
        TypeRegistry::Instance()
            .Register<ProbeTaker>("assets_test::ProbeTaker")
            .Field("file", &ProbeTaker::file)
            .Field("waitForSlow", &ProbeTaker::waitForSlow);
        Resources::SetFileCheck(".probe", &CheckProbe);
        std::filesystem::create_directories(root / "probes");
        for (const char* name : {"a.probe", "b.probe", "asleep.probe", "slow.probe"}) Write(std::string("probes/") + name, name);
    }
    void TearDown() override {
        // Unregistered before the pointer is cleared, since CheckProbe dereferences `checks`
        // without testing it.
        Resources::SetFileCheck(".probe", nullptr);
        checks = nullptr;
        AssetTest::TearDown();
    }

    Checks state;
};

}  // namespace

TEST_F(FileCheckTest, WorkersCheckTheFilesAScenesDocumentsNameAndTheLoaderTakesTheResult) {
    // A Recorder's label is enough to name a file for checking; here it sits two levels down, and
    // the inactive flag is on its parent.
    Write("templates/Holder.json", R"({"name": "Holder", "children": [
        {"name": "Asleep", "active": false, "children": [
            {"name": "Deep", "components": [{"type": "assets_test::Recorder", "label": "probes/asleep.probe"}]}
        ]},
        {"name": "Taker", "components": [{"type": "assets_test::ProbeTaker", "file": "probes/b.probe"}]}
    ]})");
    Write("scenes/Probes.json", R"([
        {"name": "First", "components": [{"type": "assets_test::ProbeTaker", "file": "probes/a.probe"}]},
        {"template": "templates/Holder"}
    ])");
    ASSERT_TRUE(Resources::LoadScene(scene(), "scenes/Probes")) << (log.Texts().empty() ? "" : log.Texts()[0]);
    // Named in the scene itself, and in a document a worker read.
    EXPECT_EQ(scene().Find("First")->GetComponent<ProbeTaker>()->taken, "checked a.probe");
    EXPECT_EQ(scene().Find("Taker")->GetComponent<ProbeTaker>()->taken, "checked b.probe");
    EXPECT_FALSE(state.Finished("asleep.probe")) << "named only under an inactive object";

    // Taken once; and with no scene loading nothing is read ahead.
    EXPECT_EQ(Resources::TakeChecked(root / "probes/a.probe"), nullptr);
    EXPECT_EQ(Resources::TakeChecked(root / "probes/b.probe"), nullptr);
}

TEST_F(FileCheckTest, ACheckUnderWayGivesUpWhenTheSceneIsLoaded) {
    Write("scenes/Slow.json", R"([
        {"name": "Waiter", "components": [
            {"type": "assets_test::Recorder", "label": "probes/slow.probe"},
            {"type": "assets_test::ProbeTaker", "waitForSlow": true}
        ]}
    ])");
    ASSERT_TRUE(Resources::LoadScene(scene(), "scenes/Slow"));
    // Read straight after LoadScene returns, so the load must have raised giveUp and let the check
    // record it by then.
    EXPECT_TRUE(state.slowStarted);
    EXPECT_TRUE(state.slowGaveUp) << "the load waited for the check to run its course";
}
