#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

std::vector<std::string> journal;

class Recorder : public Component {
public:
    std::string label = "r";
protected:
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void Update() override { journal.push_back(label + ".Update"); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

}  // namespace

TEST(CoreLifecycle, HookOrderAndDeferredDestroy) {
    journal.clear();
    Application app;
    GameObject& go = app.GetScene().CreateGameObject("A");
    auto& r = go.AddComponent<Recorder>();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    app.Step(1.0 / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
    journal.clear();
    Ref<Recorder> ref(&r);
    Destroy(&go);
    EXPECT_TRUE(ref);  // still alive until the end of the frame
    app.Step(1.0 / 60);
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Update", "r.OnDisable", "r.OnDestroy"}));
}
