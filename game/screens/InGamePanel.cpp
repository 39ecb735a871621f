/*
 * Runs the display shown during play: enemy icons, two skill buttons with cooldown rings, a
 * countdown and a red glow. HomePanel's control event starts or resets it, an end state hides it,
 * and the aggregator's effective control switches the root canvas group on and off. Awake has to
 * build gameUIElements and the root group before InitializeUI hides them; Start then connects
 * buttons and events. Skill and coin changes lead back to RefreshSkillButtons, and the countdown's
 * critical style and the proximity warning share one glow group and one sequence.
 */
#include "screens/InGamePanel.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/LevelManager.h"
#include "flow/PlayerControlAggregator.h"
#include "flow/VerticalModeController.h"
#include "foundation/CoinManager.h"
#include "foundation/MySDKManager.h"
#include "foundation/SkillManager.h"
#include "foundation/UIShowManager.h"
#include "screens/HomePanel.h"
#include "sdk/KVItems.h"

namespace Tarrowin::Panels {
namespace {
constexpr glm::vec4 kCriticalRed{1.0f, 0.0f, 0.0f, 1.0f};

// An unset component gives an empty Ref, so gameUIElements keeps its four positions whatever is
// missing in the scene.
engine::Ref<engine::GameObject> ObjectOf(engine::Component* component) {
    return component ? engine::Ref<engine::GameObject>(&component->GetGameObject()) : engine::Ref<engine::GameObject>();
}

// Input follows visibility: a group at alpha 0 that still blocked raycasts would swallow taps
// meant for what lies beneath it.
void SetGroup(engine::CanvasGroup& group, float alpha, bool usable) {
    group.SetAlpha(alpha);
    group.SetInteractable(usable);
    group.SetBlocksRaycasts(usable);
}

// Adds the group on first use, so prefabs and scene objects need not carry one.
engine::CanvasGroup& EnsureGroup(engine::GameObject& go) {
    if (auto* group = go.GetComponent<engine::CanvasGroup>()) return *group;
    return go.AddComponent<engine::CanvasGroup>();
}
}  // namespace

void InGamePanel::OnEnemyDefeated() {
    // A static entry, so the caller needs no panel; without one the call does nothing. The -1 asks
    // for the first icon not yet marked.
    if (InGamePanel* hud = TryGet()) hud->MarkEnemyDefeated(-1);
}

void InGamePanel::Awake() {
    MonoSingleton::Awake();
    // The order matters: 0 is the speed button, 1 the strength button, 2 the enemy panel and 3 the
    // quit button. Showing and hiding pick 0, 1 and 3 by index and treat the enemy panel
    // separately.
    gameUIElements = {ObjectOf(buffSpeedHeroSkillButton.Get()), ObjectOf(buffStrengthHeroSkillButton.Get()), enemyCountPanel,
                      ObjectOf(quitButton.Get())};
    // Must exist before InitializeUI, which ends by hiding the whole panel through this group.
    if (!rootCanvasGroup) rootCanvasGroup.Reset(&EnsureGroup(GetGameObject()));
    // Reads each button's own colour before the first refresh tints it. RefreshSkillButton works
    // from these values, so repeated refreshes do not darken the button further.
    for (auto [button, colour] : {std::pair{buffSpeedHeroSkillButton.Get(), &speedButtonColour},
                                  std::pair{buffStrengthHeroSkillButton.Get(), &strengthButtonColour}})
        if (auto* image = button ? button->GetComponent<engine::Image>() : nullptr) *colour = image->Color();
    InitializeUI();
}

void InGamePanel::InitializeUI() {
    if (UIShowManager* show = UIShowManager::Instance())
        for (const auto& element : gameUIElements) show->HideUIImmediate(element.Get());
    if (auto* text = countdownText.Get()) {
        // Captured once, so a later call cannot take the critical red for the normal colour.
        if (!initialCountdownTextColorCaptured) {
            initialCountdownTextColor = text->Color();
            initialCountdownTextColorCaptured = true;
        }
        text->GetGameObject().SetActive(false);
    }
    if (auto* panel = countdownPanel.Get()) panel->SetActive(false);
    if (auto* bonus = countdownBonusText.Get()) bonus->GetGameObject().SetActive(false);
    HideRedGlow();
    RefreshSkillButtons();
    PrepareCooldownFill(buffSpeedCooldownFill.Get());
    PrepareCooldownFill(buffStrengthCooldownFill.Get());
    // The root group stays at alpha 0 and takes no input until a game starts or control arrives.
    SetPanelInteractable(false);
}

// Sets up a ring that empties from the top and leaves it hidden. StartCooldownFill calls it again
// before each run, so it must switch the image on afterwards.
void InGamePanel::PrepareCooldownFill(engine::Image* fill) {
    if (!fill) return;
    fill->GetGameObject().SetActive(false);
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Radial360);
    fill->SetFillOrigin(engine::Image::Origin360::Top);
    fill->SetFillClockwise(false);
    fill->SetFillAmount(0.0f);
}

