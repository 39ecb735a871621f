/*
 * Shows progress over groups of three reward points, which are level indices or total heights
 * depending on m_Mode. Both refresh methods fill the same sorted list and store the current
 * position, then share DrawStagesAndAnimate, which picks the group, draws its stages and starts
 * the fill task. As the fill crosses a threshold, the matching icon pops and its background can
 * become a button that reports to the victory panel. The position must be stored before drawing,
 * because the choice of group reads it. In height mode the coins are paid before anything is
 * drawn, so payment never depends on the animation.
 */
#include "screens/LoopSkinRewardPanel.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/AssetFieldCodecs.h"
#include "engine/render/Sprite.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/storage/Prefs.h"
#include "flow/LevelManager.h"
#include "foundation/CoinManager.h"
#include "foundation/SkinOwnership.h"
#include "screens/VictoryPanel.h"

namespace Tarrowin::Panels {
namespace {

using Managers::LevelManager;

// Indexed by stage number, so the order must match StageParts and m_StageTriggered.
constexpr float kThresholds[3] = {LoopSkinRewardPanel::c_Threshold1, LoopSkinRewardPanel::c_Threshold2,
                                  LoopSkinRewardPanel::c_Threshold3};
constexpr glm::vec4 kReached{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kNotReached{0.5f, 0.5f, 0.5f, 1.0f};

// Starts fast and slows towards the end: t = 0.5 already gives 0.875, while 0 and 1 map to
// themselves.
float EaseOutCubic(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}

// Accepts null, so a stage with unassigned parts can be hidden without checks at the call site.
// The whole game object is switched off, not just the component.
void Hide(engine::Component* part) {
    if (part) part->GetGameObject().SetActive(false);
}

}  // namespace

// Resolves the references anew on each call. The raw pointers are meant for immediate use; a task
// that waits a frame has to call this again. Any stage other than 0 or 1 yields the third one.
LoopSkinRewardPanel::Stage LoopSkinRewardPanel::StageParts(int stage) const {
    switch (stage) {
        case 0: return {m_Stage1Icon.Get(), m_Stage1BackgroundIcon.Get(), m_Stage1Text.Get(), m_Stage1RewardText.Get()};
        case 1: return {m_Stage2Icon.Get(), m_Stage2BackgroundIcon.Get(), m_Stage2Text.Get(), m_Stage2RewardText.Get()};
        default: return {m_Stage3Icon.Get(), m_Stage3BackgroundIcon.Get(), m_Stage3Text.Get(), m_Stage3RewardText.Get()};
    }
}

// The bar stops where it is when the panel is disabled; the next refresh sets its start value
// again.
void LoopSkinRewardPanel::OnDisable() {
    if (m_FillAnimationCoroutine.IsRunning()) StopTask(m_FillAnimationCoroutine);
}

// Supplies the list from outside. A non-empty list set here makes
// InitializeSkinRewardLevelsFromLevelConfig skip its scan. Nothing sorts it, and the grouping and
// fill arithmetic need ascending order.
void LoopSkinRewardPanel::SetSkinRewardLevels(std::vector<int> levels) {
    m_SkinRewardLevelIndices = std::move(levels);
    m_SkinRewardLevelsInitialized = true;
}

void LoopSkinRewardPanel::RefreshDisplay(int clearedLevelIndex) {
    m_Mode = RewardPanelMode::LevelSequence;
    InitializeSkinRewardLevelsFromLevelConfig();
    LevelManager* levels = LevelManager::TryGet();
    // The won level itself: after the victory the current index has already moved on, and in
    // endless mode it no longer follows the won one.
    if (clearedLevelIndex < 0) clearedLevelIndex = levels ? levels->LastWonLevelIndex() : -2;
    // Negative results, including the -2 used when there is no level manager, are drawn as level
    // 0.
    const int c = std::max(clearedLevelIndex, 0);
    // A win counts as a single step, so the bar always runs from c - 1 to c. For level 0 the
    // previous position is -1, which matches the phase start of the first group and gives an empty
    // bar.
    const bool switched = CheckIfCycleSwitch(c - 1, c);
    m_CurrentClearedLevelIndex = c;
    DrawStagesAndAnimate(c - 1, c, switched);
}

void LoopSkinRewardPanel::RefreshDisplayForVerticalTotalHeight(int previousTotalHeight, int currentTotalHeight) {
    if (!m_VerticalRewardConfig) return;
    m_Mode = RewardPanelMode::VerticalTotalHeight;
    InitializeSkinRewardLevelsFromVerticalConfig();
    if (m_SkinRewardLevelIndices.empty()) return;
    // CalculateCurrentStages and UpdateVerticalStageUI read this member as a height in this mode,
    // so it has to be set before drawing.
    m_CurrentClearedLevelIndex = currentTotalHeight;
    GiveVerticalRewards(previousTotalHeight, currentTotalHeight);
    const bool switched = CheckIfCycleSwitch(previousTotalHeight, currentTotalHeight);
    DrawStagesAndAnimate(previousTotalHeight, currentTotalHeight, switched);
}

// Order matters here: the stages must be chosen first, because both the stage drawing and
// CalculateFillAmount read m_CurrentStageIndices, and the triggered flags must be set before the
// animation starts testing them.
void LoopSkinRewardPanel::DrawStagesAndAnimate(int previous, int current, bool switched) {
    CalculateCurrentStages();
    for (int k = 0; k < 3; ++k) {
        const Stage parts = StageParts(k);
        UpdateStageUI(parts, m_CurrentStageIndices[static_cast<std::size_t>(k)]);
        // The size that IconPop grows from and returns to.
        if (parts.icon) m_StageOriginalScale[static_cast<std::size_t>(k)] = parts.icon->GetTransform().LocalScale();
    }
    // After a group switch the previous position belongs to the finished group, so the bar starts
    // from empty instead of being measured against the group now shown.
    const float start = switched ? 0.0f : CalculateFillAmount(previous);
    const float end = CalculateFillAmount(current);
    // Stages already covered by the starting fill are marked as done, so only those reached during
    // this animation pop. With a start of 0.4 the first stage stays still and the other two can
    // still pop.
    for (int k = 0; k < 3; ++k) m_StageTriggered[static_cast<std::size_t>(k)] = start >= kThresholds[k];
    PlayFillAnimation(start, end);
}

// Rebuilds the list and lookup on each call, so a config replaced through SetVerticalRewardConfig
// takes effect at the next refresh. The initialized flag becomes true only if at least one usable
// height was found.
void LoopSkinRewardPanel::InitializeSkinRewardLevelsFromVerticalConfig() {
    m_SkinRewardLevelIndices.clear();
    m_VerticalRewardLookup.clear();
    m_SkinRewardLevelsInitialized = false;
    const Managers::VerticalRewardConfig* config = m_VerticalRewardConfig.Get();
    if (!config || config->rewards.empty()) {
        engine::Log::Warning("[LoopSkinRewardPanel] 垂直模式奖励配置为空，无法初始化奖励阶段");
        return;
    }
    for (const auto& reward : config->rewards) {
        // Heights of zero or less are dropped, and for a repeated height the first entry wins.
        // GiveVerticalRewards also pays the first entry of a repeated height, since its flag
        // blocks the second, so the amount shown agrees with the amount paid.
        if (reward.requiredTotalHeight <= 0 || m_VerticalRewardLookup.contains(reward.requiredTotalHeight)) continue;
        m_VerticalRewardLookup[reward.requiredTotalHeight] = reward;
        m_SkinRewardLevelIndices.push_back(reward.requiredTotalHeight);
    }
    // The config order is not relied on for display; grouping by threes needs ascending heights.
    std::sort(m_SkinRewardLevelIndices.begin(), m_SkinRewardLevelIndices.end());
    if (m_SkinRewardLevelIndices.empty())
        engine::Log::Warning("[LoopSkinRewardPanel] 垂直模式奖励阶段列表为空，请检查 VerticalRewardConfig 配置");
    else
        m_SkinRewardLevelsInitialized = true;
}

// Pays every milestone in the range above previous and up to current: first those listed in the
// config, then endless ones at multiples of 500 beyond the highest listed height. A stored flag
// per height keeps a milestone from being paid again, even if the same range is passed in twice.
void LoopSkinRewardPanel::GiveVerticalRewards(int previous, int current) {
    const Managers::VerticalRewardConfig* config = m_VerticalRewardConfig.Get();
    if (!config || config->rewards.empty()) {
        engine::Log::Warning("[LoopSkinRewardPanel] VerticalRewardConfig 或 rewards 为 null");
        return;
    }
    CoinManager* coins = CoinManager::TryGet();
    if (!coins) {
        engine::Log::Warning("[LoopSkinRewardPanel] CoinManager.Instance 为 null，无法发放金币奖励");
        return;
    }
    // The highest listed milestone and its coins are the base for the endless amounts. Starting
    // from 0 means only positive heights can qualify.
    int topHeight = 0, topCoins = 0;
    for (const auto& reward : config->rewards) {
        if (reward.requiredTotalHeight > topHeight) {
            topHeight = reward.requiredTotalHeight;
            topCoins = reward.coinAmount;
        }
    }
    int paidCount = 0;
    long long paidTotal = 0;
    // The paid flag is written before the coins: adding coins flushes the store, so the flag and
    // the coins reach the disk in the same transaction and a crash can never pay a milestone twice.
    const auto pay = [&](int height, int amount, const char* logPrefix) {
        // The key depends on the height alone, so a listed milestone and an endless one at the
        // same height share one payment.
        const std::string key = VerticalRewardGivenKey(height);
        if (engine::Prefs().GetInt(key, 0) == 1) return;
        engine::Prefs().SetInt(key, 1);
        coins->AddCoins(amount);
        // With no coins to add, the flag is saved here explicitly rather than relying on AddCoins
        // to write it.
        if (amount <= 0) engine::Prefs().Save();
        engine::Log::Info(std::string(logPrefix) + std::to_string(height) + "m，获得 " + std::to_string(amount) + " 金币");
        ++paidCount;
        paidTotal += amount;
    };
    for (const auto& reward : config->rewards) {
        // Stopping at the first height above current relies on the config listing rewards in
        // ascending order, because this loop walks the config itself and not the sorted list.
        if (reward.requiredTotalHeight > current) break;
        if (reward.requiredTotalHeight <= previous) continue;
        pay(reward.requiredTotalHeight, reward.coinAmount, "[LoopSkinRewardPanel] 发放垂直模式奖励：达到 ");
    }
    if (topHeight >= 1 && topHeight < current) {
        // The first multiple of 500 above both the previous total and the highest listed height.
        // With previous = 1300, current = 2600 and topHeight = 1000, the candidates are 1500 and
        // 1500, last is 2500, and 1500, 2000 and 2500 are paid.
        const int first = std::max(previous / 500 * 500 + 500, topHeight / 500 * 500 + 500);
        const int last = current / 500 * 500;
        // The counter is a long long so that the final += 500 cannot overflow when last is close
        // to the int maximum.
        for (long long milestone = first; milestone <= last; milestone += 500) {
            // Each full 500 above the highest listed height adds 200 coins. With topHeight = 1000
            // and topCoins = 300, 1500 pays 500 and 2000 pays 700. The integer division drops
            // remainders: from a topHeight of 1200, 1500 still pays just topCoins.
            const long long amount = topCoins + (milestone - topHeight) / 500 * 200;
            // The amount is capped before narrowing, because the sum may exceed what an int can
            // hold.
            pay(static_cast<int>(milestone), static_cast<int>(std::min<long long>(amount, std::numeric_limits<int>::max())),
                "[LoopSkinRewardPanel] 发放垂直模式无限奖励：达到 ");
        }
    }
    if (paidCount > 0) {
        engine::Prefs().Save();
        engine::Log::Info("[LoopSkinRewardPanel] 本次共发放 " + std::to_string(paidCount) + " 个奖励，合计 " +
                          std::to_string(paidTotal) + " 金币");
    }
}

void LoopSkinRewardPanel::InitializeSkinRewardLevelsFromLevelConfig() {
    // A filled list is kept, while an empty one is scanned again at the next refresh, for instance
    // when no level manager existed the first time.
    if (m_SkinRewardLevelsInitialized && !m_SkinRewardLevelIndices.empty()) return;
    m_SkinRewardLevelIndices.clear();
    if (LevelManager* levels = LevelManager::TryGet()) {
        // Scanning by rising index leaves the list in the ascending order the grouping needs.
        for (int i = 0; i < levels->TotalLevels(); ++i) {
            const auto info = levels->GetLevelInfo(i);
            if (info && info->hasSkinReward) m_SkinRewardLevelIndices.push_back(i);
        }
    }
    m_SkinRewardLevelsInitialized = true;
}

// True when previous sits exactly on the last entry of a group and current has gone past it. For
// {2, 5, 8, 11}, moving from 8 to 9 switches and moving from 7 to 8 does not.
bool LoopSkinRewardPanel::CheckIfCycleSwitch(int previous, int current) const {
    const auto& list = m_SkinRewardLevelIndices;
    const std::size_t n = list.size();
    for (std::size_t i = 2; i < n; i += 3)
        if (previous == list[i] && list[i] < current) return true;
    // Handles a last group with fewer than three entries, whose end the loop does not visit: 11 in
    // the example above.
    return n % 3 != 0 && n > 0 && previous == list.back() && list.back() < current;
}

// Picks the first group whose last entry is not yet behind the current position, so a group stays
// on display at the moment its final stage is reached. For {3, 6, 9, 12, 15}, position 9 shows {3,
// 6, 9}; position 10 shows {12, 15, -1} with phase start 9. Slots without an entry stay at -1.
void LoopSkinRewardPanel::CalculateCurrentStages() {
    m_CurrentStageIndices = {-1, -1, -1};
    m_CurrentPhaseStartLevel = -1;
    const auto& list = m_SkinRewardLevelIndices;
    const int n = static_cast<int>(list.size());
    if (n == 0) return;
    // Rounds up, so leftover entries form a group of their own.
    const int groups = (n + 2) / 3;
    // Once all entries are passed, the last group remains on display.
    int chosen = groups - 1;
    for (int i = 0; i < groups; ++i) {
        if (list[static_cast<std::size_t>(std::min(3 * i + 2, n - 1))] >= m_CurrentClearedLevelIndex) {
            chosen = i;
            break;
        }
    }
    for (int k = 0; k < 3; ++k) {
        const int at = 3 * chosen + k;
        if (at < n) m_CurrentStageIndices[static_cast<std::size_t>(k)] = list[static_cast<std::size_t>(at)];
    }
    // The fill of the first stage is measured from the last entry of the group before; the first
    // group is measured from -1, so that index 0 already counts as one step.
    if (chosen > 0) m_CurrentPhaseStartLevel = list[static_cast<std::size_t>(3 * chosen - 1)];
}

// Maps a position to the bar, giving each stage one third and interpolating linearly between
// stages. With stages {12, 15, -1} and phase start 9, position 10 gives 0.11, 12 gives 0.33, 13
// gives 0.44 and 15 gives 0.67. Anything past the last existing stage gives 1, so 16 fills the bar
// even though the group has only two stages.
float LoopSkinRewardPanel::CalculateFillAmount(int x) const {
    const int s1 = m_CurrentStageIndices[0], s2 = m_CurrentStageIndices[1], s3 = m_CurrentStageIndices[2];
    const int m = static_cast<int>(std::count_if(m_CurrentStageIndices.begin(), m_CurrentStageIndices.end(), [](int v) { return v >= 0; }));
    const int p = m_CurrentPhaseStartLevel;
    // Landing exactly on a stage must satisfy the >= tests against kThresholds. One third is
    // computed the same way as c_Threshold1, and doubling a float is exact, so 2.0f * third equals
    // c_Threshold2.
    const float third = 1.0f / 3.0f;
    float value;
    if (m == 0 || s1 < 0) value = 0.0f;
    else if (x < s1) value = (s1 - p >= 1 && x - p >= 1) ? static_cast<float>(x - p) / static_cast<float>(s1 - p) * third : 0.0f;
    else if (x == s1) value = third;
    else if (x < s2 && s2 >= 0 && m >= 2) value = s2 - s1 < 1 ? third : third + static_cast<float>(x - s1) / static_cast<float>(s2 - s1) * third;
    else if (x == s2 && s2 >= 0 && m >= 2) value = 2.0f * third;
    else if (x >= s3 || m < 3 || s3 < 0) value = 1.0f;
    else value = s3 - s2 < 1 ? 2.0f * third : 2.0f * third + static_cast<float>(x - s2) / static_cast<float>(s3 - s2) * third;
    return std::clamp(value, 0.0f, 1.0f);
}

void LoopSkinRewardPanel::UpdateStageUI(const Stage& stage, int value) {
    if (m_Mode == RewardPanelMode::VerticalTotalHeight) {
        UpdateVerticalStageUI(stage, value);
        return;
    }
    LevelManager* levels = LevelManager::TryGet();
    const auto info = value >= 0 && levels ? levels->GetLevelInfo(value) : std::nullopt;
    // An empty slot, or a level the manager does not know, hides the stage. Without any manager
    // the stage is still drawn, using only its index.
    if (value < 0 || (levels && !info)) {
        Hide(stage.icon);
        Hide(stage.background);
        Hide(stage.text);
        Hide(stage.rewardText);
        return;
    }
    // Follows skin ownership, not the cleared level. It stays false when there is no icon or no
    // valid catalog entry, which gives the locked background.
    bool unlocked = false;
    if (engine::Image* icon = stage.icon) {
        icon->GetGameObject().SetActive(true);
        const SkinCatalog* catalog = m_SkinCatalog.Get();
        const int skin = info ? info->rewardSkinIndex : -1;
        if (catalog && skin >= 0 && skin < catalog->Count()) {
            const auto& sprite = catalog->items[static_cast<std::size_t>(skin)].icon;
            icon->SetSprite(sprite);
            icon->SetEnabled(sprite != nullptr);
            unlocked = SkinOwnership::IsUnlocked(skin);
            icon->SetColor(unlocked ? kReached : kNotReached);
        }
    }
    UpdateBackgroundIcon(stage.background, value, unlocked);
    if (engine::Text* caption = stage.text) {
        caption->GetGameObject().SetActive(true);
        // Level indices start at 0, so the fallback caption adds 1: index 4 is formatted as 5.
        caption->SetText(levels ? LevelManager::GetLevelDisplayName(value) : LevelManager::FormatLevelDisplayName(value + 1));
    }
    if (engine::Text* reward = stage.rewardText) reward->SetText("x1");
}

void LoopSkinRewardPanel::UpdateVerticalStageUI(const Stage& stage, int value) {
    const auto found = m_VerticalRewardLookup.find(value);
    if (value < 0 || found == m_VerticalRewardLookup.end()) {
        Hide(stage.icon);
        Hide(stage.background);
        Hide(stage.text);
        Hide(stage.rewardText);
        return;
    }
    // Reached stages are coloured straight away, before the bar arrives at them; the later pop
    // sets the same look again.
    const bool reached = m_CurrentClearedLevelIndex >= value;
    if (engine::Image* icon = stage.icon) {
        icon->GetGameObject().SetActive(true);
        icon->SetSprite(m_CoinIcon);
        icon->SetEnabled(m_CoinIcon != nullptr);
        icon->SetColor(reached ? kReached : kNotReached);
    }
    UpdateBackgroundIcon(stage.background, value, reached);
    if (engine::Text* caption = stage.text) {
        caption->GetGameObject().SetActive(true);
        caption->SetText("Total " + std::to_string(value) + "m");
    }
    if (engine::Text* reward = stage.rewardText) reward->SetText("x" + std::to_string(found->second.coinAmount));
}

void LoopSkinRewardPanel::UpdateBackgroundIcon(engine::Image* backgroundIcon, int value, bool isUnlocked) {
    if (value < 0 || !backgroundIcon) return;
    backgroundIcon->GetGameObject().SetActive(true);
    const auto& sprite = isUnlocked ? m_BackgroundIconUnlocked : m_BackgroundIconLocked;
    backgroundIcon->SetSprite(sprite);
    // With no sprite assigned the image is disabled, although its object stays active.
    backgroundIcon->SetEnabled(sprite != nullptr);
}

void LoopSkinRewardPanel::PlayFillAnimation(float start, float end) {
    // The bar keeps its old value and no stage pops in this case, since both happen only inside
    // the task.
    if (!GetGameObject().ActiveInHierarchy()) {
        engine::Log::Warning("[LoopSkinRewardPanel] 游戏对象未激活，无法启动进度条动画");
        return;
    }
    // Two running fills would write to the same slider in turn.
    if (m_FillAnimationCoroutine.IsRunning()) StopTask(m_FillAnimationCoroutine);
    m_FillAnimationCoroutine = StartTask(FillAnimation(start, end));
}

engine::Task LoopSkinRewardPanel::FillAnimation(float start, float end) {
    engine::Slider* slider = m_FillSlider.Get();
    if (!slider) co_return;
    slider->SetValue(start);
    float elapsed = 0.0f;
    float previous = start;
    // A duration of zero or less skips the loop, which also avoids the division by it, and the bar
    // jumps to its end value below.
    while (elapsed < m_FillAnimationDuration) {
        co_await engine::NextFrame{};
        // The slider may have been destroyed during the wait, so it is checked again after each
        // frame.
        if (!m_FillSlider) co_return;
        elapsed += engine::Time::DeltaTime();
        const float t = std::clamp(elapsed / m_FillAnimationDuration, 0.0f, 1.0f);
        const float value = start + (end - start) * EaseOutCubic(t);
        m_FillSlider->SetValue(value);
        PopReachedStages(previous, value);
        previous = value;
    }
    m_FillSlider->SetValue(end);
    // Passing -1 puts the previous value below every threshold, so any reached stage that has not
    // popped yet does so now. This covers a skipped loop and a last step that rounded just short
    // of a threshold; m_StageTriggered prevents a second pop.
    PopReachedStages(-1.0f, end);
}

void LoopSkinRewardPanel::PopReachedStages(float previous, float value) {
    for (int k = 0; k < 3; ++k) {
        auto& triggered = m_StageTriggered[static_cast<std::size_t>(k)];
        if (!triggered && value >= kThresholds[k] && previous < kThresholds[k]) {
            triggered = true;
            TriggerIconUnlockAnimation(k);
        }
    }
}

void LoopSkinRewardPanel::TriggerIconUnlockAnimation(int stage) {
    const Stage parts = StageParts(stage);
    // A full bar crosses all three thresholds even when the last group is short, so slots without
    // an entry have to be ignored here.
    if (m_CurrentStageIndices[static_cast<std::size_t>(stage)] < 0 || !parts.icon) return;
    parts.icon->SetColor(kReached);
    if (engine::Image* background = parts.background) {
        UpdateBackgroundIcon(background, m_CurrentStageIndices[static_cast<std::size_t>(stage)], true);
        if (m_VictoryPanel) {
            if (engine::Button* button = background->GetComponent<engine::Button>()) {
                // Removing before adding keeps a single registration when the stage pops again on
                // a later refresh. The background becomes clickable only when a victory panel is
                // there to receive the click.
                button->onClick.RemoveListener(this, &LoopSkinRewardPanel::OnStageBackgroundClicked);
                button->onClick.AddListener(this, &LoopSkinRewardPanel::OnStageBackgroundClicked);
            }
        }
    }
    auto& pop = popAnimations[static_cast<std::size_t>(stage)];
    // A pop still running on this icon is stopped first, as both tasks would set its scale.
    if (pop.IsRunning()) StopTask(pop);
    pop = StartTask(IconPop(stage));
}

// Scales the icon from rest to peak and back, each leg taking half the duration. With a multiplier
// of 1.2 and 0.3 seconds, it grows by a fifth in 0.15 seconds and shrinks in the next 0.15.
engine::Task LoopSkinRewardPanel::IconPop(int stage) {
    const glm::vec3 rest = m_StageOriginalScale[static_cast<std::size_t>(stage)];
    const glm::vec3 peak = rest * m_IconUnlockScaleMultiplier;
    const float half = m_IconUnlockAnimDuration * 0.5f;
    for (const auto& [from, to] : {std::pair{rest, peak}, std::pair{peak, rest}}) {
        float elapsed = 0.0f;
        while (elapsed < half) {
            co_await engine::NextFrame{};
            // Looked up again after each wait, because the icon can disappear between frames.
            engine::Image* icon = StageParts(stage).icon;
            if (!icon) co_return;
            elapsed += engine::Time::DeltaTime();
            const float t = EaseOutCubic(std::clamp(elapsed / half, 0.0f, 1.0f));
            icon->GetTransform().SetLocalScale(from + (to - from) * t);
        }
        // Ends each leg on its exact scale. With a duration of zero both loops are skipped and the
        // icon is left at rest size.
        if (engine::Image* icon = StageParts(stage).icon) icon->GetTransform().SetLocalScale(to);
    }
}

void LoopSkinRewardPanel::DisableStageBackgroundButtons() {
    for (int k = 0; k < 3; ++k) {
        engine::Image* background = StageParts(k).background;
        engine::Button* button = background ? background->GetComponent<engine::Button>() : nullptr;
        if (button) button->onClick.RemoveListener(this, &LoopSkinRewardPanel::OnStageBackgroundClicked);
    }
}

// Takes the listener off all three backgrounds before forwarding, so one click on any stage uses
// up the others too. A stage becomes clickable again only through a new pop.
void LoopSkinRewardPanel::OnStageBackgroundClicked() {
    DisableStageBackgroundButtons();
    if (VictoryPanel* victory = m_VictoryPanel.Get()) victory->OnSkinStageClicked();
}

// Registers the references, sprites, configs and timings. Runtime state such as the stage list,
// the triggered flags and the task handles is left out.
void LoopSkinRewardPanel::Register(engine::TypeRegistry& registry) {
    registry.Register<LoopSkinRewardPanel>("Tarrowin::Panels::LoopSkinRewardPanel")
        .Field("m_FillSlider", &LoopSkinRewardPanel::m_FillSlider)
        .Field("m_Stage1Icon", &LoopSkinRewardPanel::m_Stage1Icon)
        .Field("m_Stage2Icon", &LoopSkinRewardPanel::m_Stage2Icon)
        .Field("m_Stage3Icon", &LoopSkinRewardPanel::m_Stage3Icon)
        .Field("m_Stage1BackgroundIcon", &LoopSkinRewardPanel::m_Stage1BackgroundIcon)
        .Field("m_Stage2BackgroundIcon", &LoopSkinRewardPanel::m_Stage2BackgroundIcon)
        .Field("m_Stage3BackgroundIcon", &LoopSkinRewardPanel::m_Stage3BackgroundIcon)
        .Field("m_Stage1Text", &LoopSkinRewardPanel::m_Stage1Text)
        .Field("m_Stage2Text", &LoopSkinRewardPanel::m_Stage2Text)
        .Field("m_Stage3Text", &LoopSkinRewardPanel::m_Stage3Text)
        .Field("m_Stage1RewardText", &LoopSkinRewardPanel::m_Stage1RewardText)
        .Field("m_Stage2RewardText", &LoopSkinRewardPanel::m_Stage2RewardText)
        .Field("m_Stage3RewardText", &LoopSkinRewardPanel::m_Stage3RewardText)
        .Field("m_SkinCatalog", &LoopSkinRewardPanel::m_SkinCatalog)
        .Field("m_BackgroundIconLocked", &LoopSkinRewardPanel::m_BackgroundIconLocked)
        .Field("m_BackgroundIconUnlocked", &LoopSkinRewardPanel::m_BackgroundIconUnlocked)
        .Field("m_CoinIcon", &LoopSkinRewardPanel::m_CoinIcon)
        .Field("m_FillAnimationDuration", &LoopSkinRewardPanel::m_FillAnimationDuration)
        .Field("m_IconUnlockScaleMultiplier", &LoopSkinRewardPanel::m_IconUnlockScaleMultiplier)
        .Field("m_IconUnlockAnimDuration", &LoopSkinRewardPanel::m_IconUnlockAnimDuration)
        .Field("m_VictoryPanel", &LoopSkinRewardPanel::m_VictoryPanel)
        .Field("m_VerticalRewardConfig", &LoopSkinRewardPanel::m_VerticalRewardConfig);
}

}  // namespace Tarrowin::Panels
