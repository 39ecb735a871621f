/*
 * Runs a seven-day reward cycle on a CheckInStatus that CheckInSave loads and stores. On init the
 * reward table is filled, the saved record is loaded and then brought up to today, in that order.
 * CheckIn asks CanCheckInToday, grants through CoinManager or SkinOwnership, and only then
 * advances and saves the record. After a claim currentDay already names the next day, so
 * lastCheckInDate is what blocks a second claim on the same date.
 */
#include "foundation/CheckInManager.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Calendar.h"
#include "foundation/CheckInSave.h"
#include "foundation/CoinManager.h"
#include "foundation/SkinOwnership.h"

namespace {

// Whole days from the stored date to today; nullopt for a date that cannot be read.
std::optional<long long> DaysSince(const std::string& stored) {
    const std::optional<engine::CalendarDate> date = engine::Calendar::Parse(stored);
    if (!date) {
        engine::Log::Error("[CheckInManager] 无法解析签到日期: " + stored);
        return std::nullopt;
    }
    return engine::Calendar::DaysBetween(*date, engine::Calendar::Today());
}

}  // namespace

std::string CheckInManager::GetTodayString() { return engine::Calendar::Format(engine::Calendar::Today()); }

void CheckInManager::LoadCheckInStatus() { checkInStatus = CheckInSave::LoadCheckInStatus(); }

void CheckInManager::OnSingletonInit() {
    InitializeDefaultRewards();
    LoadCheckInStatus();
    UpdateCheckInStatus();
}

void CheckInManager::InitializeDefaultRewards() {
    if (dailyRewards.size() != CheckInStatus::kDays) dailyRewards.assign(CheckInStatus::kDays, std::nullopt);
    for (int day = 0; day < CheckInStatus::kDays; ++day) {
        std::optional<DailyReward>& slot = dailyRewards[static_cast<std::size_t>(day)];
        if (!slot) slot.emplace();
        // Skin days keep their amount and name as set, since the amount may hold the skin's number
        // (see GrantReward).
        if (slot->rewardType == RewardType::Skin) continue;
        slot->rewardType = RewardType::Coin;
        // A positive amount stands as set. Otherwise the day picks from defaultCoinRewards: day 2
        // with amount 0 gets 150 and is named for 150 coins. Days past the end of that list get
        // 100.
        if (slot->rewardAmount <= 0)
            slot->rewardAmount =
                day < static_cast<int>(defaultCoinRewards.size()) ? defaultCoinRewards[static_cast<std::size_t>(day)] : 100;
        slot->rewardName = "金币 x" + std::to_string(slot->rewardAmount);
    }
}

// After an ordinary claim currentDay already stands on an unclaimed day, so nothing changes and
// the result is false. The record moves after the seventh claim, when all flags are set, or when
// the current day is itself marked as claimed.
bool CheckInManager::AdvanceAfterDayChange() {
    if (checkInStatus.IsCurrentCycleComplete()) {
        checkInStatus.ResetCycle();
        return true;
    }
    if (!checkInStatus.IsCurrentDayClaimed()) return false;
    if (++checkInStatus.currentDay > 6) checkInStatus.ResetCycle();
    return true;
}

void CheckInManager::UpdateCheckInStatus() {
    const std::string today = GetTodayString();
    if (!checkInStatus.lastCheckInDate.empty() && checkInStatus.lastCheckInDate != today) {
        // An unreadable date keeps the record as it is; the clock set back changes nothing.
        const std::optional<long long> days = DaysSince(checkInStatus.lastCheckInDate);
        if (days && *days <= 0) return;
        if (days) {
            AdvanceAfterDayChange();
            SaveCheckInStatus();
        }
    }
    OnCheckInStatusChanged(checkInStatus);
}

bool CheckInManager::CanCheckInToday() const {
    // currentDay is 7 between the seventh claim and the next cycle, which the range test turns
    // down.
    if (checkInStatus.currentDay < 0 || checkInStatus.currentDay > 6 || checkInStatus.IsCurrentDayClaimed()) return false;
    if (checkInStatus.lastCheckInDate.empty()) return true;
    // Only a day after the last claim: a clock set back must not hand out another reward.
    const std::optional<long long> days = DaysSince(checkInStatus.lastCheckInDate);
    return !days || *days > 0;
}

