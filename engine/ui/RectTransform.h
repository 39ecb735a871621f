#pragma once
#include <array>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

namespace engine {

class TypeRegistry;

// The transform of a UI element: a rectangle placed against its parent's rectangle by anchors,
// a pivot, an anchored position and a size delta. It is a Transform, so the hierarchy, local
// scale and rotation, sibling order and world matrices are the usual ones; its local position
// (x, y) is derived from the layout values. On a screen-space canvas one world unit is one
// reference pixel with the origin at the bottom left of the screen, so a world position is
// also a screen point.
//
// The layout values are the truth. Moving the object through the Transform API (local or
// world position, a reparent that keeps the world pose) is taken into the anchored position at
// the next sync; a reparent that keeps the local values keeps the anchored position. Anchors
// and pivot changes keep the anchored position and size delta, so the rectangle moves.
//
// Make one with RectTransform::Create (or pass one to Scene::CreateGameObjectDeferred).
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() : Transform(RectTag{}) {}

    // The transform as a RectTransform, or null when it is a plain one.
    static RectTransform* Of(Transform* t) { return t && t->IsRectTransform() ? static_cast<RectTransform*>(t) : nullptr; }
    static const RectTransform* Of(const Transform* t) {
        return t && t->IsRectTransform() ? static_cast<const RectTransform*>(t) : nullptr;
    }

    // A new active UI object under `parent` (a canvas or another UI object).
    static RectTransform& Create(Scene& scene, std::string name, Transform* parent);

    glm::vec2 AnchorMin() const { return anchorMin; }
    glm::vec2 AnchorMax() const { return anchorMax; }
    glm::vec2 Pivot() const { return pivot; }
    glm::vec2 AnchoredPosition() const;
    glm::vec2 SizeDelta() const { return sizeDelta; }
    void SetAnchorMin(glm::vec2 value);
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 value);
    void SetAnchoredPosition(glm::vec2 value);
    void SetSizeDelta(glm::vec2 value);
    // Sets the rectangle's size along one axis, whatever the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in this object's local space (the pivot at the origin).
    Rect GetRect() const;
    glm::vec2 Size() const;
    // Corners in world space: bottom left, top left, top right, bottom right.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    // The world corners' bounding box on the screen (screen-space canvases).
    Rect ScreenRect() const;
    // The bounding box of this rectangle in another transform's local space (a cell's place
    // in its list's content).
    Rect BoundsIn(const Transform& space) const;

    // The point of this rectangle's plane under a screen point, in local space (screen-space
    // canvases); false when the plane is edge-on.
    bool ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;

    // Brings the local position up to date with the layout values, for this object and the UI
    // objects below it. The UI system does this every frame; game code rarely needs it.
    void SyncTree();

    static void Register(TypeRegistry& registry);

private:
    friend class Canvas;
    void Sync();
    // Runs a change of this rectangle's layout values, keeping the descendants' own values.
    template <class F> void Change(F&& change);
    void SyncChildren();
    glm::vec2 AnchorReference() const;
    glm::vec2 ParentSize() const;

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    // Layout values changed: this rectangle and those below are to be worked out again.
    void LayoutChanged() { MarkDirty(); }

    // What the last sync wrote, to tell a move through the Transform API, and the version it saw:
    // nothing here or above has changed while the version stays.
    glm::vec2 pushedLocal{0.0f};
    bool pushed = false;
    unsigned syncedAt = 0;
    // Size() climbs to the canvas; it is remembered for the version it was worked out at.
    mutable glm::vec2 cachedSize{0.0f};
    mutable unsigned cachedSizeAt = 0;
    mutable bool cachedSizeKnown = false;
};

template <class F> void RectTransform::Change(F&& change) {
    SyncTree();
    change();
    LayoutChanged();
    SyncTree();
}

}  // namespace engine
