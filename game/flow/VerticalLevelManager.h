/*
 * Declares the climbing mode's singleton: the run's state, the calls that start and end a run, and
 * the records that outlast it. VerticalModeController drives it through StartVerticalMode and
 * StopVerticalMode. Other code either reads a run through the inline getters, which hand out the
 * live members, or listens to the static events. The record functions are static too, so they need
 * no manager object, while segments, hero, counters and intro state belong to the instance.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/tasks/Task.h"
#include "flow/DifficultyLevel.h"
#include "flow/VerticalLevelConfig.h"
#include "foundation/MonoSingleton.h"

namespace engine {
class GameObject;
class Template;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Characters {
class Hero;
}

namespace Tarrowin::Managers {

class LevelSegment;
class LevelSegmentPool;

// The climbing mode: an endless stack of pooled segments built upward as the hero climbs and
// recycled far below it, difficulty drawn by height; its intro, its height display and the
// best and total height records.
class VerticalLevelManager : public Framework::MonoSingleton<VerticalLevelManager> {
public:
    static constexpr const char* c_BestHeightPrefKey = "VerticalMode_BestHeight";
    static constexpr const char* c_TotalHeightPrefKey = "VerticalMode_TotalHeight";
    // One compile-time value shared by the class despite its m_ prefix, so it cannot be tuned per
    // object.
    static constexpr float m_CheckInterval = 0.2f;

    // Returned by value from CommitRunHeightRecords, so a caller gets the outcome of a commit as
    // one consistent set instead of asking the static getters one after another. A default one
    // reads as zero heights and no new best.
    struct HeightRecordSnapshot {
        int CurrentHeight = 0;
        int BestHeight = 0;
        int TotalHeight = 0;
        bool IsNewBest = false;
    };

    // The events belong to the class and not to an instance, so code can subscribe before a
    // manager exists, and the event objects outlive any manager.
    static inline engine::Event<int> OnVerticalHeightChanged;
    static inline engine::Event<int> OnBestHeightRecordUpdated;
    static inline engine::Event<int> OnTotalHeightRecordUpdated;

    // VerticalModeController calls this one frame after it has unloaded the normal level or
    // stopped the previous run, never in the same step.
    void StartVerticalMode();
    void StopVerticalMode();
    bool IsVerticalModeActive() const { return m_IsVerticalModeActive; }
    // A borrowed pointer that may be null, as when no hero has been set. Fetch it again when
    // needed instead of storing it.
    Characters::Hero* ActiveHero() const { return m_HeroInstance.Get(); }
    bool IsIntroSequencePlaying() const { return m_IsIntroSequencePlaying; }
    int CurrentHeight() const;
    // Begins at -1, a value distinct from a real height of 0.
    int LastDisplayHeight() const { return m_LastDisplayHeight; }
    // Keeps the fraction that the int getters cannot carry.
    float RawHeight() const { return m_CurrentHeight; }
    // Counts started runs, so a settlement can tell whether this run's records are committed.
    int RunSerial() const { return m_RunSerial; }

    static int GetBestHeightRecord();
    static int GetTotalHeightRecord();
    static bool TryUpdateBestHeightRecord(int candidateHeight, bool saveImmediately);
    static int AddToTotalHeightRecord(int heightToAdd, bool saveImmediately);
    static HeightRecordSnapshot CommitRunHeightRecords(int sessionHeight);
    // Adds no digit grouping and does not clamp: 1250 gives "1250 m" and -1 gives "-1 m", so a
    // sentinel must be filtered out before it gets here.
    static std::string FormatHeight(int height) { return std::to_string(height) + " m"; }

    // The hero's speed factor at a height: 5 % per 100 m, at most 1.5.
    static float SpeedMultiplierAtHeight(float height);
    // Not const, unlike the plain getters, so do not assume that asking for a difficulty leaves
    // the manager unchanged.
    DifficultyLevel ChooseDifficulty(float height);

    // The live list, not a copy. A loop over it must not trigger adding or removing segments,
    // since that can invalidate its iterators; copy the list first if it might.
    const std::vector<engine::Ref<LevelSegment>>& ActiveSegments() const { return m_ActiveSegments; }
    LevelSegmentPool* SegmentPool() const { return m_SegmentPool.Get(); }
    engine::Transform* SegmentContainer() const { return m_SegmentContainer.Get(); }
    engine::GameObject* InitialSegment() const { return m_InitialSegmentInstance.Get(); }
    float NextGenerateHeight() const { return m_NextGenerateHeight; }
    int ConsecutiveHardCount() const { return m_ConsecutiveHardCount; }
    int ConsecutiveMediumOrHardCount() const { return m_ConsecutiveMediumOrHardCount; }

    // Only stores the reference and rebuilds nothing by itself. Taking it by value and moving lets
    // a temporary be handed over without a copy.
    void SetLevelConfig(engine::AssetRef<VerticalLevelConfig> config) { m_LevelConfig = std::move(config); }
    void SetInitialSegmentPrefab(engine::AssetRef<engine::Template> prefab) { m_InitialSegmentPrefab = std::move(prefab); }
    void SetEnableIntroSequence(bool value) { m_EnableIntroSequence = value; }
    void SetIntroCountdownTexts(std::vector<std::string> texts) { m_IntroCountdownTexts = std::move(texts); }
    const std::string& VerticalModeTitle() const { return m_VerticalModeTitle; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void EnsureSegmentContainer();
    LevelSegment* PlaceSegmentAt(float connectionHeight);
    void RunStreamingChecks();
    void UpdateHeightDisplay();
    void StopIntroSequence();
    engine::Task VerticalIntroSequence();

    engine::AssetRef<VerticalLevelConfig> m_LevelConfig;
    engine::AssetRef<engine::Template> m_InitialSegmentPrefab;
    int m_ActiveSegmentCount = 2;
    float m_GenerateDistance = 25.0f;
    float m_RecycleDistance = 35.0f;
    bool m_IsVerticalModeActive = false;
    std::vector<engine::Ref<LevelSegment>> m_ActiveSegments;
    engine::Ref<LevelSegmentPool> m_SegmentPool;
    engine::Ref<engine::GameObject> m_InitialSegmentInstance;
    float m_CurrentHeight = 0.0f;
    float m_NextGenerateHeight = 0.0f;
    engine::Ref<Characters::Hero> m_HeroInstance;
    engine::Ref<engine::Transform> m_HeroTransform;
    engine::Ref<engine::Transform> m_SegmentContainer;
    int m_ConsecutiveHardCount = 0;
    int m_ConsecutiveMediumOrHardCount = 0;
    float m_CheckTimer = 0.0f;

    engine::TaskHandle m_VerticalIntroCoroutine;
    bool m_IsIntroSequencePlaying = false;
    int m_LastDisplayHeight = -1;
    bool m_EnableIntroSequence = true;
    float m_IntroCameraMoveDuration = 1.0f;
    float m_IntroCountdownInterval = 0.8f;
    // Replaced as a whole by SetIntroCountdownTexts, so code must go by the list's size and not
    // assume four entries.
    std::vector<std::string> m_IntroCountdownTexts{"3", "2", "1", "GO!"};
    std::string m_VerticalModeTitle = "UP! UP! UP!";
    // Lives in the instance: a new manager counts from 0 again, so serials are comparable only
    // within one manager.
    int m_RunSerial = 0;
};

}  // namespace Tarrowin::Managers
