#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/tasks/Task.h"
#include "flow/GameStateManager.h"
#include "flow/LevelInfo.h"
#include "flow/LevelOrderConfig.h"
#include "foundation/MonoSingleton.h"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Panels {
class CollectPanel;
class HomePanel;
class InGamePanel;
}  // namespace Tarrowin::Panels
namespace Tarrowin::Blocks {
class BreakableBox;
}
namespace Tarrowin::Characters {
class Hero;
}
class Girl;

namespace Tarrowin::Managers {

class Level;

// The order of the hand-built levels, the player's saved progress through it, and the loading
// of one level at a time from its template.
class LevelManager : public Framework::MonoSingleton<LevelManager> {
public:
    static constexpr const char* CURRENT_LEVEL_KEY = "CurrentLevel";
    static constexpr const char* UNLOCKED_MAX_LEVEL_KEY = "UnlockedMaxLevel";
    static constexpr const char* VERTICAL_MODE_UNLOCKED_KEY = "VerticalModeUnlocked";
    static constexpr const char* ENDLESS_MODE_KEY = "EndlessMode";
    static constexpr const char* ENDLESS_PLAYED_LEVELS_KEY = "EndlessPlayedLevels";
    static constexpr const char* ENDLESS_NORMAL_LEVEL_COUNT_KEY = "EndlessNormalLevelCount";
    static constexpr int ENDLESS_POOL_SIZE = 50;
    static constexpr int NORMAL_LEVEL_MAX_NUMBER = 70;
    static constexpr const char* REVIEW_COMPLETED_KEY = "ReviewCompleted";
    static constexpr const char* REVIEW_SETTLEMENT_COUNT_KEY = "ReviewSettlement";
    static constexpr const char* REVIEW_FIRST_SHOWN_KEY = "ReviewFirstShown";
    static constexpr const char* VERTICAL_FIRST_COMPLETED_KEY = "VerticalFirstCompleted";
    static constexpr const char* ControlBlock_SpecialFailCutscene = "Block_SpecialRescueFailCutscene";
    static constexpr const char* ControlBlock_SpecialIntroHold = "Block_SpecialRescueIntroHold";

    static inline engine::Event<int> OnLevelChanged;        // (levelIndex) a level was loaded
    static inline engine::Event<int, int> OnLevelProgress;  // (current, total) after a load

    int CurrentLevelIndex() const { return currentLevelIndex; }
    int UnlockedMaxLevelIndex() const { return unlockedMaxLevelIndex; }
    int TotalLevels() const;
    Level* CurrentLevel() const;
    int CurrentLevelId() const { return currentLevelIndex + 1; }

    int GetMaxLevelIndex() const;
    bool IsLevelUnlocked(int index) const { return index >= 0 && index <= unlockedMaxLevelIndex; }
    static int GetLevelId(int index) { return index + 1; }
    std::optional<LevelInfo> GetLevelInfo(int index) const;
    bool IsSpecialRescueLevel(int index) const;
    bool IsCoinCollectLevel(int index) const;
    float GetRescueCountdownSeconds(int index) const;
    float GetCoinCountdownSeconds(int index) const;

    // "LV n" in levels and lists, "LEVEL n" on the home screen; numbers below 1 show as 1.
    static std::string FormatLevelDisplayName(int levelNumber);
    static std::string FormatHomeLevelDisplayName(int levelNumber);
    static std::string GetLevelDisplayName(int index) { return FormatLevelDisplayName(index + 1); }
    static std::string GetHomeLevelDisplayName(int index) { return FormatHomeLevelDisplayName(index + 1); }

