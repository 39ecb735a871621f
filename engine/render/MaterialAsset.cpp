/*
 * Builds a Material from the registered fields on the first Get and returns that same one while it
 * is held, so later field changes do not reach it.
 */
#include "engine/render/MaterialAsset.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/AssetFieldCodecs.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

const std::shared_ptr<Material>& MaterialAsset::Get() {
    if (material) return material;
    material = Material::Create(shader);
    material->SetColor(color);
    material->SetColor("_EmissionColor", emission);
    // Without a texture, the entry the shader declared stays as it is.
    if (texture) material->SetMainTexture(texture);
    if (transparent) {
        material->SetFloat("_Mode", 3.0f);
        material->SetFloat("_ZWrite", 0.0f);
        // "_Mode" alone would leave RenderQueue at 2000 for "Standard".
        material->SetRenderQueue(3000);
    }
    return material;
}

void MaterialAsset::Register(TypeRegistry& registry) {
    registry.Register<MaterialAsset>("engine::MaterialAsset")
        .Field("shader", &MaterialAsset::shader)
        .Field("color", &MaterialAsset::color)
        .Field("emission", &MaterialAsset::emission)
        .Field("texture", &MaterialAsset::texture)
        .Field("transparent", &MaterialAsset::transparent);
}

}  // namespace engine
