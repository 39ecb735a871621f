/*
 * Runs the home screen: it shows the buttons, opens the side pages and starts a normal run or a
 * climb. A start counts the play, sends an event, fades uiElementsToHide out and grants control
 * from the fade's callback; ResetHomePanel takes control back and shows the screen again.
 * canControlPlayer ties this together, since the start buttons do nothing while it is true and
 * SetCanControlPlayer passes each value on to listeners and the control aggregator. Awake has to
 * fill the fade list before Start shows it, and the event subscriptions made in Start last until
 * OnDestroy.
 */
#include "screens/HomePanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"
#include "flow/PlayerControlAggregator.h"
#include "flow/TutorialManager.h"
#include "flow/VerticalLevelManager.h"
#include "flow/VerticalModeController.h"
#include "foundation/CheckInManager.h"
#include "foundation/MySDKManager.h"
#include "foundation/UIPanelManager.h"
#include "foundation/UIShowManager.h"
#include "screens/CheckInPanel.h"
#include "screens/ReviewPanel.h"
#include "screens/SettingPanel.h"
#include "screens/ShopPanel.h"
#include "screens/VerticalUnlockPanel.h"
#include "sdk/KVItems.h"

namespace Tarrowin::Panels {
namespace {
// An unset button gives an empty Ref, so lists built from this may hold empty entries.
engine::Ref<engine::GameObject> ObjectOf(const engine::Ref<engine::Button>& button) {
    return button ? engine::Ref<engine::GameObject>(&button->GetGameObject()) : engine::Ref<engine::GameObject>();
}
Korvo::KVItems UiShow(const char* scene) {
    return Korvo::KVItems{{"ui_action", std::string("show")}, {"scene", std::string(scene)}};
}
// Shows the scene's page of type P and sends its show event; a missing page is only logged.
template <class P> void ShowScenePanel(const char* missing, const char* analyticsScene) {
    engine::Scene* scene = engine::Scene::Active();
    P* panel = scene ? scene->template FindObjectOfType<P>(true) : nullptr;
    if (!panel) {
        engine::Log::Warning(missing);
        return;
    }
    panel->ShowPanel();
    // Sent after ShowPanel, so a page that was not found leaves no show event behind.
    MySDKManager::Track("UI", UiShow(analyticsScene));
}
}  // namespace

void HomePanel::Awake() {
    MonoSingleton::Awake();
    // Both kinds of start hide exactly these objects and ShowHomeUI brings them back.
    // levelNameText is not in the list, and OnVerticalHeightChanged goes on writing the height
    // into it during a climb.
    uiElementsToHide = {ObjectOf(settingsButton), ObjectOf(startGameButton),    ObjectOf(skinButton), ObjectOf(shopButton),
                        ObjectOf(checkInButton),  ObjectOf(verticalModeButton), gameStartPanel};
}

void HomePanel::Start() {
    // Control is withdrawn before anything is shown, so listeners and the aggregator start from
    // the same value as this panel.
    SetCanControlPlayer(false);
    ShowHomeUI();
    UpdateVerticalModeLockState();
    UpdateVerticalModeBestHeightDisplay();
    UpdateVerticalModeUnlockLevelDisplay();
    AttachListeners();
    // The handlers capture a raw this, so each scoped subscription is kept in a member and must be
    // reset before the panel is gone.
    levelChangedSubscription =
        Managers::LevelManager::OnLevelChanged.SubscribeScoped([this](int levelIndex) { OnLevelChanged(levelIndex); });
    checkInStatusSubscription =
        CheckInManager::OnCheckInStatusChanged.SubscribeScoped([this](const CheckInStatus&) { UpdateCheckInRedDot(); });
    verticalHeightSubscription = Managers::VerticalLevelManager::OnVerticalHeightChanged.SubscribeScoped(
        [this](int height) { OnVerticalHeightChanged(height); });
    bestHeightSubscription = Managers::VerticalLevelManager::OnBestHeightRecordUpdated.SubscribeScoped(
        [this](int height) { UpdateVerticalModeBestHeightDisplay(height); });
    UpdateCheckInRedDot();
}

void HomePanel::OnDestroy() {
    MonoSingleton::OnDestroy();
    // After these resets no static event can call into the destroyed panel.
    levelChangedSubscription.Reset();
    checkInStatusSubscription.Reset();
    verticalHeightSubscription.Reset();
    bestHeightSubscription.Reset();
    DetachListeners();
    StopRedDotBreath();
}

void HomePanel::AttachListeners() {
    const auto attach = [this](engine::Ref<engine::Button>& button, void (HomePanel::*handler)()) {
        if (!button) return;
        // Removing the same handler first means a second AttachListeners call still leaves one
        // registration, so a tap is not handled twice.
        button->onClick.RemoveListener(this, handler);
        button->onClick.AddListener(this, handler);
    };
    attach(startGameButton, &HomePanel::OnStartGameButtonClicked);
    attach(settingsButton, &HomePanel::OnSettingsButtonClicked);
    attach(skinButton, &HomePanel::OnSkinButtonClicked);
    attach(shopButton, &HomePanel::OnShopButtonClicked);
    attach(checkInButton, &HomePanel::OnCheckInButtonClicked);
    attach(verticalModeButton, &HomePanel::OnVerticalModeButtonClicked);
    attach(verticalModeUnlockButton, &HomePanel::OnVerticalModeUnlockButtonClicked);
}

void HomePanel::DetachListeners() {
    const auto detach = [this](engine::Ref<engine::Button>& button, void (HomePanel::*handler)()) {
        if (button) button->onClick.RemoveListener(this, handler);
    };
    detach(startGameButton, &HomePanel::OnStartGameButtonClicked);
    detach(settingsButton, &HomePanel::OnSettingsButtonClicked);
    detach(skinButton, &HomePanel::OnSkinButtonClicked);
    detach(shopButton, &HomePanel::OnShopButtonClicked);
    detach(checkInButton, &HomePanel::OnCheckInButtonClicked);
    detach(verticalModeButton, &HomePanel::OnVerticalModeButtonClicked);
    detach(verticalModeUnlockButton, &HomePanel::OnVerticalModeUnlockButtonClicked);
}

// The field is written first, so a listener that asks CanControlPlayer sees the new value. The
// aggregator is told last, after InGamePanel has started or reset its display through the event.
// The event is raised even when the value has not changed, so listeners must cope with repeats.
void HomePanel::SetCanControlPlayer(bool value) {
    canControlPlayer = value;
    OnPlayerControlStateChanged(value);
    if (auto* gate = Managers::PlayerControlAggregator::TryGet()) gate->SetAllowFromUI(value);
}

void HomePanel::SetMainButtonsInteractable(bool interactable) {
    // verticalModeUnlockButton is not part of this set and keeps its own state while a start is
    // fading.
    for (auto* button : {startGameButton.Get(), settingsButton.Get(), skinButton.Get(), shopButton.Get(), checkInButton.Get(),
                         verticalModeButton.Get()})
        if (button) button->SetInteractable(interactable);
}

void HomePanel::ShowHomeUI() {
    SetMainButtonsInteractable(true);
    MySDKManager::Track("UI", UiShow("mainPanel"));
    if (UIShowManager* show = UIShowManager::Instance()) {
        for (const auto& element : uiElementsToHide) show->ShowUIImmediate(element.Get());
        // The level name is shown on its own because it is not in uiElementsToHide.
        if (levelNameText) show->ShowUIImmediate(&levelNameText->GetGameObject());
    }
}

void HomePanel::OnStartGameButtonClicked() {
    // The automatic starts bypass the buttons, so a tap during the fade must not start twice.
    if (canControlPlayer || startFadeRunning) return;
    // Blocks a second start until OnGameStartUIHidden or ResetHomePanel clears it;
    // canControlPlayer cannot do this, because it stays false during the fade.
    startFadeRunning = true;
    SetMainButtonsInteractable(false);
    MySDKManager::Track("UI", Korvo::KVItems{{"ui_action", std::string("play_game")}, {"scene", std::string("mainPanel")}});
    auto* state = Managers::GameStateManager::TryGet();
    if (state) {
        state->IncrementPlayCount();
        state->StartLevelTimeTracking();
    }
    // The count is read after IncrementPlayCount, so it includes this start: after 4 earlier plays
    // the event carries 5. Without a state manager it carries 0.
    Korvo::KVItems start{{"game_action", std::string("start")}, {"game_number", state ? state->TotalPlayCount() : 0}};
    if (auto* levels = Managers::LevelManager::TryGet()) start.Set("level_id", levels->CurrentLevelId());
    start.Set("game_mode", std::string("normal"));
    MySDKManager::Track("Game", start);
    // Ends the pulse and restores the label's scale before play begins.
    StopSpecialLevelNameHint();
    if (UIShowManager* show = UIShowManager::Instance()) {
        // The callback can run after the panel was destroyed, so it holds a Ref and checks it
        // instead of capturing this.
        engine::Ref<HomePanel> self(this);
        show->HideUIBatch(uiElementsToHide, -1.0f, [self] {
            if (HomePanel* home = self.Get()) home->OnGameStartUIHidden();
        });
    } else {
        // With no UIShowManager there is no fade to wait for, so the second half of the start runs
        // at once.
        OnGameStartUIHidden();
    }
}

void HomePanel::OnGameStartUIHidden() {
    startFadeRunning = false;
    // A playing tutorial hands control over itself when it ends.
    const Managers::TutorialManager* tutorial = Managers::TutorialManager::TryGet();
    // With no tutorial manager, or none playing, this grants control. While a tutorial plays it
    // passes false, so InGamePanel does not start its display yet.
    SetCanControlPlayer(!(tutorial && tutorial->IsTutorialPlaying()));
}

// Control is withdrawn before the home elements return, which makes InGamePanel clear its icons
// first. The lock mask, best height, unlock level and red dot are then read afresh, because a run
// may have changed them.
void HomePanel::ResetHomePanel() {
    // A reset during a fade would otherwise leave the flag set and block the next start.
    startFadeRunning = false;
    SetCanControlPlayer(false);
    ShowHomeUI();
    UpdateVerticalModeLockState();
    VerticalUnlockPanel::TryShowUnlockPanel();
    ReviewPanel::TryShowReviewPanel();
    UpdateVerticalModeBestHeightDisplay();
    UpdateVerticalModeUnlockLevelDisplay();
    UpdateCheckInRedDot();
}

void HomePanel::SetLevelName(const std::string& levelName) {
    if (auto* text = levelNameText.Get()) text->SetText(levelName);
}

void HomePanel::OnLevelChanged(int levelIndex) {
    // During a climb the label belongs to the height display, so a level change must not overwrite
    // it.
    if (IsClimbing()) return;
    auto* levels = Managers::LevelManager::TryGet();
    // The manager's method takes the zero-based index, while the static fallback takes the level
    // number: index 0 is passed as 1.
    SetLevelName(levels ? levels->GetHomeLevelDisplayName(levelIndex)
                        : Managers::LevelManager::FormatHomeLevelDisplayName(levelIndex + 1));
    if (levels && (levels->IsSpecialRescueLevel(levelIndex) || levels->IsCoinCollectLevel(levelIndex)))
        PlaySpecialLevelNameHint();
    else StopSpecialLevelNameHint();
    UpdateVerticalModeLockState();
    VerticalUnlockPanel::TryShowUnlockPanel();
}

// A missing manager counts as not climbing.
bool HomePanel::IsClimbing() {
    const auto* climb = Managers::VerticalLevelManager::TryGet();
    return climb && climb->IsVerticalModeActive();
}

void HomePanel::OnVerticalHeightChanged(int height) {
    if (IsClimbing()) SetLevelName(Managers::VerticalLevelManager::FormatHeight(height));
}

void HomePanel::PlaySpecialLevelNameHint() {
    engine::Text* text = levelNameText.Get();
    if (!text) return;
    engine::Transform& transform = text->GetTransform();
    // The scale is captured once, on the first hint. Reading it again during a pulse would take an
    // enlarged value as the normal size and let the label grow with each call.
    if (!originalLevelNameScaleCaptured) {
        originalLevelNameScale = transform.LocalScale();
        originalLevelNameScaleCaptured = true;
    }
    levelNamePulseSequence.Kill();
    engine::Tween::KillByTarget(transform);
    // Half the pulse goes up and half comes down: 0.8 gives 0.4 seconds each way. A setting of 0.1
    // would give 0.05 and is raised to 0.1.
    const float half = std::max(0.1f, specialHintPulseDuration / 2.0f);
    levelNamePulseSequence = engine::Sequence::Create();
    // Grows to the captured scale times the multiplier and returns, repeating until the sequence
    // is killed. The transform is set as its target so that KillByTarget finds it too.
    levelNamePulseSequence
        .Append(
            engine::Tween::ScaleTo(transform, originalLevelNameScale * specialHintScaleMultiplier, half).SetEase(specialHintEase))
        .Append(engine::Tween::ScaleTo(transform, originalLevelNameScale, half).SetEase(specialHintEase))
        .SetLoops(-1)
        .SetTarget(&transform);
}

void HomePanel::StopSpecialLevelNameHint() {
    levelNamePulseSequence.Kill();
    engine::Text* text = levelNameText.Get();
    if (!text) return;
    engine::Tween::KillByTarget(text->GetTransform());
    // The pulse may have been killed halfway, so the scale is put back. Before the first hint
    // nothing has been captured, and writing the default of 1 could overwrite the scale set in the
    // scene.
    if (originalLevelNameScaleCaptured) text->GetTransform().SetLocalScale(originalLevelNameScale);
}

void HomePanel::UpdateCheckInRedDot() {
    engine::GameObject* dot = checkInRedDot.Get();
    CheckInManager* checkIn = CheckInManager::TryGet();
    // Without a check-in manager nothing can be claimed, so the dot is hidden just as after
    // today's check-in.
    if (!dot || !checkIn || !checkIn->CanCheckInToday()) {
        StopRedDotBreath();
        if (dot) dot->SetActive(false);
        return;
    }
    dot->SetActive(true);
    // This runs on every status change; a breath that is already going is left alone so it does
    // not jump back to its start.
    if (redDotBreathTween.IsActive()) return;
    engine::Transform& transform = dot->GetTransform();
    // Starts large and shrinks to 0.9 in half a second; the yoyo loop then swings back, so a full
    // breath takes one second.
    transform.SetLocalScale(glm::vec3(1.1f));
    redDotBreathTween = engine::Tween::ScaleTo(transform, glm::vec3(0.9f), 0.5f)
                            .SetEase(engine::Ease::InOutSine)
                            .SetLoops(-1, engine::LoopType::Yoyo);
}

void HomePanel::StopRedDotBreath() {
    redDotBreathTween.Kill();
    // A killed tween leaves the dot at some size between 0.9 and 1.1, so it is set back to 1.
    if (auto* dot = checkInRedDot.Get()) dot->GetTransform().SetLocalScale(glm::vec3(1.0f));
}

void HomePanel::OnSettingsButtonClicked() {
    ShowScenePanel<SettingPanel>("未找到SettingPanel组件，请确保场景中存在设置面板！", "settingPanel");
}

void HomePanel::OnShopButtonClicked() {
    ShowScenePanel<ShopPanel>("未找到ShopPanel组件，请确保场景中存在商城面板！", "shopPanel");
}

void HomePanel::OnCheckInButtonClicked() {
    ShowScenePanel<CheckInPanel>("未找到CheckInPanel组件，请确保场景中存在签到面板！", "dailyPanel");
}

void HomePanel::OnSkinButtonClicked() {
    // This page is opened by name through the panel manager instead of being looked up in the
    // scene. Without the manager the method returns before the show event.
    if (auto* manager = ::Framework::UIPanelManager::TryGet()) {
        manager->OpenPanel("SkinPanel", true, true);
    } else {
        engine::Log::Warning("未找到SkinPanel组件，请确保场景中存在皮肤面板或已配置预制体！");
        return;
    }
    MySDKManager::Track("UI", UiShow("skinPanel"));
}

void HomePanel::OnVerticalModeButtonClicked() {
    engine::Log::Info("[HomePanel] 垂直无限模式按钮被点击");
    // Control is already granted while a run is on, so a tap then must not start a climb on top of
    // it.
    if (canControlPlayer) return;
    if (auto* levels = Managers::LevelManager::TryGet(); levels && !levels->IsVerticalModeUnlocked()) {
        engine::Log::Warning("[HomePanel] 垂直模式尚未解锁！");
        return;
    }
    HandleVerticalModeStart();
    StopSpecialLevelNameHint();
    StartVerticalMode();
}

// Skips the control and unlock checks of the button handler, so the caller decides whether a climb
// may start now.
void HomePanel::StartVerticalModeDirectly() {
    HandleVerticalModeStart();
    StopSpecialLevelNameHint();
    StartVerticalMode();
}

void HomePanel::HandleVerticalModeStart() {
    auto* state = Managers::GameStateManager::TryGet();
    if (state) {
        state->IncrementPlayCount();
        state->StartLevelTimeTracking();
        // The one step of state a climb adds to the normal start. Its event carries the mode
        // "special" and no level id.
        state->ResetVerticalReviveState();
    }
    MySDKManager::Track("Game", Korvo::KVItems{{"game_action", std::string("start")},
                                               {"game_number", state ? state->TotalPlayCount() : 0},
                                               {"game_mode", std::string("special")}});
}

void HomePanel::StartVerticalMode() {
    // Checked before the buttons are disabled and the fade begins, so without a controller the
    // home screen stays usable.
    if (!Managers::VerticalModeController::TryGet()) {
        engine::Log::Error("[HomePanel] VerticalModeController 不存在！");
        return;
    }
    SetMainButtonsInteractable(false);
    if (UIShowManager* show = UIShowManager::Instance()) {
        engine::Ref<HomePanel> self(this);
        show->HideUIBatch(uiElementsToHide, -1.0f, [self] {
            if (HomePanel* home = self.Get()) home->OnVerticalModeUIHidden();
        });
    } else {
        OnVerticalModeUIHidden();
    }
}

// The mode has to be entered before control is granted: granting it runs InGamePanel::StartGame,
// which asks IsInVerticalMode to decide whether enemy icons are made.
void HomePanel::OnVerticalModeUIHidden() {
    if (auto* controller = Managers::VerticalModeController::TryGet()) controller->EnterVerticalMode();
    SetCanControlPlayer(true);
    engine::Log::Info("[HomePanel] 垂直无限模式已启动，玩家控制已开启");
}

void HomePanel::OnVerticalModeUnlockButtonClicked() {
    engine::Log::Info("[HomePanel] 垂直模式解锁按钮被点击，准备播放广告");
    engine::Ref<HomePanel> self(this);
    MySDKManager::ShowVideo(
        "specialmode_get",
        [self] {
            auto* levels = Managers::LevelManager::TryGet();
            if (!levels) return;
            // The unlock goes through LevelManager and so counts even if this panel was destroyed
            // during the video; just the mask refresh needs the panel.
            levels->UnlockVerticalMode();
            if (HomePanel* home = self.Get()) home->UpdateVerticalModeLockState();
            engine::Log::Info("[HomePanel] 通过广告解锁垂直模式成功");
            VerticalUnlockPanel::TryShowUnlockPanel();
        },
        [] { engine::Log::Warning("[HomePanel] 广告观看失败，未解锁垂直模式"); });
}

void HomePanel::UpdateVerticalModeLockState() {
    auto* levels = Managers::LevelManager::TryGet();
    // With no LevelManager the mask is shown, so the mode looks locked by default.
    if (auto* mask = verticalModeLockMask.Get()) mask->SetActive(!levels || !levels->IsVerticalModeUnlocked());
}

void HomePanel::UpdateVerticalModeBestHeightDisplay(std::optional<int> overrideHeight) {
    // The update event passes the new record as the override; the other callers pass nothing and
    // get the stored one. value_or evaluates its argument either way, so the record is read even
    // when it is not used.
    const int height = overrideHeight.value_or(Managers::VerticalLevelManager::GetBestHeightRecord());
    // A record of 37 shows as "37m"; zero and negative values both show as "0m".
    if (auto* text = verticalModeBestHeightText.Get()) text->SetText(height <= 0 ? "0m" : std::to_string(height) + "m");
}

void HomePanel::UpdateVerticalModeUnlockLevelDisplay() {
    auto* levels = Managers::LevelManager::TryGet();
    if (auto* text = verticalModeUnlockLevelText.Get())
        text->SetText(std::to_string(levels ? levels->VerticalModeUnlockLevel() : 10));
}

// The strings name the fields to the registry apart from the C++ members, so the two must be
// changed together if they are to match. specialHintEase is not registered and keeps the default
// from the header.
void HomePanel::Register(engine::TypeRegistry& registry) {
    registry.Register<HomePanel>("Tarrowin::Panels::HomePanel")
        .Field("startGameButton", &HomePanel::startGameButton)
        .Field("settingsButton", &HomePanel::settingsButton)
        .Field("skinButton", &HomePanel::skinButton)
        .Field("shopButton", &HomePanel::shopButton)
        .Field("checkInButton", &HomePanel::checkInButton)
        .Field("checkInRedDot", &HomePanel::checkInRedDot)
        .Field("verticalModeButton", &HomePanel::verticalModeButton)
        .Field("verticalModeLockMask", &HomePanel::verticalModeLockMask)
        .Field("verticalModeUnlockButton", &HomePanel::verticalModeUnlockButton)
        .Field("verticalModeUnlockLevelText", &HomePanel::verticalModeUnlockLevelText)
        .Field("verticalModeBestHeightText", &HomePanel::verticalModeBestHeightText)
        .Field("levelNameText", &HomePanel::levelNameText)
        .Field("gameStartPanel", &HomePanel::gameStartPanel)
        .Field("specialHintScaleMultiplier", &HomePanel::specialHintScaleMultiplier)
        .Field("specialHintPulseDuration", &HomePanel::specialHintPulseDuration);
}

}  // namespace Tarrowin::Panels
