/*
 * Holds the part of the AssetRef codec that does not depend on the asset's type: the template
 * passes typeid(T) in and casts the untyped pointer it gets back.
 */
#include "engine/assets/AssetRef.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/reflect/FieldContext.h"

namespace engine::codec {

bool ReadAsset(const nlohmann::json& json, const std::type_info& type, std::string& path, std::shared_ptr<void>& asset,
               FieldContext& context, std::string& error) {
    // Null is a valid value meaning no asset, so it clears both outputs and succeeds.
    if (json.is_null()) {
        path.clear();
        asset.reset();
        return true;
    }
    if (!json.is_string()) return context.Expected(error, "an asset path", json);
    path = json.get<std::string>();
    std::string why;
    asset = Resources::LoadAsset(path, type, why);
    if (!asset) return context.Fail(error, "cannot load '" + path + "': " + why);
    return true;
}

// The caller derives empty from the asset pointer, so a reference with a path but no loaded asset
// is written as null.
void WriteAsset(const std::string& path, bool empty, nlohmann::json& out) {
    if (empty) out = nullptr;
    else out = path;
}

}  // namespace engine::codec