void InGamePanel::Start() {
    if (auto* button = buffSpeedHeroSkillButton.Get()) {
        // Drops every listener on the button, including ones added elsewhere, so a button has this
        // panel's handler and nothing registered earlier.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(this, &InGamePanel::OnBuffSpeedSkillButtonClicked);
    }
    if (auto* button = buffStrengthHeroSkillButton.Get()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(this, &InGamePanel::OnBuffStrengthSkillButtonClicked);
    }
    if (auto* button = quitButton.Get()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(this, &InGamePanel::OnQuitButtonClicked);
    }
    if (SkillManager::TryGet())
        skillSubscriptions.push_back(SkillManager::OnSkillDataChanged.SubscribeScoped([this] { RefreshSkillButtons(); }));
    skillSubscriptions.push_back(
        SkillManager::OnSpeedSkillStarted.SubscribeScoped([this](float d) { StartCooldownFill(true, d); }));
    skillSubscriptions.push_back(SkillManager::OnSpeedSkillEnded.SubscribeScoped([this] { ClearCooldownFill(true); }));
    skillSubscriptions.push_back(
        SkillManager::OnStrengthSkillStarted.SubscribeScoped([this](float d) { StartCooldownFill(false, d); }));
    skillSubscriptions.push_back(SkillManager::OnStrengthSkillEnded.SubscribeScoped([this] { ClearCooldownFill(false); }));
    // The balance decides whether an empty skill shows its coin price or the video panel, so each
    // change of coins refreshes both buttons.
    skillSubscriptions.push_back(CoinManager::OnCoinsChanged.SubscribeScoped([this](int) { RefreshSkillButtons(); }));
    homeControlSubscription = HomePanel::OnPlayerControlStateChanged.SubscribeScoped([this](bool can) { OnGameStateChanged(can); });
    auto* levels = Managers::LevelManager::TryGet();
    if (levels) levelChangedSubscription = Managers::LevelManager::OnLevelChanged.SubscribeScoped([this](int i) { OnLevelChanged(i); });
    stateSubscription =
        Managers::GameStateManager::OnGameStateChanged.SubscribeScoped([this](GameState s) { OnGlobalGameStateChanged(s); });
    // This event belongs to the aggregator instance, not to its class, so it can be subscribed
    // only when the instance exists.
    if (auto* gate = Managers::PlayerControlAggregator::TryGet())
        effectiveControlSubscription = gate->OnEffectiveControlChanged.SubscribeScoped([this](bool e) { OnEffectiveControlChanged(e); });
    // A level may have been loaded before this panel subscribed, so the current index is read once
    // here. Index 0 is the tutorial level.
    isCurrentLevelTutorial = levels && levels->CurrentLevelIndex() == 0;
    RefreshSkillButtons();
}

void InGamePanel::OnDestroy() {
    MonoSingleton::OnDestroy();
    // Tasks and tweens are stopped before the icons are destroyed, so none of them goes on working
    // on objects that are being removed.
    StopAllTasks();
    redGlowPulseSequence.Kill();
    if (auto* bonus = countdownBonusText.Get()) engine::Tween::KillByTarget(*bonus);
    if (rootCanvasGroup) engine::Tween::KillByTarget(*rootCanvasGroup);
    engine::Tween::KillByTarget(GetGameObject());
    homeControlSubscription.Reset();
    DestroyIcons();
    if (auto* button = quitButton.Get()) button->onClick.RemoveAllListeners();
    if (auto* button = buffSpeedHeroSkillButton.Get()) button->onClick.RemoveAllListeners();
    if (auto* button = buffStrengthHeroSkillButton.Get()) button->onClick.RemoveAllListeners();
    skillSubscriptions.clear();
    levelChangedSubscription.Reset();
    stateSubscription.Reset();
    effectiveControlSubscription.Reset();
}

void InGamePanel::SetPanelInteractable(bool interactable) {
    if (auto* group = rootCanvasGroup.Get()) SetGroup(*group, interactable ? 1.0f : 0.0f, interactable);
}

void InGamePanel::OnGameStateChanged(bool canControl) {
    // HomePanel raises its event even for an unchanged value; without this check a repeated true
    // would build the display twice.
    if (canControl == isGameStarted) return;
    isGameStarted = canControl;
    // On the tutorial level control still marks the game as started, but StartGame is not called.
    if (!canControl)
        ResetGame();
    else if (!isCurrentLevelTutorial)
        StartGame();
}

void InGamePanel::StartGame() {
    SetPanelInteractable(true);
    // Has to be false while icons are made from a cached count, so that CreateEnemyIcons does not
    // show them one by one before ShowAllGameUIElements does.
    hasShownInGameUI = false;
    auto* levels = Managers::LevelManager::TryGet();
    // The climb streams its enemies without end: it has no icons to count down.
    const auto* climb = Managers::VerticalModeController::TryGet();
    if ((levels && levels->IsSpecialRescueLevel(levels->CurrentLevelIndex())) || (climb && climb->IsInVerticalMode())) {
        DestroyIcons();
        ShowAllGameUIElements();
        // Comes after ShowAllGameUIElements because that call also shows the enemy panel, which
        // has nothing to count here.
        SetEnemyIconsVisible(false);
    } else {
        // With a cached count the icons exist when this returns, and ShowAllGameUIElements shows
        // them as a batch. Otherwise they are made after a delay, when hasShownInGameUI is already
        // true, and each is shown as it is created.
        DetectAndCreateEnemyIcons();
        ShowAllGameUIElements();
    }
}

void InGamePanel::ResetGame() {
    // Hiding needs the icons, so it comes before DestroyIcons, which ends their animations and
    // clears the lists.
    HideAllGameUIElements();
    DestroyIcons();
    totalEnemyCount = 0;
    SetPanelInteractable(false);
    isGameStarted = false;
    // A full reset drops any pending restore, so gaining control later does not bring back the old
    // run's display.
    needsRestoreOnControl = false;
}

