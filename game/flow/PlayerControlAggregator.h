#pragma once
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "engine/events/Event.h"
#include "foundation/MonoSingleton.h"

namespace engine { class TypeRegistry; }

namespace Tarrowin::Managers {

// Whether the player may steer the hero: the home screen must have handed over play and no
// cut-scene, camera glide, tutorial or end state may hold a block.
class PlayerControlAggregator : public Framework::MonoSingleton<PlayerControlAggregator> {
public:
    static constexpr const char* Block_Tutorial = "Tutorial";
    static constexpr const char* Block_CameraTransition = "CameraTransition";
    static constexpr const char* Block_VictoryCloseup = "VictoryCloseup";
    static constexpr const char* Block_GameOver = "GameOver";
    static constexpr const char* Block_VerticalIntro = "VerticalIntro";

    // Raised only when the effective value flips.
    engine::Event<bool> OnEffectiveControlChanged;

    bool IsControlEnabled() const { return allowFromUI && activeBlocks.empty(); }
    bool IsAllowedFromUI() const { return allowFromUI; }

    void SetAllowFromUI(bool allow);
    // Empty names are ignored; a name is held once, so one removal lifts it.
    void AddBlock(std::string_view reason);
    void RemoveBlock(std::string_view reason);
    void ClearAll();
    const std::set<std::string, std::less<>>& GetActiveBlocks() const { return activeBlocks; }

    static void Register(engine::TypeRegistry& registry);

private:
    void RaiseIfChanged(bool before);

    bool allowFromUI = false;
    std::set<std::string, std::less<>> activeBlocks;
};

}  // namespace Tarrowin::Managers
