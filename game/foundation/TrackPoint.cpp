/*
 * Requests the remote configuration, parses the answer and passes its settings on. An answer comes
 * back through OnRemoteConfig: a valid one is stored, applied and ends the fetch, while a bad or
 * empty one goes to HandleFirebaseFailure. The first failure starts a repeating task and the
 * second ends the fetch with a report. Two fields steer this: firebaseNum blocks further work once
 * it is 2, and requestPending keeps the repeating task from sending overlapping requests.
 */
#include "foundation/TrackPoint.h"

#include <climits>
#include <cstdint>
#include <exception>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "flow/LevelManager.h"
#include "foundation/GameDebug.h"
#include "sdk/KVItems.h"
#include "sdk/KorvoSdk.h"

namespace Tarrowin::Managers {
namespace {

using Json = nlohmann::json;
using Orin_GameFramework::GameDebug;

constexpr const char* kTitle = "TrackPoint";

// A whole number within int; a larger one would wrap.
std::optional<int> IntOf(const Json& value) {
    // Unsigned values are tested first because is_number_integer is true for them too:
    // 18446744073709551615 read as a signed 64-bit number would become -1 and pass the range check
    // below.
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                   ? std::optional<int>(static_cast<int>(value.get<std::uint64_t>()))
                   : std::nullopt;
    // Numbers written with a fraction are refused even when whole, so 5.0 is not accepted as 5.
    if (!value.is_number_integer()) return std::nullopt;
    const std::int64_t number = value.get<std::int64_t>();
    return number >= INT_MIN && number <= INT_MAX ? std::optional<int>(static_cast<int>(number)) : std::nullopt;
}

// An int field: absent keeps the default; anything but a whole number within int is an error.
bool ReadInt(const Json& object, const char* key, int& out, std::string& error) {
    const auto it = object.find(key);
    // An explicit null counts as absent, here and for the other keys of the record.
    if (it == object.end() || it->is_null()) return true;
    const std::optional<int> value = IntOf(*it);
    if (!value) {
        error = std::string(key) + " is not a 32-bit integer";
        return false;
    }
    out = *value;
    return true;
}

Json GameSortJson(const GameSortConfig& sort) { return Json{{"level_order", sort.level_order}}; }

}  // namespace

std::optional<NewFireBase> TrackPoint::ParseRecord(const std::string& text, std::string& error) {
    // The last argument turns exceptions off, so malformed text gives a discarded value instead of
    // throwing.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "invalid JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = "the configuration is not a JSON object";
        return std::nullopt;
    }
    NewFireBase record;
    if (!ReadInt(json, "inter_delay", record.inter_delay, error) ||
        !ReadInt(json, "special_control", record.special_control, error))
        return std::nullopt;
    if (const auto review = json.find("review_control"); review != json.end() && !review->is_null()) {
        if (!review->is_string()) {
            error = "review_control is not text";
            return std::nullopt;
        }
        record.review_control = review->get<std::string>();
    }
    if (const auto sort = json.find("game_sort"); sort != json.end() && !sort->is_null()) {
        if (!sort->is_object()) {
            error = "game_sort is not an object";
            return std::nullopt;
        }
        // A game_sort without level_order still yields a config, with an empty list, which
        // ApplyRecord treats as no order.
        GameSortConfig config;
        if (const auto order = sort->find("level_order"); order != sort->end() && !order->is_null()) {
            if (!order->is_array()) {
                error = "level_order is not a list";
                return std::nullopt;
            }
            for (const Json& entry : *order) {
                const std::optional<int> number = IntOf(entry);
                if (!number) {
                    error = "a level_order entry is not a 32-bit integer";
                    // One bad entry rejects the whole record, not just the list, so a partly read
                    // configuration is never applied.
                    return std::nullopt;
                }
                config.level_order.push_back(*number);
            }
        }
        record.game_sort = std::move(config);
    }
    return record;
}

void TrackPoint::GetFireBase() {
    if (firebaseNum == 2 || requestPending) return;
    Korvo::KorvoSdk* sdk = Korvo::KorvoSdk::Instance();
    // Returns before the pending flag is set, so a later call can try again once the SDK exists.
    if (!sdk) return;
    // Set before the request goes out: if the answer arrived during the call, setting it
    // afterwards would leave it true and block later requests.
    requestPending = true;
    // The answer may come after this component is gone, so the callback holds a checked reference
    // instead of the raw pointer.
    engine::Ref<TrackPoint> self(this);
    sdk->RequestRemoteConfig(
        [self](const std::string& text) {
            if (TrackPoint* reader = self.Get()) reader->OnRemoteConfig(text);
        },
        REQUEST_TIMEOUT_SECONDS);
}