void InGamePanel::OnGlobalGameStateChanged(GameState state) {
    // Any other state clears the flag again, and the refresh below then lets the skill buttons be
    // used.
    isInEndGameState = state == GameState::Victory || state == GameState::Defeat;
    RefreshSkillButtons();
    if (isInEndGameState) {
        HideAllGameUIElements();
        SetPanelInteractable(false);
        // Remembers that the display was taken down by an end state, so that
        // OnEffectiveControlChanged can bring it back if the run goes on.
        needsRestoreOnControl = true;
    }
}

void InGamePanel::OnEffectiveControlChanged(bool hasControl) {
    if (!hasControl) {
        // Losing control just hides the root group. The elements and hasShownInGameUI stay as they
        // are, so regaining control needs no rebuild.
        SetPanelInteractable(false);
        return;
    }
    SetPanelInteractable(true);
    if (needsRestoreOnControl) {
        needsRestoreOnControl = false;
        if (isGameStarted) {
            if (isCurrentLevelTutorial) return;
            // Hiding for the end state cleared the flag, so this shows the elements again; if
            // something else has already shown them, no second show event is sent.
            if (!hasShownInGameUI) ShowAllGameUIElements();
        }
    }
    RefreshSkillButtons();
}

void InGamePanel::OnLevelChanged(int levelIndex) {
    // -1 means not counted yet. Replaying the same level raises no reset here and reuses the
    // count, while a new level is counted afresh.
    cachedEnemyCountForCurrentLevel = -1;
    isCurrentLevelTutorial = levelIndex == 0;
}

void InGamePanel::ShowPanel() {
    SetPanelInteractable(true);
    if (isGameStarted && !hasShownInGameUI) ShowAllGameUIElements();
}

void InGamePanel::HidePanel() {
    HideAllGameUIElements();
    SetPanelInteractable(false);
}

// Holds until the next RefreshSkillButtons, which sets both buttons again from the skill and end
// state.
void InGamePanel::SetSkillButtonsEnabled(bool speedSkillEnabled, bool strengthSkillEnabled) {
    if (auto* button = buffSpeedHeroSkillButton.Get()) button->SetInteractable(speedSkillEnabled);
    if (auto* button = buffStrengthHeroSkillButton.Get()) button->SetInteractable(strengthSkillEnabled);
}

void InGamePanel::ShowAllGameUIElements() {
    // Set before the manager is checked, because icons created later look at this flag to decide
    // whether to show themselves.
    hasShownInGameUI = true;
    const auto* climb = Managers::VerticalModeController::TryGet();
    const std::string scene = climb && climb->IsInVerticalMode() ? "openPanel" : "gamePanel";
    MySDKManager::Track("UI", Korvo::KVItems{{"ui_action", std::string("show")}, {"scene", scene}});
    engine::Log::Info("[InGamePanel] 显示游戏内界面" + scene);
    UIShowManager* show = UIShowManager::Instance();
    if (!show) return;
    show->ShowUIBatch(-1.0f, nullptr, {gameUIElements[0], gameUIElements[1], gameUIElements[3]});
    show->ShowUI(enemyCountPanel.Get(), -1.0f);
    // Applies when icons already exist, as after a cached count; icons made later show themselves.
    if (!enemyIcons.empty()) StartTask(ShowIconsAfterDelay());
}

engine::Task InGamePanel::ShowIconsAfterDelay() {
    co_await engine::Seconds{0.1f};
    // The list is read after the wait, so the batch holds the icons that exist at that moment and
    // not those from when the task began.
    if (UIShowManager* show = UIShowManager::Instance()) show->ShowUIBatch(-1.0f, nullptr, IconRefs());
}

void InGamePanel::HideAllGameUIElements() {
    UIShowManager* show = UIShowManager::Instance();
    if (!show) return;
    hasShownInGameUI = false;
    show->HideUIBatch(IconRefs(), -1.0f, nullptr);
    show->HideUI(enemyCountPanel.Get(), -1.0f);
    // The same three positions that ShowAllGameUIElements shows; the enemy panel at 2 is hidden on
    // its own above.
    show->HideUIBatch({gameUIElements[0], gameUIElements[1], gameUIElements[3]}, -1.0f, nullptr);
    if (auto* text = countdownText.Get()) text->GetGameObject().SetActive(false);
    // Puts the text colour back and takes the glow down, so the next countdown does not begin in
    // red.
    LeaveCriticalStyle();
    ClearCooldownFill(true);
    ClearCooldownFill(false);
}

std::vector<engine::Ref<engine::GameObject>> InGamePanel::IconRefs() const { return enemyIcons; }

std::vector<engine::GameObject*> InGamePanel::GetEnemyIcons() const {
    std::vector<engine::GameObject*> icons;
    // An icon that was destroyed appears as null instead of being left out, so positions still
    // match the index MarkEnemyDefeated expects.
    for (const auto& icon : enemyIcons) icons.push_back(icon.Get());
    return icons;
}

int InGamePanel::GetRemainingEnemyCount() const {
    // Counts the entries still false. The list is filled together with the icons, so this is 0
    // while the count is pending and on levels that have no icons.
    return static_cast<int>(std::count(enemyDefeatedStates.begin(), enemyDefeatedStates.end(), false));
}

