#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "foundation/CheckInStatus.h"
#include "foundation/DailyReward.h"
#include "foundation/MonoSingleton.h"

namespace engine {
class TypeRegistry;
}

// The seven-day check-in: one claim per calendar day, in day order, each granting its reward.
class CheckInManager : public Tarrowin::Framework::MonoSingleton<CheckInManager> {
public:
    static inline engine::Event<int, const DailyReward&> OnDayCheckedIn;
    static inline engine::Event<const CheckInStatus&> OnCheckInStatusChanged;
    static inline engine::Event<> OnCycleCompleted;

    const CheckInStatus& CurrentStatus() const { return checkInStatus; }
    const std::vector<std::optional<DailyReward>>& DailyRewards() const { return dailyRewards; }
    int Day7BonusCoins() const { return day7BonusCoins; }

    bool CanCheckInToday() const;
    bool CheckIn();
    const DailyReward* GetDayReward(int day) const;
    void ResetCheckInData();
    // Developer step: makes the last claim a day older, as if a day had passed.
    void GoToNextDay();
    void LoadCheckInStatus();
    void SaveCheckInStatus() const;

    static std::string GetTodayString();
    static void Register(engine::TypeRegistry& registry);

protected:
    void OnSingletonInit() override;
    void OnDestroy() override;

private:
    void InitializeDefaultRewards();
    void UpdateCheckInStatus();
    // Starts a completed cycle again, or moves past a claimed day; true when the record changed.
    bool AdvanceAfterDayChange();
    bool GrantReward(const DailyReward& reward, int dayIndex);

    std::vector<std::optional<DailyReward>> dailyRewards = std::vector<std::optional<DailyReward>>(7);
    std::vector<int> defaultCoinRewards{50, 100, 150, 200, 300, 400, 500};
    int day7BonusCoins = 1000;
    CheckInStatus checkInStatus;
};
