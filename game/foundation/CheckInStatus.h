#pragma once
#include <string>
#include <vector>

// The saved state of the seven-day check-in cycle.
struct CheckInStatus {
    static constexpr int kDays = 7;

    // The next day to claim, 0 to 6; 7 after the seventh claim until the cycle starts again.
    int currentDay = 0;
    std::vector<bool> claimedDays = std::vector<bool>(kDays, false);
    // Local date of the last claim, "yyyy-MM-dd".
    std::string lastCheckInDate;
    int totalCycles = 0;

    void ResetCycle();
    bool IsCurrentDayClaimed() const { return IsDayClaimed(currentDay); }
    bool IsDayClaimed(int day) const;
    bool IsCurrentCycleComplete() const;
    void MarkDayAsClaimed(int day);
};
