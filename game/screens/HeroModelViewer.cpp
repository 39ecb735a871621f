/*
 * Shows a 3D hero inside a UI area, lets the player turn it by dragging and dresses it in skins.
 * Initialize runs once and finds the canvas group, the display area's rectangle, the starting
 * angles and the default helmet mesh, which the other methods rely on. ShowViewer and HideViewer
 * set the two flags that gate dragging, and drag events then change a yaw that ApplyRotation
 * writes to the model. ApplySkin goes from body to body parts to helmet to head mesh, and each
 * later step builds on or overrides the one before.
 */
#include "screens/HeroModelViewer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "foundation/UIShowManager.h"

namespace Tarrowin::Panels {
namespace {

using ::UIShowManager;

// One drag event never turns more than this, so a jump of the pointer does not spin the figure.
constexpr float kMaxTurnPerEvent = 12.0f;
// In the units of the pointer position; a move of exactly this size is still ignored.
constexpr float kDragDeadZone = 0.5f;
constexpr float kFrontYaw = 90.0f;

}  // namespace

void HeroModelViewer::Start() {
    Initialize();
    HideViewer();
}

void HeroModelViewer::OnEnable() {
    // Before initialization there is nothing to refresh; ShowViewer does both in order.
    if (isInitialized) RefreshDisplay();
}

void HeroModelViewer::Initialize() {
    // Guards the work below: running it again after a skin was applied could record a custom head
    // as the default mesh, or a turned pose as the starting one.
    if (isInitialized) return;
    InitializeComponents();
    InitializeRotation();
    isInitialized = true;
}

void HeroModelViewer::InitializeComponents() {
    if (autoFindComponents) {
        if (!modelDisplayArea) modelDisplayArea.Reset(GetComponent<engine::RawImage>());
        if (!modelViewerPanel) modelViewerPanel.Reset(&GetGameObject());
    }
    if (engine::GameObject* panel = modelViewerPanel.Get()) {
        engine::CanvasGroup* group = panel->GetComponent<engine::CanvasGroup>();
        // A missing group is added, because ShowViewer and HideViewer do nothing to the panel
        // without one.
        if (!group) group = &panel->AddComponent<engine::CanvasGroup>();
        canvasGroup.Reset(group);
    }
    if (engine::RawImage* area = modelDisplayArea.Get())
        rectTransform.Reset(area->GetGameObject().GetComponent<engine::RectTransform>());
    CacheDefaultHelmetMesh();

    if (!hero3DModel) engine::Log::Error("HeroModelViewer: hero3DModel 未设置，请在编辑器中指定");
    if (!modelDisplayArea) engine::Log::Error("HeroModelViewer: modelDisplayArea 未设置，请在编辑器中指定");
    // Reached only with autoFindComponents off, since the search above already falls back to this
    // object. The canvas group then has to be found here too.
    if (!modelViewerPanel) {
        engine::Log::Warning("HeroModelViewer: modelViewerPanel 未设置，使用自身对象");
        modelViewerPanel.Reset(&GetGameObject());
        if (!canvasGroup) {
            engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
            canvasGroup.Reset(group ? group : &GetGameObject().AddComponent<engine::CanvasGroup>());
        }
    }
    if (!canvasGroup) engine::Log::Error("HeroModelViewer: canvasGroup 未设置，请在编辑器中指定");
}

void HeroModelViewer::InitializeRotation() {
    if (engine::Transform* model = hero3DModel.Get()) {
        initialRotation = model->EulerAngles();
        // The yaw starts from the model's own angle, and ResetRotation later replaces it with the
        // fixed front angle.
        currentRotationY = initialRotation.y;
    }
}

void HeroModelViewer::CacheDefaultHelmetMesh() {
    engine::Renderer* helmet = helmetRenderer.Get();
    _helmetMeshFilter.Reset(helmet ? helmet->GetComponent<engine::MeshFilter>() : nullptr);
    // Remembered so that a skin without a custom head can put the normal helmet back after one
    // that had it.
    if (engine::MeshFilter* filter = _helmetMeshFilter.Get()) _defaultHelmetMesh = filter->SharedMesh();
}

void HeroModelViewer::ApplyRotation() {
    // Pitch and roll stay at their starting values; only the yaw follows the drag.
    if (engine::Transform* model = hero3DModel.Get())
        model->SetEulerAngles({initialRotation.x, currentRotationY, initialRotation.z});
}

void HeroModelViewer::ResetRotation() {
    currentRotationY = kFrontYaw;
    ApplyRotation();
}

void HeroModelViewer::ShowViewer() {
    // Allows showing before Start has run: the canvas group used below is found by Initialize.
    Initialize();
    engine::CanvasGroup* group = canvasGroup.Get();
    if (group) {
        if (UIShowManager* show = UIShowManager::Instance()) {
            show->ShowUIImmediate(modelViewerPanel.Get());
        } else {
            group->SetAlpha(1.0f);
            group->SetInteractable(true);
            group->SetBlocksRaycasts(true);
        }
    }
    isViewerVisible = true;
    isInteractionEnabled = true;
    // Reads isViewerVisible, so it must follow the assignment above.
    RefreshDisplay();
}

void HeroModelViewer::HideViewer() {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        if (UIShowManager* show = UIShowManager::Instance()) {
            show->HideUIImmediate(modelViewerPanel.Get());
        } else {
            group->SetAlpha(0.0f);
            group->SetInteractable(false);
            group->SetBlocksRaycasts(false);
        }
    }
    isViewerVisible = false;
    isInteractionEnabled = false;
    // Ends a drag in progress, so the next show does not continue from an old pointer position.
    isRotating = false;
    ResetRotation();
}

