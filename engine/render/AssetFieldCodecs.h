#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/FieldTraits.h"

namespace engine {

class Material;
class Mesh;
class Sprite;
class Texture;

template <> struct IsSpecialField<std::shared_ptr<Texture>> : std::true_type {};
template <> struct IsSpecialField<std::shared_ptr<Sprite>> : std::true_type {};
template <> struct IsSpecialField<std::shared_ptr<Material>> : std::true_type {};
template <> struct IsSpecialField<std::shared_ptr<Mesh>> : std::true_type {};

// An image by asset path ("sprites/arrow.png"), or null for none. A file that cannot be read
// is an error of the field.
template <> struct FieldCodec<std::shared_ptr<Texture>> {
    static std::string Name();
    static bool Read(std::shared_ptr<Texture>& value, const nlohmann::json& json, FieldContext& context, std::string& error);
    static void Write(const std::shared_ptr<Texture>& value, nlohmann::json& out, FieldContext& context);
};

// The whole image at a path as a sprite (centred pivot, 100 pixels a unit), or null.
template <> struct FieldCodec<std::shared_ptr<Sprite>> {
    static std::string Name();
    static bool Read(std::shared_ptr<Sprite>& value, const nlohmann::json& json, FieldContext& context, std::string& error);
    static void Write(const std::shared_ptr<Sprite>& value, nlohmann::json& out, FieldContext& context);
};

// A material file by asset path ("materials/HeroBody", a MaterialAsset), or null. Every field
// naming the same file gets the same material.
template <> struct FieldCodec<std::shared_ptr<Material>> {
    static std::string Name();
    static bool Read(std::shared_ptr<Material>& value, const nlohmann::json& json, FieldContext& context, std::string& error);
    static void Write(const std::shared_ptr<Material>& value, nlohmann::json& out, FieldContext& context);
};

// A built-in shape by name ("Sphere", as MeshFilter takes it), or null.
template <> struct FieldCodec<std::shared_ptr<Mesh>> {
    static std::string Name();
    static bool Read(std::shared_ptr<Mesh>& value, const nlohmann::json& json, FieldContext& context, std::string& error);
    static void Write(const std::shared_ptr<Mesh>& value, nlohmann::json& out, FieldContext& context);
};

}  // namespace engine
