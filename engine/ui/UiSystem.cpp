/*
 * Ties the UI to the frame loop, the renderer and the type registry. Each frame lays out the
 * canvases of the active scene and then passes the pointer to the current event system. Drawing
 * happens later, in a callback the renderer holds between AttachRenderer and Shutdown; a draw list
 * is built by walking the same canvases again.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

UiSystem::UiSystem() : pointerSource(&PointerSample::FromFirstTouch) {}

void UiSystem::AttachRenderer(RenderSystem& system) {
    // Attaching again first takes back the old overlay, or the UI would be drawn twice.
    if (render) render->RemoveOverlay(overlayId);
    render = &system;
    // The callback keeps `this`, so Shutdown has to run while both this object and the renderer
    // still exist.
    overlayId = render->AddOverlay(kOverlayOrder, [this](RenderDevice& device) {
        if (Scene* scene = Scene::Active()) overlay.Draw(*scene, device);
    });
}

void UiSystem::Shutdown() {
    if (render) render->RemoveOverlay(overlayId);
    // Cleared so that a second Shutdown does nothing and a later AttachRenderer does not remove a
    // stale id.
    render = nullptr;
}

void UiSystem::BeginFrame() {
    Scene* scene = Scene::Active();
    if (!scene) return;
    // Layout comes before the pointer, so that touches meet the rectangles of this frame.
    Canvas::UpdateCanvases(*scene);
    if (EventSystem* events = EventSystem::Current(); events && pointerSource) events->ProcessPointer(pointerSource());
}

void UiSystem::BuildDrawList(Scene& scene, UiDrawList& out) {
    out.Clear();
    out.screenSize = Canvas::ScreenSize();
    Canvas::UpdateCanvases(scene);
    UiMesh mesh;
    for (Canvas* canvas : Canvas::RootCanvases(scene)) {
        const bool world = !canvas->IsScreenSpace();
        CanvasWalker::Walk(*canvas, [&](Graphic& g, const UiInherited& inherited) {
            if (inherited.group.alpha <= 0.0f || !g.GetRectTransform()) return;
            // One mesh serves all graphics; without the clear, a graphic would be added along with
            // the triangles of those before it.
            mesh.Clear();
            g.PopulateMesh(mesh);
            // The group fades alpha and leaves the colour alone: a state tint of (1, 0.5, 0.5,
            // 0.8) under a group alpha of 0.5 becomes (1, 0.5, 0.5, 0.4).
            const glm::vec4 tint = g.StateTint() * glm::vec4(1.0f, 1.0f, 1.0f, inherited.group.alpha);
            out.Add(mesh, g.GetTransform().LocalToWorldMatrix(), tint, g.MainTexture(), inherited.clip, world);
        });
    }
}

void RegisterUiTypes(TypeRegistry& registry) {
    RectTransform::Register(registry);
    Canvas::Register(registry);
    CanvasGroup::Register(registry);
    Graphic::Register(registry);
    Image::Register(registry);
    RawImage::Register(registry);
    Text::Register(registry);
    Selectable::Register(registry);
    Button::Register(registry);
    Toggle::Register(registry);
    Slider::Register(registry);
    ScrollRect::Register(registry);
    RectMask2D::Register(registry);
    VerticalLayoutGroup::Register(registry);
    ContentSizeFitter::Register(registry);
    EventSystem::Register(registry);
}

}  // namespace engine
