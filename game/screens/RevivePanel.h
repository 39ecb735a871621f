#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "foundation/UIPanel.h"

namespace engine {
class Button;
class Text;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Panels {

// The climbing run's revive offer: five seconds, on unscaled time, to watch a video.
class RevivePanel : public ::Framework::UIPanel {
public:
    float CurrentCountdown() const { return m_CurrentCountdown; }
    bool IsCountingDown() const { return m_IsCountingDown; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void OnPanelAwake() override;
    void OnPanelOpen() override;
    void OnPanelOpenComplete() override;
    void OnPanelClose() override;
    void OnPanelCloseComplete() override;
    void Update() override;

private:
    void OnReviveClicked();
    void OnSkipClicked();
    void Skip();
    void StartCountdown();
    void StopCountdown();
    void ShowNumber(int number);
    void StartPulse();
    engine::Task Pulse();

    engine::Ref<engine::Button> m_ReviveButton;
    engine::Ref<engine::Button> m_SkipButton;
    engine::Ref<engine::Text> m_CountdownText;
    float m_CountdownDuration = 5.0f;
    float m_PulseDuration = 0.5f;
    float m_PulseMaxScale = 1.3f;
    float skipButtonDelay = 0.5f;
    float skipButtonFadeDuration = 0.25f;
    float m_CurrentCountdown = 0.0f;
    bool m_IsCountingDown = false;
    int m_LastDisplayedCountdown = -1;
    glm::vec3 m_OriginalScale{1.0f, 1.0f, 1.0f};
    engine::TaskHandle m_PulseCoroutine;
    // One outcome per showing: a skip while the video plays, or a late answer from an earlier
    // showing, must not also revive.
    std::uint64_t showingSerial = 0;
    bool outcomeDecided = false;
    bool reviveRequestPending = false;
};

}  // namespace Tarrowin::Panels
