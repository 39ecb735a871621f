#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "foundation/SkinCatalog.h"

namespace engine {
class Mesh;
class MeshFilter;
class Renderer;
class TypeRegistry;
}  // namespace engine

// Dresses the hero in a catalogue skin: the body material and texture on the first material
// slot of the body renderer and of every other body part listed, the helmet's material,
// texture and, for skins with a head of their own, its mesh.
class PlayerSkinController : public engine::Component {
public:
    void ApplySkinByIndex(int index);
    // The saved selection; one outside the catalogue or not owned gives the default skin.
    void ApplySavedSkin();

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;

private:
    void CacheDefaultHelmetMesh();
    void ApplyBodyMaterial(engine::Renderer& renderer, const std::shared_ptr<engine::Material>& material);
    void ApplyBodyTexture(engine::Renderer& renderer, const SkinCatalog::SkinItem& item);
    void ApplyHelmetMaterial(const SkinCatalog::SkinItem& item);
    void ApplyHelmetTexture(const SkinCatalog::SkinItem& item);
    void ApplyCustomHeadMesh(const SkinCatalog::SkinItem& item);
    std::vector<engine::Renderer*> BodyRenderers() const;
    void CacheDefaultLook();
    void RestoreDefaultLook();

    engine::AssetRef<SkinCatalog> skinCatalog;
    engine::Ref<engine::Renderer> heroesBaseRenderer;
    std::vector<engine::Ref<engine::Renderer>> bodyPartRenderers;
    engine::Ref<engine::Renderer> helmetRenderer;
    std::string bodyTextureProperty = "_MainTex";
    std::string helmetTextureProperty = "_MainTex";
    engine::MaterialPropertyBlock bodyPropertyBlock;
    engine::MaterialPropertyBlock helmetPropertyBlock;
    engine::Ref<engine::MeshFilter> _helmetMeshFilter;
    std::shared_ptr<engine::Mesh> _defaultHelmetMesh;
    // The figure as authored, which the default skin wears: each dressed renderer's materials
    // and the overrides of their first slot (the helmet's of all slots).
    struct DefaultLook {
        engine::Ref<engine::Renderer> renderer;
        std::vector<std::shared_ptr<engine::Material>> materials;
        engine::MaterialPropertyBlock overrides;
        bool helmet = false;
    };
    std::vector<DefaultLook> defaultLooks;
};
