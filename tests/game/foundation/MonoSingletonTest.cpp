/*
 * Checks how the two singleton bases register, initialise and release their instance, and how
 * GameDebug formats its messages. A small manager counts its init calls, and a helper component
 * asks for it from Awake, before the manager's own Awake has run. Each component test builds its
 * own application, so it starts with an empty scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "foundation/GameDebug.h"
#include "foundation/MonoSingleton.h"
#include "foundation/Singleton.h"
#include "support/LogCapture.h"
#include "support/TestApplication.h"

using namespace engine;
using testsupport::LogCapture;
using Tarrowin::Framework::MonoSingleton;

namespace {

class Manager : public MonoSingleton<Manager> {
public:
    int initCount = 0;
protected:
    void OnSingletonInit() override { ++initCount; }
};

}  // namespace

TEST(MonoSingleton, FirstInstanceStaysAndDuplicateDestroysItsObject) {
    LogCapture log;
    testsupport::TestApplication app;
    auto& first = app.GetScene().CreateGameObject("First").AddComponent<Manager>();
    auto& dupObject = app.GetScene().CreateGameObject("Second");
    dupObject.AddComponent<Manager>();
    // Turns false once the object is destroyed, whereas the plain reference would dangle after the
    // step.
    Ref<GameObject> dup(&dupObject);
    app.Step(1.0 / 60);
    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_FALSE(dup);
    ASSERT_FALSE(log.entries.empty());
    EXPECT_EQ(log.entries.back().second, "[MonoSingleton] 检测到重复实例：Manager，已自动销毁较晚创建的对象：Second");
    // The duplicate's arrival must not run the init hook of the first instance again.
    EXPECT_EQ(first.initCount, 1);
}

TEST(MonoSingleton, CreatesMissingInstanceNamedAfterTheTypeWithInitOnce) {
    testsupport::TestApplication app;
    // The scene holds no manager, so this call has to build the object itself.
    Manager* m = Manager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetGameObject().Name(), "Manager");
    EXPECT_EQ(m->initCount, 1);
    EXPECT_EQ(Manager::Instance(), m);
}

namespace {
// Runs before the manager's own creation step when both are built as one tree.
struct EarlyCaller : Component {
    bool useInstance = true;
    Manager* seen = nullptr;
    // Starts as true, so a false result proves that Awake took the TryGet branch.
    bool initializedAfter = true;
protected:
    void Awake() override {
        if (useInstance) {
            seen = Manager::Instance();
        } else {
            Manager::TryGet(seen);
            initializedAfter = Manager::IsInitialized();
        }
    }
};

// Deferred objects do not wake until ActivateTree, which leaves time to set useInstance. The
// caller sits on the parent and therefore wakes before the manager on the child.
GameObject& BuildCallerThenManager(Scene& scene, bool useInstance, EarlyCaller*& caller) {
    auto& root = scene.CreateGameObjectDeferred("Root");
    caller = &root.AddComponent<EarlyCaller>();
    caller->useInstance = useInstance;
    scene.CreateGameObjectDeferred("Manager", &root.GetTransform()).AddComponent<Manager>();
    scene.ActivateTree(root);
    return root;
}
}  // namespace

TEST(MonoSingleton, TryGetFindsWithoutRegistering) {
    testsupport::TestApplication app;
    EarlyCaller* caller = nullptr;
    BuildCallerThenManager(app.GetScene(), false, caller);
    ASSERT_NE(caller->seen, nullptr);
    // TryGet found the component by searching, but left it unregistered.
    EXPECT_FALSE(caller->initializedAfter);
    EXPECT_EQ(Manager::Instance(), caller->seen);  // registered by its own Awake since
}

TEST(MonoSingleton, InitRunsOnceWhenInstanceClaimsBeforeAwake) {
    testsupport::TestApplication app;
    EarlyCaller* caller = nullptr;
    BuildCallerThenManager(app.GetScene(), true, caller);
    ASSERT_NE(caller->seen, nullptr);
    EXPECT_EQ(caller->seen->GetGameObject().Name(), "Manager");  // found, not created
    // Instance() registers and initialises the manager early. Its own Awake follows in the same
    // activation and must not initialise it a second time.
    EXPECT_EQ(caller->seen->initCount, 1);
    EXPECT_EQ(Manager::Instance(), caller->seen);
}

TEST(MonoSingleton, InstanceIsNoneOnceTheApplicationQuits) {
    testsupport::TestApplication app;
    auto& m = app.GetScene().CreateGameObject("M").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &m);
    app.GetScene().SendApplicationQuit();
    // The component m still exists, yet after the quit message the accessor gives null and creates
    // no replacement.
    EXPECT_EQ(Manager::Instance(), nullptr);
}

namespace {
struct Plain : Tarrowin::Framework::Singleton<Plain> {
    // Static counters run on across disposed instances, so the totals checked below include every
    // construction and init so far.
    static inline int constructed = 0;
    static inline int inits = 0;
    Plain() { ++constructed; }
protected:
    void OnSingletonInit() override { ++inits; }
};
}  // namespace

TEST(Singleton, InitOnceAndDisposeBuildsAgain) {
    Plain* a = Plain::Instance();
    EXPECT_EQ(Plain::Instance(), a);
    EXPECT_EQ(Plain::inits, 1);
    EXPECT_EQ(Plain::constructed, 2);  // the default CreateInstance builds a second object to keep
    Plain::DisposeInstance();
    EXPECT_FALSE(Plain::IsInitialized());
    Plain::Instance();
    // Disposal clears the registration, so the next access initialises a fresh object and brings
    // the count from 1 to 2.
    EXPECT_EQ(Plain::inits, 2);
}

TEST(GameDebug, FormattingFollowsTheSwitches) {
    using Orin_GameFramework::GameDebug;
    LogCapture log;
    GameDebug::Log("UIPanelManager", "初始化完成");
    // With the switch off the message is dropped entirely, not just left unformatted.
    EXPECT_TRUE(log.entries.empty());

    GameDebug::needDebugLogShow = true;
    GameDebug::Log("UIPanelManager", "初始化完成");
    // The count of 3 gives three dashes. The colour leaves no trace in the expected entry, as
    // formatting is still off.
    GameDebug::LogDivider(3, "#FFFFFF");
    GameDebug::needFormatLog = true;
    GameDebug::Log("T", "m");
    GameDebug::LogWarning("T", "m");
    GameDebug::LogError("T", "m");
    // The switches are static, so they go back before the checks; a failed ASSERT below would
    // leave the test early.
    GameDebug::needDebugLogShow = false;
    GameDebug::needFormatLog = false;

    const std::vector<std::string> expected = {
        "UIPanelManager：初始化完成",
        " ---",
        "<color=#4EFF80><b>T</b></color>：m",
        "<color=#FFA500><b>T</b></color>：m",
        "<color=#ff0000><b>T</b></color>：m",
    };
    ASSERT_EQ(log.entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(log.entries[i].second, expected[i]) << i;
}
