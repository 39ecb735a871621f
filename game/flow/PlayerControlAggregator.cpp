/*
 * Combines the UI's permission with a set of named blocks into one yes or no. Each change notes
 * the effective value, alters the state, then lets RaiseIfChanged compare the two.
 */
#include "flow/PlayerControlAggregator.h"

#include "engine/reflect/TypeRegistry.h"

namespace Tarrowin::Managers {

void PlayerControlAggregator::SetAllowFromUI(bool allow) {
    const bool before = IsControlEnabled();
    allowFromUI = allow;
    RaiseIfChanged(before);
}

void PlayerControlAggregator::AddBlock(std::string_view reason) {
    if (reason.empty()) return;
    const bool before = IsControlEnabled();
    // With the UI allowing play, adding Tutorial and then GameOver raises false once; removing
    // Tutorial raises nothing, and removing GameOver raises true.
    if (activeBlocks.emplace(reason).second) RaiseIfChanged(before);
}

void PlayerControlAggregator::RemoveBlock(std::string_view reason) {
    if (reason.empty()) return;
    const bool before = IsControlEnabled();
    auto it = activeBlocks.find(reason);
    if (it == activeBlocks.end()) return;
    activeBlocks.erase(it);
    RaiseIfChanged(before);
}

void PlayerControlAggregator::ClearAll() {
    const bool before = IsControlEnabled();
    // Permission is withdrawn too, so the only value this can raise is false.
    allowFromUI = false;
    activeBlocks.clear();
    RaiseIfChanged(before);
}

void PlayerControlAggregator::RaiseIfChanged(bool before) {
    const bool now = IsControlEnabled();
    if (now != before) OnEffectiveControlChanged(now);
}

void PlayerControlAggregator::Register(engine::TypeRegistry& registry) {
    registry.Register<PlayerControlAggregator>("Tarrowin::Managers::PlayerControlAggregator");
}

}  // namespace Tarrowin::Managers
