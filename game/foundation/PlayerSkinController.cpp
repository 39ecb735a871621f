/*
 * Shows a chosen skin by swapping materials, texture overrides and the helmet mesh on the hero's
 * renderers. Awake records the authored look, then applies the saved selection, which is checked
 * against the catalogue and ownership before it reaches ApplySkinByIndex. Index 0 puts the
 * recorded look back when there is one; other indices go through the catalogue, body first, then
 * helmet, then head mesh. Textures travel in property blocks, so nothing here writes them into the
 * shared materials.
 */
#include "foundation/PlayerSkinController.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "foundation/GameDebug.h"
#include "foundation/SkinOwnership.h"
#include "foundation/SkinSave.h"

using Orin_GameFramework::GameDebug;

void PlayerSkinController::Awake() {
    bodyPropertyBlock = engine::MaterialPropertyBlock();
    helmetPropertyBlock = engine::MaterialPropertyBlock();
    // Both records must be taken before the saved skin goes on; afterwards they would hold that
    // skin as the default.
    if (helmetRenderer) CacheDefaultHelmetMesh();
    CacheDefaultLook();
    ApplySavedSkin();
}

// Body overrides are read from slot 0 alone and the helmet's from the whole renderer. The Apply
// methods write with the same split, so RestoreDefaultLook can overwrite what a skin has set.
void PlayerSkinController::CacheDefaultLook() {
    defaultLooks.clear();
    for (engine::Renderer* body : BodyRenderers()) {
        DefaultLook look{engine::Ref<engine::Renderer>(body), body->SharedMaterials(), {}, false};
        body->GetPropertyBlock(look.overrides, 0);
        defaultLooks.push_back(std::move(look));
    }
    if (engine::Renderer* helmet = helmetRenderer.Get()) {
        DefaultLook look{engine::Ref<engine::Renderer>(helmet), helmet->SharedMaterials(), {}, true};
        helmet->GetPropertyBlock(look.overrides);
        defaultLooks.push_back(std::move(look));
    }
}

void PlayerSkinController::RestoreDefaultLook() {
    for (const DefaultLook& look : defaultLooks) {
        engine::Renderer* renderer = look.renderer.Get();
        if (!renderer) continue;
        renderer->SetSharedMaterials(look.materials);
        if (look.helmet) renderer->SetPropertyBlock(look.overrides);
        else renderer->SetPropertyBlock(look.overrides, 0);
    }
    // The mesh sits on the filter, not the renderer, so the recorded looks do not hold it and it
    // is put back separately.
    if (_helmetMeshFilter && _defaultHelmetMesh) _helmetMeshFilter->SetSharedMesh(_defaultHelmetMesh);
}

void PlayerSkinController::CacheDefaultHelmetMesh() {
    _helmetMeshFilter.Reset(helmetRenderer->GetComponent<engine::MeshFilter>());
    if (_helmetMeshFilter) _defaultHelmetMesh = _helmetMeshFilter->SharedMesh();
}

void PlayerSkinController::ApplySavedSkin() {
    int index = SkinSave::LoadSelectedIndex(0);
    // A damaged or stale save would otherwise dress the hero in a skin the player never got.
    const int count = skinCatalog ? skinCatalog->Count() : 0;
    // Index 0 skips the checks because it is the fallback itself. With 5 skins, a saved 7 or -1
    // becomes 0, and so does 3 when it is not owned. Without a catalogue the count is 0, so every
    // other index falls back.
    if (index != 0 && (index < 0 || index >= count || !SkinOwnership::IsOwned(index))) {
        GameDebug::LogWarning("[PlayerSkinController] 已保存的皮肤 " + std::to_string(index) + " 无效或未拥有，使用默认皮肤");
        index = 0;
    }
    ApplySkinByIndex(index);
}

// The base renderer comes first and is skipped if the part list names it again, so that entry is
// not recorded or dressed twice.
std::vector<engine::Renderer*> PlayerSkinController::BodyRenderers() const {
    std::vector<engine::Renderer*> renderers;
    if (heroesBaseRenderer) renderers.push_back(heroesBaseRenderer.Get());
    for (const auto& part : bodyPartRenderers)
        if (part && part.Get() != heroesBaseRenderer.Get()) renderers.push_back(part.Get());
    return renderers;
}

