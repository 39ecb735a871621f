/*
 * Declares a component that receives the UI's begin, move and end drag events and holds what a
 * turnable, dressable figure needs between them. The public calls set up, show, hide and dress the
 * figure, while the drag overrides share isRotating, lastTouchPosition and currentRotationY. Body,
 * helmet and the other dressed parts are reached through separate renderer references.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/ui/PointerHandlers.h"
#include "foundation/SkinCatalog.h"

namespace engine {
// Forward declarations are enough for these types because the class holds them through Ref or
// shared_ptr and passes them by pointer or reference.
class CanvasGroup;
class GameObject;
class Material;
class Mesh;
class MeshFilter;
class RawImage;
class RectTransform;
class Renderer;
class Texture;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Panels {

// The turnable preview of the hero on the skins and reward screens: a figure of its own, seen
// through a raw image, turned by horizontal drags over that image and dressed with a skin
// without touching the playing hero.
class HeroModelViewer : public engine::Component,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
public:
    void Initialize();
    void ShowViewer();
    void HideViewer();
    // The item is a borrowed raw pointer, while the overrides are shared pointers taken by value,
    // so the viewer can keep them alive after the caller lets go.
    void ApplySkin(const SkinCatalog::SkinItem* skinItem, std::shared_ptr<engine::Material> bodyMaterialOverride,
                   std::shared_ptr<engine::Texture> bodyTextureOverride, std::shared_ptr<engine::Texture> helmetTextureOverride,
                   std::shared_ptr<engine::Material> helmetMaterialOverride);
    void ApplySkinMaterial(std::shared_ptr<engine::Material> material);
    void SetHeroModel(engine::Transform* model);
    void RefreshDisplay();
    void ResetRotation();
    bool IsPositionInDisplayArea(glm::vec2 screenPosition) const;

    bool IsViewerVisible() const { return isViewerVisible; }
    bool IsInteractionEnabled() const { return isInteractionEnabled; }
    float CurrentRotationY() const { return currentRotationY; }

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    static void Register(engine::TypeRegistry& registry);

protected:
    void Start() override;
    void OnEnable() override;

private:
    void InitializeComponents();
    void InitializeRotation();
    void ApplyRotation();
    void CacheDefaultHelmetMesh();
    // Returns a pointer, so a caller has to rule out null before it can pass the result to
    // ApplyBodyMaterial, which takes a reference.
    engine::Renderer* BodyRenderer();
    void ApplyBodyMaterial(engine::Renderer& body, const std::shared_ptr<engine::Material>& material);
    void DressBodyParts(const std::shared_ptr<engine::Material>& material, bool withTexture);
    void ApplyHelmetVisual(const std::shared_ptr<engine::Material>& helmetMaterial, const std::shared_ptr<engine::Texture>& texture);
    void ApplyCustomHeadMesh(const SkinCatalog::SkinItem& item);
    bool BeginRotationAt(glm::vec2 position);

    engine::Ref<engine::Transform> hero3DModel;
    engine::Ref<engine::RawImage> modelDisplayArea;
    engine::Ref<engine::GameObject> modelViewerPanel;
    engine::Ref<engine::Renderer> heroesBaseRenderer;
    // The figure's other dressed parts, given the body's look like the hero's own.
    std::vector<engine::Ref<engine::Renderer>> bodyPartRenderers;
    engine::Ref<engine::Renderer> helmetRenderer;
    // Body and helmet name their texture property separately, so the two can use materials with
    // different property names; both start as _MainTex.
    std::string bodyTextureProperty = "_MainTex";
    std::string helmetTextureProperty = "_MainTex";
    float rotationSensitivity = 1.5f;
    bool autoFindComponents = true;
    bool isRotating = false;
    glm::vec2 lastTouchPosition{0.0f};
    float currentRotationY = 0.0f;
    glm::vec3 initialRotation{0.0f};
    engine::Ref<engine::RectTransform> rectTransform;
    bool isInitialized = false;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // Visibility and interaction are two flags with their own getters. Both start false, so a new
    // viewer reports itself hidden and not interactive.
    bool isViewerVisible = false;
    bool isInteractionEnabled = false;
    // Held by value, one for the body and one for the helmet, which is why MaterialPropertyBlock.h
    // is included above instead of forward declared.
    engine::MaterialPropertyBlock bodyPropertyBlock;
    engine::MaterialPropertyBlock helmetPropertyBlock;
    engine::Ref<engine::MeshFilter> _helmetMeshFilter;
    // Shared ownership keeps this mesh alive even while the filter shows another one.
    std::shared_ptr<engine::Mesh> _defaultHelmetMesh;
};

}  // namespace Tarrowin::Panels
