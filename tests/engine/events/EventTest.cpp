#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/events/Event.h"

using namespace engine;

TEST(Event, RaisesInOrderAndUnsubscribesByToken) {
    Event<int> event;
    Event<int> other;
    std::vector<std::string> calls;
    const auto a = event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    const auto b = event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    EXPECT_EQ(event.Subscribe(nullptr), 0u);
    EXPECT_EQ(event.Count(), 2u);

    event(1);
    EXPECT_FALSE(other.Unsubscribe(a));  // a token of another event removes nothing there
    EXPECT_TRUE(event.Unsubscribe(a));
    EXPECT_FALSE(event.Unsubscribe(a));
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));

    event.Clear();
    EXPECT_EQ(event.Count(), 0u);
    EXPECT_FALSE(event.Unsubscribe(b));
    event(3);
    EXPECT_EQ(calls.size(), 3u);
}

TEST(Event, HandlersChangeTheListDuringARaise) {
    Event<> event;
    std::vector<std::string> calls;
    SubscriptionToken self = 0, later = 0;
    bool addedOne = false;
    self = event.Subscribe([&] {
        calls.push_back("self");
        event.Unsubscribe(self);   // itself, while running
        event.Unsubscribe(later);  // one whose turn has not come yet: it must not run now
    });
    event.Subscribe([&] {
        calls.push_back("adder");
        if (!std::exchange(addedOne, true)) event.Subscribe([&] { calls.push_back("added"); });
    });
    later = event.Subscribe([&] { calls.push_back("later"); });

    event();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "adder"}));  // "added" waits for the next raise
    calls.clear();
    event();
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "added"}));

    // Clearing from a handler stops the rest of the raise.
    Event<> clearing;
    int after = 0;
    clearing.Subscribe([&] { clearing.Clear(); });
    clearing.Subscribe([&] { ++after; });
    clearing();
    EXPECT_EQ(after, 0);
}

TEST(Event, ScopedSubscriptionUnsubscribesOnceAndMayOutliveTheEvent) {
    Event<const std::string&> event;
    int calls = 0;
    {
        Subscription outer;
        {
            Subscription inner = event.SubscribeScoped([&](const std::string&) { ++calls; });
            outer = std::move(inner);  // the move keeps one subscription, not two and not none
            EXPECT_FALSE(inner.Active());  // NOLINT(bugprone-use-after-move): the moved-from state is the point
        }
        EXPECT_TRUE(outer.Active());
        event("x");
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(event.Count(), 1u);
    }
    EXPECT_EQ(event.Count(), 0u);
    event("y");
    EXPECT_EQ(calls, 1);

    Subscription survivor;
    {
        auto shortLived = std::make_unique<Event<>>();
        survivor = shortLived->SubscribeScoped([] {});
    }
    EXPECT_FALSE(survivor.Active());
    survivor.Reset();  // the event is gone: nothing to touch
}
