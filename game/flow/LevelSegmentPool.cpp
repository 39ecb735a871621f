/*
 * Hands out climbing segments by difficulty, taking an idle one first and building from a random
 * template when none is left. Initialize must run first: it stores the configuration, creates the
 * queues and preloads them. A returned segment goes back to the queue of its own difficulty, or is
 * destroyed when that queue is full.
 */
#include "flow/LevelSegmentPool.h"

#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Random.h"
#include "flow/LevelSegment.h"
#include "flow/VerticalLevelConfig.h"

namespace Tarrowin::Managers {

void LevelSegmentPool::Initialize(const VerticalLevelConfig* config) {
    if (!config) {
        engine::Log::Error("[LevelSegmentPool] 配置为空，无法初始化对象池");
        return;
    }
    m_Config = config;
    for (DifficultyLevel level : {DifficultyLevel::Easy, DifficultyLevel::Medium, DifficultyLevel::Hard})
        InitializeDifficulty(level);
}

void LevelSegmentPool::InitializeDifficulty(DifficultyLevel difficulty) {
    if (!m_Pool.contains(difficulty)) {
        // The lookup alone inserts an empty queue. GetSegment takes its presence as the sign that
        // the difficulty was set up, even when no template is listed.
        m_Pool[difficulty];
        m_LastSelectedIndex[difficulty] = -1;
    }
    const auto& list = m_Config->SegmentsOf(difficulty);
    if (list.empty() || m_PreloadCountPerDifficulty <= 0) return;
    for (int i = 0; i < m_PreloadCountPerDifficulty; ++i) {
        const auto& entry = list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
        // An entry without a template still uses up its turn, so fewer segments than the preload
        // count may be made.
        if (!entry.segmentPrefab) continue;
        if (engine::GameObject* segment = CreateSegmentObject(*entry.segmentPrefab)) m_Pool[difficulty].emplace_back(segment);
    }
}

engine::GameObject* LevelSegmentPool::CreateSegmentObject(const engine::Template& prefab) {
    engine::GameObject* segment = engine::Instantiate(prefab, &GetTransform());
    if (!segment) return nullptr;
    // Idle segments are inactive children of the pool. GetSegment hands them out in that state, so
    // the caller has to place and activate them.
    segment->SetActive(false);
    segment->GetTransform().SetParent(&GetTransform(), false);
    if (!segment->GetComponent<LevelSegment>()) segment->AddComponent<LevelSegment>();
    return segment;
}

int LevelSegmentPool::PickNewIndex(DifficultyLevel difficulty, int count) {
    // A single template is returned at once, since the loop below could never find a different
    // index.
    if (count < 2) return 0;
    int& last = m_LastSelectedIndex[difficulty];
    // Draws until the index differs from the last one. With 3 templates and last = 1, draws of 1,
    // 1, 2 return 2 and store it. The starting value -1 matches no draw, so the first is accepted.
    int index = engine::Random::Range(0, count);
    while (index == last) index = engine::Random::Range(0, count);
    last = index;
    return index;
}

engine::GameObject* LevelSegmentPool::GetSegment(DifficultyLevel difficulty) {
    const auto found = m_Pool.find(difficulty);
    if (found == m_Pool.end()) {
        engine::Log::Warning(std::string("[LevelSegmentPool] 未初始化的难度等级: ") + DifficultyLevelName(difficulty));
        return nullptr;
    }
    auto& queue = found->second;
    while (!queue.empty()) {
        engine::GameObject* oldest = queue.front().Get();  // a destroyed entry is dropped
        queue.pop_front();
        if (oldest) return oldest;
    }
    if (!m_Config) return nullptr;
    const auto& list = m_Config->SegmentsOf(difficulty);
    if (list.empty()) return nullptr;
    const int index = PickNewIndex(difficulty, static_cast<int>(list.size()));
    const auto& entry = list[static_cast<std::size_t>(index)];
    // The index is already stored as the last one, so with two or more templates the next pick
    // avoids this empty entry.
    if (!entry.segmentPrefab) {
        engine::Log::Warning(std::string("[LevelSegmentPool] 选中的关卡段预制体为空（难度：") + DifficultyLevelName(difficulty) +
                             "，索引：" + std::to_string(index) + "）");
        return nullptr;
    }
    engine::GameObject* segment = CreateSegmentObject(*entry.segmentPrefab);
    if (!segment)
        engine::Log::Error(std::string("[LevelSegmentPool] 无法创建新的关卡段（难度：") + DifficultyLevelName(difficulty) + "）");
    return segment;
}

LevelSegment* LevelSegmentPool::SegmentOf(engine::GameObject& segment) {
    auto& cached = m_SegmentCache[&segment];
    // An empty reference, whether new or left by a destroyed component, is looked up again.
    if (!cached) cached.Reset(segment.GetComponent<LevelSegment>());
    return cached.Get();
}

void LevelSegmentPool::ReturnSegment(engine::GameObject* segment) {
    if (!segment) return;
    LevelSegment* info = SegmentOf(*segment);
    if (info) {
        // The segment's own difficulty chooses the queue, not the one it was requested under.
        auto& queue = m_Pool[info->Difficulty()];
        // With a cap of 10, a queue of 9 accepts the segment and a queue of 10 lets it fall
        // through to be destroyed.
        if (static_cast<int>(queue.size()) < m_MaxPoolSizePerDifficulty) {
            segment->SetActive(false);
            segment->GetTransform().SetParent(&GetTransform(), false);
            queue.emplace_back(segment);
            return;
        }
    }
    m_SegmentCache.erase(segment);
    engine::Destroy(segment);
}

// Destroys only idle segments; those handed out are left alone. The queues go too, so Initialize
// has to run again before the pool can preload or build for a difficulty.
void LevelSegmentPool::ClearPool() {
    for (auto& [difficulty, queue] : m_Pool)
        for (const auto& segment : queue)
            if (segment) engine::Destroy(segment.Get());
    m_Pool.clear();
    m_SegmentCache.clear();
    m_LastSelectedIndex.clear();
}

void LevelSegmentPool::OnDestroy() { ClearPool(); }

int LevelSegmentPool::IdleCount(DifficultyLevel difficulty) const {
    const auto found = m_Pool.find(difficulty);
    if (found == m_Pool.end()) return 0;
    int live = 0;
    // Destroyed entries stay queued until GetSegment drops them, so this can be lower than the
    // queue's size.
    for (const auto& segment : found->second) live += segment ? 1 : 0;
    return live;
}

int LevelSegmentPool::LastSelectedIndex(DifficultyLevel difficulty) const {
    const auto found = m_LastSelectedIndex.find(difficulty);
    // Stays -1 until a template is picked from a list of two or more; preloading does not count.
    return found == m_LastSelectedIndex.end() ? -1 : found->second;
}

void LevelSegmentPool::Register(engine::TypeRegistry& registry) {
    registry.Register<LevelSegmentPool>("Tarrowin::Managers::LevelSegmentPool")
        .Field("m_PreloadCountPerDifficulty", &LevelSegmentPool::m_PreloadCountPerDifficulty)
        .Field("m_MaxPoolSizePerDifficulty", &LevelSegmentPool::m_MaxPoolSizePerDifficulty);
}

}  // namespace Tarrowin::Managers