const DailyReward* CheckInManager::GetDayReward(int day) const {
    if (day < 0 || day >= static_cast<int>(dailyRewards.size())) return nullptr;
    const std::optional<DailyReward>& slot = dailyRewards[static_cast<std::size_t>(day)];
    return slot ? &*slot : nullptr;
}

bool CheckInManager::GrantReward(const DailyReward& reward, int dayIndex) {
    // Null once the application is shutting down; a coin day then fails, while a skin is still
    // granted, without the bonus.
    CoinManager* coins = CoinManager::Instance();
    switch (reward.rewardType) {
        case RewardType::Skin: {
            // Skin 0 is a valid number: itemId 3 gives skin 3, itemId -1 with amount 5 gives skin
            // 5, and two negatives grant nothing.
            const int skin = reward.itemId >= 0 ? reward.itemId : reward.rewardAmount;
            if (skin < 0) return false;
            if (!SkinOwnership::IsOwned(skin)) SkinOwnership::SetOwned(skin, true);
            break;
        }
        case RewardType::Coin:
            if (!coins) return false;
            coins->AddCoins(reward.rewardAmount);
            break;
        default: return false;
    }
    if (dayIndex == 6 && reward.rewardType == RewardType::Skin && day7BonusCoins > 0 && coins) coins->AddCoins(day7BonusCoins);
    return true;
}

bool CheckInManager::CheckIn() {
    if (!CanCheckInToday()) return false;
    const int day = checkInStatus.currentDay;
    const DailyReward* reward = GetDayReward(day);
    // A failed grant leaves the record untouched, so the same day can still be claimed later.
    if (!reward || !GrantReward(*reward, day)) return false;
    checkInStatus.MarkDayAsClaimed(day);
    checkInStatus.lastCheckInDate = GetTodayString();
    // The claimed day was copied to a local above because currentDay moves on here, while
    // OnDayCheckedIn must report the day just claimed.
    if (++checkInStatus.currentDay > 6) OnCycleCompleted();
    SaveCheckInStatus();
    OnDayCheckedIn(day, *reward);
    OnCheckInStatusChanged(checkInStatus);
    return true;
}

void CheckInManager::ResetCheckInData() {
    CheckInSave::ResetCheckInData();
    checkInStatus = CheckInStatus{};
    OnCheckInStatusChanged(checkInStatus);
}

void CheckInManager::GoToNextDay() {
    if (!checkInStatus.lastCheckInDate.empty()) {
        // Moving today's claim to yesterday makes DaysSince return 1, which opens CanCheckInToday.
        // An empty or unreadable date stays as it is.
        if (const auto date = engine::Calendar::Parse(checkInStatus.lastCheckInDate))
            checkInStatus.lastCheckInDate =
                engine::Calendar::Format(engine::Calendar::FromDayNumber(engine::Calendar::DayNumber(*date) - 1));
    }
    AdvanceAfterDayChange();
    SaveCheckInStatus();
    OnCheckInStatusChanged(checkInStatus);
}

void CheckInManager::SaveCheckInStatus() const { CheckInSave::SaveCheckInStatus(checkInStatus); }

void CheckInManager::OnDestroy() {
    CheckInManager* registered = nullptr;
    // Worked out before the base call, which releases the registered instance. IsInitialized comes
    // first because TryGet alone would fall back to a scene search and could return this
    // unregistered component. The events are static, so a duplicate must leave them alone.
    const bool isTheManager = IsInitialized() && TryGet(registered) && registered == this;
    MonoSingleton::OnDestroy();
    if (!isTheManager) return;
    OnDayCheckedIn.Clear();
    OnCheckInStatusChanged.Clear();
    OnCycleCompleted.Clear();
}

void CheckInManager::Register(engine::TypeRegistry& registry) {
    registry.Register<CheckInManager>("Tarrowin::Managers::CheckInManager")
        .Field("dailyRewards", &CheckInManager::dailyRewards)
        .Field("defaultCoinRewards", &CheckInManager::defaultCoinRewards)
        .Field("day7BonusCoins", &CheckInManager::day7BonusCoins);
}
