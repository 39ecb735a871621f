#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Ref.h"
#include "foundation/CanvasLayer.h"
#include "foundation/MonoSingleton.h"

namespace engine {
class Template;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace Framework {

class UIPanel;

// Opens and closes panels by identifier, creating a panel from its template on first use on the
// container of its canvas layer, and keeps a short back stack of what was opened.
class UIPanelManager : public Tarrowin::Framework::MonoSingleton<UIPanelManager> {
public:
    using Action = std::function<void()>;
    static constexpr const char* MAIN_UI_MARKER = "MAIN_UI";

    // onComplete is not called when the panel cannot be found or made.
    void OpenPanel(const std::string& _panelId, bool _closeOthers, bool _pushToStack, Action _onComplete = nullptr);
    void ClosePanel(const std::string& _panelId, Action _onComplete = nullptr);
    void GoBack();
    void CloseAllPanels();
    void RegisterPanel(UIPanel* _panel);
    void UnregisterPanel(const std::string& _panelId);
    void RegisterAllPanelsInScene();
    void RegisterMainUI(const std::string& _mainUIName);

    // False once the application quits or while no manager is registered.
    static bool CanAccess();

    // The back stack, oldest first.
    const std::vector<std::string>& PanelStack() const { return m_PanelStack; }
    UIPanel* CurrentPanel() const { return m_CurrentPanel.Get(); }
    bool IsNavigating() const { return m_IsNavigating; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void OnSingletonInit() override;
    void MarkShuttingDown() override;
    void OnDestroy() override;

private:
    void InitializeCanvasContainers();
    void PreloadPanelPrefabs();
    UIPanel* GetOrCreatePanel(const std::string& id);
    engine::Transform* GetCanvasContainer(CanvasLayer layer);
    // Whether the panel was found or made (and opened).
    bool TryOpenPanel(const std::string& id, bool closeOthers, bool pushToStack, Action onComplete);
    void PushPanelStack(const std::string& id);

    // Set by the quit of the running application only; a later application starts afresh.
    static inline bool s_IsApplicationQuitting = false;
    static inline std::uint64_t s_QuitSession = 0;

    std::vector<engine::AssetRef<engine::Template>> m_PanelPrefabs;
    engine::Ref<engine::Transform> m_DefaultCanvas;
    engine::Ref<engine::Transform> m_HUDCanvas;
    engine::Ref<engine::Transform> m_PopupCanvas;
    engine::Ref<engine::Transform> m_FullscreenCanvas;
    engine::Ref<engine::Transform> m_OverlayCanvas;
    engine::Ref<engine::Transform> m_SystemCanvas;
    int m_MaxStackDepth = 5;

    std::unordered_map<std::string, engine::Ref<UIPanel>> m_PanelCache;
    std::unordered_map<std::string, std::shared_ptr<engine::Template>> m_PrefabCache;
    std::map<CanvasLayer, engine::Ref<engine::Transform>> m_CanvasContainers;
    std::vector<std::string> m_PanelStack;  // newest at the back
    engine::Ref<UIPanel> m_CurrentPanel;
    bool m_IsNavigating = false;
    std::string m_MainUIName;
    bool m_IsMainUIRegistered = false;
};

}  // namespace Framework
