#pragma once
#include "engine/core/Ref.h"
#include "foundation/UIPanel.h"

namespace engine {
class Button;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Panels {

// The one-time notice that the climbing mode is open, with a button that starts it at once.
class VerticalUnlockPanel : public ::Framework::UIPanel {
public:
    static constexpr const char* VERTICAL_UNLOCK_PANEL_SHOWN_KEY = "VerticalUnlockPanel_Shown";

    static bool ShouldShowUnlockPanel();
    static void TryShowUnlockPanel();

    static void Register(engine::TypeRegistry& registry);

protected:
    void OnPanelAwake() override;
    void OnPanelOpen() override;
    void OnPanelDestroy() override;

private:
    void OnPlayButtonClicked();
    void OnCloseButtonClicked();

    engine::Ref<engine::Button> m_PlayButton;
    engine::Ref<engine::Button> m_CloseButton;
};

}  // namespace Tarrowin::Panels
