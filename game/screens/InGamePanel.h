/*
 * Holds the widgets and run-time state of the in-level display in one singleton that other code
 * drives through public setters and reads through const getters. Changes of game state, level and
 * player control have private handlers, and the subscriptions are kept as members. Counting
 * enemies, showing icons after a delay and filling a skill cooldown are declared as engine tasks,
 * so their results need not be in place when the call that starts them returns. The inline getters
 * only read stored fields or compare a count, so before any setup they report the defaults given
 * below.
 */
#pragma once
#include <array>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/assets/AssetRef.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"
#include "flow/GameStateManager.h"
#include "foundation/MonoSingleton.h"

namespace engine {
// Declarations are enough here because these types appear only as pointers, references or template
// arguments. A source file that uses their members must include their full headers.
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Template;
class Text;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Panels {

// The heads-up display while a level is played: skill and quit buttons, one icon per enemy
// greyed as they fall, and the countdown of the timed levels with its red glow.
class InGamePanel : public Framework::MonoSingleton<InGamePanel> {
public:
    // Static, so it has no panel of its own to work on and, unlike MarkEnemyDefeated, is not told
    // which icon is meant.
    static void OnEnemyDefeated();

    void MarkEnemyDefeated(int enemyIndex);
    void CreateEnemyIcons(int targetCount);
    void SetEnemyIconsVisible(bool visible);
    void SetCountdownPanelStyle(bool isCoinLevel);
    void SetCountdownVisible(bool visible);
    void UpdateCountdownDisplay(float remainingSeconds);
    void ShowCountdownBonus(float seconds);
    void PlayCountdownPanelIntro(float duration);
    void SetCountdownCriticalThreshold(int seconds);
    int GetCountdownCriticalThreshold() const { return countdownCriticalThresholdSeconds; }
    void SetProximityDangerWarning(bool active, float intensity);
    void ShowPanel();
    void HidePanel();
    void SetSkillButtonsEnabled(bool speedSkillEnabled, bool strengthSkillEnabled);