void InGamePanel::DetectAndCreateEnemyIcons() {
    if (!enemyCountPanel || !enemyIconPrefab.Get()) return;
    // A cached 0 is a valid result as well and creates no icons; just a negative value leads to a
    // new count.
    if (cachedEnemyCountForCurrentLevel >= 0) {
        CreateAndResetIcons(cachedEnemyCountForCurrentLevel);
        return;
    }
    // A count still waiting from an earlier start is dropped, so that two tasks do not both build
    // icons.
    StopTask(enemyCountTask);
    enemyCountTask = StartTask(CountEnemiesThenCreate());
}

// Looks for enemies 0.1 seconds after the start and, while it finds none, again at about 0.15 and
// 0.2 seconds, which gives a level time to place them. The first look that finds any settles the
// number.
engine::Task InGamePanel::CountEnemiesThenCreate() {
    co_await engine::Seconds{0.1f};
    int count = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0) co_await engine::Seconds{0.05f};
        // Each look starts from zero, so enemies are not added up across attempts.
        count = 0;
        if (engine::Scene* scene = engine::Scene::Active())
            for (engine::GameObject* go : scene->FindGameObjectsWithTag("Enemy"))
                if (go->ActiveInHierarchy()) ++count;
        if (count > 0) break;
    }
    // Three empty looks store 0, so later starts on this level do not search again.
    cachedEnemyCountForCurrentLevel = count;
    CreateAndResetIcons(count);
}

void InGamePanel::CreateAndResetIcons(int count) {
    CreateEnemyIcons(count);
    for (const auto& icon : enemyIcons)
        if (auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr) image->SetColor(glm::vec4(1.0f));
    std::fill(enemyDefeatedStates.begin(), enemyDefeatedStates.end(), false);
}

void InGamePanel::DestroyIcons() {
    UIShowManager* show = UIShowManager::Instance();
    for (const auto& icon : enemyIcons) {
        engine::GameObject* go = icon.Get();
        if (!go) continue;
        // Running animations are ended before the object goes, either through the manager that
        // started them or directly by target.
        if (show)
            show->CleanupUIAnimations(go);
        else
            engine::Tween::KillByTarget(*go);
        engine::Destroy(go);
    }
    // The two lists are cleared together because an index must mean the same enemy in both.
    enemyIcons.clear();
    enemyDefeatedStates.clear();
}

// Replaces all icons with a new row. The old ones go first, and a failed instantiation ends the
// loop with the icons made so far.
void InGamePanel::CreateEnemyIcons(int targetCount) {
    totalEnemyCount = targetCount;
    DestroyIcons();
    engine::GameObject* panel = enemyCountPanel.Get();
    if (!panel || !enemyIconPrefab.Get()) return;
    for (int i = 0; i < targetCount; ++i) {
        engine::GameObject* icon = engine::Instantiate(enemyIconPrefab, &panel->GetTransform());
        if (!icon) return;
        // Icons start invisible and without input, so that ShowUI or the later batch can bring
        // them in.
        SetGroup(EnsureGroup(*icon), 0.0f, false);
        // One row, centred on the panel.
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&icon->GetTransform())) {
            // The pitch is the icon's width plus a gap of 16. With three icons 48 wide the pitch
            // is 64, and the positions are -64, 0 and 64.
            const float pitch = rect->SizeDelta().x + 16.0f;
            rect->SetAnchoredPosition({(static_cast<float>(i) - static_cast<float>(targetCount - 1) / 2.0f) * pitch, 0.0f});
        }
        enemyIcons.emplace_back(icon);
        enemyDefeatedStates.push_back(false);
        // True when the count finished after the display was shown; the batch in
        // ShowIconsAfterDelay was not started in that case.
        if (hasShownInGameUI)
            if (UIShowManager* show = UIShowManager::Instance()) show->ShowUI(icon, -1.0f);
    }
}

void InGamePanel::MarkEnemyDefeated(int enemyIndex) {
    if (enemyIndex == -1) {
        const auto first = std::find(enemyDefeatedStates.begin(), enemyDefeatedStates.end(), false);
        // More defeats than icons are ignored, which also covers levels where the list is empty.
        if (first == enemyDefeatedStates.end()) return;
        enemyIndex = static_cast<int>(first - enemyDefeatedStates.begin());
    }
    // Rejects an index outside the list and an enemy already marked, so one defeat cannot lower
    // the remaining count twice.
    if (enemyIndex < 0 || enemyIndex >= static_cast<int>(enemyDefeatedStates.size()) || enemyDefeatedStates[enemyIndex]) return;
    // The state changes even if the icon object is gone, since GetRemainingEnemyCount reads this
    // list and not the images.
    enemyDefeatedStates[enemyIndex] = true;
    if (engine::GameObject* icon = enemyIcons[enemyIndex].Get())
        if (auto* image = icon->GetComponent<engine::Image>()) image->SetColor(defeatedEnemyColor);
}

void InGamePanel::SetEnemyIconsVisible(bool visible) {
    engine::GameObject* panel = enemyCountPanel.Get();
    if (!panel) return;
    if (UIShowManager* show = UIShowManager::Instance()) {
        if (visible) {
            // The panel appears before its icons and, when hiding, goes after them.
            show->ShowUI(panel, -1.0f);
            show->ShowUIBatch(-1.0f, nullptr, IconRefs());
        } else {
            show->HideUIBatch(IconRefs(), -1.0f, nullptr);
            show->HideUI(panel, -1.0f);
        }
        return;
    }
    // Without the manager the objects are switched directly, with no animation.
    panel->SetActive(visible);
    for (const auto& icon : enemyIcons)
        if (icon) icon->SetActive(visible);
}

