/*
 * Runs a climb by laying level segments end to end above the hero and returning those left behind
 * to a pool. StartVerticalMode builds the container, pool, first segment and opening stack; Update
 * then tracks the hero's height and, at intervals, lets RunStreamingChecks add and recycle
 * segments. m_NextGenerateHeight links these steps: it is the top of the last placed segment,
 * where the next one is attached. An optional coroutine plays a camera intro and countdown under
 * its own control block. StopVerticalMode takes down what was built, and the record methods keep
 * best and total height in the preferences.
 */
#include "flow/VerticalLevelManager.h"

#include <algorithm>
#include <cmath>

#include "blocks/VerticalDeadZoneMovement.h"
#include "characters/EnemyPoolManager.h"
#include "characters/Hero.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "flow/CameraManager.h"
#include "flow/LevelSegment.h"
#include "flow/LevelSegmentPool.h"
#include "flow/PlayerControlAggregator.h"
#include "screens/HomePanel.h"
#include "screens/InGamePanel.h"

namespace Tarrowin::Managers {
namespace {

constexpr const char* kContainerName = "VerticalLevelSegments";
constexpr float kFocusSearchSeconds = 5.0f;
constexpr float kNoCountdownSeconds = 3.0f;

// Whole units, cut rather than rounded: 12.9 gives 12, and heights at or below zero give 0.
int TruncatedHeight(float y) { return y > 0.0f ? static_cast<int>(y) : 0; }

void SetLevelName(const std::string& text) {
    if (auto* home = Panels::HomePanel::TryGet()) home->SetLevelName(text);
}

}  // namespace

void VerticalLevelManager::Awake() {
    MonoSingleton::Awake();
    EnsureSegmentContainer();
}

void VerticalLevelManager::OnDestroy() {
    // Run before the base class tears down, so that the control block and camera lock of a running
    // intro are lifted.
    StopIntroSequence();
    MonoSingleton::OnDestroy();
}

void VerticalLevelManager::EnsureSegmentContainer() {
    // StartVerticalMode calls this again, because StopVerticalMode destroys the container.
    if (m_SegmentContainer) return;
    m_SegmentContainer.Reset(&GetGameObject().GetScene().CreateGameObject(kContainerName).GetTransform());
}

void VerticalLevelManager::StartVerticalMode() {
    if (m_IsVerticalModeActive) return;
    VerticalLevelConfig* config = m_LevelConfig.Get();
    if (!config) {
        engine::Log::Error("[VerticalLevelManager] 缺少垂直关卡配置文件！");
        return;
    }
    EnsureSegmentContainer();
    m_IsVerticalModeActive = true;
    ++m_RunSerial;
    m_CurrentHeight = 0.0f;
    m_NextGenerateHeight = 0.0f;
    m_ConsecutiveHardCount = 0;
    m_ConsecutiveMediumOrHardCount = 0;
    m_CheckTimer = 0.0f;
    // Needed before the first placement: ChooseDifficulty reads the phases, and an empty list
    // would give the same weights at every height.
    config->InitializeDefaultPhases();

    if (!m_SegmentPool) {
        auto& poolObject = GetGameObject().GetScene().CreateGameObject("LevelSegmentPool", m_SegmentContainer.Get());
        m_SegmentPool.Reset(&poolObject.AddComponent<LevelSegmentPool>());
        // Idle segments wait under an inactive holder: made ahead, they neither run nor spawn
        // their enemies until placed.
        poolObject.SetActive(false);
    }
    m_SegmentPool->Initialize(config);
    if (auto* enemies = EnemyPoolManager::TryGet()) enemies->Initialize(config);

    if (!m_InitialSegmentPrefab) {
        engine::Log::Error("[VerticalLevelManager] 初始关卡段预制体未设置！");
        return;
    }
    engine::GameObject* initial = engine::Instantiate(m_InitialSegmentPrefab, m_SegmentContainer.Get());
    if (initial) {
        initial->GetTransform().SetLocalPosition(glm::vec3(0.0f));
        initial->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        initial->SetName("InitialSegment_WithHero");
    }
    m_InitialSegmentInstance.Reset(initial);

    // Looked up after the initial segment is created, since that object brings the hero with it,
    // as its name says.
    m_HeroInstance.Reset(Characters::Hero::Instance());
    m_HeroTransform.Reset(m_HeroInstance ? &m_HeroInstance->GetTransform() : nullptr);
    if (m_HeroTransform)
        if (auto* camera = CameraManager::TryGet()) camera->SetPlayerTransform(m_HeroTransform.Get());

    float top = 20.0f;
    if (initial)
        if (auto* segment = initial->GetComponent<LevelSegment>()) top = segment->TopPosition().y;
    for (int i = 0; i < m_ActiveSegmentCount; ++i) {
        // The top of one placed segment is the bottom of the next. A failed placement leaves top
        // as it was, so the next try attaches at the same height and no gap opens.
        if (LevelSegment* placed = PlaceSegmentAt(top)) {
            m_ActiveSegments.emplace_back(placed);
            top = placed->TopPosition().y;
        }
    }
    m_NextGenerateHeight = top;

    if (auto* hud = Panels::InGamePanel::TryGet()) hud->SetEnemyIconsVisible(false);
    SetLevelName(m_VerticalModeTitle);
    if (m_EnableIntroSequence) {
        StopIntroSequence();
        m_VerticalIntroCoroutine = StartTask(VerticalIntroSequence());
    }
}

void VerticalLevelManager::StopVerticalMode() {
    if (!m_IsVerticalModeActive) return;
    // Segments go back while the pool still exists; clearing the pool and destroying the container
    // come after. The pool object is a child of the container and goes with it, which is why its
    // reference is reset and the next start makes a new one.
    for (const auto& segment : m_ActiveSegments)
        if (segment && m_SegmentPool) m_SegmentPool->ReturnSegment(&segment->GetGameObject());
    m_ActiveSegments.clear();
    StopIntroSequence();
    if (engine::GameObject* initial = m_InitialSegmentInstance.Get()) engine::Destroy(initial);
    m_InitialSegmentInstance.Reset();
    if (LevelSegmentPool* pool = m_SegmentPool.Get()) pool->ClearPool();
    m_SegmentPool.Reset();
    if (auto* enemies = EnemyPoolManager::TryGet()) enemies->ReturnAllEnemies();
    if (engine::Transform* container = m_SegmentContainer.Get()) engine::Destroy(&container->GetGameObject());
    m_SegmentContainer.Reset();
    if (auto* hud = Panels::InGamePanel::TryGet()) hud->SetProximityDangerWarning(false, 0.5f);
    m_IsVerticalModeActive = false;
    m_HeroInstance.Reset();
    m_HeroTransform.Reset();
}

// Draws a difficulty, takes a pooled segment and sets its lower edge on connectionHeight. Gives
// null when there is no pool or no usable segment; the callers then keep their height unchanged.
LevelSegment* VerticalLevelManager::PlaceSegmentAt(float connectionHeight) {
    const DifficultyLevel difficulty = ChooseDifficulty(connectionHeight);
    if (!m_SegmentPool) return nullptr;
    engine::GameObject* object = m_SegmentPool->GetSegment(difficulty);
    LevelSegment* segment = object ? object->GetComponent<LevelSegment>() : nullptr;
    if (!segment) return nullptr;
    const float offset = segment->BottomLocalOffset().y;
    // Moved out from under the pool's inactive holder, where the segment could not run even when
    // set active.
    object->GetTransform().SetParent(m_SegmentContainer.Get(), true);
    // The offset runs from the segment's origin to its bottom: with a connection at 40 and an
    // offset of -10 the origin goes to 50 and the bottom sits at 40.
    object->GetTransform().SetPosition(glm::vec3(0.0f, connectionHeight - offset, 0.0f));
    object->SetActive(true);
    segment->ResetState();
    return segment;
}

// Makes a weighted draw from the phase at this height, held back by two run limits, and counts the
// result. Call it once per segment to be placed, as the counters move with the draw.
DifficultyLevel VerticalLevelManager::ChooseDifficulty(float height) {
    const VerticalLevelConfig* config = m_LevelConfig.Get();
    if (!config) return DifficultyLevel::Easy;
    const DifficultyPhase phase = config->GetPhaseAtHeight(height);
    DifficultyLevel result = DifficultyLevel::Easy;
    // With a limit of 2 on hard segments, two in a row force an easy one, which clears both
    // counters. A medium one ends a hard run but still counts towards the joint limit.
    if (m_ConsecutiveHardCount >= config->maxConsecutiveHard ||
        m_ConsecutiveMediumOrHardCount >= config->maxConsecutiveMediumOrHard) {
        result = DifficultyLevel::Easy;
    } else if (const long long total = phase.TotalWeight(); total > 0) {
        // Weights are 32-bit: the draw is made over 32 bits and scaled to the total.
        const long long r = static_cast<long long>(
            static_cast<unsigned long long>(engine::Random::Bits()) * static_cast<unsigned long long>(total) >> 32);
        // For weights 80, 18 and 2, r runs from 0 to 99: below 80 is easy, 80 to 97 medium, 98 and
        // 99 hard. Hard's share falls to medium when there are no hard segments, and medium's to
        // easy when there are no medium ones.
        if (r < phase.easyWeight) result = DifficultyLevel::Easy;
        else if (r < static_cast<long long>(phase.easyWeight) + phase.mediumWeight || config->hardSegments.empty())
            result = config->mediumSegments.empty() ? DifficultyLevel::Easy : DifficultyLevel::Medium;
        else result = DifficultyLevel::Hard;
    }
    switch (result) {
        case DifficultyLevel::Hard:
            ++m_ConsecutiveHardCount;
            ++m_ConsecutiveMediumOrHardCount;
            break;
        case DifficultyLevel::Medium:
            m_ConsecutiveHardCount = 0;
            ++m_ConsecutiveMediumOrHardCount;
            break;
        case DifficultyLevel::Easy:
            m_ConsecutiveHardCount = 0;
            m_ConsecutiveMediumOrHardCount = 0;
            break;
    }
    return result;
}

float VerticalLevelManager::SpeedMultiplierAtHeight(float height) {
    // Adds 5 percent per 100 units, up to half: 200 gives 1.1, 1000 and above 1.5, and below zero
    // 1.0.
    return 1.0f + std::clamp(height / 100.0f * 0.05f, 0.0f, 0.5f);
}

void VerticalLevelManager::Update() {
    if (!m_IsVerticalModeActive) return;
    if (!m_HeroTransform && m_HeroInstance) m_HeroTransform.Reset(&m_HeroInstance->GetTransform());
    if (engine::Transform* hero = m_HeroTransform.Get()) m_CurrentHeight = hero->Position().y;
    UpdateHeightDisplay();
    m_CheckTimer += engine::Time::DeltaTime();
    if (m_CheckTimer >= m_CheckInterval) {
        // The surplus is dropped, not carried over, so a long frame causes one check and not
        // several.
        m_CheckTimer = 0.0f;
        RunStreamingChecks();
    }
}

void VerticalLevelManager::RunStreamingChecks() {
    Characters::Hero* hero = m_HeroInstance.Get();
    // At most one segment is added per check; if that is not enough, the following checks catch
    // up. With a top at 100 and a generate distance of 30, the next is placed once the hero
    // reaches 70.
    if (hero && m_NextGenerateHeight <= m_CurrentHeight + m_GenerateDistance) {
        if (LevelSegment* placed = PlaceSegmentAt(m_NextGenerateHeight)) {
            m_ActiveSegments.emplace_back(placed);
            m_NextGenerateHeight = placed->TopPosition().y;
        }
    }
    // The test below compares a segment's origin, not its top, so the recycle distance has to
    // exceed what rises above the origin, or a segment would go while the hero is still beside it.
    // The initial segment is not in this list and stays until StopVerticalMode.
    if (!m_ActiveSegments.empty() && m_CurrentHeight > 0.0f) {
        // Goes backwards so that erasing an entry does not shift those still to be visited.
        for (std::size_t i = m_ActiveSegments.size(); i-- > 0;) {
            LevelSegment* segment = m_ActiveSegments[i].Get();
            if (!segment) {
                m_ActiveSegments.erase(m_ActiveSegments.begin() + static_cast<std::ptrdiff_t>(i));
            } else if (segment->GetTransform().Position().y < m_CurrentHeight - m_RecycleDistance) {
                if (m_SegmentPool) m_SegmentPool->ReturnSegment(&segment->GetGameObject());
                m_ActiveSegments.erase(m_ActiveSegments.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    if (hero) hero->SetClimbSpeedMultiplier(SpeedMultiplierAtHeight(m_CurrentHeight));
}

void VerticalLevelManager::UpdateHeightDisplay() {
    if (m_IsIntroSequencePlaying) return;
    const int display = TruncatedHeight(m_CurrentHeight);
    // Climbing from 12.3 to 12.9 announces nothing; reaching 13.0 does.
    if (display == m_LastDisplayHeight) return;
    m_LastDisplayHeight = display;
    OnVerticalHeightChanged(display);
}

int VerticalLevelManager::CurrentHeight() const {
    return m_LastDisplayHeight >= 0 ? m_LastDisplayHeight : TruncatedHeight(m_CurrentHeight);
}

// A stopped coroutine does not reach its own ending, so what it holds is undone here: the control
// block and the camera lock. Without a running intro neither is touched.
void VerticalLevelManager::StopIntroSequence() {
    StopTask(m_VerticalIntroCoroutine);
    if (!m_IsIntroSequencePlaying) return;
    m_IsIntroSequencePlaying = false;
    if (auto* gate = PlayerControlAggregator::TryGet()) gate->RemoveBlock(PlayerControlAggregator::Block_VerticalIntro);
    if (auto* camera = CameraManager::TryGet()) camera->SetFollowLocked(false);
}

engine::Task VerticalLevelManager::VerticalIntroSequence() {
    m_IsIntroSequencePlaying = true;
    if (auto* gate = PlayerControlAggregator::TryGet()) gate->AddBlock(PlayerControlAggregator::Block_VerticalIntro);
    const bool hasCamera = CameraManager::TryGet() != nullptr;
    const bool hasHome = Panels::HomePanel::TryGet() != nullptr;
    const float pan = std::max(m_IntroCameraMoveDuration, 0.1f);

    engine::Ref<engine::Transform> focus;
    // The dead zone may appear some frames later. The search gives up after 5 s, and the camera
    // then aims at the container, or at the origin without one.
    for (float waited = 0.0f;;) {
        if (auto* zone = Blocks::VerticalDeadZoneMovement::Instance()) focus.Reset(zone->IntroFocusTransform());
        if (focus || waited >= kFocusSearchSeconds) break;
        co_await engine::NextFrame{};
        waited += engine::Time::DeltaTime();
    }

    glm::vec3 target(0.0f);
    if (hasCamera) {
        if (focus) target = focus->Position();
        else if (m_SegmentContainer) target = m_SegmentContainer->Position();
        if (auto* camera = CameraManager::TryGet()) {
            camera->SetFollowLocked(true);
            camera->SmoothMoveToPosition(target, pan);
        }
        co_await engine::Seconds{pan};
    }

    SetLevelName(m_VerticalModeTitle);
    const float step = std::max(m_IntroCountdownInterval, 0.1f);
    if (!m_IntroCountdownTexts.empty() && hasHome) {
        for (const std::string& text : m_IntroCountdownTexts) {
            SetLevelName(text);
            co_await engine::Seconds{step};
        }
    } else if (!m_IntroCountdownTexts.empty()) {
        // With no home panel to show the texts the same total time passes: three texts at 1 s each
        // wait 3 s.
        co_await engine::Seconds{step * static_cast<float>(m_IntroCountdownTexts.size())};
    } else {
        co_await engine::Seconds{kNoCountdownSeconds};
    }
    SetLevelName(FormatHeight(CurrentHeight()));

    const auto finish = [this] {
        if (auto* gate = PlayerControlAggregator::TryGet()) gate->RemoveBlock(PlayerControlAggregator::Block_VerticalIntro);
        m_VerticalIntroCoroutine.Reset();
        m_IsIntroSequencePlaying = false;
    };
    if (!CameraManager::TryGet() || !m_HeroTransform) {
        finish();
        co_return;
    }
    // Back down to the hero's height; the camera stays centred on the shaft, as its follow does.
    if (auto* camera = CameraManager::TryGet()) {
        const glm::vec3 hero = m_HeroTransform->Position();
        camera->SmoothMoveToPosition(glm::vec3(target.x, hero.y, hero.z), pan);
    }
    // Follow is unlocked after the move has had its time; unlocked earlier, it would pull the
    // camera off the pan.
    co_await engine::Seconds{pan};
    if (auto* camera = CameraManager::TryGet()) {
        camera->SetFollowLocked(false);
        if (m_HeroTransform) camera->SetPlayerTransform(m_HeroTransform.Get());
    }
    finish();
}

int VerticalLevelManager::GetBestHeightRecord() { return engine::Prefs().GetInt(c_BestHeightPrefKey, 0); }

int VerticalLevelManager::GetTotalHeightRecord() { return engine::Prefs().GetInt(c_TotalHeightPrefKey, 0); }

bool VerticalLevelManager::TryUpdateBestHeightRecord(int candidateHeight, bool saveImmediately) {
    // A tie with the stored best is refused too, so the notification below means a real
    // improvement.
    if (candidateHeight <= 0 || candidateHeight <= GetBestHeightRecord()) return false;
    engine::Prefs().SetInt(c_BestHeightPrefKey, candidateHeight);
    if (saveImmediately) engine::Prefs().Save();
    OnBestHeightRecordUpdated(candidateHeight);
    return true;
}

int VerticalLevelManager::AddToTotalHeightRecord(int heightToAdd, bool saveImmediately) {
    int total = GetTotalHeightRecord();
    if (heightToAdd <= 0) return total;
    // Held at the largest value rather than wrapping to a negative total.
    total = static_cast<int>(std::min<long long>(static_cast<long long>(total) + heightToAdd, std::numeric_limits<int>::max()));
    engine::Prefs().SetInt(c_TotalHeightPrefKey, total);
    if (saveImmediately) engine::Prefs().Save();
    OnTotalHeightRecordUpdated(total);
    return total;
}

// Books one finished run in both records; call it once per run, as a repeat adds to the total
// again. With best 120 and total 300, a run of 150 returns 150, 150, 450 and true; a run of 100
// returns 100, 120, 400 and false.
VerticalLevelManager::HeightRecordSnapshot VerticalLevelManager::CommitRunHeightRecords(int sessionHeight) {
    const int candidate = std::max(sessionHeight, 0);
    const int bestBefore = GetBestHeightRecord();
    const bool isNewBest = TryUpdateBestHeightRecord(candidate, false);
    const int total = AddToTotalHeightRecord(candidate, false);
    // One save covers both changes, which is why the two calls above pass false.
    engine::Prefs().Save();
    return {candidate, isNewBest ? candidate : bestBefore, total, isNewBest};
}

void VerticalLevelManager::Register(engine::TypeRegistry& registry) {
    registry.Register<VerticalLevelManager>("Tarrowin::Managers::VerticalLevelManager")
        .Field("m_LevelConfig", &VerticalLevelManager::m_LevelConfig)
        .Field("m_InitialSegmentPrefab", &VerticalLevelManager::m_InitialSegmentPrefab)
        .Field("m_ActiveSegmentCount", &VerticalLevelManager::m_ActiveSegmentCount)
        .Field("m_GenerateDistance", &VerticalLevelManager::m_GenerateDistance)
        .Field("m_RecycleDistance", &VerticalLevelManager::m_RecycleDistance)
        .Field("m_EnableIntroSequence", &VerticalLevelManager::m_EnableIntroSequence)
        .Field("m_IntroCameraMoveDuration", &VerticalLevelManager::m_IntroCameraMoveDuration)
        .Field("m_IntroCountdownInterval", &VerticalLevelManager::m_IntroCountdownInterval)
        .Field("m_IntroCountdownTexts", &VerticalLevelManager::m_IntroCountdownTexts)
        .Field("m_VerticalModeTitle", &VerticalLevelManager::m_VerticalModeTitle);
}

}  // namespace Tarrowin::Managers