    void LoadCurrentLevel();
    // Takes the loaded level out of the scene (the climbing mode replaces it).
    void UnloadCurrentLevel();
    void RestartCurrentLevel();
    // Victory advances the index at once, so the saved progress already names the next level
    // while the victory panel shows; GoToNextLevel then only loads it.
    void AdvanceLevelIndex();
    void GoToNextLevel();
    void SaveLevelProgress();
    void ResetLevelProgress();
    // The testing tools' jump: makes `levelIndex` (0 .. TotalLevels() - 1) the current level,
    // unlocks up to it, saves and loads it. Any other index is refused with an error.
    void DebugJumpToLevel(int levelIndex);
    // The player stays on the level they were on, wherever it moves in the new order.
    void ApplyRemoteLevelOrder(const std::vector<std::string>& prefabOrder);
    void ReviveHeroInCurrentLevel();
    // The index of the level the last victory was won on, -1 before any. Victory moves the
    // current index on at once, and in endless mode to a random level, so the screens that
    // speak of the level just won read it here.
    int LastWonLevelIndex() const { return lastWonLevelIndex; }

    // After the last hand-built level, levels are drawn from the last ENDLESS_POOL_SIZE of the
    // order, none twice in a cycle.
    bool IsEndlessMode() const { return isEndlessMode; }
    const std::vector<int>& EndlessPlayedLevels() const { return endlessPlayedLevels; }
    int EndlessNormalLevelCount() const { return endlessNormalLevelCount; }
    void EnterEndlessMode();
    int SelectNextEndlessLevel();
    void SaveEndlessModeProgress();
    void LoadEndlessModeProgress();
    void ResetEndlessMode();

    int VerticalModeUnlockLevel() const { return verticalModeUnlockLevel; }
    void SetVerticalModeUnlockLevel(int levelNumber);
    void CheckAndUnlockVerticalMode(int levelIndex);
    void UnlockVerticalMode();
    bool IsVerticalModeUnlocked() const;

    // "show level;interval;fallback level"; a missing or unreadable part keeps its value.
    void SetReviewPanelConfig(const std::string& config);
    int ReviewPanelShowLevel() const { return reviewPanelShowLevel; }
    int ReviewPanelInterval() const { return reviewPanelInterval; }
    int ReviewPanelFallbackLevel() const { return reviewPanelFallbackLevel; }
    bool ShouldShowReviewPanel(int levelIndex);
    bool ShouldShowReviewPanelForVertical();
    bool ShouldShowReviewPanelBySettlement();
    void IncrementSettlementCount();
    void ResetSettlementCount();
    bool IsReviewFirstShown() const;
    bool IsReviewCompleted() const;
    bool IsVerticalFirstCompleted() const;
    void MarkReviewFirstShown();
    void MarkReviewCompleted();
    void MarkVerticalFirstCompleted();

    // A rescue level is won by reaching the girl before its countdown ends; when it runs out
    // her cage bursts in a short cut-scene and the level is lost.
    void StartSpecialRescueMode(int levelIndex);
    void StopSpecialRescueMode();
    void StopSpecialCountdownIfAny();
    Blocks::BreakableBox* GetRescueCageFromGirlOrNearest(Girl* girl) const;
    Blocks::BreakableBox* FindNearestCageToGirl(Girl* girl) const;
    void RestoreSpecialObjectsAfterRevive();
    bool IsSpecialRescueActive() const { return specialRescueActive; }
    bool IsSpecialIntroRunning() const { return specialIntroRunning; }
    float SpecialCountdownRemaining() const { return specialCountdownRemaining; }
    bool IsSpecialCountdownRunning() const { return specialCountdownCoroutine.IsRunning(); }

    // A coin-collect level is played against a countdown whose end wins it.
    void StartCoinCollectMode(int levelIndex);
    void StopCoinCollectMode();
    bool IsCoinCollectActive() const { return coinCollectActive; }
    bool IsCoinIntroRunning() const { return coinIntroRunning; }
    float CoinCountdownRemaining() const { return coinCountdownRemaining; }
    bool IsCoinCountdownRunning() const { return coinCountdownCoroutine.IsRunning(); }

    Characters::Hero* GetHero();
    Girl* GetGirl();

    // True when a skin reward panel takes over the way on from the victory.
    bool CheckAndShowSkinReward(int levelIndex);
    void OnCollectPanelClosed();

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    LevelOrderConfig* Config() const { return levelOrderConfig.Get(); }
    void LoadLevelProgress();
    // A load started while another runs replaces it.
    void StartLoad(int levelIndex);
    engine::Task LoadLevelCoroutine(int levelIndex);
    engine::Task FirstLevelStartSequence();
    void StartSpecialModeOf(int levelIndex);
    int NextLevelIndex();
    std::vector<int> EndlessCandidates(int first, int last) const;

