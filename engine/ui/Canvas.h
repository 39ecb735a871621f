#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/CanvasParts.h"

namespace engine {

class RectTransform;
class Scene;
class TypeRegistry;

// The root of a UI tree. A screen-space canvas covers the reference screen (1080 x 1920 by
// default, origin at the bottom left): its RectTransform is sized and placed by the canvas, and
// one world unit below it is one reference pixel, which the renderer scales to the window. A
// world-space canvas is a rectangle in the 3D world (the bosses' bars), sized by its author and
// drawn with the 3D camera; it takes no touches. Screen-space-camera canvases are laid out,
// drawn and hit like overlay ones.
//
// Canvases below another canvas are part of it. Root canvases draw in `sortingOrder` (higher
// on top), ties in hierarchy order; touches go to the topmost first.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

    static constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};
    // The screen every screen-space canvas covers, in reference pixels.
    static glm::vec2 ScreenSize();
    static void SetScreenSize(glm::vec2 size);

    RenderMode GetRenderMode() const { return renderMode; }
    void SetRenderMode(RenderMode mode) { renderMode = mode; }
    bool IsScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    float ScaleFactor() const { return 1.0f; }

    bool IsRootCanvas() const;
    Canvas& RootCanvas();
    RectTransform* GetRectTransform() const;

    // Places every canvas, brings every UI rectangle up to date and rebuilds the layout groups
    // now. The UI system does it each frame before touches and before drawing.
    static void ForceUpdateCanvases();
    static void UpdateCanvases(Scene& scene);
    // The active root canvases of a scene, back to front.
    static std::vector<Canvas*> RootCanvases(const Scene& scene);

    // The UI components of an object of this canvas's tree.
    const CanvasParts::Of& PartsOf(const GameObject& object) { return parts.For(GetTransform(), object); }

    static void Register(TypeRegistry& registry);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    // A screen-space root canvas covers the screen. PlaceOnScreen leaves the rectangles below
    // to be synced and returns the canvas's rectangle when it placed it.
    void Place();
    RectTransform* PlaceOnScreen();

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    CanvasParts parts;
};

}  // namespace engine