void HeroModelViewer::RefreshDisplay() {
    if (engine::Transform* model = hero3DModel.Get()) model->GetGameObject().SetActive(isViewerVisible);
}

void HeroModelViewer::SetHeroModel(engine::Transform* model) {
    hero3DModel.Reset(model);
    // The cached renderer belongs to the previous model. Clearing it makes BodyRenderer search the
    // new one on the next skin.
    heroesBaseRenderer.Reset();
    // Before initialization it is enough to store the model, as Initialize will read its angles.
    if (!isInitialized) return;
    InitializeRotation();
    RefreshDisplay();
}

bool HeroModelViewer::IsPositionInDisplayArea(glm::vec2 screenPosition) const {
    const engine::RectTransform* area = rectTransform.Get();
    if (!area) return false;
    glm::vec2 local;
    // The rectangle is in local coordinates, so the screen point is converted first. With x at -50
    // and a width of 100, a local x of -50 is inside and 50 is outside.
    if (!area->ScreenPointToLocalPoint(screenPosition, local)) return false;
    const engine::Rect rect = area->GetRect();
    // Lower edges in, upper edges out, so two areas side by side never both claim a point.
    return local.x >= rect.x && local.x < rect.x + rect.width && local.y >= rect.y && local.y < rect.y + rect.height;
}

bool HeroModelViewer::BeginRotationAt(glm::vec2 position) {
    if (!IsPositionInDisplayArea(position)) return false;
    isRotating = true;
    lastTouchPosition = position;
    return true;
}

void HeroModelViewer::OnBeginDrag(engine::PointerEventData& eventData) {
    if (!isViewerVisible || !isInteractionEnabled) return;
    BeginRotationAt(eventData.position);
}

void HeroModelViewer::OnDrag(engine::PointerEventData& eventData) {
    if (!isViewerVisible || !isInteractionEnabled) return;
    // A drag that began outside the area starts turning once it enters. The start position is then
    // the current one, so dx is 0 and the figure does not jump.
    if (!isRotating && !BeginRotationAt(eventData.position)) return;
    const float dx = eventData.position.x - lastTouchPosition.x;
    // Below the dead zone the last position stays, so a slow drag adds up until it counts.
    if (std::abs(dx) <= kDragDeadZone) return;
    // The minus sign makes a drag to the right lower the yaw. The clamp applies after sensitivity:
    // a product of 30 turns the model 12 degrees, and the excess is dropped, as the last position
    // moves on anyway.
    currentRotationY += std::clamp(-dx * rotationSensitivity, -kMaxTurnPerEvent, kMaxTurnPerEvent);
    ApplyRotation();
    lastTouchPosition = eventData.position;
}

void HeroModelViewer::OnEndDrag(engine::PointerEventData&) {
    // With interaction disabled the flag is left alone; HideViewer clears it itself.
    if (isInteractionEnabled) isRotating = false;
}

// Uses the assigned renderer if there is one, otherwise the first found under the model, and keeps
// it for later calls. The result is null when there is neither.
engine::Renderer* HeroModelViewer::BodyRenderer() {
    if (!heroesBaseRenderer) {
        if (engine::Transform* model = hero3DModel.Get())
            heroesBaseRenderer.Reset(model->GetGameObject().GetComponentInChildren<engine::Renderer>(true));
    }
    return heroesBaseRenderer.Get();
}

void HeroModelViewer::ApplyBodyMaterial(engine::Renderer& body, const std::shared_ptr<engine::Material>& material) {
    auto materials = body.SharedMaterials();
    if (materials.empty()) {
        body.SetSharedMaterial(material);
        return;
    }
    // Only slot 0 is replaced, so a renderer with three materials keeps its second and third. A
    // renderer with no slots gets the material as its single one.
    materials[0] = material;
    body.SetSharedMaterials(std::move(materials));
}

void HeroModelViewer::DressBodyParts(const std::shared_ptr<engine::Material>& material, bool withTexture) {
    for (const auto& ref : bodyPartRenderers) {
        engine::Renderer* part = ref.Get();
        // The body itself may be listed among the parts; it has already been dressed by the
        // caller, so it is skipped.
        if (!part || part == heroesBaseRenderer.Get()) continue;
        ApplyBodyMaterial(*part, material);
        // Shares the block that ApplySkin filled for the body, so that must be filled before this
        // call.
        if (withTexture) part->SetPropertyBlock(bodyPropertyBlock, 0);
    }
}

