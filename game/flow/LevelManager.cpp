#include "flow/LevelManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <exception>
#include <string_view>

#include "characters/Hero.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Random.h"
#include "flow/GameStateManager.h"
#include "flow/Level.h"
#include "flow/VerticalLevelManager.h"
#include "flow/VerticalModeController.h"
#include "screens/CollectPanel.h"
#include "screens/HomePanel.h"

namespace Tarrowin::Managers {
namespace {

const std::string kLoadError = "[LevelManager] LoadLevelCoroutine 异常 - 阶段: ";

// Runs the plain (non-waiting) work of one load stage. An exception is logged with the stage,
// and the prefab from "LoadPrefab" on, and ends the load like any other failure of the stage.
template <class Work>
bool RunStage(const std::string& stage, int levelIndex, const std::string* prefab, Work&& work) {
    std::string what;
    try {
        return work();
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "unknown error";
    }
    std::string message = kLoadError + stage + ", levelIndex: " + std::to_string(levelIndex);
    if (prefab) message += ", prefab: " + *prefab;
    engine::Log::Error(message + ", 错误: " + what);
    return false;
}

// A whole decimal integer within int, blanks around it allowed; anything else is none.
std::optional<int> ParseDecimal(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t cut = text.find(separator, start);
        parts.push_back(text.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
        if (cut == std::string_view::npos) return parts;
        start = cut + 1;
    }
}

void SaveFlag(const char* key) {
    engine::Prefs().SetInt(key, 1);
    engine::Prefs().Save();
}

bool Flag(const char* key) { return engine::Prefs().GetInt(key, 0) == 1; }

}  // namespace

int LevelManager::TotalLevels() const { return Config() ? Config()->TotalLevels() : 0; }

Level* LevelManager::CurrentLevel() const { return currentLevelComponent.Get(); }

int LevelManager::GetMaxLevelIndex() const { return Config() ? Config()->TotalLevels() - 1 : -1; }

std::optional<LevelInfo> LevelManager::GetLevelInfo(int index) const {
    return Config() ? Config()->GetLevelBySequenceIndex(index) : std::nullopt;
}

bool LevelManager::IsSpecialRescueLevel(int index) const { return Config() && Config()->IsSpecialRescueLevel(index); }
bool LevelManager::IsCoinCollectLevel(int index) const { return Config() && Config()->IsCoinCollectLevel(index); }
float LevelManager::GetRescueCountdownSeconds(int index) const {
    return Config() ? Config()->GetRescueCountdownSeconds(index) : 0.0f;
}
float LevelManager::GetCoinCountdownSeconds(int index) const {
    return Config() ? Config()->GetCoinCountdownSeconds(index) : 0.0f;
}

std::string LevelManager::FormatLevelDisplayName(int levelNumber) {
    return "LV " + std::to_string(std::max(1, levelNumber));
}

std::string LevelManager::FormatHomeLevelDisplayName(int levelNumber) {
    return "LEVEL " + std::to_string(std::max(1, levelNumber));
}

void LevelManager::Awake() {
    MonoSingleton::Awake();
    isConfigValid = Config() && Config()->ValidateConfig().first;
    LoadLevelProgress();
}

void LevelManager::Start() {
    if (isConfigValid && TotalLevels() > 0) StartLoad(currentLevelIndex);
}

void LevelManager::OnDestroy() {
    MonoSingleton::OnDestroy();
    UnloadCurrentLevel();
    OnLevelChanged.Clear();
    OnLevelProgress.Clear();
}

void LevelManager::OnApplicationQuit() {
    MonoSingleton::OnApplicationQuit();
    UnloadCurrentLevel();
}

void LevelManager::LoadLevelProgress() {
    if (TotalLevels() == 0) {
        currentLevelIndex = 0;
        unlockedMaxLevelIndex = 0;
        return;
    }
    const int last = TotalLevels() - 1;
    engine::KeyValueStore& prefs = engine::Prefs();
    const int savedCurrent = prefs.GetInt(CURRENT_LEVEL_KEY, -1);
    const int savedMax = prefs.GetInt(UNLOCKED_MAX_LEVEL_KEY, 0);
    // A current index past the end restarts at the first level rather than the last.
    const int current = savedCurrent < 0 || savedCurrent > last ? 0 : savedCurrent;
    const int maximum = std::clamp(savedMax, 0, last);
    currentLevelIndex = std::min(current, maximum);
    unlockedMaxLevelIndex = maximum;
    LoadEndlessModeProgress();
    if (currentLevelIndex != savedCurrent || unlockedMaxLevelIndex != savedMax) SaveLevelProgress();
}

void LevelManager::SaveLevelProgress() {
    engine::KeyValueStore& prefs = engine::Prefs();
    prefs.SetInt(CURRENT_LEVEL_KEY, currentLevelIndex);
    prefs.SetInt(UNLOCKED_MAX_LEVEL_KEY, unlockedMaxLevelIndex);
    prefs.Save();
}

void LevelManager::ResetLevelProgress() {
    currentLevelIndex = 0;
    unlockedMaxLevelIndex = 0;
    ResetEndlessMode();
    SaveLevelProgress();
}

void LevelManager::DebugJumpToLevel(int levelIndex) {
    if (levelIndex < 0 || levelIndex >= TotalLevels()) {
        engine::Log::Error("[LevelManager] no level " + std::to_string(levelIndex) + " to jump to (" +
                           std::to_string(TotalLevels()) + " levels)");
        return;
    }
    currentLevelIndex = levelIndex;
    if (unlockedMaxLevelIndex < levelIndex) unlockedMaxLevelIndex = levelIndex;
    hasLevelIndexAdvanced = false;  // the jump replaces a victory's pending advance
    SaveLevelProgress();
    LoadCurrentLevel();
}

void LevelManager::LoadCurrentLevel() { StartLoad(currentLevelIndex); }

void LevelManager::RestartCurrentLevel() {
    hasLevelIndexAdvanced = false;
    StartLoad(currentLevelIndex);
}

int LevelManager::NextLevelIndex() {
    if (isEndlessMode) return SelectNextEndlessLevel();
    const int last = TotalLevels() - 1;
    const int next = currentLevelIndex + 1;
    if (next > last) {
        EnterEndlessMode();
        return SelectNextEndlessLevel();
    }
    if (unlockedMaxLevelIndex < next) unlockedMaxLevelIndex = next;
    return next;
}

void LevelManager::AdvanceLevelIndex() {
    if (hasLevelIndexAdvanced) return;
    lastWonLevelIndex = currentLevelIndex;
    currentLevelIndex = NextLevelIndex();
    SaveLevelProgress();
    hasLevelIndexAdvanced = true;
}

void LevelManager::GoToNextLevel() {
    if (hasLevelIndexAdvanced) {
        hasLevelIndexAdvanced = false;
    } else {
        currentLevelIndex = NextLevelIndex();
        SaveLevelProgress();
    }
    StartLoad(currentLevelIndex);
}

void LevelManager::ApplyRemoteLevelOrder(const std::vector<std::string>& prefabOrder) {
    LevelOrderConfig* config = Config();
    if (prefabOrder.empty() || !config) return;
    const auto playing = config->GetLevelBySequenceIndex(currentLevelIndex);
    const std::string playingPrefab = playing ? playing->prefabName : std::string();
    config->ApplyRemoteOrder(prefabOrder);
    if (playingPrefab.empty()) return;
    const int moved = config->GetSequenceIndexByPrefabName(playingPrefab);
    if (moved < 0) return;
    currentLevelIndex = moved;
    unlockedMaxLevelIndex = std::max(unlockedMaxLevelIndex, moved);
    SaveLevelProgress();
}

void LevelManager::ReviveHeroInCurrentLevel() {
    if (Level* level = currentLevelComponent.Get()) {
        level->ReviveHeroAtInitialPosition();
        return;
    }
    // Without a Level component the hero is reset where it stands: the level's own, else any.
    Characters::Hero* hero = nullptr;
    if (engine::GameObject* levelObject = currentLevelInstance.Get())
        hero = levelObject->GetComponentInChildren<Characters::Hero>(true);
    if (!hero) hero = Characters::Hero::Instance();
    if (hero) hero->ResetHeroState();
}

void LevelManager::EnterEndlessMode() {
    isEndlessMode = true;
    endlessNormalLevelCount = 0;
    endlessPlayedLevels.clear();
    SaveEndlessModeProgress();
}

std::vector<int> LevelManager::EndlessCandidates(int first, int last) const {
    std::vector<int> candidates;
    for (int index = first; index <= last; ++index) {
        // The tutorial level starts itself and keeps the HUD hidden: it belongs to a first
        // start, not to endless play, unless nothing else is there.
        if (index == 0 && last > 0) continue;
        if (std::find(endlessPlayedLevels.begin(), endlessPlayedLevels.end(), index) == endlessPlayedLevels.end())
            candidates.push_back(index);
    }
    return candidates;
}

int LevelManager::SelectNextEndlessLevel() {
    const int total = TotalLevels();
    if (total <= 0) {
        engine::Log::Error("[LevelManager] 无尽模式没有可选关卡");
        return 0;
    }
    const int first = std::max(0, total - ENDLESS_POOL_SIZE);
    const int last = total - 1;
    // The level just played: the last drawn one, or the one the player is on before any draw.
    const int justPlayed = endlessPlayedLevels.empty() ? currentLevelIndex : endlessPlayedLevels.back();
    if (static_cast<int>(endlessPlayedLevels.size()) >= last - first + 1) endlessPlayedLevels.clear();
    std::vector<int> candidates = EndlessCandidates(first, last);
    if (candidates.empty()) {
        endlessPlayedLevels.clear();
        candidates = EndlessCandidates(first, last);
    }
    // A new cycle does not open with the level just played when it has another one.
    if (endlessPlayedLevels.empty() && candidates.size() > 1) std::erase(candidates, justPlayed);
    const int pick = candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    endlessPlayedLevels.push_back(pick);
    if (!IsCoinCollectLevel(pick) && !IsSpecialRescueLevel(pick)) ++endlessNormalLevelCount;
    SaveEndlessModeProgress();
    return pick;
}

void LevelManager::SaveEndlessModeProgress() {
    std::string played;
    for (int index : endlessPlayedLevels) played += (played.empty() ? "" : ",") + std::to_string(index);
    engine::KeyValueStore& prefs = engine::Prefs();
    prefs.SetInt(ENDLESS_MODE_KEY, isEndlessMode ? 1 : 0);
    prefs.SetInt(ENDLESS_NORMAL_LEVEL_COUNT_KEY, endlessNormalLevelCount);
    prefs.SetString(ENDLESS_PLAYED_LEVELS_KEY, played);
    prefs.Save();
}

void LevelManager::LoadEndlessModeProgress() {
    if (TotalLevels() == 0) return;
    const engine::KeyValueStore& prefs = engine::Prefs();
    isEndlessMode = prefs.GetInt(ENDLESS_MODE_KEY, 0) == 1;
    endlessNormalLevelCount = prefs.GetInt(ENDLESS_NORMAL_LEVEL_COUNT_KEY, 0);
    endlessPlayedLevels.clear();
    const std::string played = prefs.GetString(ENDLESS_PLAYED_LEVELS_KEY, "");
    for (std::string_view part : Split(played, ','))
        if (const auto index = ParseDecimal(part);
            index && std::find(endlessPlayedLevels.begin(), endlessPlayedLevels.end(), *index) == endlessPlayedLevels.end())
            endlessPlayedLevels.push_back(*index);
}

void LevelManager::ResetEndlessMode() {
    isEndlessMode = false;
    endlessNormalLevelCount = 0;
    endlessPlayedLevels.clear();
    engine::KeyValueStore& prefs = engine::Prefs();
    prefs.DeleteKey(ENDLESS_MODE_KEY);
    prefs.DeleteKey(ENDLESS_NORMAL_LEVEL_COUNT_KEY);
    prefs.DeleteKey(ENDLESS_PLAYED_LEVELS_KEY);
    prefs.Save();
}

void LevelManager::SetVerticalModeUnlockLevel(int levelNumber) {
    if (levelNumber >= 1) verticalModeUnlockLevel = levelNumber;
}

void LevelManager::CheckAndUnlockVerticalMode(int levelIndex) {
    // Only the victory on the unlock level itself: a player already past it unlocks by advert.
    if (static_cast<long long>(levelIndex) + 1 == verticalModeUnlockLevel && !IsVerticalModeUnlocked()) UnlockVerticalMode();
}

void LevelManager::UnlockVerticalMode() { SaveFlag(VERTICAL_MODE_UNLOCKED_KEY); }

bool LevelManager::IsVerticalModeUnlocked() const { return Flag(VERTICAL_MODE_UNLOCKED_KEY); }

void LevelManager::SetReviewPanelConfig(const std::string& config) {
    if (config.empty()) return;
    const std::vector<std::string_view> parts = Split(config, ';');
    if (const auto show = ParseDecimal(parts[0]); show && *show >= 0) reviewPanelShowLevel = *show;
    if (parts.size() > 1)
        if (const auto interval = ParseDecimal(parts[1]); interval && *interval > 0) reviewPanelInterval = *interval;
    if (parts.size() > 2)
        if (const auto fallback = ParseDecimal(parts[2]); fallback && *fallback > 0) reviewPanelFallbackLevel = *fallback;
}

bool LevelManager::ShouldShowReviewPanel(int levelIndex) {
    if (IsReviewCompleted() || IsReviewFirstShown()) return false;
    const long long index = levelIndex;
    bool show = false;
    if (reviewPanelShowLevel != 0) show = index >= static_cast<long long>(reviewPanelShowLevel) - 1;
    else show = reviewPanelFallbackLevel > 0 && index >= static_cast<long long>(reviewPanelFallbackLevel) - 1;
    if (show) MarkReviewFirstShown();
    return show;
}

bool LevelManager::ShouldShowReviewPanelForVertical() {
    if (IsReviewCompleted() || IsReviewFirstShown() || reviewPanelShowLevel != 0 || !IsVerticalFirstCompleted()) return false;
    MarkReviewFirstShown();
    return true;
}

bool LevelManager::ShouldShowReviewPanelBySettlement() {
    if (IsReviewCompleted() || !IsReviewFirstShown()) return false;
    if (engine::Prefs().GetInt(REVIEW_SETTLEMENT_COUNT_KEY, 0) < reviewPanelInterval) return false;
    ResetSettlementCount();
    return true;
}

void LevelManager::IncrementSettlementCount() {
    engine::KeyValueStore& prefs = engine::Prefs();
    const int count = prefs.GetInt(REVIEW_SETTLEMENT_COUNT_KEY, 0);
    prefs.SetInt(REVIEW_SETTLEMENT_COUNT_KEY, count < INT_MAX ? count + 1 : count);
    prefs.Save();
}

void LevelManager::ResetSettlementCount() {
    engine::Prefs().SetInt(REVIEW_SETTLEMENT_COUNT_KEY, 0);
    engine::Prefs().Save();
}

bool LevelManager::IsReviewFirstShown() const { return Flag(REVIEW_FIRST_SHOWN_KEY); }
bool LevelManager::IsReviewCompleted() const { return Flag(REVIEW_COMPLETED_KEY); }
bool LevelManager::IsVerticalFirstCompleted() const { return Flag(VERTICAL_FIRST_COMPLETED_KEY); }
void LevelManager::MarkReviewFirstShown() { SaveFlag(REVIEW_FIRST_SHOWN_KEY); }
void LevelManager::MarkReviewCompleted() { SaveFlag(REVIEW_COMPLETED_KEY); }

void LevelManager::MarkVerticalFirstCompleted() {
    if (!IsVerticalFirstCompleted()) SaveFlag(VERTICAL_FIRST_COMPLETED_KEY);
}

bool LevelManager::CheckAndShowSkinReward(int levelIndex) {
    LevelOrderConfig* config = Config();
    if (!config) return false;
    const auto info = config->GetLevelBySequenceIndex(levelIndex);
    if (!info || !info->hasSkinReward || info->rewardSkinIndex < 0) return false;
    if (!collectPanel) collectPanel.Reset(GetGameObject().GetScene().FindObjectOfType<Panels::CollectPanel>(true));
    Panels::CollectPanel* panel = collectPanel.Get();
    if (!panel) return false;
    collectPanelClosed.Reset();
    collectPanelClosed = Panels::CollectPanel::OnCollectPanelClosed.SubscribeScoped([this] { OnCollectPanelClosed(); });
    // A reward the panel cannot present must not leave the victory waiting for a close that never comes.
    if (!panel->ShowSkinReward(info->rewardSkinIndex)) {
        collectPanelClosed.Reset();
        return false;
    }
    return true;
}

void LevelManager::OnCollectPanelClosed() {
    collectPanelClosed.Reset();
    if (auto* state = GameStateManager::TryGet()) state->GoToNextLevel();
    else GoToNextLevel();
}

void LevelManager::StartLoad(int levelIndex) {
    // Two loads never overlap: the running one stops, and a level it already put in the scene
    // goes with it, so the next load cannot leave it behind half set up.
    if (loadCoroutine.IsRunning()) {
        const bool instantiated = loadHasInstantiated;
        StopTask(loadCoroutine);
        if (instantiated) UnloadCurrentLevel();
    }
    loadHasInstantiated = false;
    loadCoroutine = StartTask(LoadLevelCoroutine(levelIndex));
}

void LevelManager::UnloadCurrentLevel() {
    if (engine::GameObject* levelObject = currentLevelInstance.Get()) {
        if (Level* level = levelObject->GetComponent<Level>()) level->CleanupLevel();
        currentLevelComponent.Reset();
        engine::Destroy(levelObject);
        currentLevelInstance.Reset();
    }
    // The rescue and coin modes stop here, and the cached hero and girl are forgotten, once
    // those exist.
}

engine::Task LevelManager::LoadLevelCoroutine(int levelIndex) {
    std::string loadStage = "Init";
    std::string prefabName = "Unknown";
    std::string path = "Unknown";
    // "Init" stops the rescue and coin modes once those modes exist.
    loadStage = "StopVerticalMode";
    if (auto* climb = VerticalLevelManager::TryGet(); climb && climb->IsVerticalModeActive()) {
        climb->StopVerticalMode();
        if (auto* controller = VerticalModeController::TryGet()) controller->ResetState();
    }
    co_await engine::NextFrame{};

    loadStage = "UnloadCurrentLevel";
    if (!RunStage(loadStage, levelIndex, nullptr, [&] { UnloadCurrentLevel(); return true; })) co_return;
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    // Loaded templates stay cached for the next load and memory is not collected, so of the
    // release of unused assets only its frame remains.
    co_await engine::NextFrame{};

    loadStage = "GetLevelConfig";
    engine::LoadRequest<engine::Template> request;
    const bool located = RunStage(loadStage, levelIndex, nullptr, [&] {
        LevelOrderConfig* config = Config();
        if (!config) {
            engine::Log::Error(kLoadError + loadStage + ", levelOrderConfig 为空");
            return false;
        }
        const auto info = config->GetLevelBySequenceIndex(levelIndex);
        if (!info) {
            engine::Log::Error(kLoadError + loadStage + ", levelInfo 为空, levelIndex: " + std::to_string(levelIndex));
            return false;
        }
        prefabName = info->prefabName;
        path = config->GetLevelPrefabPath(*info);
        if (path.empty() || path == "NullPath") {
            engine::Log::Error(kLoadError + loadStage + ", 路径为空, levelIndex: " + std::to_string(levelIndex) +
                               ", prefabName: " + prefabName);
            return false;
        }
        request = engine::Resources::LoadAsync<engine::Template>(path);
        return true;
    });
    if (!located) co_return;
    // A named awaitable: the compiler mishandles a temporary one that holds a function when the
    // task is stopped during the wait.
    engine::WaitUntil templateLoaded{[request] { return request.IsDone(); }};
    co_await templateLoaded;

    loadStage = "LoadPrefab";
    const std::shared_ptr<engine::Template> prefab = request.Asset();
    if (!prefab) {
        engine::Log::Error(kLoadError + loadStage + ", 预制体加载失败, 路径: " + path);
        co_return;
    }
    co_await engine::NextFrame{};

    loadStage = "InstantiateLevel";
    const bool instantiated = RunStage(loadStage, levelIndex, &prefabName, [&] {
        engine::GameObject* levelObject = engine::Instantiate(prefab);
        if (!levelObject) {
            engine::Log::Error(kLoadError + loadStage + ", 实例化失败, prefab: " + prefabName);
            return false;
        }
        levelObject->SetName(prefabName);
        currentLevelInstance = levelObject;
        loadHasInstantiated = true;
        return true;
    });
    if (!instantiated) co_return;
    co_await engine::NextFrame{};

    loadStage = "InitializeLevel";
    const bool initialized = RunStage(loadStage, levelIndex, &prefabName, [&] {
        engine::GameObject* levelObject = currentLevelInstance.Get();
        if (!levelObject) return false;  // destroyed under us: there is nothing left to set up
        Level* level = levelObject->GetComponent<Level>();
        if (!level) level = &levelObject->AddComponent<Level>();
        currentLevelComponent = level;
        level->InitializeLevel(levelIndex, FormatLevelDisplayName(levelIndex + 1));
        return true;
    });
    if (!initialized) co_return;
    co_await engine::NextFrame{};

    loadStage = "TriggerEvents";
    const bool announced = RunStage(loadStage, levelIndex, &prefabName, [&] {
        OnLevelChanged(levelIndex);
        if (isEndlessMode)
            OnLevelProgress(endlessNormalLevelCount + NORMAL_LEVEL_MAX_NUMBER, INT_MAX);
        else
            OnLevelProgress(levelIndex + 1, TotalLevels());
        return true;
    });
    if (!announced) co_return;

    loadStage = "TutorialCheck";
    // The first level starts by itself, without the start button.
    if (levelIndex == 0) co_await FirstLevelStartSequence();

    // "SpecialLevelCheck" starts the rescue or coin mode of such a level, once those exist.
    loadStage = "SpecialLevelCheck";
    loadHasInstantiated = false;
}

engine::Task LevelManager::FirstLevelStartSequence() {
    co_await engine::Seconds{0.5f};
    if (Panels::HomePanel* home = Panels::HomePanel::TryGet()) home->TriggerStartGame();
    co_await engine::Seconds{0.5f};
}

void LevelManager::Register(engine::TypeRegistry& registry) {
    registry.Register<LevelManager>("Tarrowin::Managers::LevelManager")
        .Field("levelOrderConfig", &LevelManager::levelOrderConfig);
}

}  // namespace Tarrowin::Managers
