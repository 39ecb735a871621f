#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/CanvasLayer.h"

namespace engine {
class CanvasGroup;
class TypeRegistry;
}  // namespace engine

namespace Framework {

// Base of the screens the panel manager opens by identifier. A panel fades its canvas group in
// and out through the fader service and tells its subclass each step through the OnPanel hooks.
class UIPanel : public engine::Component {
public:
    using Action = std::function<void()>;

    const std::string& PanelId() const { return m_PanelId; }
    Framework::CanvasLayer CanvasLayer() const { return m_CanvasLayer; }
    bool IsOpen() const { return isOpen; }
    engine::CanvasGroup* CanvasGroup();

    // onComplete (may be empty) runs once the panel is open or closed, at once when it already is.
    void Open(Action onComplete = nullptr);
    void Close(Action onComplete = nullptr);
    void OpenInstant(Action onComplete = nullptr);
    void CloseInstant(Action onComplete = nullptr);

    static void Register(engine::TypeRegistry& registry);

protected:
    UIPanel() = default;  // only subclasses are panels

    void Awake() override;
    void OnDestroy() override;

    virtual void OnPanelAwake() {}
    virtual void OnPanelOpen() {}
    virtual void OnPanelOpenComplete() {}
    virtual void OnPanelClose() {}
    virtual void OnPanelCloseComplete() {}
    virtual void OnPanelDestroy() {}

    std::string m_PanelId;
    Framework::CanvasLayer m_CanvasLayer = Framework::CanvasLayer::Default;
    float m_ShowDuration = -1.0f;
    float m_HideDuration = -1.0f;
    bool m_HideOnAwake = true;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;

private:
    enum class Mode { Fade, Instant };
    void Show(Mode mode, Action onComplete);
    void Hide(Mode mode, Action onComplete);
    // Completion of a fade: the panel's hook, then the caller's; nothing once the panel is gone.
    Action Then(void (UIPanel::*hook)(), Action onComplete);

    bool isOpen = false;
};

}  // namespace Framework
