/*
 * Keeps the player's place in the level order, loads and unloads levels and runs the two kinds of
 * timed level. Methods that change the level settle currentLevelIndex first, then StartLoad passes
 * it to LoadLevelCoroutine, which works through its stages over several frames. Its last stage
 * starts a rescue or coin mode, whose intro and countdown tasks share member fields and answer
 * control and game state events. Unloading stops both modes, so their tasks and subscriptions end
 * with the level. Progress, endless play and review prompts are kept in engine::Prefs.
 */
#include "flow/LevelManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <exception>
#include <string_view>

#include "blocks/BreakableBox.h"
#include "characters/Girl.h"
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
#include "engine/time/Time.h"
#include "flow/CameraManager.h"
#include "flow/CoinRewardManager.h"
#include "flow/GameStateManager.h"
#include "flow/Level.h"
#include "flow/PlayerControlAggregator.h"
#include "flow/TutorialManager.h"
#include "flow/VerticalLevelManager.h"
#include "flow/VerticalModeController.h"
#include "screens/CollectPanel.h"
#include "screens/HomePanel.h"
#include "screens/InGamePanel.h"
#include "weapons/FlyBomb.h"

namespace Tarrowin::Managers {
namespace {

const std::string kLoadError = "[LevelManager] LoadLevelCoroutine 异常 - 阶段: ";

// Runs the plain (non-waiting) work of one load stage. An exception is logged with the stage,
// and the prefab from "LoadPrefab" on, and ends the load like any other failure of the stage.
template <class Work>
bool RunStage(const std::string& stage, int levelIndex, const std::string* prefab, Work&& work) {
    std::string what;
    try {
        // A plain false from the work passes through without a message, so work that fails without
        // throwing has to log its own reason.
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
    // std::from_chars takes a leading minus but not a plus, so the plus is removed by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing text: "12a" stops at the "a" and gives none instead of 12. A
    // number too large for int sets ec and gives none as well.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Empty parts are kept, so "3;;8" gives "3", "" and "8", and the result has at least one part,
// which lets callers read parts[0] unchecked. The views point into the given text, which must
// outlive them.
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

// The value is -1 both without a configuration and with an empty one, so callers have to allow for
// a negative index.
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

// The configuration is validated before progress is read, because the saved indices are clamped to
// its number of levels. Start then loads a level only if that validation passed.
void LevelManager::Awake() {
    MonoSingleton::Awake();
    isConfigValid = Config() && Config()->ValidateConfig().first;
    LoadLevelProgress();
}

void LevelManager::Start() {
    if (isConfigValid && TotalLevels() > 0) StartLoad(currentLevelIndex);
}

void LevelManager::OnDestroy() {
    // Unloading here also stops the timed modes, whose subscriptions hold lambdas that point to
    // this object.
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
    // Without levels there is nothing to clamp against. Returning before the save at the end
    // leaves the stored progress as it was.
    if (TotalLevels() == 0) {
        currentLevelIndex = 0;
        unlockedMaxLevelIndex = 0;
        return;
    }
    const int last = TotalLevels() - 1;
    engine::KeyValueStore& prefs = engine::Prefs();
    // The default of -1 marks a missing key. It becomes level 0 below, and since 0 differs from -1
    // the first run writes its progress at once.
    const int savedCurrent = prefs.GetInt(CURRENT_LEVEL_KEY, -1);
    const int savedMax = prefs.GetInt(UNLOCKED_MAX_LEVEL_KEY, 0);
    // A current index past the end restarts at the first level rather than the last.
    const int current = savedCurrent < 0 || savedCurrent > last ? 0 : savedCurrent;
    // With 10 levels, a saved current of 12 and a saved maximum of 15 give 0 and 9. The next line
    // also keeps the current level from passing the highest unlocked one.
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
    // The target counts as unlocked too. Otherwise the next start would pull the current index
    // back down to the old maximum in LoadLevelProgress.
    currentLevelIndex = levelIndex;
    if (unlockedMaxLevelIndex < levelIndex) unlockedMaxLevelIndex = levelIndex;
    hasLevelIndexAdvanced = false;  // the jump replaces a victory's pending advance
    SaveLevelProgress();
    LoadCurrentLevel();
}

void LevelManager::LoadCurrentLevel() { StartLoad(currentLevelIndex); }

void LevelManager::RestartCurrentLevel() {
    // With the flag cleared, a later GoToNextLevel moves the index itself instead of using up an
    // advance made before the restart.
    hasLevelIndexAdvanced = false;
    StartLoad(currentLevelIndex);
}

// Choosing the next level has side effects: it can raise the unlocked maximum, enter endless mode
// or record an endless draw, so it must run once per advance. With 10 levels, index 8 leads to 9
// and unlocks it, while index 9 would lead to 10, past the end, and switches to endless play.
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

// Moves and saves the index ahead of the load, so the progress is kept even if the next level is
// never opened. The flag makes repeated calls harmless and tells GoToNextLevel that the step is
// already taken.
void LevelManager::AdvanceLevelIndex() {
    if (hasLevelIndexAdvanced) return;
    // The finished level has to be noted before the index moves, because afterwards
    // currentLevelIndex names the next one.
    lastWonLevelIndex = currentLevelIndex;
    currentLevelIndex = NextLevelIndex();
    SaveLevelProgress();
    hasLevelIndexAdvanced = true;
}

void LevelManager::GoToNextLevel() {
    if (hasLevelIndexAdvanced) {
        // The index already moved in AdvanceLevelIndex. Moving it again here would skip a level,
        // or use up a second endless draw.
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
    // The prefab name is read before the order changes, since the same index may mean another
    // level afterwards.
    const std::string playingPrefab = playing ? playing->prefabName : std::string();
    config->ApplyRemoteOrder(prefabOrder);
    if (playingPrefab.empty()) return;
    const int moved = config->GetSequenceIndexByPrefabName(playingPrefab);
    if (moved < 0) return;
    currentLevelIndex = moved;
    // In an order A, B, C with the player on B, a new order C, A, B moves the index from 1 to 2.
    // The maximum must rise with it, or the next start would clamp the player back to 1.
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

// Starts the endless count and the list of played levels afresh and saves them, before the first
// draw is made.
void LevelManager::EnterEndlessMode() {
    isEndlessMode = true;
    endlessNormalLevelCount = 0;
    endlessPlayedLevels.clear();
    SaveEndlessModeProgress();
}

// Both ends of the range are included, and levels already drawn in the present cycle are left out.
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
    // The pool is the tail of the level order. If ENDLESS_POOL_SIZE were 5, 12 levels would give
    // indices 7 to 11, and 3 levels would give 0 to 2.
    const int first = std::max(0, total - ENDLESS_POOL_SIZE);
    const int last = total - 1;
    // The level just played: the last drawn one, or the one the player is on before any draw.
    const int justPlayed = endlessPlayedLevels.empty() ? currentLevelIndex : endlessPlayedLevels.back();
    // As many draws as the pool has levels end the cycle. The level just played was read above,
    // because clearing the list loses it.
    if (static_cast<int>(endlessPlayedLevels.size()) >= last - first + 1) endlessPlayedLevels.clear();
    std::vector<int> candidates = EndlessCandidates(first, last);
    // The size test alone misses a pool that contains level 0, which is not drawn when there are
    // others. With levels 0 to 3, three draws leave no candidate although the list holds 3 entries
    // and the pool 4, so the new cycle begins here.
    if (candidates.empty()) {
        endlessPlayedLevels.clear();
        candidates = EndlessCandidates(first, last);
    }
    // A new cycle does not open with the level just played when it has another one.
    if (endlessPlayedLevels.empty() && candidates.size() > 1) std::erase(candidates, justPlayed);
    // The candidates cannot be empty here: after a clear, the last index of the pool always
    // qualifies, and the removal above leaves at least one entry.
    const int pick = candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    endlessPlayedLevels.push_back(pick);
    // Coin and rescue levels do not count towards the endless level number that LoadLevelCoroutine
    // reports through OnLevelProgress.
    if (!IsCoinCollectLevel(pick) && !IsSpecialRescueLevel(pick)) ++endlessNormalLevelCount;
    SaveEndlessModeProgress();
    return pick;
}

void LevelManager::SaveEndlessModeProgress() {
    std::string played;
    // Saved in draw order, such as "7,9,8". The order matters because SelectNextEndlessLevel takes
    // the last entry as the level just played.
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
    // Parts that are not numbers and repeated ones are dropped, so "7,x,9,7" is read as 7 and 9. A
    // repeat would make the cycle look longer than it is.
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
    // Deleting the keys is enough, since LoadEndlessModeProgress falls back to values that mean no
    // endless play.
    prefs.DeleteKey(ENDLESS_MODE_KEY);
    prefs.DeleteKey(ENDLESS_NORMAL_LEVEL_COUNT_KEY);
    prefs.DeleteKey(ENDLESS_PLAYED_LEVELS_KEY);
    prefs.Save();
}

void LevelManager::SetVerticalModeUnlockLevel(int levelNumber) {
    // The level number counts from 1 and the index given to CheckAndUnlockVerticalMode from 0, so
    // a value of 5 unlocks on index 4. Numbers below 1 leave the present setting alone.
    if (levelNumber >= 1) verticalModeUnlockLevel = levelNumber;
}

// The index is widened before 1 is added, so even the largest int does not overflow.
void LevelManager::CheckAndUnlockVerticalMode(int levelIndex) {
    // Only the victory on the unlock level itself: a player already past it unlocks by advert.
    if (static_cast<long long>(levelIndex) + 1 == verticalModeUnlockLevel && !IsVerticalModeUnlocked()) UnlockVerticalMode();
}

void LevelManager::UnlockVerticalMode() { SaveFlag(VERTICAL_MODE_UNLOCKED_KEY); }

bool LevelManager::IsVerticalModeUnlocked() const { return Flag(VERTICAL_MODE_UNLOCKED_KEY); }

// Reads up to three numbers parted by semicolons: show level, interval and fallback level. A
// missing or unusable part keeps its earlier value, so "5;;8" sets the first and third. A show
// level of 0 is accepted, because it switches ShouldShowReviewPanel to the fallback level; the
// other two must be above 0.
void LevelManager::SetReviewPanelConfig(const std::string& config) {
    if (config.empty()) return;
    const std::vector<std::string_view> parts = Split(config, ';');
    if (const auto show = ParseDecimal(parts[0]); show && *show >= 0) reviewPanelShowLevel = *show;
    if (parts.size() > 1)
        if (const auto interval = ParseDecimal(parts[1]); interval && *interval > 0) reviewPanelInterval = *interval;
    if (parts.size() > 2)
        if (const auto fallback = ParseDecimal(parts[2]); fallback && *fallback > 0) reviewPanelFallbackLevel = *fallback;
}

// Asking has an effect: a true answer is recorded at once, so later calls return false and the
// caller must really show the panel.
bool LevelManager::ShouldShowReviewPanel(int levelIndex) {
    if (IsReviewCompleted() || IsReviewFirstShown()) return false;
    const long long index = levelIndex;
    bool show = false;
    // Levels count from 1 here, so a show level of 5 answers true from index 4 on. With a show
    // level of 0 and a fallback of 8, that happens from index 7 on. The subtraction is done in
    // long long so that a large setting cannot wrap.
    if (reviewPanelShowLevel != 0) show = index >= static_cast<long long>(reviewPanelShowLevel) - 1;
    else show = reviewPanelFallbackLevel > 0 && index >= static_cast<long long>(reviewPanelFallbackLevel) - 1;
    if (show) MarkReviewFirstShown();
    return show;
}

bool LevelManager::ShouldShowReviewPanelForVertical() {
    // This path is open only while the show level is 0 and the vertical mode has been completed
    // once. It shares the first-shown flag with ShouldShowReviewPanel, so whichever answers true
    // first closes the other.
    if (IsReviewCompleted() || IsReviewFirstShown() || reviewPanelShowLevel != 0 || !IsVerticalFirstCompleted()) return false;
    MarkReviewFirstShown();
    return true;
}

// Covers the repeats after the first showing. With an interval of 3, settlement counts of 0 to 2
// answer false; a count of 3 answers true and starts again from 0.
bool LevelManager::ShouldShowReviewPanelBySettlement() {
    if (IsReviewCompleted() || !IsReviewFirstShown()) return false;
    if (engine::Prefs().GetInt(REVIEW_SETTLEMENT_COUNT_KEY, 0) < reviewPanelInterval) return false;
    ResetSettlementCount();
    return true;
}

void LevelManager::IncrementSettlementCount() {
    engine::KeyValueStore& prefs = engine::Prefs();
    const int count = prefs.GetInt(REVIEW_SETTLEMENT_COUNT_KEY, 0);
    // The count stops at INT_MAX, because adding 1 there would overflow.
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

// True means that the reward panel is up and that its closing will move the game on, so the caller
// must not go on by itself. False leaves that to the caller.
bool LevelManager::CheckAndShowSkinReward(int levelIndex) {
    LevelOrderConfig* config = Config();
    if (!config) return false;
    const auto info = config->GetLevelBySequenceIndex(levelIndex);
    if (!info || !info->hasSkinReward || info->rewardSkinIndex < 0) return false;
    // The panel is searched for once, inactive objects included, and again only if the reference
    // has become empty.
    if (!collectPanel) collectPanel.Reset(GetGameObject().GetScene().FindObjectOfType<Panels::CollectPanel>(true));
    Panels::CollectPanel* panel = collectPanel.Get();
    if (!panel) return false;
    // An older subscription is dropped first, and the new one is in place before the panel is
    // shown, so even an immediate close is heard.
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
    // Dropped before moving on, so that one close advances the game once and later closes of the
    // panel have no effect here.
    collectPanelClosed.Reset();
    if (auto* state = GameStateManager::TryGet()) state->GoToNextLevel();
    else GoToNextLevel();
}

void LevelManager::StartLoad(int levelIndex) {
    // Two loads never overlap: the running one stops, and a level it already put in the scene
    // goes with it, so the next load cannot leave it behind half set up.
    if (loadCoroutine.IsRunning()) {
        // Until the running load has created its own level, currentLevelInstance can still hold
        // the previous one. That one may stay for the moment, since the new load unloads it in its
        // own unload stage.
        const bool instantiated = loadHasInstantiated;
        StopTask(loadCoroutine);
        if (instantiated) UnloadCurrentLevel();
    }
    loadHasInstantiated = false;
    loadCoroutine = StartTask(LoadLevelCoroutine(levelIndex));
}

void LevelManager::UnloadCurrentLevel() {
    if (engine::GameObject* levelObject = currentLevelInstance.Get()) {
        // Cleaned up by hand before the destroy call, so the level stops counting enemy deaths at
        // this point, whenever its OnDestroy runs.
        if (Level* level = levelObject->GetComponent<Level>()) level->CleanupLevel();
        currentLevelComponent.Reset();
        engine::Destroy(levelObject);
        currentLevelInstance.Reset();
    }
    // The modes are stopped even when no level object is left, because their tasks and
    // subscriptions belong to this manager. The hero and girl references are emptied so that the
    // next lookup searches the new level.
    StopSpecialRescueMode();
    StopCoinCollectMode();
    cachedHero.Reset();
    cachedGirl.Reset();
}

// Each wait ends one piece of work and lets a frame pass, and loadStage names the piece for the
// log. RunStage can only guard the work between waits, so the waits stand outside it. A stage that
// fails ends the whole load with co_return.
engine::Task LevelManager::LoadLevelCoroutine(int levelIndex) {
    std::string loadStage = "Init";
    std::string prefabName = "Unknown";
    std::string path = "Unknown";
    // Before the first wait: an intro left running would play on into the level loaded next.
    StopSpecialRescueMode();
    StopCoinCollectMode();
    loadStage = "StopVerticalMode";
    if (auto* climb = VerticalLevelManager::TryGet(); climb && climb->IsVerticalModeActive()) {
        // The climb stops first and its controller is reset afterwards, both before the first
        // wait, so no climb goes on while the level is exchanged.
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
    // Declared outside the lambda because the stage only starts the request, while the wait and
    // the asset lookup below need it afterwards.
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
        // The configuration can also answer with the text "NullPath", which counts as no path,
        // just like an empty one.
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
        // From here to the end of the load, a new StartLoad must remove this level as well. The
        // flag is set in the same step as the instance so that no wait comes between them.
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
        // A template without a Level component gets one here, so enemy counting and revives work
        // for it too.
        if (!level) level = &levelObject->AddComponent<Level>();
        currentLevelComponent = level;
        level->InitializeLevel(levelIndex, FormatLevelDisplayName(levelIndex + 1));
        return true;
    });
    if (!initialized) co_return;
    co_await engine::NextFrame{};

    loadStage = "TriggerEvents";
    const bool announced = RunStage(loadStage, levelIndex, &prefabName, [&] {
        // Raised after InitializeLevel, so listeners already find CurrentLevel set and its enemies
        // counted.
        OnLevelChanged(levelIndex);
        // Endless play has no last level, so the total is given as INT_MAX. In the normal order,
        // index 4 of 10 levels is reported as 5 of 10.
        if (isEndlessMode)
            OnLevelProgress(endlessNormalLevelCount + NORMAL_LEVEL_MAX_NUMBER, INT_MAX);
        else
            OnLevelProgress(levelIndex + 1, TotalLevels());
        return true;
    });
    if (!announced) co_return;

    loadStage = "TutorialCheck";
    // The first level starts by itself, without the start button, and teaches the drag.
    if (levelIndex == 0) {
        if (TutorialManager* tutorial = TutorialManager::TryGet()) tutorial->ResetTutorialForNewLevel();
        // Awaited inside the load, so the special mode check below comes only after the start and
        // the tutorial call. Stopping the load stops this sequence too.
        co_await FirstLevelStartSequence();
    }

    loadStage = "SpecialLevelCheck";
    // The result is not needed: an exception here is logged, but the level is already in place and
    // stays playable.
    RunStage(loadStage, levelIndex, &prefabName, [&] {
        StartSpecialModeOf(levelIndex);
        return true;
    });
    // The load is complete, and the level now counts as an ordinary current level, which the next
    // load takes down itself.
    loadHasInstantiated = false;
}

// The mode is started before its intro, because the intro reads the countdown values set there. A
// level marked as both kinds runs as a rescue level.
void LevelManager::StartSpecialModeOf(int levelIndex) {
    if (IsSpecialRescueLevel(levelIndex)) {
        StartSpecialRescueMode(levelIndex);
        StartSpecialRescueIntro();
    } else if (IsCoinCollectLevel(levelIndex)) {
        StartCoinCollectMode(levelIndex);
        StartCoinCollectIntro();
    }
}

engine::Task LevelManager::FirstLevelStartSequence() {
    co_await engine::Seconds{0.5f};
    // The panel and the tutorial are looked up after their waits, as either may have appeared or
    // gone in the meantime.
    if (Panels::HomePanel* home = Panels::HomePanel::TryGet()) home->TriggerStartGame();
    co_await engine::Seconds{0.5f};
    if (TutorialManager* tutorial = TutorialManager::TryGet()) tutorial->TryShowTutorial(0);
}

void LevelManager::Register(engine::TypeRegistry& registry) {
    registry.Register<LevelManager>("Tarrowin::Managers::LevelManager")
        .Field("levelOrderConfig", &LevelManager::levelOrderConfig)
        .Field("specialIntroGirlHoldDelay", &LevelManager::specialIntroGirlHoldDelay);
}

}  // namespace Tarrowin::Managers

namespace Tarrowin::Managers {
namespace {

constexpr float kReviveBonusSeconds = 30.0f;
constexpr float kGirlGlideSeconds = 1.0f;
constexpr float kHeroGlideSeconds = 2.4f;
constexpr float kRestoreGlideSeconds = 0.6f;
constexpr float kFailCutsceneSeconds = 1.2f;
constexpr float kCountdownIntroSeconds = 0.6f;
constexpr int kCoinCriticalThresholdSeconds = 5;

struct Tick {
    const char* text;
    float seconds;
};
// The labels last 2.7 seconds in all, a little longer than the 2.4 second glide to the hero that
// starts just before them, so the camera arrives before the countdown begins.
constexpr Tick kRescueTicks[] = {{"3", 0.8f}, {"2", 0.8f}, {"1", 0.6f}, {"GO!", 0.5f}};
constexpr Tick kCoinTicks[] = {{"3", 0.6f}, {"2", 0.6f}, {"1", 0.6f}, {"GO!", 0.6f}};

bool InVerticalMode() {
    const VerticalModeController* climb = VerticalModeController::TryGet();
    return climb && climb->IsInVerticalMode();
}

bool ControlEnabled() {
    const PlayerControlAggregator* gate = PlayerControlAggregator::TryGet();
    // With no aggregator in the scene nothing can block the player, so control counts as enabled.
    return !gate || gate->IsControlEnabled();
}

void RemoveControlBlock(const char* block) {
    if (auto* gate = PlayerControlAggregator::TryGet()) gate->RemoveBlock(block);
}

// An inactive copy beside the original, to put back after a revive.
engine::GameObject* InactiveCopy(engine::GameObject& original) {
    engine::GameObject* copy = engine::Instantiate(original, original.GetTransform().Parent());
    if (!copy) return nullptr;
    // Switched off at once, so the copy is neither seen nor hit while the original is still in
    // play. Pose and name follow the original, so the later exchange leaves the object where it
    // was.
    copy->SetActive(false);
    copy->GetTransform().SetPositionAndRotation(original.GetTransform().Position(), original.GetTransform().Rotation());
    copy->SetName(original.Name());
    return copy;
}

void DestroyObject(engine::Ref<engine::GameObject>& object) {
    if (engine::GameObject* go = object.Get()) engine::Destroy(go);
    object.Reset();
}

}  // namespace

bool LevelManager::IsPlayingState() const {
    const GameStateManager* state = GameStateManager::TryGet();
    // Without a game state manager the game does not count as playing, which ends a running
    // countdown without a result.
    return state && state->CurrentGameState() == GameStateManager::GameState::Playing;
}

// The current level's own hero is preferred, even an inactive one, over the global instance. A
// failed lookup leaves the cache empty, so the next call searches again.
Characters::Hero* LevelManager::GetHero() {
    if (Characters::Hero* hero = cachedHero.Get()) return hero;
    Characters::Hero* hero = nullptr;
    if (engine::GameObject* level = currentLevelInstance.Get()) hero = level->GetComponentInChildren<Characters::Hero>(true);
    if (!hero) hero = Characters::Hero::Instance();
    cachedHero.Reset(hero);
    return hero;
}

Girl* LevelManager::GetGirl() {
    if (Girl* girl = cachedGirl.Get()) return girl;
    Girl* girl = nullptr;
    if (engine::GameObject* level = currentLevelInstance.Get()) girl = level->GetComponentInChildren<Girl>(true);
    // Only if the level has no girl is the whole active scene searched.
    if (!girl)
        if (engine::Scene* scene = engine::Scene::Active()) girl = scene->FindObjectOfType<Girl>();
    cachedGirl.Reset(girl);
    return girl;
}

// ---- rescue levels ----

void LevelManager::StartSpecialRescueMode(int levelIndex) {
    // Set before the subscriptions below, since both handlers return at once while the mode is
    // inactive.
    specialRescueActive = true;
    // A negative setting becomes zero, which means that time is up as soon as the countdown runs.
    specialCountdownTotal = std::max(0.0f, GetRescueCountdownSeconds(levelIndex));
    specialCountdownRemaining = specialCountdownTotal;
    // Tells CountdownLoop to fill in the full time on its first run. Later runs find it true and
    // carry on from the time left.
    specialCountdownInitialized = false;
    awaitingReviveBonus = false;
    specialIntroRunning = false;
    if (auto* hud = Panels::InGamePanel::TryGet()) {
        hud->SetEnemyIconsVisible(false);
        hud->SetCountdownVisible(false);
        hud->SetCountdownPanelStyle(false);
    }
    if (auto* home = Panels::HomePanel::TryGet()) home->PlaySpecialLevelNameHint();
    specialControlSubscription =
        Panels::HomePanel::OnPlayerControlStateChanged.SubscribeScoped([this](bool can) { OnSpecialControlStateChanged(can); });
    specialStateSubscription = GameStateManager::OnGameStateChanged.SubscribeScoped(
        [this](GameStateManager::GameState state) { OnSpecialGameStateChanged(state); });
}

void LevelManager::StartSpecialRescueIntro() {
    StopTask(specialIntroCoroutine);
    specialIntroCoroutine = StartTask(SpecialRescueIntro());
}

engine::Task LevelManager::SpecialRescueIntro() {
    // While this is true a countdown may already be started, but CountdownLoop holds it back
    // before any time is taken off.
    specialIntroRunning = true;
    Girl* girl = GetGirl();
    // Held as references instead of plain pointers, because either object can be destroyed during
    // the waits below.
    engine::Ref<Girl> girlRef(girl);
    engine::Ref<Characters::Hero> heroRef(GetHero());
    co_await engine::NextFrame{};

    if (CameraManager* camera = CameraManager::TryGet(); camera && girlRef) {
        // The lock keeps the camera from following the hero while it glides to the girl. It is
        // lifted at the end of the intro, on the way out for vertical mode, or by
        // StopSpecialRescueMode.
        camera->SetFollowLocked(true);
        camera->SmoothMoveToPosition(girlRef->GetTransform().Position(), kGirlGlideSeconds);
        co_await engine::Seconds{kGirlGlideSeconds};
    }
    while (PlayerControlAggregator::TryGet() && !ControlEnabled()) co_await engine::NextFrame{};
    // Tested after the waits, since vertical mode may have begun in the meantime. The intro then
    // gives the camera back and starts no countdown.
    if (InVerticalMode()) {
        specialIntroRunning = false;
        if (CameraManager* camera = CameraManager::TryGet()) camera->SetFollowLocked(false);
        co_return;
    }

    if (TutorialManager* tutorial = TutorialManager::TryGet()) {
        // If the intro task is stopped while it waits here, the line that clears the flag does not
        // run. StopSpecialRescueMode sees the flag and closes the tutorial itself.
        specialIntroInTutorial = true;
        co_await tutorial->TryShowSpecialRescueTutorial();
        specialIntroInTutorial = false;
    }
    if (specialIntroGirlHoldDelay > 0.0f) {
        // The player is held while the camera rests on the girl. The block has to be lifted on
        // both ways out: below, and in StopSpecialRescueMode when the task is stopped during the
        // wait.
        if (auto* gate = PlayerControlAggregator::TryGet()) gate->AddBlock(ControlBlock_SpecialIntroHold);
        co_await engine::Seconds{specialIntroGirlHoldDelay};
        RemoveControlBlock(ControlBlock_SpecialIntroHold);
    }
    if (CameraManager* camera = CameraManager::TryGet(); camera && heroRef)
        camera->SmoothMoveToPosition(heroRef->GetTransform().Position(), kHeroGlideSeconds);

    for (const Tick& tick : kRescueTicks) co_await TickLabel(Panels::HomePanel::TryGet(), tick.text, tick.seconds);
    if (auto* home = Panels::HomePanel::TryGet()) home->SetLevelName("SAVE GIRL");
    if (auto* hud = Panels::InGamePanel::TryGet()) {
        hud->SetCountdownVisible(true);
        hud->PlayCountdownPanelIntro(kCountdownIntroSeconds);
        hud->UpdateCountdownDisplay(specialCountdownRemaining);
    }
    // Must be false before the countdown is started, and it also releases one that is already
    // waiting in CountdownLoop.
    specialIntroRunning = false;
    EndSpecialIntroCamera();
    // A control or state event during the intro can have started the countdown. Starting it again
    // would only replace the waiting task.
    if (!specialCountdownCoroutine.IsRunning()) StartSpecialCountdown();
}

engine::Task LevelManager::TickLabel(Panels::HomePanel* home, const char* text, float seconds) {
    if (home) home->SetLevelName(text);
    // The time passes even without a home panel, so the length of the intro does not depend on it.
    co_await engine::Seconds{seconds};
}

// The glide to the girl stops the camera's pending search for the hero, so the camera is given
// the hero here or it would never follow it.
void LevelManager::EndSpecialIntroCamera() {
    CameraManager* camera = CameraManager::TryGet();
    if (!camera) return;
    camera->SetFollowLocked(false);
    if (!camera->PlayerTransform())
        if (Characters::Hero* hero = GetHero()) camera->SetPlayerTransform(&hero->GetTransform());
}

void LevelManager::StartSpecialCountdown() {
    // Stopping the old task first keeps two countdowns from taking time off the same field. The
    // time left is a member and survives, so the new task resumes it.
    StopTask(specialCountdownCoroutine);
    specialCountdownCoroutine = StartTask(SpecialCountdown());
}

// The fail cut-scene runs inside the countdown, so stopping it must also lift its block.
void LevelManager::StopSpecialCountdown() {
    StopTask(specialCountdownCoroutine);
    specialCountdownCoroutine.Reset();
    RemoveControlBlock(ControlBlock_SpecialFailCutscene);
}

void LevelManager::StopSpecialCountdownIfAny() {
    // The time left is kept, so a pause costs no time: stopped at 12.5 seconds, the countdown goes
    // on from 12.5.
    StopSpecialCountdown();
    if (auto* hud = Panels::InGamePanel::TryGet()) hud->SetCountdownVisible(false);
}

// Shared by both timed modes. The references point to members of the manager and to a local of the
// awaiting task, and must stay valid over the waits; the loop sees a stopped mode or an ended
// intro through them in the next frame. timeUp is the result, since the task returns no value.
engine::Task LevelManager::CountdownLoop(const bool& active, const bool& introRunning, float& remaining, bool& initialized,
                                         float total, bool& timeUp) {
    if (!initialized) {
        remaining = total;
        initialized = true;
    }
    while (active && introRunning && IsPlayingState()) co_await engine::NextFrame{};
    if (auto* hud = Panels::InGamePanel::TryGet()) {
        hud->SetCountdownVisible(true);
        hud->UpdateCountdownDisplay(remaining);
    }
    while (active && IsPlayingState()) {
        if (auto* hud = Panels::InGamePanel::TryGet()) hud->UpdateCountdownDisplay(remaining);
        // Tested after the display update, so the spent time is shown before the loop ends.
        if (remaining <= 0.0f) break;
        co_await engine::NextFrame{};
        remaining -= engine::Time::DeltaTime();
    }
    // The loop also ends when the mode stops or play is over. Only a countdown that ran out while
    // the mode is active and the game still playing counts as time up.
    timeUp = active && IsPlayingState();
}

engine::Task LevelManager::SpecialCountdown() {
    bool timeUp = false;
    co_await CountdownLoop(specialRescueActive, specialIntroRunning, specialCountdownRemaining, specialCountdownInitialized,
                           specialCountdownTotal, timeUp);
    // Awaited as part of this task, so StopSpecialCountdown also ends a cut-scene in progress.
    if (timeUp) co_await SpecialFailCutscene();
}

engine::Task LevelManager::SpecialFailCutscene() {
    if (auto* gate = PlayerControlAggregator::TryGet()) gate->AddBlock(ControlBlock_SpecialFailCutscene);
    if (auto* hud = Panels::InGamePanel::TryGet()) hud->SetCountdownVisible(false);
    // The girl and cage shown here are remembered, because the restore after a revive has to
    // exchange exactly these two objects.
    if (!cachedSpecialGirl) cachedSpecialGirl.Reset(GetGirl());
    engine::Ref<Girl> girl = cachedSpecialGirl;
    if (CameraManager* camera = CameraManager::TryGet(); camera && girl) {
        camera->SetFollowLocked(true);
        camera->SmoothMoveToPosition(girl->GetTransform().Position(), kGirlGlideSeconds);
        co_await engine::Seconds{kGirlGlideSeconds};
    }
    girl = cachedSpecialGirl;
    if (!cachedSpecialCage) cachedSpecialCage.Reset(GetRescueCageFromGirlOrNearest(girl.Get()));
    Blocks::BreakableBox* cage = cachedSpecialCage.Get();
    // The copies are made before the cage breaks and the girl is hit, so they keep the unharmed
    // state for a revive. A copy that already exists is kept.
    if (cage && !cachedCageBackup) cachedCageBackup.Reset(InactiveCopy(cage->GetGameObject()));
    if (girl && !cachedGirlBackup) cachedGirlBackup.Reset(InactiveCopy(girl->GetGameObject()));
    if (cage) {
        if (auto* bomb = cage->GetComponentInChildren<Weapons::FlyBomb>(true)) bomb->PlayEffectOnly();
        glm::vec3 direction(0.0f, 1.0f, 0.0f);
        if (girl) {
            const glm::vec3 between = girl->GetTransform().Position() - cage->GetTransform().Position();
            // Normalising a vector of almost no length would divide by nearly zero, so a girl
            // standing at the cage's own position gives a zero direction. Without a girl the
            // direction stays upwards.
            direction = glm::length(between) < 1e-5f ? glm::vec3(0.0f) : glm::normalize(between);
        }
        cage->Break(direction);
    }
    if (girl) girl->PlayHit();
    co_await engine::Seconds{kFailCutsceneSeconds};
    RemoveControlBlock(ControlBlock_SpecialFailCutscene);
    // Must come last. The change to Defeat raises OnGameStateChanged, and
    // OnSpecialGameStateChanged then stops the countdown task that this cut-scene runs in. The
    // control block is already lifted by then.
    if (auto* state = GameStateManager::TryGet()) state->TriggerDefeat();
}

Blocks::BreakableBox* LevelManager::GetRescueCageFromGirlOrNearest(Girl* girl) const {
    if (!girl) return nullptr;
    // A cage assigned to the girl wins over any that merely stands nearer.
    if (Blocks::BreakableBox* cage = girl->RescueCage()) return cage;
    return FindNearestCageToGirl(girl);
}

Blocks::BreakableBox* LevelManager::FindNearestCageToGirl(Girl* girl) const {
    if (!girl) return nullptr;
    std::vector<Blocks::BreakableBox*> cages;
    if (engine::GameObject* level = currentLevelInstance.Get())
        cages = level->GetComponentsInChildren<Blocks::BreakableBox>(true);
    else if (engine::Scene* scene = engine::Scene::Active()) cages = scene->FindObjectsOfType<Blocks::BreakableBox>(true);
    const glm::vec3 at = girl->GetTransform().Position();
    Blocks::BreakableBox* nearest = nullptr;
    float best = 0.0f;
    for (Blocks::BreakableBox* cage : cages) {
        const glm::vec3 d = cage->GetTransform().Position() - at;
        // Squared distances are enough for a comparison and need no root: an offset of (3, 0, 4)
        // gives 25 and beats (0, 0, 6) with 36. On a tie the first cage found stays.
        const float distance = glm::dot(d, d);
        if (!nearest || distance < best) {
            nearest = cage;
            best = distance;
        }
    }
    return nearest;
}

void LevelManager::RestoreSpecialObjectsAfterRevive() {
    if (CameraManager* camera = CameraManager::TryGet()) {
        camera->SetFollowLocked(false);
        if (Characters::Hero* hero = GetHero())
            camera->SmoothMoveToPosition(hero->GetTransform().Position(), kRestoreGlideSeconds);
    }
    if (engine::GameObject* backup = cachedCageBackup.Get()) {
        // The used cage is removed before its copy is switched on, and the copy becomes the
        // remembered cage.
        if (Blocks::BreakableBox* cage = cachedSpecialCage.Get()) engine::Destroy(&cage->GetGameObject());
        backup->SetActive(true);
        cachedSpecialCage.Reset(backup->GetComponent<Blocks::BreakableBox>());
        // Emptied so that another failure takes a new copy, and so that StopSpecialRescueMode does
        // not destroy the cage now in play.
        cachedCageBackup.Reset();
    }
    if (engine::GameObject* backup = cachedGirlBackup.Get()) {
        if (Girl* girl = cachedSpecialGirl.Get()) engine::Destroy(&girl->GetGameObject());
        backup->SetActive(true);
        cachedSpecialGirl.Reset(backup->GetComponent<Girl>());
        // GetGirl reads this other cache, which must also name the restored girl instead of the
        // destroyed one.
        cachedGirl = cachedSpecialGirl;
        cachedGirlBackup.Reset();
    }
}

void LevelManager::ApplyPendingReviveBonus() {
    if (!awaitingReviveBonus) return;
    // Time below zero is not held against the player: -0.02 seconds left becomes 30, and 12 left
    // becomes 42.
    specialCountdownRemaining = std::max(specialCountdownRemaining, 0.0f) + kReviveBonusSeconds;
    // Without this, CountdownLoop could overwrite the time and its bonus with the full level time.
    specialCountdownInitialized = true;
    awaitingReviveBonus = false;
    if (auto* hud = Panels::InGamePanel::TryGet()) hud->ShowCountdownBonus(kReviveBonusSeconds);
}

void LevelManager::OnSpecialControlStateChanged(bool canControl) {
    if (!specialRescueActive || InVerticalMode()) return;
    if (!canControl) {
        // Losing control pauses the countdown. The next event that gives control back starts it
        // again with the time left.
        StopSpecialCountdownIfAny();
        return;
    }
    if (auto* hud = Panels::InGamePanel::TryGet()) hud->SetEnemyIconsVisible(false);
    if (!specialCountdownCoroutine.IsRunning()) {
        // The bonus is added before the task starts, so its first display already shows the longer
        // time.
        ApplyPendingReviveBonus();
        StartSpecialCountdown();
    }
}

void LevelManager::OnSpecialGameStateChanged(GameStateManager::GameState state) {
    if (!specialRescueActive) return;
    if (state != GameStateManager::GameState::Playing) {
        StopSpecialCountdownIfAny();
        // Only a defeat promises the bonus and the restored objects. They are granted when play
        // goes on in the same level; StopSpecialRescueMode withdraws the promise.
        if (state == GameStateManager::GameState::Defeat) awaitingReviveBonus = true;
        return;
    }
    // Comes before ApplyPendingReviveBonus, which clears the flag that is tested here.
    if (awaitingReviveBonus) RestoreSpecialObjectsAfterRevive();
    if (!specialCountdownCoroutine.IsRunning()) {
        ApplyPendingReviveBonus();
        StartSpecialCountdown();
    }
}

void LevelManager::StopSpecialRescueMode() {
    // Both the start of a load and the unloading call this, so a second call has to do nothing.
    if (!specialRescueActive) return;
    specialRescueActive = false;
    specialCountdownTotal = 0.0f;
    specialCountdownRemaining = 0.0f;
    specialCountdownInitialized = false;
    awaitingReviveBonus = false;
    specialIntroRunning = false;
    // The intro is stopped before the countdown, because its last step could start a new one.
    StopTask(specialIntroCoroutine);
    specialIntroCoroutine.Reset();
    // A tutorial cut short with its intro must not keep its hold on the player.
    if (specialIntroInTutorial) {
        specialIntroInTutorial = false;
        if (TutorialManager* tutorial = TutorialManager::TryGet()) tutorial->StopSpecialRescueTutorial();
    }
    StopSpecialCountdownIfAny();
    specialControlSubscription.Reset();
    specialStateSubscription.Reset();
    if (auto* home = Panels::HomePanel::TryGet()) home->StopSpecialLevelNameHint();
    RemoveControlBlock(ControlBlock_SpecialIntroHold);
    // Locked by the intro or the fail cut-scene, the camera would not follow the next level's hero.
    if (CameraManager* camera = CameraManager::TryGet()) camera->SetFollowLocked(false);
    // Copies that no revive has used would otherwise stay behind as inactive objects.
    DestroyObject(cachedGirlBackup);
    DestroyObject(cachedCageBackup);
    cachedSpecialGirl.Reset();
    cachedSpecialCage.Reset();
}

// ---- coin-collect levels ----

void LevelManager::StartCoinCollectMode(int levelIndex) {
    coinCollectActive = true;
    coinCountdownTotal = std::max(0.0f, GetCoinCountdownSeconds(levelIndex));
    coinCountdownRemaining = coinCountdownTotal;
    coinCountdownInitialized = false;
    coinIntroRunning = false;
    if (auto* hud = Panels::InGamePanel::TryGet()) {
        hud->SetEnemyIconsVisible(false);
        hud->SetCountdownVisible(false);
        hud->SetCountdownPanelStyle(true);
        // Coin levels use their own warning threshold on the shared display. The previous one is
        // remembered here and put back by StopCoinCollectMode.
        coinOriginalCriticalThreshold = hud->GetCountdownCriticalThreshold();
        hud->SetCountdownCriticalThreshold(kCoinCriticalThresholdSeconds);
    }
    if (auto* home = Panels::HomePanel::TryGet()) home->PlaySpecialLevelNameHint();
    coinControlSubscription =
        Panels::HomePanel::OnPlayerControlStateChanged.SubscribeScoped([this](bool can) { OnCoinControlStateChanged(can); });
    coinStateSubscription = GameStateManager::OnGameStateChanged.SubscribeScoped(
        [this](GameStateManager::GameState state) { OnCoinGameStateChanged(state); });
}

void LevelManager::StartCoinCollectIntro() {
    StopTask(coinIntroCoroutine);
    coinIntroCoroutine = StartTask(CoinCollectIntro());
}

engine::Task LevelManager::CoinCollectIntro() {
    coinIntroRunning = true;
    co_await engine::NextFrame{};
    while (PlayerControlAggregator::TryGet() && !ControlEnabled()) co_await engine::NextFrame{};
    if (InVerticalMode()) {
        coinIntroRunning = false;
        co_return;
    }
    // Holds the player for the 2.4 seconds of labels. The wait for free control comes first, as
    // this block would otherwise keep that wait from ending.
    if (auto* gate = PlayerControlAggregator::TryGet()) gate->AddBlock(ControlBlock_SpecialIntroHold);
    for (const Tick& tick : kCoinTicks) co_await TickLabel(Panels::HomePanel::TryGet(), tick.text, tick.seconds);
    if (auto* hud = Panels::InGamePanel::TryGet()) {
        hud->SetCountdownVisible(true);
        hud->PlayCountdownPanelIntro(kCountdownIntroSeconds);
        hud->UpdateCountdownDisplay(coinCountdownRemaining);
    }
    // Cleared before the block is lifted, because OnCoinControlStateChanged refuses to start the
    // countdown while the intro is running.
    coinIntroRunning = false;
    RemoveControlBlock(ControlBlock_SpecialIntroHold);
    // The coin session opens only when the intro has run to its end, just before the countdown
    // starts.
    if (CoinRewardManager* rewards = CoinRewardManager::Instance()) rewards->StartCoinSession();
    if (!coinCountdownCoroutine.IsRunning()) StartCoinCountdown();
}

void LevelManager::StartCoinCountdown() {
    StopTask(coinCountdownCoroutine);
    coinCountdownCoroutine = StartTask(CoinCountdown());
}

void LevelManager::StopCoinCountdown() {
    // Only the task ends here. The time left stays in its member, so StartCoinCountdown can resume
    // it.
    StopTask(coinCountdownCoroutine);
    coinCountdownCoroutine.Reset();
    if (auto* hud = Panels::InGamePanel::TryGet()) hud->SetCountdownVisible(false);
}

// Running out of time wins a coin level.
engine::Task LevelManager::CoinCountdown() {
    bool timeUp = false;
    // The flags and times are passed by reference to the coin members, so the loop keeps its
    // progress there when this task is stopped.
    co_await CountdownLoop(coinCollectActive, coinIntroRunning, coinCountdownRemaining, coinCountdownInitialized,
                           coinCountdownTotal, timeUp);
    if (timeUp)
        if (auto* state = GameStateManager::TryGet()) state->TriggerVictory();
}

void LevelManager::OnCoinControlStateChanged(bool canControl) {
    // In vertical mode a change of control concerns the climb, so the coin countdown ignores it.
    if (!coinCollectActive || InVerticalMode()) return;
    if (!canControl) StopCoinCountdown();
    else if (!coinCountdownCoroutine.IsRunning() && !coinIntroRunning) StartCoinCountdown();
}

void LevelManager::OnCoinGameStateChanged(GameStateManager::GameState state) {
    if (!coinCollectActive) return;
    // Victory and defeat alike stop the countdown. Unlike in rescue levels, a return to play
    // brings no extra time, and the countdown goes on with what was left.
    if (state != GameStateManager::GameState::Playing) StopCoinCountdown();
    else if (!coinCountdownCoroutine.IsRunning()) StartCoinCountdown();
}

void LevelManager::StopCoinCollectMode() {
    if (!coinCollectActive) return;
    // Cleared first, so that any coin event raised during the steps below finds the mode inactive
    // and starts nothing.
    coinCollectActive = false;
    coinCountdownTotal = 0.0f;
    coinCountdownRemaining = 0.0f;
    coinCountdownInitialized = false;
    coinIntroRunning = false;
    // Left running, the intro would open a session and win an unplayed level behind the home screen.
    StopTask(coinIntroCoroutine);
    coinIntroCoroutine.Reset();
    // An intro stopped during its labels never reaches its own release, so the block is lifted
    // here. Otherwise the player would still be held in the next level.
    RemoveControlBlock(ControlBlock_SpecialIntroHold);
    StopTask(coinCountdownCoroutine);
    coinCountdownCoroutine.Reset();
    if (auto* hud = Panels::InGamePanel::TryGet()) {
        hud->SetCountdownVisible(false);
        if (coinOriginalCriticalThreshold >= 0) hud->SetCountdownCriticalThreshold(coinOriginalCriticalThreshold);
    }
    // Releasing the subscriptions ends the handlers' link to this mode until StartCoinCollectMode
    // makes new ones.
    coinControlSubscription.Reset();
    coinStateSubscription.Reset();
    if (auto* home = Panels::HomePanel::TryGet()) home->StopSpecialLevelNameHint();
}

}  // namespace Tarrowin::Managers
