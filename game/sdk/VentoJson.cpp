/*
 * Converts the SDK's records to JSON text and back. A field list per record drives both directions
 * through VisitFields, with overloads of Read and branches of Write handling each kind of value.
 * FromJson parses the text, then walks the target type, and any mismatch below it ends as an
 * exception that is caught there. ToJson builds a JSON tree and prints it. The explicit
 * instantiations at the end decide which types other source files can use.
 */
#include "sdk/VentoJson.h"

#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/KVItems.h"
#include "sdk/MiniGameRecords.h"
#include "sdk/SdkRecords.h"
#include "engine/reflect/JsonText.h"

namespace Korvo {

using Json = nlohmann::ordered_json;

// Each record lists its fields once; reading and writing walk the same list.
#define KORVO_VISIT_FIELD(field) visit(#field, record.field);
// Defines a VisitFields overload for exactly this type, const or not, so one list serves the
// writer and the reader. The field's name becomes the JSON key, and the list's order becomes the
// order of the output.
#define KORVO_RECORD(Type, ...)                                                                 \
    template <class R, class V>                                                                 \
        requires std::is_same_v<std::remove_const_t<R>, Type>                                  \
    void VisitFields(R& record, V&& visit) {                                                    \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(KORVO_VISIT_FIELD, __VA_ARGS__))               \
    }

// A field left out of its list still compiles, but it is neither written nor read. A renamed field
// has to be renamed here too or the build fails.
KORVO_RECORD(CrossInfo, type, name, package, pic, desc, weight, isInstall)
KORVO_RECORD(ProductInfo, id, name, desc, price, originalPrice, offerTags, priceCurrencyCode, type)
KORVO_RECORD(ProductInfoArray, Products)
KORVO_RECORD(SubscribeState, productId, expireTime, expireVaild)
KORVO_RECORD(DeviceInfo, GAID, gaid, availRuntimeMemory, systemRuntimeMemory, gameVersion, gameCode, gamePackage,
             gameSHA1, country)
KORVO_RECORD(LoginGooglePlayGameResult, code, playerId, playerName, failMsg)
KORVO_RECORD(LoadSnapshotResult, code, failMsg, data)
KORVO_RECORD(SaveSnapshotResult, code, failMsg)
KORVO_RECORD(LeaderboardScoreInfo, rank, rawScore, timestampMillis, displayRank, displayScore,
             scoreHolderDisplayName, scoreHolderIconImageUrl)
KORVO_RECORD(CurrentPlayerLeaderboardScoreLoadResult, code, leaderboardId, span, leaderboardCollection, info, failMsg)
KORVO_RECORD(TopScoresLoadResult, code, leaderboardId, span, leaderboardCollection, infos, failMsg)
KORVO_RECORD(MovraLoginResult, uid, name, token, userPic)
KORVO_RECORD(MovraPayResult, state, productId, cpOrderId, code, msg, token)
KORVO_RECORD(MovraPayParams, productId, productName, productDesc, price, currency, cpOrderId)
KORVO_RECORD(MovraSnapshotResult, type, code, data)
KORVO_RECORD(MovraAdResult, adType, eventType, adId)
KORVO_RECORD(ArchiveDataItem, key, version, data)
KORVO_RECORD(ArchiveKeyInfo, key, version)
KORVO_RECORD(CloudArchiveGetDateResult, Key, Version, Content)
KORVO_RECORD(CloudArchiveGetKeysResult, KeyVersion)
KORVO_RECORD(HttpGetSuccessResult, Data, Header, StatusCode)
KORVO_RECORD(HttpPostSuccessResult, Data, Header, StateCode)
KORVO_RECORD(RankingInfo, rankId, rankCategory, groupId, maxRank)
KORVO_RECORD(RankData, rankId, rankCategory, groupId, maxRank)
KORVO_RECORD(UpScore, rankId, rankCategory, groupId, score, extra)
KORVO_RECORD(RankResponseInfo, userId, score, rankId, extra)
KORVO_RECORD(ShareTaskDetailInfo, uid, ext)
KORVO_RECORD(GameClubDataByType, dataType, value)
KORVO_RECORD(ImRankData, dataType, value, priority, zoneId, extra)
KORVO_RECORD(ImRankListInfo, rankType, dataType, relationType, suffix, rankTitle, zoneId)
KORVO_RECORD(FeedDirectPlayInfo, gameScene, extra)
KORVO_RECORD(SubsidyInfoResult::SubsidyLevelItem, buyQuantity, money, subsidyMoney, subsidyAfterMoney)
KORVO_RECORD(SubsidyInfoResult, hasSubsidy, subsidyItems)

