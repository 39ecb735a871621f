#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"
#include "foundation/CheckInStatus.h"
#include "screens/DailyRewardUI.h"

namespace engine {
class Button;
class GameObject;
class Sprite;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Panels {

// The seven-day check-in page: a cell per day, a claim button on today's while it is
// unclaimed. It redraws from the manager's status announcements.
class CheckInPanel : public engine::Component {
public:
    void ShowPanel();
    void HidePanel();
    void RefreshUI();

    static void Register(engine::TypeRegistry& registry);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void InitializePanel();
    void OnClaimButtonClicked(int day);
    void OnDebugNextDayClicked();
    void OnBackButtonClicked();

    engine::Ref<engine::GameObject> panelRoot;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> debugNextDayButton;
    std::vector<std::optional<DailyRewardUI>> dailyRewardUIs = std::vector<std::optional<DailyRewardUI>>(7);
    std::shared_ptr<engine::Sprite> claimedOverlaySprite;
    std::optional<CheckInStatus> currentStatus;
    engine::Subscription statusSubscription;
    engine::Subscription dayCheckedInSubscription;
    engine::Subscription cycleCompletedSubscription;
};

}  // namespace Tarrowin::Panels