void InGamePanel::SetCountdownPanelStyle(bool isCoinLevel) {
    engine::GameObject* panel = countdownPanel.Get();
    if (!panel) return;
    const auto& sprites = isCoinLevel ? coinCountdownSprites : rescueCountdownSprites;
    if (sprites.empty()) {
        engine::Log::Warning(std::string("[InGamePanel] 倒计时面板sprite配置为空: ") + (isCoinLevel ? "金币关卡" : "拯救女孩关卡"));
        return;
    }
    const auto images = panel->GetComponentsInChildren<engine::Image>(true);
    // Sprites are matched to the panel's images by position, so the lists must follow the order of
    // the search. Surplus images or sprites are skipped, and an empty path leaves its image
    // unchanged.
    for (std::size_t i = 0; i < images.size() && i < sprites.size(); ++i)
        if (!sprites[i].empty()) images[i]->SetSpritePath(sprites[i]);
}

void InGamePanel::SetCountdownVisible(bool visible) {
    if (auto* text = countdownText.Get()) text->GetGameObject().SetActive(visible);
    if (auto* panel = countdownPanel.Get()) panel->SetActive(visible);
    // Hiding the countdown also ends the critical look, or the glow would stay on with no
    // countdown to explain it.
    if (!visible) LeaveCriticalStyle();
}

void InGamePanel::UpdateCountdownDisplay(float remainingSeconds) {
    engine::Text* text = countdownText.Get();
    if (!text) return;
    // Rounds up, so 4.2 shows as 5, 0.3 still shows as 1, and 0 appears once the time has run out.
    // Negative time shows as 0.
    const int shown = std::max(0, static_cast<int>(std::ceil(remainingSeconds)));
    const int before = lastDisplayedSeconds;
    // May be called every frame; the text is rewritten when the whole second changes.
    if (shown != before) text->SetText(std::to_string(shown) + "s");
    // A value equal to the threshold is already critical: with a threshold of 10, 11 is normal and
    // 10 is red.
    if (shown > countdownCriticalThresholdSeconds) {
        if (isCountdownInCritical) LeaveCriticalStyle();
    } else if (!isCountdownInCritical) {
        EnterCriticalStyle();
    }
    // Gives one pulse per displayed second. The style is entered above, so the first critical
    // second pulses too.
    if (isCountdownInCritical && shown != before) PulseRedGlowOnce();
    // Stored last, because the comparisons above need the previous value.
    lastDisplayedSeconds = shown;
}

void InGamePanel::EnterCriticalStyle() {
    isCountdownInCritical = true;
    if (auto* text = countdownText.Get()) text->SetColor(kCriticalRed);
    if (engine::CanvasGroup* group = RedGlowGroup()) {
        // The glow is active but invisible until PulseRedGlowOnce raises it, which avoids a flash
        // on entry.
        group->SetAlpha(0.0f);
        group->GetGameObject().SetActive(true);
    }
}

void InGamePanel::LeaveCriticalStyle() {
    // The overlay may be lit without the critical style, so it is checked separately. If neither
    // is on, the method returns without touching the colour or the tween.
    const bool overlayActive = redGlowOverlay && redGlowOverlay->GetGameObject().ActiveSelf();
    if (!isCountdownInCritical && !overlayActive) return;
    isCountdownInCritical = false;
    if (auto* text = countdownText.Get()) text->SetColor(initialCountdownTextColor);
    redGlowPulseSequence.Kill();
    HideRedGlow();
}

engine::CanvasGroup* InGamePanel::RedGlowGroup() {
    // The group is found or added on first need and then kept. With no overlay set this returns
    // null and callers skip the glow.
    if (!redGlowCanvasGroup && redGlowOverlay) redGlowCanvasGroup.Reset(&EnsureGroup(redGlowOverlay->GetGameObject()));
    return redGlowCanvasGroup.Get();
}

void InGamePanel::HideRedGlow() {
    if (engine::CanvasGroup* group = RedGlowGroup()) {
        group->SetAlpha(0.0f);
        group->GetGameObject().SetActive(false);
    }
}

namespace {
// Fades from the alpha at which the tween starts. The accessors hold a Ref, so a group destroyed
// during the fade is skipped, and the group is the tween's target so that KillByTarget can stop
// it.
engine::Tween FadeGroup(engine::CanvasGroup& group, float to, float duration) {
    engine::Ref<engine::CanvasGroup> ref(&group);
    return engine::Tween::To<float>([ref] { return ref ? ref->Alpha() : 0.0f; },
                                    [ref](float a) {
                                        if (ref) ref->SetAlpha(a);
                                    },
                                    to, duration, &group);
}
}  // namespace

void InGamePanel::PulseRedGlowOnce() {
    engine::CanvasGroup* group = RedGlowGroup();
    if (!group) return;
    // A pulse still running is cut off and the next one begins from dark, so two fades never pull
    // at the same alpha.
    redGlowPulseSequence.Kill();
    group->GetGameObject().SetActive(true);
    group->SetAlpha(0.0f);
    const float half = redGlowPulseDuration / 2.0f;
    redGlowPulseSequence = engine::Sequence::Create();
    redGlowPulseSequence.Append(FadeGroup(*group, redGlowMaxAlpha, half)).Append(FadeGroup(*group, 0.0f, half));
}

