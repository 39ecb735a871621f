#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/tasks/Task.h"
#include "foundation/MonoSingleton.h"

namespace engine { class TypeRegistry; }
namespace Tarrowin::Panels {
class DefeatPanel;
class VictoryPanel;
}  // namespace Tarrowin::Panels

namespace Tarrowin::Managers {

// The state of the current play, and the only place where a level or climbing run is won or
// lost; runs the timed sequences from the end of a play to its panels and the flows that
// restart, go on or return home.
class GameStateManager : public Framework::MonoSingleton<GameStateManager> {
public:
    enum class GameState { Playing = 0, Victory = 1, Defeat = 2, VerticalSettlement = 3 };

    static constexpr const char* TOTAL_PLAY_COUNT_KEY = "TotalPlayCount";

    // Raised after every real change, once the entry actions of the new state have run.
    static inline engine::Event<GameState> OnGameStateChanged;

    GameState CurrentGameState() const { return currentGameState; }
    int TotalPlayCount() const { return totalPlayCount; }

    void SetGameState(GameState newState);
    void TriggerVictory();
    void TriggerDefeat();
    void RestartGame();
    void RequestAutoStartAfterRestartOnce() { autoStartAfterRestartOnce = true; }
    void GoToNextLevel();
    void ReturnToHome();
    void QuitToHome();
    void RestartVerticalModeGame();
    void OnVerticalModeReviveSuccess();
    void OnVerticalModeReviveSkipped();
    void ResetVerticalReviveState();

    void IncrementPlayCount();
    void StartLevelTimeTracking();
    float GetAndResetLevelDuration();
    void TrackGameAction(const std::string& action);
    void ResetLevelTimeTracking();

    static void Register(engine::TypeRegistry& registry);
    // What scripted runs check: the state the play ended in.
    void DescribeForDump(nlohmann::json& entry) const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void EnterState(GameState state);
    void StopStateSequences();
    engine::Task VictorySequence();
    engine::Task DefeatSequence();
    engine::Task RevivePanelSequence();
    engine::Task AutoStartSequence();
    // Not one of the state sequences: it outlives later state changes.
    engine::Task ReviveGraceSequence();
    engine::Task HandHeroToCamera();
    void ShowVictoryPanel();
    void ShowDefeatPanel();
    void HideEndPanels();
    void ShowVerticalSettlementPanel();
    void OpenPanel(const char* panelId);
    void SetHeroInvincible(bool invincible);
    void AddGameOverBlock();
    void RemoveGameOverBlock();
    void ResetHomeState();
    // The level manager's reload of the current level, or `missingManagerError`.
    void ReloadCurrentLevel(const char* missingManagerError);
    // The current level again, behind the home screen, as on the way back home.
    void ReloadBehindHomeScreen();
    // Play of a freshly loaded level: the state and the camera's new hero.
    void EnterNewLevelPlay();
    void NotifyCameraOfNewLevel();
    void SavePlayCount();
    // The "replay" and "start" records of a restart, which carry no level time.
    void TrackRestart(bool vertical);
    bool IsVerticalContextActive() const;

    engine::Ref<Panels::VictoryPanel> victoryPanel;
    engine::Ref<Panels::DefeatPanel> defeatPanel;
    float victoryPanelDelay = 0.6f;
    float defeatPanelDelay = 0.6f;
    float revivePanelDelay = 1.0f;
    bool enableVictoryCloseup = true;
    float victoryCloseupDelay = 0.2f;
    engine::TaskHandle victorySequenceCoroutine;
    engine::TaskHandle defeatPanelCoroutine;
    engine::TaskHandle revivePanelCoroutine;
    bool autoStartAfterRestartOnce = false;
    bool hasRevivedInVerticalMode = false;
    bool hasLoggedVerticalModeEnd = false;
    GameState currentGameState = GameState::Playing;
    int totalPlayCount = 0;
    float levelStartTime = 0.0f;
    bool isLevelTimeTracking = false;
    float accumulatedLevelTime = 0.0f;
};

}  // namespace Tarrowin::Managers
