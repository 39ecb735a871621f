#pragma once
#include <functional>

#include "engine/app/EngineSystem.h"
#include "engine/ui/PointerSample.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Scene;
class TypeRegistry;

// Runs the UI in the frame loop: at the start of each frame (after input) it lays out every
// canvas and feeds the pointer to the current event system; when the frame is drawn the
// renderer asks it for the draw list. Add it after the input system.
class UiSystem : public EngineSystem {
public:
    using PointerSource = std::function<PointerSample()>;

    // Where the pointer comes from (the input module's first touch, or a test).
    void SetPointerSource(PointerSource source) { pointerSource = std::move(source); }

    void BeginFrame() override;

    // The UI of a scene as triangles: world-space canvases first, then the screen-space ones
    // back to front, each in hierarchy order.
    static void BuildDrawList(Scene& scene, UiDrawList& out);

private:
    PointerSource pointerSource;
};

// Registers the UI components and their fields with the type registry.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
