/*
 * Runs the game's states from play to victory, defeat or the end of a climbing run, and the ways
 * back into play. SetGameState is the one place where the state changes: it runs the entry
 * actions, which may start a delayed panel, and then tells the listeners. The trigger methods
 * record the result before they change state, while the restart and home methods reload the level,
 * go back to Playing and hand the new hero to the camera. Level time and play count feed the
 * tracking records, so they are reset or raised before those are sent.
 */
#include "flow/GameStateManager.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "characters/EnemyPoolManager.h"
#include "characters/Hero.h"
#include "flow/CameraManager.h"
#include "flow/LevelManager.h"
#include "flow/PlayerControlAggregator.h"
#include "flow/VerticalLevelManager.h"
#include "flow/VerticalModeController.h"
#include "foundation/AudioManager.h"
#include "foundation/MySDKManager.h"
#include "foundation/UIPanelManager.h"
#include "screens/DefeatPanel.h"
#include "screens/HomePanel.h"
#include "screens/VictoryPanel.h"
#include "sdk/KVItems.h"

namespace Tarrowin::Managers {
namespace {

// Used only when there is no camera manager to ask.
constexpr float kDefaultVictoryCloseupDuration = 1.2f;
constexpr float kAutoStartWaitSeconds = 3.0f;
constexpr float kReviveGraceSeconds = 3.0f;

}  // namespace

// The SDK is set up before the first record is sent through it.
void GameStateManager::Awake() {
    MonoSingleton::Awake();
    MySDKManager::SDKInitialize();
    MySDKManager::RegisterErrorListener();
    // Real time from the start of the process to this manager, not of the first rendered frame.
    const int startupMilliseconds = static_cast<int>(engine::Time::ProcessSeconds() * 1000.0);
    MySDKManager::Track("FirstFrame", Korvo::KVItems{{"time", startupMilliseconds}, {"frame", 1}});
    totalPlayCount = engine::Prefs().GetInt(TOTAL_PLAY_COUNT_KEY, 0);
}

void GameStateManager::Start() {
    MySDKManager::ShowBanner();
    if (engine::Scene* scene = engine::Scene::Active()) {
        // Searched for only when no panel is set yet.
        if (!victoryPanel) victoryPanel.Reset(scene->FindObjectOfType<Panels::VictoryPanel>(true));
        if (!defeatPanel) defeatPanel.Reset(scene->FindObjectOfType<Panels::DefeatPanel>(true));
    }
    // The state already is Playing: no event, no entry actions.
    SetGameState(GameState::Playing);
}

// A delayed panel must not open once this manager is going away.
void GameStateManager::OnDestroy() {
    StopStateSequences();
    MonoSingleton::OnDestroy();
}

// Setting the current state again is ignored, so entry actions and event happen once per change.
// The state is stored first, so code run by the entry actions or the event already reads the new
// one.
void GameStateManager::SetGameState(GameState newState) {
    if (newState == currentGameState) return;
    currentGameState = newState;
    EnterState(newState);
    OnGameStateChanged(newState);
}

// Each end state adds the game-over block and Playing removes it, so every way back into play has
// to pass through here or remove the block itself, as QuitToHome does.
void GameStateManager::EnterState(GameState state) {
    // A late panel of an earlier state must never show.
    StopStateSequences();
    switch (state) {
        case GameState::Playing:
            HideEndPanels();
            SetHeroInvincible(false);
            RemoveGameOverBlock();
            break;
        case GameState::Victory:
            SetHeroInvincible(true);
            AddGameOverBlock();
            victorySequenceCoroutine = StartTask(VictorySequence());
            break;
        case GameState::Defeat:
            AddGameOverBlock();
            defeatPanelCoroutine = StartTask(DefeatSequence());
            break;
        case GameState::VerticalSettlement:
            AddGameOverBlock();
            // The first fall of a run offers a revive; after a revive the next one goes straight
            // to the settlement.
            if (hasRevivedInVerticalMode)
                ShowVerticalSettlementPanel();
            else
                revivePanelCoroutine = StartTask(RevivePanelSequence());
            break;
    }
}

// Called on every state change, so the handles may belong to tasks that are finished or were never
// started.
void GameStateManager::StopStateSequences() {
    StopTask(victorySequenceCoroutine);
    StopTask(defeatPanelCoroutine);
    StopTask(revivePanelCoroutine);
}

// With the close-up on, the panel appears after victoryCloseupDelay, the camera's own duration and
// 0.3 s more: a 1.2 s close-up adds 1.5 s to the delay. The wait stays the same if the camera
// refuses the close-up.
engine::Task GameStateManager::VictorySequence() {
    if (enableVictoryCloseup) {
        co_await engine::Seconds{victoryCloseupDelay};
        float closeup = kDefaultVictoryCloseupDuration;
        if (CameraManager* camera = CameraManager::TryGet()) {
            camera->StartVictoryCloseup();
            closeup = camera->GetVictoryCloseupDuration();
        }
        co_await engine::Seconds{closeup + 0.3f};
    } else {
        co_await engine::Seconds{victoryPanelDelay};
    }
    ShowVictoryPanel();
}

engine::Task GameStateManager::DefeatSequence() {
    co_await engine::Seconds{defeatPanelDelay};
    ShowDefeatPanel();
}

engine::Task GameStateManager::RevivePanelSequence() {
    co_await engine::Seconds{revivePanelDelay};
    OpenPanel("RevivePanel");
}

void GameStateManager::ShowVictoryPanel() {
    if (Panels::VictoryPanel* panel = victoryPanel.Get())
        panel->ShowPanel();
    else
        engine::Log::Warning("[GameStateManager] 胜利面板未找到！");
}

void GameStateManager::ShowDefeatPanel() {
    if (Panels::DefeatPanel* panel = defeatPanel.Get())
        panel->ShowPanel();
    else
        engine::Log::Warning("[GameStateManager] 失败面板未找到！");
}

void GameStateManager::HideEndPanels() {
    if (Panels::VictoryPanel* panel = victoryPanel.Get()) panel->HidePanel();
    if (Panels::DefeatPanel* panel = defeatPanel.Get()) panel->HidePanel();
}

// Records the end of a climbing run once, as "win", however often the panel is opened.
// ResetVerticalReviveState arms it again for the next run.
void GameStateManager::ShowVerticalSettlementPanel() {
    if (!hasLoggedVerticalModeEnd) {
        TrackGameAction("win");
        hasLoggedVerticalModeEnd = true;
    }
    OpenPanel("VerticalSettlementPanel");
}

void GameStateManager::OpenPanel(const char* panelId) {
    if (auto* manager = ::Framework::UIPanelManager::TryGet()) {
        manager->OpenPanel(panelId, true, false);
        return;
    }
    engine::Log::Error(std::string("[GameStateManager] UIPanelManager instance is null, cannot open ") + panelId);
}

// Tagged as the victory guard, apart from the revive grace, which uses its own tag.
void GameStateManager::SetHeroInvincible(bool invincible) {
    if (Characters::Hero* hero = Characters::Hero::Instance()) hero->SetInvincible(invincible, Characters::Hero::Guard::Victory);
    else
        engine::Log::Warning("[GameStateManager] 未找到主角，无法设置无敌状态！");
}

void GameStateManager::AddGameOverBlock() {
    if (auto* gate = PlayerControlAggregator::TryGet()) gate->AddBlock(PlayerControlAggregator::Block_GameOver);
}

void GameStateManager::RemoveGameOverBlock() {
    if (auto* gate = PlayerControlAggregator::TryGet()) gate->RemoveBlock(PlayerControlAggregator::Block_GameOver);
}

// Only the first call while Playing counts. The record is sent before the level index advances, so
// its level_id names the level that was won.
void GameStateManager::TriggerVictory() {
    if (currentGameState != GameState::Playing) return;
    TrackGameAction("win");
    if (Audio::AudioManager* audio = Audio::AudioManager::TryGet()) audio->PlaySound(Audio::SoundType::Victory);
    // The climbing unlock is checked against the level just won, before the index moves on.
    if (LevelManager* levels = LevelManager::TryGet()) {
        levels->CheckAndUnlockVerticalMode(levels->CurrentLevelIndex());
        levels->AdvanceLevelIndex();
    }
    SetGameState(GameState::Victory);
}

// Ignored outside Playing, so a second hit or a defeat after the victory changes nothing. With no
// control aggregator the home screen check is skipped.
void GameStateManager::TriggerDefeat() {
    // The home screen has not handed over play: nothing can be lost yet. Blocks do not matter,
    // a level can be lost during a cut-scene.
    if (auto* gate = PlayerControlAggregator::TryGet(); gate && !gate->IsAllowedFromUI()) return;
    if (currentGameState != GameState::Playing) return;
    // A climbing run ends in VerticalSettlement, without a "fail" record.
    const VerticalLevelManager* climb = VerticalLevelManager::TryGet();
    const bool climbing = climb && climb->IsVerticalModeActive();
    // Sending the record resets the level time, so a climbing run, which sends none here, keeps
    // its clock running until its settlement.
    if (!climbing) TrackGameAction("fail");
    if (Audio::AudioManager* audio = Audio::AudioManager::TryGet()) audio->PlaySound(Audio::SoundType::Defeat);
    SetGameState(climbing ? GameState::VerticalSettlement : GameState::Defeat);
}

// Either manager is enough, so a run still counts as climbing while only one of them reports it.
bool GameStateManager::IsVerticalContextActive() const {
    const VerticalLevelManager* climb = VerticalLevelManager::TryGet();
    const VerticalModeController* controller = VerticalModeController::TryGet();
    return (climb && climb->IsVerticalModeActive()) || (controller && controller->IsInVerticalMode());
}

void GameStateManager::IncrementPlayCount() {
    // Held at the largest count rather than wrapping to a negative game number.
    if (totalPlayCount < std::numeric_limits<int>::max()) ++totalPlayCount;
    // Written at once, so the count survives if the game is closed during the level.
    SavePlayCount();
}

void GameStateManager::SavePlayCount() {
    engine::Prefs().SetInt(TOTAL_PLAY_COUNT_KEY, totalPlayCount);
    engine::Prefs().Save();
}

// Does nothing while the clock runs, so a later call cannot move the start. A new level must reset
// it first.
void GameStateManager::StartLevelTimeTracking() {
    if (isLevelTimeTracking) return;
    levelStartTime = engine::Time::TimeSinceStart();
    isLevelTimeTracking = true;
    accumulatedLevelTime = 0.0f;
}

float GameStateManager::GetAndResetLevelDuration() {
    float duration = accumulatedLevelTime;
    if (isLevelTimeTracking) duration += engine::Time::TimeSinceStart() - levelStartTime;
    ResetLevelTimeTracking();
    return duration;
}

void GameStateManager::ResetLevelTimeTracking() {
    levelStartTime = 0.0f;
    isLevelTimeTracking = false;
    accumulatedLevelTime = 0.0f;
}

// Consumes the level time, so call it once per result. Climbing runs carry the height reached,
// other levels their number.
void GameStateManager::TrackGameAction(const std::string& action) {
    // nearbyint rounds halves to the even neighbour in the default rounding mode: 2.5 s is 2.
    const int seconds = static_cast<int>(std::nearbyint(GetAndResetLevelDuration()));
    const bool vertical = IsVerticalContextActive();
    Korvo::KVItems items{{"game_action", action},
                         {"game_time", seconds},
                         {"game_number", totalPlayCount},
                         {"game_mode", std::string(vertical ? "special" : "normal")}};
    if (vertical) {
        const VerticalLevelManager* climb = VerticalLevelManager::TryGet();
        items.Set("game_high", climb ? climb->CurrentHeight() : 0);
    } else if (LevelManager* levels = LevelManager::TryGet()) {
        // The index counts from 0 and the record from 1: index 4 is sent as level 5.
        items.Set("level_id", levels->CurrentLevelIndex() + 1);
    }
    MySDKManager::Track("Game", items);
}

// Sends two records for one restart, "replay" and then "start", both with the same game number.
void GameStateManager::TrackRestart(bool vertical) {
    for (const char* action : {"replay", "start"}) {
        Korvo::KVItems items{{"game_action", std::string(action)}, {"game_number", totalPlayCount}};
        if (vertical) {
            items.Set("game_mode", std::string("special"));
        } else {
            if (LevelManager* levels = LevelManager::TryGet()) items.Set("level_id", levels->CurrentLevelIndex() + 1);
            items.Set("game_mode", std::string("normal"));
        }
        MySDKManager::Track("Game", items);
    }
}

// The count is raised before the records go out, so they carry the number of the game about to
// begin.
void GameStateManager::RestartGame() {
    ResetLevelTimeTracking();
    IncrementPlayCount();
    TrackRestart(false);
    ReloadCurrentLevel("[GameStateManager] LevelManager实例未找到！");
    // Works only because the clock was reset above; a clock still running would keep its old
    // start.
    StartLevelTimeTracking();
    EnterNewLevelPlay();
    if (autoStartAfterRestartOnce) {
        // Cleared before the task starts, so one request starts one game.
        autoStartAfterRestartOnce = false;
        StartTask(AutoStartSequence());
    }
}

// A missing home panel ends the attempt with a warning, but a missing hero does not. The panel is
// fetched again after each wait because it may have changed in between.
engine::Task GameStateManager::AutoStartSequence() {
    // Waits for the reloaded level's home panel and hero, at most 3 s of game time.
    float waited = 0.0f;
    while (waited < kAutoStartWaitSeconds) {
        if (Panels::HomePanel::TryGet() && Characters::Hero::Instance()) break;
        co_await engine::NextFrame{};
        waited += engine::Time::DeltaTime();
    }
    if (!Panels::HomePanel::TryGet()) {
        engine::Log::Warning("[GameStateManager] 未找到HomePanel，无法自动开始游戏！");
        co_return;
    }
    co_await engine::NextFrame{};
    if (Panels::HomePanel* home = Panels::HomePanel::TryGet()) home->TriggerStartGame();
    co_await engine::Seconds{0.1f};
    Panels::HomePanel::OnPlayerControlStateChanged(true);
    // TriggerDefeat ignores defeats while this permission is off.
    if (auto* gate = PlayerControlAggregator::TryGet()) gate->SetAllowFromUI(true);
}

// Without a level manager it stops early and the state stays as it is; only the level time is
// already cleared.
void GameStateManager::GoToNextLevel() {
    ResetLevelTimeTracking();
    LevelManager* levels = LevelManager::TryGet();
    if (!levels) {
        engine::Log::Error("[GameStateManager] LevelManager实例未找到！");
        return;
    }
    levels->GoToNextLevel();
    ResetHomeState();
    EnterNewLevelPlay();
}

// Also leaves the end states: EnterNewLevelPlay switches to Playing, which removes the game-over
// block.
void GameStateManager::ReturnToHome() {
    ReloadBehindHomeScreen();
    EnterNewLevelPlay();
}

// For leaving in the middle of play; after a victory or defeat it only warns, and ReturnToHome is
// the way back.
void GameStateManager::QuitToHome() {
    if (currentGameState != GameState::Playing) {
        engine::Log::Warning("[GameStateManager] 当前不在游戏进行中状态，无法中途退出！");
        return;
    }
    ReloadBehindHomeScreen();
    RemoveGameOverBlock();  // already Playing: no state change to do it
    NotifyCameraOfNewLevel();
}

void GameStateManager::ReloadCurrentLevel(const char* missingManagerError) {
    if (LevelManager* levels = LevelManager::TryGet())
        levels->RestartCurrentLevel();
    else
        engine::Log::Error(missingManagerError);
}

// Hides the end panels itself, because from Playing no state change follows that would do it.
void GameStateManager::ReloadBehindHomeScreen() {
    ResetLevelTimeTracking();
    HideEndPanels();
    ReloadCurrentLevel("[GameStateManager] LevelManager实例未找到，无法重置关卡！");
    ResetHomeState();
}

// The camera is notified even if the state was already Playing and SetGameState did nothing.
void GameStateManager::EnterNewLevelPlay() {
    SetGameState(GameState::Playing);
    NotifyCameraOfNewLevel();
}

void GameStateManager::ResetHomeState() {
    // Has an effect only if a victory close-up is still on.
    if (CameraManager* camera = CameraManager::TryGet()) camera->ResetCameraToNormal();
    if (Panels::HomePanel* home = Panels::HomePanel::TryGet())
        home->ResetHomePanel();
    else
        engine::Log::Warning("[GameStateManager] 未找到HomePanel组件！");
    if (Characters::Hero* hero = Characters::Hero::Instance()) hero->ResetHeroState();
}

void GameStateManager::NotifyCameraOfNewLevel() {
    if (!CameraManager::TryGet()) {
        engine::Log::Warning("[GameStateManager] 未找到CameraManager组件！");
        return;
    }
    StartTask(HandHeroToCamera());
}

engine::Task GameStateManager::HandHeroToCamera() {
    // Gives the reloaded level time to create its hero.
    co_await engine::Seconds{0.5f};
    // The reloaded level brings a new hero; the old one is gone by now.
    Characters::Hero* hero = Characters::Hero::Instance();
    if (!hero) {
        engine::Log::Warning("[GameStateManager] 延迟查找仍未找到新主角！");
        co_return;
    }
    // Sets the target without a glide; LateUpdate follows from there.
    if (CameraManager* camera = CameraManager::TryGet()) camera->SetPlayerTransform(&hero->GetTransform());
}

// The revive flags are cleared before the controller restarts the run, so the new run gets its own
// revive and its own end record.
void GameStateManager::RestartVerticalModeGame() {
    ResetLevelTimeTracking();
    IncrementPlayCount();
    TrackRestart(true);
    StartLevelTimeTracking();
    ResetVerticalReviveState();
    SetGameState(GameState::Playing);
    if (VerticalModeController* controller = VerticalModeController::TryGet())
        controller->RestartVerticalMode();
    else
        engine::Log::Error("[GameStateManager] VerticalModeController instance is null, cannot restart vertical mode!");
}

// The flag is set before play resumes, so the next defeat in this run skips the revive panel.
// Going back to Playing also removes the game-over block.
void GameStateManager::OnVerticalModeReviveSuccess() {
    hasRevivedInVerticalMode = true;  // one revive per run
    SetGameState(GameState::Playing);
    if (EnemyPoolManager* pools = EnemyPoolManager::TryGet()) pools->NotifyAllEnemiesHeroRevived();
    if (Characters::Hero* hero = Characters::Hero::Instance()) {
        hero->ResetHeroState();
        hero->PlayIdleOnCurrentSurface();
        // A short grace after the revive, shown by the strength skill's look.
        hero->SetInvincible(true, Characters::Hero::Guard::ReviveGrace);
        hero->SetStrengthSkillEffectActive(true, Characters::Hero::Guard::ReviveGrace);
        StartTask(ReviveGraceSequence());
    } else if (LevelManager* levels = LevelManager::TryGet()) {
        levels->ReviveHeroInCurrentLevel();  // the level puts the hero back at its start pose
    }
}

// Looks the hero up again, because the one that was revived may be gone after 3 s. It clears only
// the revive grace tag.
engine::Task GameStateManager::ReviveGraceSequence() {
    co_await engine::Seconds{kReviveGraceSeconds};
    if (Characters::Hero* hero = Characters::Hero::Instance()) {
        hero->SetInvincible(false, Characters::Hero::Guard::ReviveGrace);
        hero->SetStrengthSkillEffectActive(false, Characters::Hero::Guard::ReviveGrace);
    }
}

// The state is already VerticalSettlement here, so the panel is opened directly; setting the state
// again would do nothing.
void GameStateManager::OnVerticalModeReviveSkipped() {
    engine::Log::Info("[GameStateManager] 玩家放弃复活，显示最终结算面板");
    ShowVerticalSettlementPanel();
}

void GameStateManager::ResetVerticalReviveState() {
    hasRevivedInVerticalMode = false;
    hasLoggedVerticalModeEnd = false;
}

// The table is indexed by the state's value, so its order must match the GameState enum and a new
// state needs a name here.
void GameStateManager::DescribeForDump(nlohmann::json& entry) const {
    static const char* const names[] = {"Playing", "Victory", "Defeat", "VerticalSettlement"};
    entry["currentGameState"] = names[static_cast<int>(currentGameState)];
}

// Only the delays and the close-up switch are registered; the state, the play count and the clock
// are not.
void GameStateManager::Register(engine::TypeRegistry& registry) {
    registry.Register<GameStateManager>("Tarrowin::Managers::GameStateManager")
        .Field("victoryPanelDelay", &GameStateManager::victoryPanelDelay)
        .Field("defeatPanelDelay", &GameStateManager::defeatPanelDelay)
        .Field("revivePanelDelay", &GameStateManager::revivePanelDelay)
        .Field("enableVictoryCloseup", &GameStateManager::enableVictoryCloseup)
        .Field("victoryCloseupDelay", &GameStateManager::victoryCloseupDelay);
}

}  // namespace Tarrowin::Managers
