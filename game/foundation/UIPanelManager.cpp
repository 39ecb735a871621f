/*
 * Maps panel ids to live panels and templates, and records opened ids so GoBack can return to
 * them. Initialisation fills the container, template and panel maps; after that TryOpenPanel asks
 * GetOrCreatePanel for a live panel, closes the current one if told to, pushes the id and opens
 * the panel. m_PanelCache holds Refs that can go dead, so lookups test them before use.
 * m_CurrentPanel and m_PanelStack are separate: ClosePanel may clear the first and leaves the
 * second alone, while GoBack works from the stack.
 */
#include "foundation/UIPanelManager.h"

#include <algorithm>
#include <utility>

#include "engine/app/Application.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/GameDebug.h"
#include "foundation/UIPanel.h"

namespace Framework {
namespace {
using Orin_GameFramework::GameDebug;
constexpr const char* kTitle = "UIPanelManager";

void Info(const std::string& message) { GameDebug::Log(kTitle, message); }
void Warn(const std::string& message) { GameDebug::LogWarning(kTitle, message); }
void Fail(const std::string& message) { GameDebug::LogError(kTitle, message); }
}  // namespace

// The flag alone does not block access: with a quit stored for session 3, a Session() of 4 makes
// quitting false and leaves the answer to IsInitialized.
bool UIPanelManager::CanAccess() {
    const bool quitting = s_IsApplicationQuitting && s_QuitSession == engine::Application::Session();
    return !quitting && IsInitialized();
}

void UIPanelManager::OnSingletonInit() {
    m_PanelCache.reserve(32);
    m_PrefabCache.reserve(32);
    m_PanelStack.reserve(16);
    InitializeCanvasContainers();
    PreloadPanelPrefabs();
    RegisterAllPanelsInScene();
    Info("初始化完成");
}

void UIPanelManager::MarkShuttingDown() {
    Tarrowin::Framework::MonoSingleton<UIPanelManager>::MarkShuttingDown();
    s_IsApplicationQuitting = true;
    s_QuitSession = engine::Application::Session();
}

void UIPanelManager::OnDestroy() {
    m_PanelCache.clear();
    m_PrefabCache.clear();
    m_CanvasContainers.clear();
    m_PanelStack.clear();
    m_CurrentPanel.Reset();
    Tarrowin::Framework::MonoSingleton<UIPanelManager>::OnDestroy();
}

void UIPanelManager::InitializeCanvasContainers() {
    m_CanvasContainers.clear();
    m_CanvasContainers[CanvasLayer::Default] = m_DefaultCanvas;
    const std::pair<CanvasLayer, const engine::Ref<engine::Transform>*> layers[] = {
        {CanvasLayer::HUD, &m_HUDCanvas},         {CanvasLayer::Popup, &m_PopupCanvas},
        {CanvasLayer::Fullscreen, &m_FullscreenCanvas}, {CanvasLayer::Overlay, &m_OverlayCanvas},
        {CanvasLayer::System, &m_SystemCanvas},
    };
    for (const auto& [layer, field] : layers) m_CanvasContainers[layer] = *field ? *field : m_DefaultCanvas;

    if (!m_DefaultCanvas) Fail("未指定默认 Canvas 容器！所有面板都需要一个默认容器");
    int distinct = 0;
    for (const auto& [layer, container] : m_CanvasContainers) {
        if (!container || container == m_DefaultCanvas) continue;
        Info("Canvas 层级 [" + CanvasLayerName(layer) + "] -> " + container->GetGameObject().Name());
        ++distinct;
    }
    // Layers that fall back to the default are not counted; HUD and Popup set to their own
    // canvases and the rest unset gives 2 + 1 = 3.
    Info("已配置 " + std::to_string(distinct + 1) + " 个 Canvas 容器（含默认）");
}

void UIPanelManager::PreloadPanelPrefabs() {
    for (const auto& prefab : m_PanelPrefabs) {
        if (!prefab) continue;
        // The id is read from the template's root without making a copy. When two templates share
        // an id, the later one in the list replaces the earlier.
        const UIPanel* panel = prefab->Root().GetComponent<UIPanel>();
        if (panel && !panel->PanelId().empty()) {
            m_PrefabCache[panel->PanelId()] = prefab.Shared();
            Info("预加载预制体：" + panel->PanelId());
        } else {
            Warn("预制体缺少 UIPanel 组件或 PanelId：" + prefab->Root().Name());
        }
    }
}

void UIPanelManager::RegisterAllPanelsInScene() {
    const auto panels = GetGameObject().GetScene().FindObjectsOfType<UIPanel>(true);
    for (UIPanel* panel : panels) RegisterPanel(panel);
    Info("批量注册了 " + std::to_string(panels.size()) + " 个面板");
}

void UIPanelManager::RegisterPanel(UIPanel* _panel) {
    if (!engine::IsAlive(_panel) || _panel->PanelId().empty()) {
        Warn("面板或 PanelId 为空，无法注册");
        return;
    }
    const std::string& id = _panel->PanelId();
    if (auto it = m_PanelCache.find(id); it != m_PanelCache.end()) {
        // The first live panel keeps the id and a later one with the same id is refused. A dead
        // Ref is refilled in place.
        if (it->second) {
            Warn("面板已存在：" + id);
            return;
        }
        it->second.Reset(_panel);
        Info("更新面板引用：" + id);
        return;
    }
    m_PanelCache.emplace(id, engine::Ref<UIPanel>(_panel));
    Info("注册面板：" + id);
}

void UIPanelManager::UnregisterPanel(const std::string& _panelId) {
    if (m_PanelCache.erase(_panelId) > 0) Info("取消注册面板：" + _panelId);
}

// A container destroyed since set-up also falls back to the default. The result is null when there
// is no default either, which GetOrCreatePanel checks.
engine::Transform* UIPanelManager::GetCanvasContainer(CanvasLayer layer) {
    if (auto it = m_CanvasContainers.find(layer); it != m_CanvasContainers.end())
        return it->second ? it->second.Get() : m_DefaultCanvas.Get();
    Warn("未找到 Canvas 层级 " + CanvasLayerName(layer) + "，使用默认容器");
    return m_DefaultCanvas.Get();
}

UIPanel* UIPanelManager::GetOrCreatePanel(const std::string& id) {
    if (auto it = m_PanelCache.find(id); it != m_PanelCache.end()) {
        if (it->second) return it->second.Get();
        // Falls through to the template path, so a destroyed panel is made anew if its id has a
        // template; one that was merely placed in the scene ends in the error below.
        m_PanelCache.erase(it);
        Warn("面板 " + id + " 的缓存引用已失效，尝试重新创建");
    }
    auto prefab = m_PrefabCache.find(id);
    if (prefab == m_PrefabCache.end()) {
        Fail("未找到面板预制体：" + id + "\n请确保：\n1. 已将预制体添加到 m_PanelPrefabs 列表\n" +
             "2. 或使用 RegisterPanel() / RegisterAllPanelsInScene() 注册场景中的面板");
        return nullptr;
    }
    // Takes its own share of the template, so it stays alive through Instantiate even if code run
    // by the copy changes m_PrefabCache.
    const std::shared_ptr<engine::Template> source = prefab->second;
    const UIPanel* templatePanel = source->Root().GetComponent<UIPanel>();
    if (!templatePanel) {
        Fail("预制体缺少 UIPanel 组件：" + id);
        return nullptr;
    }
    const CanvasLayer layer = templatePanel->CanvasLayer();
    engine::Transform* container = GetCanvasContainer(layer);
    if (!container) {
        Fail("未找到 Canvas 容器：" + CanvasLayerName(layer));
        return nullptr;
    }
    // The copy's own creation step runs in here, so it starts hidden when the panel asks to.
    engine::GameObject* copy = engine::Instantiate(source, container);
    UIPanel* panel = copy ? copy->GetComponent<UIPanel>() : nullptr;
    if (!panel) {
        Fail("实例化失败，缺少 UIPanel 组件：" + id);
        if (copy) engine::Destroy(copy);
        return nullptr;
    }
    copy->SetName(id);
    RegisterPanel(panel);
    Info("实例化面板：" + id + " -> Canvas: " + container->GetGameObject().Name() + " (Layer: " + CanvasLayerName(layer) +
         ")");
    return panel;
}

void UIPanelManager::OpenPanel(const std::string& _panelId, bool _closeOthers, bool _pushToStack, Action _onComplete) {
    TryOpenPanel(_panelId, _closeOthers, _pushToStack, std::move(_onComplete));
}

bool UIPanelManager::TryOpenPanel(const std::string& id, bool closeOthers, bool pushToStack, Action onComplete) {
    if (id.empty()) {
        Warn("PanelId 为空，无法打开面板");
        return false;
    }
    UIPanel* panel = GetOrCreatePanel(id);
    if (!panel) {
        Fail("未找到面板：" + id);
        return false;
    }
    UIPanel* current = m_CurrentPanel.Get();
    if (closeOthers && current && current != panel) current->Close();
    // Here current is still the panel from before this call, so reopening it does not push its id
    // again.
    if (pushToStack && (!current || current->PanelId() != id)) PushPanelStack(id);
    // Set before Open, because OnPanelOpen runs inside it: if that hook opens another panel, the
    // later one must stay current.
    m_CurrentPanel.Reset(panel);
    panel->Open(std::move(onComplete));
    Info("打开面板：" + id);
    return true;
}

void UIPanelManager::PushPanelStack(const std::string& id) {
    // GoBack reopens an id that is already on the stack, so opens during it are not recorded.
    if (m_IsNavigating) return;
    if (!m_PanelStack.empty() && m_PanelStack.back() == id) return;
    m_PanelStack.push_back(id);
    // A negative limit counts as 0; cast directly it would become a huge size and nothing would be
    // trimmed. With a limit of 5, pushing F onto A to E drops A and leaves B to F.
    const auto depth = static_cast<std::size_t>(std::max(0, m_MaxStackDepth));
    if (m_PanelStack.size() > depth) {
        m_PanelStack.erase(m_PanelStack.begin(), m_PanelStack.end() - static_cast<std::ptrdiff_t>(depth));
        Warn("面板栈已满，移除最早的记录");
    }
}

void UIPanelManager::ClosePanel(const std::string& _panelId, Action _onComplete) {
    if (_panelId.empty()) {
        Warn("PanelId 为空，无法关闭面板");
        return;
    }
    auto it = m_PanelCache.find(_panelId);
    UIPanel* panel = it != m_PanelCache.end() ? it->second.Get() : nullptr;
    if (!panel) {
        Warn("面板未打开：" + _panelId);
        return;
    }
    panel->Close(std::move(_onComplete));
    // The comparison spares a panel that became current during the Close call.
    if (m_CurrentPanel.Get() == panel) m_CurrentPanel.Reset();
    Info("关闭面板：" + _panelId);
}

void UIPanelManager::GoBack() {
    if (m_PanelStack.size() < 2) {
        Warn("面板栈为空或只有一个面板，无法返回");
        return;
    }
    m_PanelStack.pop_back();
    // A copy, because the reopen closure can run frames later, when the stack may have changed.
    // From A, B, C the pop leaves A, B, and B is reopened without being pushed.
    const std::string previous = m_PanelStack.back();

    if (previous == MAIN_UI_MARKER && m_IsMainUIRegistered) {
        // Close makes IsOpen false at once, so CloseAllPanels passes over this panel and its
        // fade-out runs on while the others vanish instantly.
        if (UIPanel* current = m_CurrentPanel.Get()) current->Close();
        m_CurrentPanel.Reset();
        CloseAllPanels();
        Info("返回到主界面：" + m_MainUIName);
        return;
    }

    m_IsNavigating = true;
    engine::Ref<UIPanelManager> self(this);
    auto reopen = [self, previous] {
        if (!self) return;
        const bool opened = self->TryOpenPanel(previous, true, false, [self] {
            if (self) self->m_IsNavigating = false;
        });
        // A panel that cannot be reopened must not leave every later open unrecorded.
        if (!opened) self->m_IsNavigating = false;
    };
    if (UIPanel* current = m_CurrentPanel.Get()) current->Close(reopen);
    else reopen();
    Info("返回到面板：" + previous);
}

void UIPanelManager::CloseAllPanels() {
    // Closing runs panel hooks, which may destroy panels and so change m_PanelCache through
    // UnregisterPanel. Iterating a copy avoids an invalid iterator, and each Ref is tested again
    // before use.
    std::vector<engine::Ref<UIPanel>> panels;
    panels.reserve(m_PanelCache.size());
    for (const auto& [id, panel] : m_PanelCache)
        if (panel) panels.push_back(panel);
    for (const auto& panel : panels)
        if (panel && panel->IsOpen()) panel->CloseInstant();
    m_CurrentPanel.Reset();
    m_PanelStack.clear();
    Info("关闭所有面板");
}

void UIPanelManager::RegisterMainUI(const std::string& _mainUIName) {
    if (_mainUIName.empty()) {
        Warn("主界面名称为空，无法注册");
        return;
    }
    // Starts the stack over with the marker at the bottom, so one panel pushed on top gives the
    // two entries GoBack needs to return to the main interface.
    m_PanelStack.clear();
    m_MainUIName = _mainUIName;
    m_IsMainUIRegistered = true;
    m_PanelStack.push_back(MAIN_UI_MARKER);
    Info("主界面 '" + _mainUIName + "' 已注册为面板栈的第一个面板");
}

// Just the set-up values are reflected; the caches, stack and navigation state are built at run
// time.
void UIPanelManager::Register(engine::TypeRegistry& registry) {
    registry.Register<UIPanelManager>("Framework::UIPanelManager")
        .Field("m_PanelPrefabs", &UIPanelManager::m_PanelPrefabs)
        .Field("m_DefaultCanvas", &UIPanelManager::m_DefaultCanvas)
        .Field("m_HUDCanvas", &UIPanelManager::m_HUDCanvas)
        .Field("m_PopupCanvas", &UIPanelManager::m_PopupCanvas)
        .Field("m_FullscreenCanvas", &UIPanelManager::m_FullscreenCanvas)
        .Field("m_OverlayCanvas", &UIPanelManager::m_OverlayCanvas)
        .Field("m_SystemCanvas", &UIPanelManager::m_SystemCanvas)
        .Field("m_MaxStackDepth", &UIPanelManager::m_MaxStackDepth);
}

}  // namespace Framework
