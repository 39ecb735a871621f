/*
 * Drives one panel between open and closed. Open, Close and their instant forms funnel into Show
 * and Hide, which flip isOpen, call the subclass hook and hand the visible change to the fader
 * service; its completion runs the closure made by Then. With no fader, both apply the end state
 * themselves and call back before returning. isOpen records what was last asked for, not whether a
 * fade has finished.
 */
#include "foundation/UIPanel.h"

#include <utility>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/UIPanelFaderService.h"
#include "foundation/UIPanelManager.h"

namespace Framework {
namespace {
void SetShown(engine::CanvasGroup& cg, bool shown) {
    cg.SetAlpha(shown ? 1.0f : 0.0f);
    cg.SetInteractable(shown);
    cg.SetBlocksRaycasts(shown);
}
}  // namespace

engine::CanvasGroup* UIPanel::CanvasGroup() {
    if (!m_CanvasGroup) m_CanvasGroup.Reset(GetComponent<engine::CanvasGroup>());
    return m_CanvasGroup.Get();
}

void UIPanel::Awake() {
    if (!CanvasGroup()) m_CanvasGroup.Reset(&GetGameObject().AddComponent<engine::CanvasGroup>());
    if (m_HideOnAwake) {
        GetGameObject().SetActive(false);
        SetShown(*m_CanvasGroup, false);
    }
    // Runs after the group exists and any hiding is done, so a subclass can rely on both.
    OnPanelAwake();
}

void UIPanel::OnDestroy() {
    if (!m_PanelId.empty() && UIPanelManager::CanAccess()) {
        if (UIPanelManager* manager = UIPanelManager::TryGet()) manager->UnregisterPanel(m_PanelId);
    }
    OnPanelDestroy();
}

UIPanel::Action UIPanel::Then(void (UIPanel::*hook)(), Action onComplete) {
    engine::Ref<UIPanel> self(this);
    return [self, hook, onComplete = std::move(onComplete)] {
        if (!self) return;
        (self.Get()->*hook)();
        // Not tied to self: once the hook has begun, the caller is told even if that hook destroys
        // the panel.
        if (onComplete) onComplete();
    };
}

void UIPanel::Open(Action onComplete) { Show(Mode::Fade, std::move(onComplete)); }
void UIPanel::Close(Action onComplete) { Hide(Mode::Fade, std::move(onComplete)); }
void UIPanel::OpenInstant(Action onComplete) { Show(Mode::Instant, std::move(onComplete)); }
void UIPanel::CloseInstant(Action onComplete) { Hide(Mode::Instant, std::move(onComplete)); }

void UIPanel::Show(Mode mode, Action onComplete) {
    if (isOpen) {
        if (onComplete) onComplete();
        return;
    }
    // Set before the hook, so an Open made from OnPanelOpen returns early instead of recursing. A
    // Close during the fade finds isOpen true and goes ahead; the fader then drops this fade's
    // completion, so OnPanelOpenComplete is skipped.
    isOpen = true;
    OnPanelOpen();
    if (UIPanelFaderService* fader = UIPanelFaderService::Instance()) {
        Action done = Then(&UIPanel::OnPanelOpenComplete, std::move(onComplete));
        // An m_ShowDuration left at -1 makes the fader use its own default.
        if (mode == Mode::Fade) fader->Show(&GetGameObject(), m_ShowDuration, std::move(done));
        else fader->ShowInstant(&GetGameObject(), std::move(done));
        return;
    }
    // Only while the application quits is there no fader.
    GetGameObject().SetActive(true);
    if (engine::CanvasGroup* cg = CanvasGroup()) SetShown(*cg, true);
    OnPanelOpenComplete();
    if (onComplete) onComplete();
}

void UIPanel::Hide(Mode mode, Action onComplete) {
    if (!isOpen) {
        if (onComplete) onComplete();
        return;
    }
    isOpen = false;
    OnPanelClose();
    if (UIPanelFaderService* fader = UIPanelFaderService::Instance()) {
        Action done = Then(&UIPanel::OnPanelCloseComplete, std::move(onComplete));
        if (mode == Mode::Fade) fader->Hide(&GetGameObject(), m_HideDuration, std::move(done));
        else fader->HideInstant(&GetGameObject(), std::move(done));
        return;
    }
    if (engine::CanvasGroup* cg = CanvasGroup()) SetShown(*cg, false);
    GetGameObject().SetActive(false);
    OnPanelCloseComplete();
    if (onComplete) onComplete();
}

void UIPanel::Register(engine::TypeRegistry& registry) {
    registry.Register<UIPanel>("Framework::UIPanel")
        .Field("m_PanelId", &UIPanel::m_PanelId)
        .Field("m_CanvasLayer", &UIPanel::m_CanvasLayer)
        .Field("m_ShowDuration", &UIPanel::m_ShowDuration)
        .Field("m_HideDuration", &UIPanel::m_HideDuration)
        .Field("m_HideOnAwake", &UIPanel::m_HideOnAwake)
        .Field("m_CanvasGroup", &UIPanel::m_CanvasGroup);
}

}  // namespace Framework
