#pragma once
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/reflect/FieldTraits.h"

namespace engine {

// A field naming an asset by path (a template, a config asset). Templates and config assets
// write the path; the asset is loaded when the field is read, and a missing or broken asset is
// an error of the field.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::string assetPath, std::shared_ptr<T> loaded) : path(std::move(assetPath)), asset(std::move(loaded)) {}

    const std::string& Path() const { return path; }
    T* Get() const { return asset.get(); }
    const std::shared_ptr<T>& Shared() const { return asset; }
    T* operator->() const { return asset.get(); }
    T& operator*() const { return *asset; }
    explicit operator bool() const { return asset != nullptr; }

private:
    std::string path;
    std::shared_ptr<T> asset;
};

namespace codec {
bool ReadAsset(const nlohmann::json& json, const std::type_info& type, std::string& path, std::shared_ptr<void>& asset,
               FieldContext& context, std::string& error);
void WriteAsset(const std::string& path, bool empty, nlohmann::json& out);
}  // namespace codec

template <class T> struct IsSpecialField<AssetRef<T>> : std::true_type {};

// A path, or null for none.
template <class T>
struct FieldCodec<AssetRef<T>> {
    static std::string Name() { return "asset path"; }
    static bool Read(AssetRef<T>& value, const nlohmann::json& json, FieldContext& context, std::string& error) {
        std::string path;
        std::shared_ptr<void> asset;
        if (!codec::ReadAsset(json, typeid(T), path, asset, context, error)) return false;
        value = AssetRef<T>(std::move(path), std::static_pointer_cast<T>(std::move(asset)));
        return true;
    }
    static void Write(const AssetRef<T>& value, nlohmann::json& out, FieldContext&) {
        codec::WriteAsset(value.Path(), !value, out);
    }
};

}  // namespace engine