    int GetRemainingEnemyCount() const;
    // Zero remaining is the whole test; it does not check that any enemies were created. Callers
    // that must tell the two cases apart should also look at GetCurrentEnemyCount.
    bool AreAllEnemiesDefeated() const { return GetRemainingEnemyCount() == 0; }
    // This is the total, not the number still standing; GetRemainingEnemyCount gives the latter.
    int GetCurrentEnemyCount() const { return totalEnemyCount; }
    // The list is returned by value, so changing it leaves enemyIcons untouched, and the raw
    // pointers in it hold no Ref.
    std::vector<engine::GameObject*> GetEnemyIcons() const;
    bool IsCountdownInCritical() const { return isCountdownInCritical; }
    bool IsProximityDangerActive() const { return isProximityDangerActive; }
    bool HasShownInGameUI() const { return hasShownInGameUI; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    using GameState = Managers::GameStateManager::GameState;

    void InitializeUI();
    void SetPanelInteractable(bool interactable);
    void OnGameStateChanged(bool canControl);
    void OnGlobalGameStateChanged(GameState state);
    void OnEffectiveControlChanged(bool hasControl);
    void OnLevelChanged(int levelIndex);
    void StartGame();
    void ResetGame();
    void ShowAllGameUIElements();
    void HideAllGameUIElements();
    void DetectAndCreateEnemyIcons();
    engine::Task CountEnemiesThenCreate();
    engine::Task ShowIconsAfterDelay();
    void CreateAndResetIcons(int count);
    void DestroyIcons();
    // Returns a copy, so a loop over it stays valid even if enemyIcons is cleared or refilled
    // meanwhile.
    std::vector<engine::Ref<engine::GameObject>> IconRefs() const;
    void EnterCriticalStyle();
    void LeaveCriticalStyle();
    void PulseRedGlowOnce();
    engine::CanvasGroup* RedGlowGroup();
    void HideRedGlow();
    void OnQuitButtonClicked();
    void PrepareCooldownFill(engine::Image* fill);
    void RefreshSkillButtons();
    void RefreshSpeedSkillUI();
    void RefreshStrengthSkillUI();
    // Both buttons share one handler: true selects the speed skill and false the strength skill.
    // The other methods with a speed parameter follow the same convention.
    void OnBuffSpeedSkillButtonClicked() { OnSkillButtonClicked(true); }
    void OnBuffStrengthSkillButtonClicked() { OnSkillButtonClicked(false); }
    void OnSkillButtonClicked(bool speed);
    void RequestSkillVideo(bool speed);
    void StartCooldownFill(bool speed, float duration);
    void ClearCooldownFill(bool speed);
    // The fill is taken by value so that the task has its own Ref instead of a reference into its
    // caller, which may have returned by the time the task resumes.
    engine::Task CooldownFill(engine::Ref<engine::Image> fill, float duration);

    engine::Ref<engine::GameObject> enemyCountPanel;
    engine::Ref<engine::Button> buffSpeedHeroSkillButton;
    engine::Ref<engine::Button> buffStrengthHeroSkillButton;
    engine::Ref<engine::Button> quitButton;
    engine::Ref<engine::Text> buffSpeedSkillCountText;
    engine::Ref<engine::Text> buffStrengthSkillCountText;
    engine::Ref<engine::GameObject> buffSpeedAdImagePanel;
    engine::Ref<engine::GameObject> buffSpeedCoinPanel;
    engine::Ref<engine::Text> buffSpeedCoinPriceText;
    engine::Ref<engine::Text> buffSpeedRewardCountText;
    engine::Ref<engine::GameObject> buffStrengthAdImagePanel;
    engine::Ref<engine::GameObject> buffStrengthCoinPanel;
    engine::Ref<engine::Text> buffStrengthCoinPriceText;
    engine::Ref<engine::Text> buffStrengthRewardCountText;
    engine::Ref<engine::Image> buffSpeedCooldownFill;
    engine::Ref<engine::Image> buffStrengthCooldownFill;
    engine::Ref<engine::Text> countdownText;
    engine::Ref<engine::GameObject> countdownPanel;
    engine::Ref<engine::Text> countdownBonusText;
    engine::AssetRef<engine::Template> enemyIconPrefab;
    engine::Ref<engine::Image> redGlowOverlay;
    std::vector<std::string> coinCountdownSprites;
    std::vector<std::string> rescueCountdownSprites;
    engine::Ref<engine::CanvasGroup> rootCanvasGroup;

    // Each channel is 60 / 255, about 0.235, giving an opaque dark grey. The float suffixes
    // matter: integer 60 / 255 would be 0, which is black.
    glm::vec4 defeatedEnemyColor{60.0f / 255.0f, 60.0f / 255.0f, 60.0f / 255.0f, 1.0f};
    int countdownCriticalThresholdSeconds = 10;
    float redGlowMaxAlpha = 0.35f;
    float redGlowPulseDuration = 0.8f;
    float proximityPulseDuration = 0.8f;

    std::vector<engine::Ref<engine::GameObject>> enemyIcons;
    // Elements of vector<bool> are packed proxies, so a bool& cannot bind to one; read and write
    // by index.
    std::vector<bool> enemyDefeatedStates;
    std::array<engine::Ref<engine::GameObject>, 4> gameUIElements;
    bool isGameStarted = false;
    int totalEnemyCount = 0;
    // No real count is negative, so -1 stays distinct from a level counted as having 0 enemies.
    int cachedEnemyCountForCurrentLevel = -1;
    bool isCurrentLevelTutorial = false;
    // Starts at -1 so that even a first display of 0 seconds differs from the stored value.
    int lastDisplayedSeconds = -1;
    bool isCountdownInCritical = false;
    engine::Sequence redGlowPulseSequence;
    engine::Ref<engine::CanvasGroup> redGlowCanvasGroup;
    glm::vec4 initialCountdownTextColor{1.0f};
    // A separate flag is needed because the default above, opaque white, is also a valid text
    // colour and cannot mark "not captured yet".
    bool initialCountdownTextColorCaptured = false;
    bool isProximityDangerActive = false;
    bool isInEndGameState = false;
    bool needsRestoreOnControl = false;
    bool hasShownInGameUI = false;
    engine::TaskHandle enemyCountTask;
    glm::vec4 speedButtonColour{1.0f};
    glm::vec4 strengthButtonColour{1.0f};
    // One handle per skill lets both cooldown fills be tracked at the same time.
    engine::TaskHandle speedFillCo;
    engine::TaskHandle strengthFillCo;

    // Members are destroyed in reverse order, so these subscriptions go before the task handles,
    // the tween and the widget references declared above. Keep them last to preserve that order.
    engine::Subscription homeControlSubscription;
    engine::Subscription levelChangedSubscription;
    engine::Subscription stateSubscription;
    engine::Subscription effectiveControlSubscription;
    std::vector<engine::Subscription> skillSubscriptions;
};

}  // namespace Tarrowin::Panels
