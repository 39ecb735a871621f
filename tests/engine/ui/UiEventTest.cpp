/*
 * Checks which listeners a UiEvent calls after listeners are added, removed or destroyed. The
 * first test binds member functions of scene components and the second uses lambdas that change
 * the event from inside its own call. Both record the calls made, so a doubled or missed call
 * shows as a wrong value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Application.h"
#include "engine/ui/UiEvent.h"
#include "support/TestApplication.h"

using namespace engine;

namespace {
class Panel : public Component {
public:
    int confirms = 0;
    void OnConfirm() { ++confirms; }
    // Adds 100 where OnConfirm adds 1, so a single number tells how often each ran: 101 is one
    // call of both.
    void OnOther() { confirms += 100; }
};
}  // namespace

TEST(UiEvent, MemberListenersAreRemovedByObjectAndMethod) {
    testsupport::TestApplication app;
    auto& a = app.GetScene().CreateGameObject("A").AddComponent<Panel>();
    auto& b = app.GetScene().CreateGameObject("B").AddComponent<Panel>();
    UiEvent<> onClick;
    // "Remove, then add" as set-up code does, twice: never doubled.
    for (int i = 0; i < 2; ++i) {
        onClick.RemoveListener(&a, &Panel::OnConfirm);
        onClick.AddListener(&a, &Panel::OnConfirm);
    }
    onClick.AddListener(&a, &Panel::OnOther);
    onClick.AddListener(&b, &Panel::OnConfirm);
    onClick.Invoke();
    EXPECT_EQ(a.confirms, 101);
    EXPECT_EQ(b.confirms, 1);

    onClick.RemoveListener(&a, &Panel::OnConfirm);
    DestroyImmediate(&b.GetGameObject());
    onClick.Invoke();  // b is gone: skipped, not called
    EXPECT_EQ(a.confirms, 201);
}

TEST(UiEvent, ListenersChangedDuringAnInvokeTakeEffectAsTheyShould) {
    UiEvent<int> changed;
    std::vector<int> calls;
    // Captured by reference, so the first listener sees the id assigned below, not this 0.
    int second = 0;
    changed.AddListener([&](int v) {
        calls.push_back(v);
        changed.RemoveListener(second);          // not called in this round any more
        changed.AddListener([&](int w) { calls.push_back(w * 10); });  // waits for the next
    });
    second = changed.AddListener([&](int v) { calls.push_back(-v); });
    changed.Invoke(1);
    EXPECT_EQ(calls, std::vector<int>{1});
    changed.RemoveAllListeners();
    changed.Invoke(2);
    EXPECT_EQ(calls, std::vector<int>{1});
    EXPECT_EQ(changed.ListenerCount(), 0);
}
