#pragma once
#include "foundation/CheckInStatus.h"

// The check-in record as one compact JSON object in the store.
class CheckInSave {
public:
    static constexpr const char* CHECK_IN_STATUS_KEY = "CheckInStatus";

    static void SaveCheckInStatus(const CheckInStatus& status);
    // A fresh record when nothing is stored or the stored text is unreadable.
    static CheckInStatus LoadCheckInStatus();
    static void ResetCheckInData();
};
