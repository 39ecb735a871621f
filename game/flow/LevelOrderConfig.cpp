/*
 * Answers questions about levels by their place in the order in force, which is a runtime copy
 * kept apart from the authored list. The first lookup makes that copy, and ApplyRemoteOrder
 * rebuilds or drops it. Lookups by index go through At, which turns an index outside the list into
 * null, so the callers can give a neutral answer. ValidateConfig works on the authored list
 * instead.
 */
#include "flow/LevelOrderConfig.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "engine/reflect/TypeRegistry.h"

namespace Tarrowin::Managers {

const std::vector<LevelInfo>& LevelOrderConfig::RuntimeSequence() {
    // The copy is taken once, so display names that ValidateConfig fills in afterwards are not
    // seen here until the copy is dropped or rebuilt.
    if (!runtimeSequence) runtimeSequence = levelSequence;
    return *runtimeSequence;
}

const LevelInfo* LevelOrderConfig::At(int index) {
    const auto& sequence = RuntimeSequence();
    // The negative test comes before the cast to size_t, which would turn -1 into a huge index.
    // The pointer returned below points into the runtime copy and must not be kept across
    // ApplyRemoteOrder.
    if (index < 0 || index >= static_cast<int>(sequence.size())) return nullptr;
    return &sequence[static_cast<std::size_t>(index)];
}

std::optional<LevelInfo> LevelOrderConfig::GetLevelBySequenceIndex(int index) {
    if (const LevelInfo* level = At(index)) return *level;
    return std::nullopt;
}

int LevelOrderConfig::GetSequenceIndexByPrefabName(const std::string& prefabName) {
    const auto& sequence = RuntimeSequence();
    for (std::size_t i = 0; i < sequence.size(); ++i)
        if (sequence[i].prefabName == prefabName) return static_cast<int>(i);
    return -1;
}

bool LevelOrderConfig::IsSpecialRescueLevel(int index) {
    const LevelInfo* level = At(index);
    return level && level->isSpecialRescueLevel;
}

bool LevelOrderConfig::IsCoinCollectLevel(int index) {
    const LevelInfo* level = At(index);
    return level && level->isCoinCollectLevel;
}

bool LevelOrderConfig::HasSkinReward(int index) {
    const LevelInfo* level = At(index);
    return level && level->hasSkinReward;
}

int LevelOrderConfig::GetSkinRewardIndex(int index) {
    const LevelInfo* level = At(index);
    // The reward flag decides: a skin index left on a level without the flag still gives -1.
    return level && level->hasSkinReward ? level->rewardSkinIndex : -1;
}

float LevelOrderConfig::GetRescueCountdownSeconds(int index) {
    const LevelInfo* level = At(index);
    // A negative authored time counts as 0, so -5 gives 0, the same answer as for a level of
    // another kind.
    return level && level->isSpecialRescueLevel ? std::max(0.0f, level->rescueCountdownSeconds) : 0.0f;
}

float LevelOrderConfig::GetCoinCountdownSeconds(int index) {
    const LevelInfo* level = At(index);
    return level && level->isCoinCollectLevel ? std::max(0.0f, level->coinCountdownSeconds) : 0.0f;
}

std::pair<bool, std::string> LevelOrderConfig::ValidateConfig() {
    if (levelSequence.empty()) return {false, "关卡序列为空"};
    std::set<std::string> seen;
    for (std::size_t i = 0; i < levelSequence.size(); ++i) {
        // Taken by non-const reference because an empty display name is written back into the
        // authored list.
        LevelInfo& level = levelSequence[i];
        if (level.prefabName.empty()) return {false, "第" + std::to_string(i + 1) + "个关卡的预制体名称为空"};
        if (!seen.insert(level.prefabName).second) return {false, "预制体名称 '" + level.prefabName + "' 重复"};
        if (level.displayName.empty()) level.displayName = level.prefabName;
    }
    return {true, "配置有效"};
}

void LevelOrderConfig::ApplyRemoteOrder(const std::vector<std::string>& prefabOrder) {
    if (prefabOrder.empty()) {
        // The next lookup copies the authored order afresh.
        runtimeSequence.reset();
        return;
    }
    std::unordered_map<std::string, const LevelInfo*> byName;
    for (const LevelInfo& level : levelSequence)
        if (!level.prefabName.empty()) byName.emplace(level.prefabName, &level);  // the first of a name wins

    std::vector<LevelInfo> ordered;
    std::set<std::string> taken;
    for (const std::string& name : prefabOrder) {
        // With authored A, B, C and a remote order of C, X, C, A, the unknown X and the second C
        // are passed over, giving C, A; the loop below then appends B.
        if (name.empty() || taken.count(name)) continue;
        auto it = byName.find(name);
        if (it == byName.end()) continue;
        ordered.push_back(*it->second);
        taken.insert(name);
    }
    for (const LevelInfo& level : levelSequence)
        if (!taken.count(level.prefabName)) ordered.push_back(level);  // empty names are never taken
    // Replaces the whole copy, so references from RuntimeSequence taken earlier no longer hold.
    runtimeSequence = std::move(ordered);
}

void LevelOrderConfig::Register(engine::TypeRegistry& registry) {
    registry.Register<LevelInfo>("Tarrowin::Managers::LevelInfo")
        .Field("prefabName", &LevelInfo::prefabName)
        .Field("displayName", &LevelInfo::displayName)
        .Field("description", &LevelInfo::description)
        .Field("isSpecialRescueLevel", &LevelInfo::isSpecialRescueLevel)
        .Field("rescueCountdownSeconds", &LevelInfo::rescueCountdownSeconds)
        .Field("isCoinCollectLevel", &LevelInfo::isCoinCollectLevel)
        .Field("coinCountdownSeconds", &LevelInfo::coinCountdownSeconds)
        .Field("hasSkinReward", &LevelInfo::hasSkinReward)
        .Field("rewardSkinIndex", &LevelInfo::rewardSkinIndex);
    registry.Register<LevelOrderConfig>("Tarrowin::Managers::LevelOrderConfig")
        .Field("levelSequence", &LevelOrderConfig::levelSequence)
        .Field("levelPrefabPath", &LevelOrderConfig::levelPrefabPath);
}

}  // namespace Tarrowin::Managers
