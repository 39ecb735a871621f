/*
 * Keeps the check-in record as JSON text under one key of the preferences store. Saving and
 * resetting both end with a Save call on the store, and loading falls back to a fresh record
 * instead of passing a JSON error on.
 */
#include "foundation/CheckInSave.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"

void CheckInSave::SaveCheckInStatus(const CheckInStatus& status) {
    // The ordered type keeps the keys in the order written here; the plain json type would sort
    // them by name.
    nlohmann::ordered_json record;
    record["currentDay"] = status.currentDay;
    record["claimedDays"] = status.claimedDays;
    record["lastCheckInDate"] = status.lastCheckInDate;
    record["totalCycles"] = status.totalCycles;
    engine::Prefs().SetString(CHECK_IN_STATUS_KEY, record.dump());
    engine::Prefs().Save();
}

CheckInStatus CheckInSave::LoadCheckInStatus() {
    const std::string text = engine::Prefs().GetString(CHECK_IN_STATUS_KEY, "");
    if (text.empty()) return {};
    try {
        // Broken text and wrong field types both throw a json::exception, so one bad field
        // discards the whole record, including fields already read into status.
        const nlohmann::json record = nlohmann::json::parse(text);
        CheckInStatus status;
        // Fields the record lacks keep their fresh values; a field of the wrong kind is unreadable.
        if (record.contains("currentDay")) status.currentDay = record.at("currentDay").get<int>();
        if (record.contains("claimedDays")) status.claimedDays = record.at("claimedDays").get<std::vector<bool>>();
        if (record.contains("lastCheckInDate")) status.lastCheckInDate = record.at("lastCheckInDate").get<std::string>();
        if (record.contains("totalCycles")) status.totalCycles = record.at("totalCycles").get<int>();
        engine::Log::Info("[CheckInSave] 加载签到状态: currentDay=" + std::to_string(status.currentDay) +
                          ", lastDate=" + status.lastCheckInDate);
        return status;
    } catch (const nlohmann::json::exception& error) {
        engine::Log::Error(std::string("[CheckInSave] 加载签到状态失败: ") + error.what());
        return {};
    }
}

void CheckInSave::ResetCheckInData() {
    engine::Prefs().DeleteKey(CHECK_IN_STATUS_KEY);
    engine::Prefs().Save();
    engine::Log::Info("[CheckInSave] 签到数据已重置");
}