void InGamePanel::SetCountdownCriticalThreshold(int seconds) {
    countdownCriticalThresholdSeconds = std::max(0, seconds);
    // Nothing has been displayed yet, so there is no style to correct.
    if (lastDisplayedSeconds < 0) return;
    // Applies the new limit at once instead of at the next update: with 8 showing, raising the
    // threshold from 5 to 10 turns the countdown critical here.
    if (lastDisplayedSeconds > countdownCriticalThresholdSeconds)
        LeaveCriticalStyle();
    else if (!isCountdownInCritical)
        EnterCriticalStyle();
}

void InGamePanel::ShowCountdownBonus(float seconds) {
    if (auto* panel = countdownPanel.Get()) panel->SetActive(true);
    if (auto* text = countdownText.Get()) text->GetGameObject().SetActive(true);
    engine::Text* bonus = countdownBonusText.Get();
    if (!bonus) return;
    // The cast drops the fraction, so 5.9 seconds reads "+5s".
    bonus->SetText("+" + std::to_string(static_cast<int>(seconds)) + "s");
    engine::GameObject& go = bonus->GetGameObject();
    go.SetActive(true);
    engine::Tween::KillByTarget(*bonus);
    engine::CanvasGroup& group = EnsureGroup(go);
    group.SetAlpha(1.0f);
    auto* rect = dynamic_cast<engine::RectTransform*>(&go.GetTransform());
    if (!rect) return;
    const glm::vec2 start = rect->AnchoredPosition();
    engine::Ref<engine::RectTransform> rectRef(rect);
    engine::Ref<engine::GameObject> goRef(&go);
    // The fade and a rise of 30 units run together for one second, and the text is the target of
    // the whole sequence.
    engine::Sequence::Create()
        .Append(FadeGroup(group, 0.0f, 1.0f))
        .Join(engine::Tween::To<glm::vec2>([rectRef] { return rectRef ? rectRef->AnchoredPosition() : glm::vec2(0.0f); },
                                           [rectRef](glm::vec2 p) {
                                               if (rectRef) rectRef->SetAnchoredPosition(p);
                                           },
                                           start + glm::vec2(0.0f, 30.0f), 1.0f, bonus))
        .SetTarget(bonus)
        .OnComplete([rectRef, goRef, start] {
            // Returns the text to where it began, so that the next bonus does not start 30 units
            // higher.
            if (rectRef) rectRef->SetAnchoredPosition(start);
            if (goRef) goRef->SetActive(false);
        });
}

void InGamePanel::PlayCountdownPanelIntro(float duration) {
    engine::GameObject* panel = countdownPanel.Get();
    if (!panel) return;
    panel->SetActive(true);
    auto* rect = dynamic_cast<engine::RectTransform*>(&panel->GetTransform());
    if (!rect) return;
    // Read before the next line shrinks the panel to half size, as this is the scale the tween
    // returns to.
    const glm::vec3 target = rect->LocalScale();
    rect->SetLocalScale(glm::vec3(0.5f));
    engine::CanvasGroup& group = EnsureGroup(*panel);
    group.SetAlpha(0.0f);
    // OutBack overshoots the target slightly before settling, while the fade below runs for the
    // same time.
    engine::Tween::ScaleTo(*rect, target, duration).SetEase(engine::Ease::OutBack);
    FadeGroup(group, 1.0f, duration);
}

void InGamePanel::SetProximityDangerWarning(bool active, float /*intensity*/) {
    if (active) {
        // The critical countdown has priority over the glow, and repeated calls with true leave
        // the running loop alone instead of restarting it.
        if (isCountdownInCritical || isProximityDangerActive) return;
        engine::CanvasGroup* group = RedGlowGroup();
        // Set even when there is no glow to light, so repeated warnings return early and the
        // matching call with false still clears the flag.
        isProximityDangerActive = true;
        if (!group) return;
        redGlowPulseSequence.Kill();
        group->GetGameObject().SetActive(true);
        group->SetAlpha(0.0f);
        const float half = proximityPulseDuration / 2.0f;
        redGlowPulseSequence = engine::Sequence::Create();
        // Unlike the single countdown pulse, this one repeats until the warning is switched off or
        // another user of the glow kills the sequence.
        redGlowPulseSequence.Append(FadeGroup(*group, redGlowMaxAlpha, half)).Append(FadeGroup(*group, 0.0f, half)).SetLoops(-1);
    } else if (isProximityDangerActive) {
        isProximityDangerActive = false;
        redGlowPulseSequence.Kill();
        HideRedGlow();
    }
}

void InGamePanel::OnQuitButtonClicked() {
    // Quitting applies to a run in progress; after victory or defeat the button does nothing.
    if (!isGameStarted || isInEndGameState) return;
    if (auto* state = Managers::GameStateManager::TryGet())
        state->QuitToHome();
    else
        engine::Log::Error("[InGamePanel] GameStateManager实例未找到，无法执行中途退出！");
}

