#pragma once
#include <functional>

#include "engine/core/EngineSystem.h"
#include "engine/ui/PointerSample.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiOverlay.h"

namespace engine {

class RenderSystem;
class Scene;
class TypeRegistry;

// Runs the UI in the frame loop: at the start of each frame (after input) it lays out every
// canvas and feeds the pointer to the current event system; attached to the renderer, it draws
// the canvases over the scene. Add it right after the input system.
class UiSystem : public EngineSystem {
public:
    using PointerSource = std::function<PointerSample()>;
    static constexpr int kOverlayOrder = 100;

    // The pointer comes from the frame's first touch unless set otherwise (a test).
    UiSystem();
    void SetPointerSource(PointerSource source) { pointerSource = std::move(source); }
    // Draws the UI as one of the renderer's overlays from now on.
    void AttachRenderer(RenderSystem& render);
    const UiOverlay& Overlay() const { return overlay; }

    void BeginFrame() override;
    void Shutdown() override;

    // The UI of a scene as triangles: world-space canvases first, then the screen-space ones
    // back to front, each in hierarchy order.
    static void BuildDrawList(Scene& scene, UiDrawList& out);

private:
    PointerSource pointerSource;
    UiOverlay overlay;
    RenderSystem* render = nullptr;
    int overlayId = 0;
};

// Registers the UI components and their fields with the type registry.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