    engine::AssetRef<LevelOrderConfig> levelOrderConfig;
    bool isConfigValid = false;
    int currentLevelIndex = 0;
    int unlockedMaxLevelIndex = 0;
    bool hasLevelIndexAdvanced = false;
    engine::Ref<engine::GameObject> currentLevelInstance;
    engine::Ref<Level> currentLevelComponent;

    int lastWonLevelIndex = -1;
    engine::Ref<Panels::CollectPanel> collectPanel;
    engine::Subscription collectPanelClosed;

    bool isEndlessMode = false;
    // In the order drawn, which is the order saved; a cycle never holds an index twice.
    std::vector<int> endlessPlayedLevels;
    int endlessNormalLevelCount = 0;
    int verticalModeUnlockLevel = 10;
    int reviewPanelShowLevel = 0;
    int reviewPanelInterval = 10;
    int reviewPanelFallbackLevel = 15;

    bool IsPlayingState() const;
    void StartSpecialRescueIntro();
    engine::Task SpecialRescueIntro();
    void StartSpecialCountdown();
    void StopSpecialCountdown();
    // Shows and counts down `remaining` while the mode is on and the level is played, once its
    // intro is over; `timeUp` tells whether it ran out in play.
    engine::Task CountdownLoop(const bool& active, const bool& introRunning, float& remaining, bool& initialized, float total,
                               bool& timeUp);
    engine::Task SpecialCountdown();
    engine::Task SpecialFailCutscene();
    void ApplyPendingReviveBonus();
    void OnSpecialControlStateChanged(bool canControl);
    void OnSpecialGameStateChanged(GameStateManager::GameState state);
    void EndSpecialIntroCamera();
    void StartCoinCollectIntro();
    engine::Task CoinCollectIntro();
    void StartCoinCountdown();
    void StopCoinCountdown();
    engine::Task CoinCountdown();
    void OnCoinControlStateChanged(bool canControl);
    void OnCoinGameStateChanged(GameStateManager::GameState state);
    engine::Task TickLabel(Panels::HomePanel* home, const char* text, float seconds);

    engine::TaskHandle specialCountdownCoroutine;
    bool specialRescueActive = false;
    float specialCountdownTotal = 0.0f;
    float specialCountdownRemaining = 0.0f;
    bool specialCountdownInitialized = false;
    bool awaitingReviveBonus = false;
    bool specialIntroRunning = false;
    engine::Ref<Girl> cachedSpecialGirl;
    engine::Ref<Blocks::BreakableBox> cachedSpecialCage;
    engine::Ref<engine::GameObject> cachedGirlBackup;
    engine::Ref<engine::GameObject> cachedCageBackup;
    float specialIntroGirlHoldDelay = 0.3f;
    // The intro is stopped with its mode: left running it would start a reloaded level's
    // countdown behind the home screen.
    engine::TaskHandle specialIntroCoroutine;
    bool specialIntroInTutorial = false;
    engine::Subscription specialControlSubscription;
    engine::Subscription specialStateSubscription;

    engine::TaskHandle coinCountdownCoroutine;
    bool coinCollectActive = false;
    float coinCountdownTotal = 0.0f;
    float coinCountdownRemaining = 0.0f;
    bool coinCountdownInitialized = false;
    bool coinIntroRunning = false;
    int coinOriginalCriticalThreshold = -1;
    engine::TaskHandle coinIntroCoroutine;
    engine::Subscription coinControlSubscription;
    engine::Subscription coinStateSubscription;

    engine::Ref<Characters::Hero> cachedHero;
    engine::Ref<Girl> cachedGirl;

    engine::TaskHandle loadCoroutine;
    bool loadHasInstantiated = false;  // the running load put its level in the scene
};

}  // namespace Tarrowin::Managers
