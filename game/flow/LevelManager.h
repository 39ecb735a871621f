#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/tasks/Task.h"
#include "flow/LevelInfo.h"
#include "flow/LevelOrderConfig.h"
#include "foundation/MonoSingleton.h"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Managers {

class Level;

// The order of the hand-built levels, the player's saved progress through it, and the loading
// of one level at a time from its template.
class LevelManager : public Framework::MonoSingleton<LevelManager> {
public:
    static constexpr const char* CURRENT_LEVEL_KEY = "CurrentLevel";
    static constexpr const char* UNLOCKED_MAX_LEVEL_KEY = "UnlockedMaxLevel";
    static constexpr int NORMAL_LEVEL_MAX_NUMBER = 70;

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
    void RestartCurrentLevel();
    // Victory advances the index at once, so the saved progress already names the next level
    // while the victory panel shows; GoToNextLevel then only loads it.
    void AdvanceLevelIndex();
    void GoToNextLevel();
    void SaveLevelProgress();
    void ResetLevelProgress();
    // The player stays on the level they were on, wherever it moves in the new order.
    void ApplyRemoteLevelOrder(const std::vector<std::string>& prefabOrder);
    void ReviveHeroInCurrentLevel();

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
    void UnloadCurrentLevel();
    int NextLevelIndex();

    engine::AssetRef<LevelOrderConfig> levelOrderConfig;
    bool isConfigValid = false;
    int currentLevelIndex = 0;
    int unlockedMaxLevelIndex = 0;
    bool hasLevelIndexAdvanced = false;
    engine::Ref<engine::GameObject> currentLevelInstance;
    engine::Ref<Level> currentLevelComponent;

    bool isEndlessMode = false;
    int endlessNormalLevelCount = 0;

    engine::TaskHandle loadCoroutine;
    bool loadHasInstantiated = false;  // the running load put its level in the scene
};

}  // namespace Tarrowin::Managers