namespace {
void SetActiveIfChanged(engine::GameObject* go, bool active) {
    // Refreshes come with every coin and skill change, so objects already in the right state are
    // left untouched.
    if (go && go->ActiveSelf() != active) go->SetActive(active);
}
void SetActiveIfChanged(engine::Text* text, bool active) { SetActiveIfChanged(text ? &text->GetGameObject() : nullptr, active); }

// Bundles one button's widgets so that both skills share the same refresh code. The pointers are
// borrowed for the call, and all but the button may be null.
struct SkillButtonView {
    engine::Button* button;
    engine::Text* countText;
    engine::GameObject* adPanel;
    engine::GameObject* coinPanel;
    engine::Text* priceText;
    engine::Text* rewardText;
    glm::vec4 colour;
};

void RefreshSkillButton(const SkillButtonView& view, int count, bool active, bool endState, int purchaseCount, int cost) {
    // The button is used unchecked here; both callers test it first.
    view.button->SetInteractable(!active && !endState);
    // Our images are flat colours, not tinted sprites: the grey is a tint of the button's own colour.
    if (auto* image = view.button->GetComponent<engine::Image>()) {
        const glm::vec4 tint = active ? glm::vec4(0.5f, 0.5f, 0.5f, 1.0f) : glm::vec4(1.0f);
        // The tint multiplies the stored colour, not the current one: a channel of 0.8 becomes 0.4
        // while the skill runs and 0.8 again afterwards. The image's current alpha is kept.
        image->SetColor(glm::vec4(glm::vec3(view.colour) * glm::vec3(tint), image->Color().a));
    }
    // An active skill takes this branch even at count 0, so using the last one shows "0" and no
    // offer until the effect ends.
    if (active || count > 0) {
        SetActiveIfChanged(view.countText, true);
        if (view.countText) view.countText->SetText(std::to_string(count));
        SetActiveIfChanged(view.adPanel, false);
        SetActiveIfChanged(view.coinPanel, false);
        SetActiveIfChanged(view.rewardText, false);
        return;
    }
    SetActiveIfChanged(view.countText, false);
    SetActiveIfChanged(view.rewardText, true);
    if (view.rewardText) view.rewardText->SetText("+" + std::to_string(purchaseCount));
    CoinManager* coins = CoinManager::TryGet();
    // Exactly the price is enough: 100 coins buy a skill that costs 100. Without a coin manager
    // the video panel is offered.
    const bool affordable = coins && coins->CurrentCoins() >= cost;
    // One of the two panels is shown: the price when the coins suffice, the video otherwise.
    // OnSkillButtonClicked makes the same comparison, so the click does what the button offers.
    SetActiveIfChanged(view.coinPanel, affordable);
    if (affordable && view.priceText) view.priceText->SetText(std::to_string(cost));
    SetActiveIfChanged(view.adPanel, !affordable);
}
}  // namespace

void InGamePanel::RefreshSkillButtons() {
    RefreshSpeedSkillUI();
    RefreshStrengthSkillUI();
}

void InGamePanel::RefreshSpeedSkillUI() {
    SkillManager* skills = SkillManager::TryGet();
    // Leaves the button as it is when there is no skill manager to ask.
    if (!buffSpeedHeroSkillButton || !skills) return;
    RefreshSkillButton(
        {buffSpeedHeroSkillButton.Get(), buffSpeedSkillCountText.Get(), buffSpeedAdImagePanel.Get(), buffSpeedCoinPanel.Get(),
         buffSpeedCoinPriceText.Get(), buffSpeedRewardCountText.Get(), speedButtonColour},
        skills->GetSpeedSkillCount(), skills->IsSpeedSkillActive(), isInEndGameState, skills->GetSpeedSkillPurchaseCount(),
        skills->GetSpeedSkillCoinCost());
}

void InGamePanel::RefreshStrengthSkillUI() {
    SkillManager* skills = SkillManager::TryGet();
    if (!buffStrengthHeroSkillButton || !skills) return;
    RefreshSkillButton(
        {buffStrengthHeroSkillButton.Get(), buffStrengthSkillCountText.Get(), buffStrengthAdImagePanel.Get(),
         buffStrengthCoinPanel.Get(), buffStrengthCoinPriceText.Get(), buffStrengthRewardCountText.Get(), strengthButtonColour},
        skills->GetStrengthSkillCount(), skills->IsStrengthSkillActive(), isInEndGameState,
        skills->GetStrengthSkillPurchaseCount(), skills->GetStrengthSkillCoinCost());
}

// Tries three things in order: use a skill the player owns, buy one with coins, or offer a video.
// A click during an active effect or after the end of a run does nothing.
void InGamePanel::OnSkillButtonClicked(bool speed) {
    SkillManager* skills = SkillManager::TryGet();
    if (!skills || isInEndGameState) return;
    if (speed ? skills->IsSpeedSkillActive() : skills->IsStrengthSkillActive()) return;
    const int count = speed ? skills->GetSpeedSkillCount() : skills->GetStrengthSkillCount();
    if (count > 0) {
        if (speed ? skills->TryActivateSpeedSkill() : skills->TryActivateStrengthSkill()) RefreshSkillButtons();
        // Returns even if the activation failed, so a player who owns the skill is not charged for
        // another.
        return;
    }
    const int cost = speed ? skills->GetSpeedSkillCoinCost() : skills->GetStrengthSkillCoinCost();
    CoinManager* coins = CoinManager::TryGet();
    if (coins && coins->CurrentCoins() >= cost) {
        // A bought skill waits for the next click.
        if (speed ? skills->TryPurchaseSpeedSkillWithCoins() : skills->TryPurchaseStrengthSkillWithCoins()) RefreshSkillButtons();
        // A failed purchase ends here too and does not fall through to the video.
        return;
    }
    RequestSkillVideo(speed);
}

