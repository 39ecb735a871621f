/*
 * Stores asset references in JSON as text, an image path, a material path or a mesh name, with
 * null for none. Reading turns the text into a shared object and reports failures through the
 * FieldContext; writing takes the text back from the object's own path or name. An object without
 * one, such as a texture made in code, is therefore written as null. The sprite codec does its
 * JSON work through the texture codec.
 */
#include "engine/render/AssetFieldCodecs.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/reflect/FieldContext.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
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
    // JSON null and an empty string both arrive here as an empty path, and both clear the field.
    if (path.empty()) {
        value.reset();
        return true;
    }
    std::string why;
    auto texture = Texture::Load(path, &why);
    if (!texture) return context.Fail(error, why);
    // The field changes only once the image has loaded, so after a failed read it still holds the
    // old texture.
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
    // Reading into a local leaves the sprite untouched when the image fails.
    std::shared_ptr<Texture> texture;
    if (!FieldCodec<std::shared_ptr<Texture>>::Read(texture, json, context, error)) return false;
    value = texture ? Sprite::Create(std::move(texture)) : nullptr;
    return true;
}

void FieldCodec<std::shared_ptr<Sprite>>::Write(const std::shared_ptr<Sprite>& value, nlohmann::json& out, FieldContext& context) {
    // Only the texture's path is written. A sprite with its own pivot or covering part of an image
    // reads back as the whole image with the default settings.
    FieldCodec<std::shared_ptr<Texture>>::Write(value ? value->GetTexture() : nullptr, out, context);
}

std::string FieldCodec<std::shared_ptr<Material>>::Name() { return "material path"; }

bool FieldCodec<std::shared_ptr<Material>>::Read(std::shared_ptr<Material>& value, const nlohmann::json& json,
                                                 FieldContext& context, std::string& error) {
    // Cleared before any check, so a wrong type or a failed load leaves the field null rather than
    // on its old material.
    value.reset();
    if (json.is_null()) return true;
    if (!json.is_string()) return context.Expected(error, "a material path", json);
    std::string why;
    // The static cast does no check of its own; it relies on LoadAsset returning the type asked
    // for in its second argument.
    auto asset =
        std::static_pointer_cast<MaterialAsset>(Resources::LoadAsset(json.get<std::string>(), typeid(MaterialAsset), why));
    if (!asset) return context.Fail(error, why);
    value = asset->Get();
    // Write puts out the material's name, so naming it after its path is what lets
    // "materials/HeroBody" be written back as read. The material is shared, so the new name shows
    // in every field that holds it.
    value->SetName(json.get<std::string>());
    return true;
}

void FieldCodec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& value, nlohmann::json& out, FieldContext&) {
    if (value && !value->Name().empty()) out = value->Name();
    else out = nullptr;
}

std::string FieldCodec<std::shared_ptr<Mesh>>::Name() { return "mesh name"; }

bool FieldCodec<std::shared_ptr<Mesh>>::Read(std::shared_ptr<Mesh>& value, const nlohmann::json& json, FieldContext& context,
                                             std::string& error) {
    value.reset();
    if (json.is_null()) return true;
    if (!json.is_string()) return context.Expected(error, "a mesh name", json);
    // Only built-in shapes can be read. A mesh of another name is still written by that name, but
    // reading it back fails with the error below.
    const auto type = MeshFilter::ParsePrimitive(json.get<std::string>());
    if (!type) return context.Fail(error, "no mesh named '" + json.get<std::string>() + "'");
    value = Mesh::Primitive(*type);
    return true;
}

void FieldCodec<std::shared_ptr<Mesh>>::Write(const std::shared_ptr<Mesh>& value, nlohmann::json& out, FieldContext&) {
    if (value && !value->Name().empty()) out = value->Name();
    else out = nullptr;
}

}  // namespace engine
