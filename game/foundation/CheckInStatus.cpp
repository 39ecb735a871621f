/*
 * Reads and changes the claim flags of the cycle; a day outside them reads as unclaimed and
 * marking it does nothing, which covers currentDay 7 after the last claim.
 */
#include "foundation/CheckInStatus.h"

#include <algorithm>

void CheckInStatus::ResetCycle() {
    currentDay = 0;
    claimedDays.assign(kDays, false);
    ++totalCycles;
}

bool CheckInStatus::IsDayClaimed(int day) const {
    return day >= 0 && day < static_cast<int>(claimedDays.size()) && claimedDays[static_cast<std::size_t>(day)];
}

bool CheckInStatus::IsCurrentCycleComplete() const {
    return std::all_of(claimedDays.begin(), claimedDays.end(), [](bool claimed) { return claimed; });
}

void CheckInStatus::MarkDayAsClaimed(int day) {
    if (day >= 0 && day < static_cast<int>(claimedDays.size())) claimedDays[static_cast<std::size_t>(day)] = true;
}