void PlayerSkinController::ApplySkinByIndex(int index) {
    if (!skinCatalog || !heroesBaseRenderer) return;
    // The default skin is the hero as the figure was authored, in its own colours.
    if (index == 0 && !defaultLooks.empty()) {
        RestoreDefaultLook();
        return;
    }
    // Item and body material are both looked up before any renderer is touched, so a failed lookup
    // leaves the current look whole.
    const SkinCatalog::SkinItem* item = skinCatalog->GetItem(index);
    if (!item) {
        GameDebug::LogWarning("[PlayerSkinController] 无法获取皮肤索引 " + std::to_string(index));
        return;
    }
    const auto material = skinCatalog->GetBodyMaterial(item);
    if (!material) {
        GameDebug::LogWarning("[PlayerSkinController] 皮肤 " + item->id + " 缺少可用的身体材质");
        return;
    }
    for (engine::Renderer* body : BodyRenderers()) {
        ApplyBodyMaterial(*body, material);
        ApplyBodyTexture(*body, *item);
    }
    if (helmetRenderer) {
        ApplyHelmetMaterial(*item);
        ApplyHelmetTexture(*item);
    }
    ApplyCustomHeadMesh(*item);
}

void PlayerSkinController::ApplyBodyMaterial(engine::Renderer& renderer, const std::shared_ptr<engine::Material>& material) {
    // Works on a copy of the list so that slots after the first keep their materials; a renderer
    // with no slots gets one.
    auto materials = renderer.SharedMaterials();
    if (materials.empty()) materials.push_back(material);
    else materials[0] = material;
    renderer.SetSharedMaterials(std::move(materials));
}

void PlayerSkinController::ApplyBodyTexture(engine::Renderer& renderer, const SkinCatalog::SkinItem& item) {
    // One block serves all body renderers, so it is cleared for each. It is set even when the skin
    // has no texture, so that an earlier skin's override does not linger.
    bodyPropertyBlock.Clear();
    if (item.bodyTexture && !bodyTextureProperty.empty()) bodyPropertyBlock.SetTexture(bodyTextureProperty, item.bodyTexture);
    renderer.SetPropertyBlock(bodyPropertyBlock, 0);
}

void PlayerSkinController::ApplyHelmetMaterial(const SkinCatalog::SkinItem& item) {
    if (auto material = skinCatalog->GetHelmetMaterial(&item)) helmetRenderer->SetSharedMaterial(std::move(material));
}

void PlayerSkinController::ApplyHelmetTexture(const SkinCatalog::SkinItem& item) {
    helmetPropertyBlock.Clear();
    const auto texture = skinCatalog->GetHelmetTexture(&item);
    if (texture && !helmetTextureProperty.empty()) helmetPropertyBlock.SetTexture(helmetTextureProperty, texture);
    helmetRenderer->SetPropertyBlock(helmetPropertyBlock);
}

// Runs after ApplyHelmetMaterial so that a custom head's own material wins. A skin without a head
// gets the recorded mesh back, or the previous skin's head would stay on.
void PlayerSkinController::ApplyCustomHeadMesh(const SkinCatalog::SkinItem& item) {
    if (!_helmetMeshFilter) return;
    if (item.customHeadMesh) {
        _helmetMeshFilter->SetSharedMesh(item.customHeadMesh);
        if (item.customHeadMaterial && helmetRenderer) helmetRenderer->SetSharedMaterial(item.customHeadMaterial);
    } else if (_defaultHelmetMesh) {
        _helmetMeshFilter->SetSharedMesh(_defaultHelmetMesh);
    }
}

void PlayerSkinController::Register(engine::TypeRegistry& registry) {
    registry.Register<PlayerSkinController>("PlayerSkinController")
        .Field("skinCatalog", &PlayerSkinController::skinCatalog)
        .Field("heroesBaseRenderer", &PlayerSkinController::heroesBaseRenderer)
        .Field("bodyPartRenderers", &PlayerSkinController::bodyPartRenderers)
        .Field("helmetRenderer", &PlayerSkinController::helmetRenderer)
        .Field("bodyTextureProperty", &PlayerSkinController::bodyTextureProperty)
        .Field("helmetTextureProperty", &PlayerSkinController::helmetTextureProperty);
}
