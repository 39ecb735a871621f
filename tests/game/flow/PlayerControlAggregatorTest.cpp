/*
 * Checks a gate that combines one permission from the UI with a set of named blocks, control being
 * effective while the permission is given and no block is held. The fixture subscribes to the
 * gate's change event and appends each announced value to a vector. Tests compare that whole
 * sequence, so a superfluous or repeated notice fails as surely as a missing one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "flow/PlayerControlAggregator.h"
#include "support/SceneFixture.h"

using Tarrowin::Managers::PlayerControlAggregator;

namespace {

struct GateFixture : testsupport::SceneFixture {
    PlayerControlAggregator& gate = scene().CreateGameObject("Gate").AddComponent<PlayerControlAggregator>();
    std::vector<bool> events;
    GateFixture() {
        gate.OnEffectiveControlChanged.Subscribe([this](bool enabled) { events.push_back(enabled); });
    }
};

}  // namespace

TEST_F(GateFixture, RaisesOnlyWhenTheEffectiveValueFlips) {
    struct Step {
        const char* what;
        std::optional<bool> allow;
        const char* add;
        const char* remove;
        std::vector<bool> raised;
    };
    // The rows run in order on one gate, so each starts from the state the rows above left. After
    // the second block two names are held: lifting GameOver raises nothing, and lifting
    // CameraTransition then raises true.
    const Step steps[] = {
        {"block while not allowed", std::nullopt, "Tutorial", nullptr, {}},
        {"allow while blocked", true, nullptr, nullptr, {}},
        {"lift the last block", std::nullopt, nullptr, "Tutorial", {true}},
        {"first block", std::nullopt, "GameOver", nullptr, {false}},
        {"second block", std::nullopt, "CameraTransition", nullptr, {}},
        {"lift one of two", std::nullopt, nullptr, "GameOver", {}},
        {"lift the last", std::nullopt, nullptr, "CameraTransition", {true}},
        {"remove an absent block", std::nullopt, nullptr, "VictoryCloseup", {}},
        {"empty name", std::nullopt, "", nullptr, {}},
        {"allow again", true, nullptr, nullptr, {}},
        {"withdraw", false, nullptr, nullptr, {false}},
    };
    for (const Step& step : steps) {
        events.clear();
        if (step.allow) gate.SetAllowFromUI(*step.allow);
        if (step.add) gate.AddBlock(step.add);
        if (step.remove) gate.RemoveBlock(step.remove);
        EXPECT_EQ(events, step.raised) << step.what;
    }
    // No row removes the empty name, so this also shows that adding it stored nothing.
    EXPECT_TRUE(gate.GetActiveBlocks().empty());
}

TEST_F(GateFixture, ANameIsHeldOnceAndClearAllWithdrawsEverything) {
    gate.SetAllowFromUI(true);
    gate.AddBlock(PlayerControlAggregator::Block_GameOver);
    gate.AddBlock(PlayerControlAggregator::Block_GameOver);
    // One removal undoes both additions, because names are kept as a set and not counted.
    gate.RemoveBlock(PlayerControlAggregator::Block_GameOver);
    EXPECT_TRUE(gate.IsControlEnabled());
    EXPECT_EQ(events, (std::vector<bool>{true, false, true}));

    events.clear();
    gate.ClearAll();
    EXPECT_EQ(events, (std::vector<bool>{false}));
    EXPECT_FALSE(gate.IsAllowedFromUI());

    events.clear();
    gate.AddBlock("VerticalIntro");
    gate.ClearAll();  // not effective before or after
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(gate.GetActiveBlocks().empty());
}
