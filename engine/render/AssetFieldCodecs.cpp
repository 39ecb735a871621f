#include "engine/render/AssetFieldCodecs.h"

#include <nlohmann/json.hpp>

#include "engine/reflect/FieldContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
// Reads a path or null; false with the field's error when it is neither or the file is missing.
bool ReadPath(const nlohmann::json& json, std::string& path, FieldContext& context, std::string& error) {
    path.clear();
    if (json.is_null()) return true;
    if (!json.is_string()) return context.Expected(error, "an image path", json);
    path = json.get<std::string>();
    return true;
}
}  // namespace

std::string FieldCodec<std::shared_ptr<Texture>>::Name() { return "image path"; }

bool FieldCodec<std::shared_ptr<Texture>>::Read(std::shared_ptr<Texture>& value, const nlohmann::json& json, FieldContext& context,
                                                std::string& error) {
    std::string path;
    if (!ReadPath(json, path, context, error)) return false;
    if (path.empty()) {
        value.reset();
        return true;
    }
    std::string why;
    auto texture = Texture::Load(path, &why);
    if (!texture) return context.Fail(error, why);
    value = std::move(texture);
    return true;
}

void FieldCodec<std::shared_ptr<Texture>>::Write(const std::shared_ptr<Texture>& value, nlohmann::json& out, FieldContext&) {
    if (value && !value->Path().empty()) out = value->Path();
    else out = nullptr;
}

std::string FieldCodec<std::shared_ptr<Sprite>>::Name() { return "image path"; }

bool FieldCodec<std::shared_ptr<Sprite>>::Read(std::shared_ptr<Sprite>& value, const nlohmann::json& json, FieldContext& context,
                                               std::string& error) {
    std::shared_ptr<Texture> texture;
    if (!FieldCodec<std::shared_ptr<Texture>>::Read(texture, json, context, error)) return false;
    value = texture ? Sprite::Create(std::move(texture)) : nullptr;
    return true;
}

void FieldCodec<std::shared_ptr<Sprite>>::Write(const std::shared_ptr<Sprite>& value, nlohmann::json& out, FieldContext& context) {
    FieldCodec<std::shared_ptr<Texture>>::Write(value ? value->GetTexture() : nullptr, out, context);
}

}  // namespace engine