void InGamePanel::RequestSkillVideo(bool speed) {
    engine::Ref<InGamePanel> self(this);
    MySDKManager::ShowVideo(
        "skill_get",
        [self, speed] {
            // The reward goes to the skill manager whether or not this panel still exists; the Ref
            // guards just the refresh.
            if (SkillManager* manager = SkillManager::TryGet()) {
                if (speed) manager->AddSpeedSkillCount(manager->GetSpeedSkillAdRewardCount());
                else manager->AddStrengthSkillCount(manager->GetStrengthSkillAdRewardCount());
            }
            if (self) self->RefreshSkillButtons();
        },
        [self] {
            // A video that was not completed adds nothing; the buttons are simply refreshed.
            if (self) self->RefreshSkillButtons();
        });
}

void InGamePanel::StartCooldownFill(bool speed, float duration) {
    // A reference to the stored handle, so the task started below replaces the one stopped here.
    engine::TaskHandle& task = speed ? speedFillCo : strengthFillCo;
    engine::Image* fill = (speed ? buffSpeedCooldownFill : buffStrengthCooldownFill).Get();
    // Two tasks on one image would overwrite each other's fill, so the old one ends before a
    // restarted effect begins its own.
    StopTask(task);
    if (!fill) return;
    PrepareCooldownFill(fill);
    fill->GetGameObject().SetActive(true);
    fill->SetFillAmount(1.0f);
    task = StartTask(CooldownFill(engine::Ref<engine::Image>(fill), duration));
}

engine::Task InGamePanel::CooldownFill(engine::Ref<engine::Image> fill, float duration) {
    // Keeps the division below from dividing by zero. A duration of zero or less skips the loop
    // and just hides the ring.
    const float length = std::max(duration, 1e-4f);
    float remaining = duration;
    while (remaining > 0.0f) {
        // The fill is the share of time left: with 2 of 5 seconds remaining it is 0.4.
        if (fill) fill->SetFillAmount(std::clamp(remaining / length, 0.0f, 1.0f));
        co_await engine::NextFrame{};
        // Subtracted after the wait, so it is the time of the new frame and the first frame shows
        // a full ring.
        remaining -= engine::Time::DeltaTime();
    }
    if (fill) {
        fill->SetFillAmount(0.0f);
        fill->GetGameObject().SetActive(false);
    }
}

void InGamePanel::ClearCooldownFill(bool speed) {
    // The task is stopped before the fill is cleared, or it would write its own value again on the
    // next frame.
    StopTask(speed ? speedFillCo : strengthFillCo);
    if (engine::Image* fill = (speed ? buffSpeedCooldownFill : buffStrengthCooldownFill).Get()) {
        fill->SetFillAmount(0.0f);
        fill->GetGameObject().SetActive(false);
    }
}

// Registers scene references and tuning values. State built at run time, such as the icon lists,
// the captured colours and the cached enemy count, is not registered.
void InGamePanel::Register(engine::TypeRegistry& registry) {
    registry.Register<InGamePanel>("Tarrowin::Panels::InGamePanel")
        .Field("enemyCountPanel", &InGamePanel::enemyCountPanel)
        .Field("buffSpeedHeroSkillButton", &InGamePanel::buffSpeedHeroSkillButton)
        .Field("buffStrengthHeroSkillButton", &InGamePanel::buffStrengthHeroSkillButton)
        .Field("quitButton", &InGamePanel::quitButton)
        .Field("buffSpeedSkillCountText", &InGamePanel::buffSpeedSkillCountText)
        .Field("buffStrengthSkillCountText", &InGamePanel::buffStrengthSkillCountText)
        .Field("buffSpeedAdImagePanel", &InGamePanel::buffSpeedAdImagePanel)
        .Field("buffSpeedCoinPanel", &InGamePanel::buffSpeedCoinPanel)
        .Field("buffSpeedCoinPriceText", &InGamePanel::buffSpeedCoinPriceText)
        .Field("buffSpeedRewardCountText", &InGamePanel::buffSpeedRewardCountText)
        .Field("buffStrengthAdImagePanel", &InGamePanel::buffStrengthAdImagePanel)
        .Field("buffStrengthCoinPanel", &InGamePanel::buffStrengthCoinPanel)
        .Field("buffStrengthCoinPriceText", &InGamePanel::buffStrengthCoinPriceText)
        .Field("buffStrengthRewardCountText", &InGamePanel::buffStrengthRewardCountText)
        .Field("buffSpeedCooldownFill", &InGamePanel::buffSpeedCooldownFill)
        .Field("buffStrengthCooldownFill", &InGamePanel::buffStrengthCooldownFill)
        .Field("countdownText", &InGamePanel::countdownText)
        .Field("countdownPanel", &InGamePanel::countdownPanel)
        .Field("countdownBonusText", &InGamePanel::countdownBonusText)
        .Field("enemyIconPrefab", &InGamePanel::enemyIconPrefab)
        .Field("redGlowOverlay", &InGamePanel::redGlowOverlay)
        .Field("coinCountdownSprites", &InGamePanel::coinCountdownSprites)
        .Field("rescueCountdownSprites", &InGamePanel::rescueCountdownSprites)
        .Field("rootCanvasGroup", &InGamePanel::rootCanvasGroup)
        .Field("defeatedEnemyColor", &InGamePanel::defeatedEnemyColor)
        .Field("countdownCriticalThresholdSeconds", &InGamePanel::countdownCriticalThresholdSeconds)
        .Field("redGlowMaxAlpha", &InGamePanel::redGlowMaxAlpha)
        .Field("redGlowPulseDuration", &InGamePanel::redGlowPulseDuration)
        .Field("proximityPulseDuration", &InGamePanel::proximityPulseDuration);
}

}  // namespace Tarrowin::Panels
