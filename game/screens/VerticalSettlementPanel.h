#pragma once
#include "engine/core/Ref.h"
#include "flow/VerticalLevelManager.h"
#include "foundation/UIPanel.h"

namespace engine {
class Button;
class Text;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Panels {

class LoopSkinRewardPanel;

// The end of a climbing run: the run's height (as a new record when it beat the best), the total
// climbed height and the height-reward bar; replay at once, or home after a short delay.
class VerticalSettlementPanel : public ::Framework::UIPanel {
public:
    float IntersShowDelay() const { return intersShowDelay; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void OnPanelAwake() override;
    void OnPanelOpen() override;
    void OnPanelOpenComplete() override;
    void OnPanelCloseComplete() override;
    void OnPanelDestroy() override;

private:
    // The run's records, committed once per run however often the panel opens.
    Managers::VerticalLevelManager::HeightRecordSnapshot CommitThisRun();
    void OnReplayClicked();
    void OnReturnHomeClicked();
    void ScheduleInters();
    void ShowIntersAd();

    engine::Ref<engine::Button> m_ReplayButton;
    engine::Ref<engine::Button> m_ReturnHomeButton;
    engine::Ref<engine::Text> m_HeightText;
    engine::Ref<engine::Text> m_TotalHeightText;
    engine::Ref<LoopSkinRewardPanel> m_LoopSkinRewardPanel;
    float returnHomeButtonDelay = 0.5f;
    float returnHomeButtonFadeDuration = 0.25f;
    float intersShowDelay = 0.5f;
    int committedRunSerial = -1;
    Managers::VerticalLevelManager::HeightRecordSnapshot committedSnapshot;
};

}  // namespace Tarrowin::Panels