void TrackPoint::OnRemoteConfig(const std::string& text) {
    requestPending = false;
    // Once done, a late answer neither applies nor reports again, and cannot wipe the record.
    if (firebaseNum == 2) return;
    // Empty text counts as a failed fetch and leaves firebaseData alone, unlike unparsable text,
    // which clears it.
    if (text.empty()) {
        HandleFirebaseFailure();
        return;
    }
    std::string error;
    std::optional<NewFireBase> record = ParseRecord(text, error);
    if (!record) {
        engine::Log::Error("[TrackPoint] 云控JSON解析异常: " + error);
        firebaseData.reset();
        HandleFirebaseFailure();
        return;
    }
    firebaseData = *record;
    ApplyRecord(*record);
    Finish();
}

void TrackPoint::ApplyRecord(const NewFireBase& record) {
    GameDebug::Log(kTitle, "获取云控成功");
    const bool hasOrder = record.game_sort && !record.game_sort->level_order.empty();
    Korvo::KVItems properties{{"load_remote_config", 1},
                              {"inter_delay", record.inter_delay},
                              {"special_control", record.special_control},
                              {"review_control", record.review_control}};
    // Sent as JSON text, for example {"level_order":[3,1,2]}, and left out when there is no order.
    if (hasOrder) properties.Set("game_sort", GameSortJson(*record.game_sort).dump());
    if (Korvo::KorvoSdk* sdk = Korvo::KorvoSdk::Instance()) sdk->TrackUserProperty(properties);

    // Checked after the report, so the user properties go out even without a level manager.
    LevelManager* levels = LevelManager::TryGet();
    if (!levels) return;
    if (hasOrder) {
        std::vector<std::string> names;
        // Numbers below 1 are dropped: [3, 0, 1] becomes Level3, Level1. If none remain, the local
        // order stays.
        for (int number : record.game_sort->level_order)
            if (number >= 1) names.push_back("Level" + std::to_string(number));
        if (!names.empty()) {
            // A rejected order must not escape: the settings below still have to be applied, and
            // the caller still has to reach Finish.
            try {
                levels->ApplyRemoteLevelOrder(names);
                GameDebug::Log(kTitle, "云控关卡顺序已应用，共 " + std::to_string(names.size()) + " 个关卡");
            } catch (const std::exception& e) {
                GameDebug::LogError(kTitle, std::string("应用 game_sort 失败，使用本地默认顺序: ") + e.what());
            }
        }
    }
    // Zero or a negative number means no override, so the level manager keeps its own value.
    if (record.special_control > 0) {
        levels->SetVerticalModeUnlockLevel(record.special_control);
        GameDebug::Log(kTitle, "云控垂直模式解锁关卡已设置: 第" + std::to_string(record.special_control) + "关");
    }
    if (!record.review_control.empty()) {
        levels->SetReviewPanelConfig(record.review_control);
        GameDebug::Log(kTitle, "云控评价页配置已设置: " + record.review_control);
    }
}

void TrackPoint::HandleFirebaseFailure() {
    ++notGetFirebase;
    GameDebug::LogWarning(kTitle, "获取云控失败: " + std::to_string(notGetFirebase));
    // The count covers the first request and the repeats together, so the second failure ends the
    // fetch.
    if (notGetFirebase >= 2) {
        GameDebug::LogWarning(kTitle, "获取云控失败上报: load_remote_config为0" + std::to_string(notGetFirebase));
        if (Korvo::KorvoSdk* sdk = Korvo::KorvoSdk::Instance()) sdk->TrackUserProperty("load_remote_config", 0);
        Finish();
        return;
    }
    if (firebaseNum == 0) {
        firebaseNum = 1;
        repeatTask = StartTask(RepeatRequests());
    }
}

void TrackPoint::Finish() {
    // This value makes GetFireBase return at once and ends the loop in RepeatRequests.
    firebaseNum = 2;
    StopTask(repeatTask);
}

engine::Task TrackPoint::RepeatRequests() {
    // The first repeat goes out at once; later ones only once the last request has answered.
    while (firebaseNum != 2) {
        // Does nothing while a request is pending, so with a 0.2 second interval an 8 second wait
        // passes in roughly 40 idle turns.
        GetFireBase();
        co_await engine::Seconds{RETRY_INTERVAL_SECONDS};
    }
}

void TrackPoint::OnDestroy() {
    // The task works on this object's fields, so it is stopped before the base class cleans up.
    StopTask(repeatTask);
    MonoSingleton::OnDestroy();
}

void TrackPoint::Register(engine::TypeRegistry& registry) { registry.Register<TrackPoint>("Tarrowin::Managers::TrackPoint"); }

}  // namespace Tarrowin::Managers