#undef KORVO_RECORD
#undef KORVO_VISIT_FIELD

namespace {

// True for types that have a field list above, so no separate registration is needed to be treated
// as a record.
template <class T>
concept Record = requires(T& t) { VisitFields(t, [](const char*, auto&) {}); };

// Reading: a mismatch throws inside this file only; FromJson turns it into none and a reason.
struct Mismatch : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Here where is the path to the value: "Products[0].type" with an integer expected gives the
// message "Products[0].type" is not an integer. An empty path, the root, is called value.
[[noreturn]] void Fail(const std::string& where, const char* expected) {
    throw Mismatch((where.empty() ? std::string("value") : "\"" + where + "\"") + " is not " + expected);
}

// Every reader is declared up front, so that lists and records of any of them find each other.
template <class T> void Read(const Json& j, T& out, const std::string& where);
// On an exact match a plain function wins over a template, so these types do not end up in the
// generic reader.
void Read(const Json& j, std::string& out, const std::string& where);
void Read(const Json& j, bool& out, const std::string& where);
void Read(const Json& j, std::map<std::string, std::string>& out, const std::string& where);
void Read(const Json& j, KVValue& out, const std::string& where);
void Read(const Json& j, KVItems& out, const std::string& where);

void Read(const Json& j, std::string& out, const std::string& where) {
    // Null becomes the empty text, but numbers and bools are not turned into text.
    if (j.is_null()) out.clear();  // an absent text
    else if (j.is_string()) out = j.get<std::string>();
    else Fail(where, "a text");
}

void Read(const Json& j, bool& out, const std::string& where) {
    // Unlike texts and lists, a bool or a number does not accept null: such a field has to be left
    // out or hold a real value, or the whole read fails.
    if (!j.is_boolean()) Fail(where, "a bool");
    out = j.get<bool>();
}

// The constraint makes this overload win over the unconstrained template. Bool is excluded because
// it counts as an integral type but has a reader of its own.
template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
void Read(const Json& j, T& out, const std::string& where) {
    // A value written with a fraction is refused even when it is whole, such as 3.0.
    if (!j.is_number_integer()) Fail(where, "an integer");
    const auto wide = j.get<std::int64_t>();
    // Values above the signed 64-bit maximum would turn negative in wide and could pass the range
    // test below, so they are caught in their unsigned form.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        Fail(where, "an integer in range");
    // For example, 3000000000 is refused for a 32-bit int, whose maximum is 2147483647, instead of
    // being cut down.
    if (wide < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        wide > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
        Fail(where, "an integer in range");
    out = static_cast<T>(wide);
}

template <class T>
    requires std::is_floating_point_v<T>
void Read(const Json& j, T& out, const std::string& where) {
    // Integers are accepted as well, so 5 reads as 5.0.
    if (!j.is_number()) Fail(where, "a number");
    out = j.get<T>();
}

template <class T>
    requires std::is_enum_v<T>
void Read(const Json& j, T& out, const std::string& where) {
    // Read as the underlying integer, with its range checks. The number is not compared with the
    // named enumerators, so a value without a name gets through.
    std::underlying_type_t<T> raw{};
    Read(j, raw, where);
    out = static_cast<T>(raw);
}

template <class T> void Read(const Json& j, std::vector<T>& out, const std::string& where) {
    out.clear();
    if (j.is_null()) return;
    if (!j.is_array()) Fail(where, "a list");
    // Creates default elements first and then fills them in place. The index joins the path, so an
    // error names the exact entry, such as Products[1].name.
    out.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) Read(j[i], out[i], where + "[" + std::to_string(i) + "]");
}

void Read(const Json& j, std::map<std::string, std::string>& out, const std::string& where) {
    out.clear();
    if (j.is_null()) return;
    if (!j.is_object()) Fail(where, "an object");
    // Values go through the text reader: null becomes an empty text and a number fails.
    for (const auto& [key, value] : j.items()) Read(value, out[key], where + "." + key);
}

void Read(const Json& j, KVValue& out, const std::string& where) {
    if (j.is_null()) out = std::monostate{};
    else if (j.is_boolean()) out = j.get<bool>();
    else if (j.is_number_integer()) {
        const auto wide = j.get<std::int64_t>();
        // Picks the narrower type when the number fits: 5 is held as an int and 3000000000 as a
        // 64-bit integer. Code that looks at the held type has to expect both.
        if (wide >= INT32_MIN && wide <= INT32_MAX) out = static_cast<int>(wide);
        else out = wide;
    } else if (j.is_number()) out = j.get<double>();
    else if (j.is_string()) out = j.get<std::string>();
    else Fail(where, "a bool, a number or a text");
}

void Read(const Json& j, KVItems& out, const std::string& where) {
    // Starts afresh, so entries from before the call do not mix with the ones read.
    out = KVItems();
    if (j.is_null()) return;
    if (!j.is_object()) Fail(where, "an object");
    for (const auto& [key, value] : j.items()) {
        // The variant takes its type from the JSON value alone. A nested object or list has no
        // counterpart in it and fails the read.
        KVValue v;
        Read(value, v, where.empty() ? key : where + "." + key);
        out.Set(key, std::move(v));
    }
}

template <Record T> void ReadRecord(const Json& j, T& out, const std::string& where) {
    // Old contents are dropped first, so null gives a record with its default values.
    out = T{};
    if (j.is_null()) return;
    if (!j.is_object()) Fail(where, "an object");
    // Walks the record's fields and not the JSON's keys. Extra keys are therefore ignored, and a
    // missing key leaves the field at its default.
    VisitFields(out, [&](const char* name, auto& field) {
        if (auto it = j.find(name); it != j.end()) Read(*it, field, where.empty() ? name : where + "." + name);
    });
}

template <class T> void Read(const Json& j, T& out, const std::string& where) {
    // Reached by types that no other overload takes. The assertion depends on T, so it stops the
    // build only when an unsupported type is really used.
    if constexpr (Record<T>) ReadRecord(j, out, where);
    else static_assert(sizeof(T) == 0, "no JSON reader for this type");
}

// Writing.
template <class T> Json Write(const T& value);

Json WriteValue(const KVValue& value) {
    return std::visit(
        [](const auto& v) -> Json {
            // The empty state is written as null, which the reader turns back into the empty
            // state. The other states convert directly.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) return nullptr;
            else return Json(v);
        },
        value);
}

template <class T> Json Write(const T& value) {
    if constexpr (std::is_same_v<T, KVValue>) {
        return WriteValue(value);
    } else if constexpr (std::is_same_v<T, KVItems>) {
        // Made an object explicitly, so that no items give {} and not null.
        Json j = Json::object();
        for (const auto& [key, v] : value) j[key] = WriteValue(v);
        return j;
    } else if constexpr (Record<T>) {
        Json j = Json::object();
        // Writes all listed fields, even those still at their defaults: an ArchiveKeyInfo with key
        // "a" and version 2 gives {"key":"a","version":2}.
        VisitFields(value, [&](const char* name, const auto& field) { j[name] = Write(field); });
        return j;
    } else if constexpr (std::is_enum_v<T>) {
        // Written as its number, which is the form the enum reader expects.
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (requires { value.begin(); value.size(); } && !std::is_same_v<T, std::string> &&
                         !requires { typename T::key_type; }) {
        // Texts and maps also have begin() and size(), so the condition above keeps them out;
        // otherwise a text would become a list of characters. An empty list gives [].
        Json j = Json::array();
        for (const auto& item : value) j.push_back(Write(item));
        return j;
    } else {
        return Json(value);  // texts, numbers, bools, maps of texts
    }
}

}  // namespace

template <class T> std::string VentoJson::ToJson(const T& value) {
    // Prints on one line and leaves non-ASCII characters unescaped. Bytes that are not valid UTF-8
    // are replaced, where the default handler would throw.
    return Write(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <class T> std::optional<T> VentoJson::FromJson(std::string_view json, std::string* error) {
    std::string parseError;
    Json parsed = engine::JsonText::ParseOrdered(json, &parseError);
    // The parser signals failure by a discarded value. Only the depth limit is passed on as a
    // reason; other syntax errors are all reported as "not JSON".
    if (parsed.is_discarded()) {
        if (error) *error = parseError == engine::JsonText::kTooDeep ? "not JSON: " + parseError : "not JSON";
        return std::nullopt;
    }
    // The value is built in a local, so a failure halfway gives no partly filled record. The error
    // text is set only on failure and keeps its old content on success.
    try {
        T out{};
        Read(parsed, out, "");
        return out;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}
// NOLINTBEGIN(bugprone-macro-parentheses): Type names a type, which takes no parentheses
#define KORVO_JSON_TYPE(Type)                                                                   \
    template std::string VentoJson::ToJson<Type>(const Type&);                                  \
    template std::optional<Type> VentoJson::FromJson<Type>(std::string_view, std::string*);      \
    template std::string VentoJson::ToJson<std::vector<Type>>(const std::vector<Type>&);        \
    template std::optional<std::vector<Type>> VentoJson::FromJson<std::vector<Type>>(std::string_view, std::string*);
// NOLINTEND(bugprone-macro-parentheses)
KORVO_JSON_TYPE(std::string)
KORVO_JSON_TYPE(KVValue)
KORVO_JSON_TYPE(KVItems)
KORVO_JSON_TYPE(CrossInfo)
KORVO_JSON_TYPE(ProductInfo)
KORVO_JSON_TYPE(ProductInfoArray)
KORVO_JSON_TYPE(SubscribeState)
KORVO_JSON_TYPE(DeviceInfo)
KORVO_JSON_TYPE(LoginGooglePlayGameResult)
KORVO_JSON_TYPE(LoadSnapshotResult)
KORVO_JSON_TYPE(SaveSnapshotResult)
KORVO_JSON_TYPE(LeaderboardScoreInfo)
KORVO_JSON_TYPE(CurrentPlayerLeaderboardScoreLoadResult)
KORVO_JSON_TYPE(TopScoresLoadResult)
KORVO_JSON_TYPE(MovraLoginResult)
KORVO_JSON_TYPE(MovraPayResult)
KORVO_JSON_TYPE(MovraPayParams)
KORVO_JSON_TYPE(MovraSnapshotResult)
KORVO_JSON_TYPE(MovraAdResult)
KORVO_JSON_TYPE(ArchiveDataItem)
KORVO_JSON_TYPE(ArchiveKeyInfo)
KORVO_JSON_TYPE(CloudArchiveGetDateResult)
KORVO_JSON_TYPE(CloudArchiveGetKeysResult)
KORVO_JSON_TYPE(HttpGetSuccessResult)
KORVO_JSON_TYPE(HttpPostSuccessResult)
KORVO_JSON_TYPE(RankingInfo)
KORVO_JSON_TYPE(RankData)
KORVO_JSON_TYPE(UpScore)
KORVO_JSON_TYPE(RankResponseInfo)
KORVO_JSON_TYPE(ShareTaskDetailInfo)
KORVO_JSON_TYPE(GameClubDataByType)
KORVO_JSON_TYPE(ImRankData)
KORVO_JSON_TYPE(ImRankListInfo)
KORVO_JSON_TYPE(FeedDirectPlayInfo)
KORVO_JSON_TYPE(SubsidyInfoResult)

template std::string VentoJson::ToJson<std::map<std::string, std::string>>(const std::map<std::string, std::string>&);
// The member templates are defined in this source file, so a type used elsewhere needs an
// instantiation here or linking fails. For maps of texts there is none for a list of them.
template std::optional<std::map<std::string, std::string>> VentoJson::FromJson<std::map<std::string, std::string>>(
    std::string_view, std::string*);

#undef KORVO_JSON_TYPE

}  // namespace Korvo