void HeroModelViewer::ApplyHelmetVisual(const std::shared_ptr<engine::Material>& helmetMaterial,
                                        const std::shared_ptr<engine::Texture>& texture) {
    engine::Renderer* helmet = helmetRenderer.Get();
    if (!helmet) return;
    if (helmetMaterial) helmet->SetSharedMaterial(helmetMaterial);
    // Clearing first removes the previous skin's texture. The block is set even when empty, so the
    // material's own texture shows again.
    helmetPropertyBlock.Clear();
    if (texture && !helmetTextureProperty.empty()) helmetPropertyBlock.SetTexture(helmetTextureProperty, texture);
    helmet->SetPropertyBlock(helmetPropertyBlock);
}

void HeroModelViewer::ApplyCustomHeadMesh(const SkinCatalog::SkinItem& item) {
    engine::MeshFilter* filter = _helmetMeshFilter.Get();
    if (!filter) return;
    // A custom mesh without its own material keeps the one ApplyHelmetVisual has just set. Without
    // a custom mesh the cached default returns, undoing an earlier skin's head.
    if (item.customHeadMesh) {
        filter->SetSharedMesh(item.customHeadMesh);
        if (item.customHeadMaterial) {
            if (engine::Renderer* helmet = helmetRenderer.Get()) helmet->SetSharedMaterial(item.customHeadMaterial);
        }
    } else if (_defaultHelmetMesh) {
        filter->SetSharedMesh(_defaultHelmetMesh);
    }
}

void HeroModelViewer::ApplySkin(const SkinCatalog::SkinItem* skinItem, std::shared_ptr<engine::Material> bodyMaterialOverride,
                                std::shared_ptr<engine::Texture> bodyTextureOverride,
                                std::shared_ptr<engine::Texture> helmetTextureOverride,
                                std::shared_ptr<engine::Material> helmetMaterialOverride) {
    if (!skinItem) {
        engine::Log::Warning("HeroModelViewer.ApplySkin: skinItem 为空");
        return;
    }
    engine::Renderer* body = BodyRenderer();
    if (!body) {
        engine::Log::Warning("HeroModelViewer.ApplySkin: heroesBaseRenderer 未设置");
        return;
    }
    // With no override the body keeps its current material, and only the texture in the property
    // block changes. The same material then also goes to the other parts.
    std::shared_ptr<engine::Material> bodyMaterial = bodyMaterialOverride ? bodyMaterialOverride : body->SharedMaterial();
    if (!bodyMaterial) {
        engine::Log::Warning("HeroModelViewer.ApplySkin: 找不到可用的身体材质");
        return;
    }
    ApplyBodyMaterial(*body, bodyMaterial);
    bodyPropertyBlock.Clear();
    if (bodyTextureOverride && !bodyTextureProperty.empty()) bodyPropertyBlock.SetTexture(bodyTextureProperty, bodyTextureOverride);
    body->SetPropertyBlock(bodyPropertyBlock, 0);
    DressBodyParts(bodyMaterial, true);
    // The helmet falls back to the body material when it has none of its own.
    ApplyHelmetVisual(helmetMaterialOverride ? helmetMaterialOverride : bodyMaterial, helmetTextureOverride);
    // Has to come last: a custom head material must replace the helmet material set on the line
    // above.
    ApplyCustomHeadMesh(*skinItem);
}

void HeroModelViewer::ApplySkinMaterial(std::shared_ptr<engine::Material> material) {
    engine::Renderer* body = BodyRenderer();
    if (!body || !material) {
        engine::Log::Warning("HeroModelViewer.ApplySkinMaterial: heroesBaseRenderer 或 material 未设置");
        return;
    }
    ApplyBodyMaterial(*body, material);
    // Passing false leaves the parts' property blocks as they are, and the body's block is not
    // touched either. The helmet differs: its null texture clears the block. The head mesh stays
    // as the last skin left it.
    DressBodyParts(material, false);
    ApplyHelmetVisual(material, nullptr);
}

void HeroModelViewer::Register(engine::TypeRegistry& registry) {
    // Flags, angles, property blocks and the cached helmet mesh are not registered, being rebuilt
    // at run time.
    registry.Register<HeroModelViewer>("Tarrowin::Panels::HeroModelViewer")
        .Field("hero3DModel", &HeroModelViewer::hero3DModel)
        .Field("modelDisplayArea", &HeroModelViewer::modelDisplayArea)
        .Field("modelViewerPanel", &HeroModelViewer::modelViewerPanel)
        .Field("heroesBaseRenderer", &HeroModelViewer::heroesBaseRenderer)
        .Field("bodyPartRenderers", &HeroModelViewer::bodyPartRenderers)
        .Field("helmetRenderer", &HeroModelViewer::helmetRenderer)
        .Field("bodyTextureProperty", &HeroModelViewer::bodyTextureProperty)
        .Field("helmetTextureProperty", &HeroModelViewer::helmetTextureProperty)
        .Field("rotationSensitivity", &HeroModelViewer::rotationSensitivity)
        .Field("autoFindComponents", &HeroModelViewer::autoFindComponents);
}

}  // namespace Tarrowin::Panels
