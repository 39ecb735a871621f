/*
 * Loads the SDK configuration once on demand and shares it through Instance. Load starts from a
 * default asset, lays the JSON file over it with FromJson, then lets ApplySecrets overwrite tokens
 * and keys from a file in the data directory and from the environment. One table, Fields, ties
 * JSON names to members and marks the secrets, so both steps and IsSecretField work from the same
 * list. Reload drops the shared object, and the next Instance call repeats the sequence.
 */
#include "sdk/AppConfigAsset.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/host/Device.h"
#include "engine/log/Log.h"
#include "engine/reflect/JsonText.h"

#ifndef TARROWIN_ASSETS_DIR
// Used only when the build does not define the directory; being relative, it resolves against the
// working directory.
#define TARROWIN_ASSETS_DIR "assets"
#endif

namespace Korvo {
namespace {

using A = AppConfigAsset;
using Member = std::variant<std::string A::*, int A::*, bool A::*, AppChannel A::*, BuildType A::*>;

// Links a JSON key to the member it fills; the variant's alternative carries the type that
// ReadField checks the value against.
struct FieldEntry {
    std::string_view name;
    Member member;
    bool secret = false;
};

const std::array<FieldEntry, 31>& Fields() {
    // A field without an entry here is unknown to FromJson, which then refuses any file naming it.
    // The array size must grow with the list: too small does not compile, too large leaves entries
    // with an empty name.
    static const std::array<FieldEntry, 31> fields{{
        {"CHANNEL", &A::CHANNEL},
        {"VERSION", &A::VERSION},
        {"BUILD_TYPE", &A::BUILD_TYPE},
        {"BUILD_DATE_TIME", &A::BUILD_DATE_TIME},
        {"BYTE_DANCE_ANDROID_CHANNEL_ID", &A::BYTE_DANCE_ANDROID_CHANNEL_ID},
        {"DOUYIN_VENTOSDK_CHANNEL_ID", &A::DOUYIN_VENTOSDK_CHANNEL_ID},
        {"KUAISHOU_VENTOSDK_CHANNEL_ID", &A::KUAISHOU_VENTOSDK_CHANNEL_ID},
        {"KUAISHOU_APP_ID", &A::KUAISHOU_APP_ID},
        {"KUAISHOU_GE_IS_ON", &A::KUAISHOU_GE_IS_ON},
        {"KUAISHOU_GE_ACCESS_TOKEN", &A::KUAISHOU_GE_ACCESS_TOKEN, true},
        {"KUAISHOU_GE_VERSION", &A::KUAISHOU_GE_VERSION},
        {"BYTE_DANCE_GE_IS_ON", &A::BYTE_DANCE_GE_IS_ON},
        {"BYTE_DANCE_GE_ACCESS_TOKEN", &A::BYTE_DANCE_GE_ACCESS_TOKEN, true},
        {"BYTE_DANCE_GE_AES_KEY", &A::BYTE_DANCE_GE_AES_KEY, true},
        {"BYTE_DANCE_GE_VERSION", &A::BYTE_DANCE_GE_VERSION},
        {"HUAWEI_VENTOSDK_CHANNEL_ID", &A::HUAWEI_VENTOSDK_CHANNEL_ID},
        {"HUAWEI_VENTOSDK_VERSION_NAME", &A::HUAWEI_VENTOSDK_VERSION_NAME},
        {"HUAWEI_APP_ID", &A::HUAWEI_APP_ID},
        {"HUAWEI_KUAIGAME_GE_ACCESS_TOKEN", &A::HUAWEI_KUAIGAME_GE_ACCESS_TOKEN, true},
        {"HUAWEI_KUAIGAME_GE_VERSION", &A::HUAWEI_KUAIGAME_GE_VERSION},
        {"HUAWEI_KUAIGAME_GE_IS_ON", &A::HUAWEI_KUAIGAME_GE_IS_ON},
        {"WX_VENTOSDK_CHANNEL_ID", &A::WX_VENTOSDK_CHANNEL_ID},
        {"VIVO_VENTOSDK_CHANNEL_ID", &A::VIVO_VENTOSDK_CHANNEL_ID},
        {"OPPO_VENTOSDK_CHANNEL_ID", &A::OPPO_VENTOSDK_CHANNEL_ID},
        {"BILIBILI_VENTOSDK_CHANNEL_ID", &A::BILIBILI_VENTOSDK_CHANNEL_ID},
        {"BILIBILI_GE_ACCESS_TOKEN", &A::BILIBILI_GE_ACCESS_TOKEN, true},
        {"BILIBILI_GE_VERSION", &A::BILIBILI_GE_VERSION},
        {"BILIBILI_GE_IS_ON", &A::BILIBILI_GE_IS_ON},
        {"WX_GE_ACCESS_TOKEN", &A::WX_GE_ACCESS_TOKEN, true},
        {"WX_GE_VERSION", &A::WX_GE_VERSION},
        {"WX_GE_IS_ON", &A::WX_GE_IS_ON},
    }};
    return fields;
}

// Matches the exact, case-sensitive name. The result points into the static table, so it stays
// valid for the life of the program; an unknown name gives null.
const FieldEntry* FindField(std::string_view name) {
    for (const auto& f : Fields())
        if (f.name == name) return &f;
    return nullptr;
}

// Sets one field from its JSON value; false when the value is of another kind.
bool ReadField(AppConfigAsset& asset, const FieldEntry& field, const nlohmann::json& value) {
    return std::visit(
        [&](auto member) {
            using V = std::remove_reference_t<decltype(asset.*member)>;
            if constexpr (std::is_same_v<V, std::string>) {
                if (!value.is_string()) return false;
                asset.*member = value.get<std::string>();
            } else if constexpr (std::is_same_v<V, bool>) {
                if (!value.is_boolean()) return false;
                asset.*member = value.get<bool>();
            } else {
                // Covers int and both enums. JSON true and 3.0 are refused here, because neither
                // is an integer to the parser; 3 is taken and cast.
                if (!value.is_number_integer()) return false;
                asset.*member = static_cast<V>(value.get<int>());
            }
            return true;
        },
        field.member);
}

// A file that cannot be opened yields an empty string, not an exception.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Tokens and keys come from outside the shipped asset. Values are never written to the log.
void ApplySecrets(AppConfigAsset& asset) {
    const std::filesystem::path dataDir = engine::Device::PersistentDataPath();
    std::error_code ec;
    // An empty data directory is ruled out first, or the file name alone would be looked up in the
    // working directory. Passing ec keeps a file system error from throwing.
    if (!dataDir.empty() && std::filesystem::is_regular_file(dataDir / AppConfigAsset::kSecretsFileName, ec)) {
        const auto path = dataDir / AppConfigAsset::kSecretsFileName;
        const auto json = engine::JsonText::Parse(ReadText(path));
        if (!json.is_object()) {
            engine::Log::Error("[AppConfig] " + path.string() + " 不是 JSON 对象，已忽略");
        } else {
            for (const auto& [key, value] : json.items()) {
                const FieldEntry* field = FindField(key);
                // Only the offending entry is skipped and the rest still apply, unlike FromJson,
                // where one bad field refuses the whole text.
                if (!field || !field->secret || !value.is_string()) {
                    engine::Log::Warning("[AppConfig] " + path.string() + " 的字段 " + key + " 不是令牌或密钥文本，已忽略");
                    continue;
                }
                ReadField(asset, *field, value);
            }
        }
    }
    // Runs after the file, so the environment wins when both set a field. The text is wrapped as a
    // JSON string to pass ReadField's kind check.
    for (const auto& field : Fields())
        if (field.secret)
            if (const char* env = std::getenv(std::string(field.name).c_str()))
                ReadField(asset, field, nlohmann::json(std::string(env)));
}

std::unique_ptr<AppConfigAsset> Load() {
    auto asset = std::make_unique<AppConfigAsset>();
    const std::filesystem::path path =
        std::filesystem::path(TARROWIN_ASSETS_DIR) / (std::string(AppConfigAsset::kAssetName) + ".json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        engine::Log::Error("[AppConfig] 配置资源缺失: " + path.string() + "，使用默认配置");
    } else {
        std::string error;
        // On failure the asset still holds its defaults, because FromJson writes to it only on
        // success.
        if (!AppConfigAsset::FromJson(ReadText(path), *asset, error))
            engine::Log::Error("[AppConfig] " + path.string() + ": " + error + "，使用默认配置");
    }
    // Applied even when the asset file is missing or refused, so secrets reach a default
    // configuration too.
    ApplySecrets(*asset);
    return asset;
}

// Holds the one shared pointer in a function-local static, so Instance and Reload act on the same
// object.
std::unique_ptr<AppConfigAsset>& Loaded() {
    static std::unique_ptr<AppConfigAsset> loaded;
    return loaded;
}

}  // namespace

AppConfigAsset& AppConfigAsset::Instance() {
    auto& loaded = Loaded();
    if (!loaded) loaded = Load();
    return *loaded;
}

// Destroys the current asset, so a reference obtained from Instance must not be kept across this
// call. Nothing is read until Instance is called again.
void AppConfigAsset::Reload() { Loaded().reset(); }

bool AppConfigAsset::FromJson(const std::string& text, AppConfigAsset& out, std::string& error) {
    std::string parseError;
    const auto json = engine::JsonText::Parse(text, &parseError);
    if (!json.is_object()) {
        // Excessive nesting is reported as such; other failures, from broken syntax to a valid
        // array such as [1], share one message.
        error = parseError == engine::JsonText::kTooDeep ? parseError : "not a JSON object";
        return false;
    }
    // Work on a copy so that an error halfway leaves out untouched. Fields the text does not
    // mention keep the values out already had.
    AppConfigAsset read = out;
    for (const auto& [key, value] : json.items()) {
        const FieldEntry* field = FindField(key);
        if (!field) {
            error = "unknown field \"" + key + "\"";
            return false;
        }
        if (!ReadField(read, *field, value)) {
            error = "field \"" + key + "\" has a value of the wrong kind";
            return false;
        }
    }
    out = std::move(read);
    return true;
}

// An unknown name answers false, the same as a known field that is not secret.
bool AppConfigAsset::IsSecretField(const std::string& field) {
    const FieldEntry* entry = FindField(field);
    return entry && entry->secret;
}

}  // namespace Korvo
