/*
 * Declares a check-in cell as a plain struct, so the page can hold its cells by value. The
 * container and colours are its inputs, and Initialize fills in the rest.
 */
#pragma once
#include <functional>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
class TypeRegistry;
}  // namespace engine

struct DailyReward;

namespace Tarrowin::Panels {

// One day's cell of the check-in page; its parts are found inside the cell's object.
struct DailyRewardUI {
    engine::Ref<engine::GameObject> rewardContainer;
    engine::Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Half grey at full opacity: a claimed reward darkens but does not turn transparent.
    engine::Color claimedColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Button> claimButton;
    // May be set beforehand; Initialize then keeps it and makes no new one.
    engine::Ref<engine::Image> claimedOverlayImage;
    int dayIndex = 0;

    void Initialize(int day, std::function<void(int)> onClaimClicked,
                    const std::shared_ptr<engine::Sprite>& claimedOverlaySprite);
    void UpdateDisplay(const DailyReward& reward, bool isClaimed, bool canClaim, int bonusCoins);
    void ApplyClaimedEffect(bool isClaimed);

    static void Register(engine::TypeRegistry& registry);

private:
    // Needs a live rewardContainer.
    void MakeOverlay(const std::shared_ptr<engine::Sprite>& sprite);
};

}  // namespace Tarrowin::Panels
