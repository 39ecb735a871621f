/*
 * Works out a UI rectangle from its anchors, pivot and size delta, and keeps the local position in
 * step with them. Sync does the two-way exchange: it takes in a move made through the Transform
 * API, or else writes the position the layout values ask for. Setters mark the layout dirty, which
 * makes the cached size and the last sync stale. Queries about the world or the screen first sync
 * the chain of UI ancestors.
 */
#include "engine/ui/RectTransform.h"

#include <limits>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

RectTransform& RectTransform::Create(Scene& scene, std::string name, Transform* parent) {
    auto transform = std::make_unique<RectTransform>();
    ComponentHooks::RecordFrameHooks(*transform);
    // Taken before the move, which empties the pointer but leaves the object where it is.
    RectTransform& rect = *transform;
    GameObject& go = scene.CreateGameObjectDeferred(std::move(name), parent, std::move(transform));
    // Synced before activation, so that the tree goes active with its local position already
    // derived.
    rect.Sync();
    scene.ActivateTree(go);
    return rect;
}

glm::vec2 RectTransform::ParentSize() const {
    const auto* p = Of(Parent());
    return p ? p->Size() : glm::vec2(0.0f);
}

// The parent's size times the anchor span, plus the size delta: a parent 800 wide, anchors 0.25 to
// 0.75 and a delta of 20 give 800 * 0.5 + 20 = 420. With no UI parent the size delta alone is the
// size.
glm::vec2 RectTransform::Size() const {
    if (!cachedSizeKnown || cachedSizeAt != Version()) {
        cachedSize = ParentSize() * (anchorMax - anchorMin) + sizeDelta;
        cachedSizeAt = Version();
        cachedSizeKnown = true;
    }
    return cachedSize;
}

Rect RectTransform::GetRect() const {
    const glm::vec2 size = Size();
    const glm::vec2 min = -pivot * size;
    return {min.x, min.y, size.x, size.y};
}

// The point in the parent's space where the pivot sits at anchored position zero. With a parent
// 800 wide and pivoted at 0.5, anchors 0 to 1 and an own pivot of 0.25, x is -400 + 800 * 0.25 =
// -200.
glm::vec2 RectTransform::AnchorReference() const {
    // The parent's size once: each Size() climbs to the canvas.
    const RectTransform* p = Of(Parent());
    const glm::vec2 parentSize = p ? p->Size() : glm::vec2(0.0f);
    const glm::vec2 parentRectMin = p ? -p->pivot * parentSize : glm::vec2(0.0f);
    return parentRectMin + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot);
}

void RectTransform::Sync() {
    if (pushed && syncedAt == Version()) return;
    const glm::vec3 local = LocalPosition();
    // Moved through the Transform API since the last sync: that move wins.
    if (pushed && glm::vec2(local) != pushedLocal) anchoredPosition = glm::vec2(local) - AnchorReference();
    const glm::vec2 wanted = AnchorReference() + anchoredPosition;
    if (glm::vec2(local) != wanted) SetLocalPosition(glm::vec3(wanted, local.z));
    pushedLocal = wanted;
    pushed = true;
    // Read after the write above, so that the sync's own move does not count as a change next
    // time.
    syncedAt = Version();
}

void RectTransform::SyncChildren() {
    for (Transform* child : Children())
        if (auto* rect = Of(child)) rect->SyncTree();
}

// Parent before children, as their positions derive from its size and pivot.
void RectTransform::SyncTree() {
    Sync();
    SyncChildren();
}

glm::vec2 RectTransform::AnchoredPosition() const {
    const_cast<RectTransform*>(this)->Sync();
    return anchoredPosition;
}

// Change syncs the tree before it touches the value, so that a pending move is measured against
// the old anchors, then syncs again to place everything by the new ones.
void RectTransform::SetAnchorMin(glm::vec2 value) {
    Change([&] { anchorMin = value; });
}
void RectTransform::SetAnchorMax(glm::vec2 value) {
    Change([&] { anchorMax = value; });
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    Change([&] {
        anchorMin = min;
        anchorMax = max;
    });
}
void RectTransform::SetPivot(glm::vec2 value) {
    Change([&] { pivot = value; });
}
void RectTransform::SetSizeDelta(glm::vec2 value) {
    Change([&] { sizeDelta = value; });
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    // Takes in any pending move first. Otherwise the second Sync would find the local position
    // moved and replace the new value with it. Children need no sync here: they depend on this
    // size and pivot, not on this position.
    Sync();
    anchoredPosition = value;
    LayoutChanged();
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    // Solves Size() for the delta: for 300 under a parent of 800 with an anchor span of 0.5, it is
    // 300 - 400 = -100.
    Change([&] { sizeDelta[i] = size - ParentSize()[i] * (anchorMax[i] - anchorMin[i]); });
}

namespace {
// Brings this rectangle and every UI ancestor up to date, outermost first, so that the world
// matrix read next is current.
void SyncChain(const RectTransform& rect) {
    std::vector<RectTransform*> chain;
    for (const Transform* t = &rect; t; t = t->Parent())
        if (auto* r = RectTransform::Of(const_cast<Transform*>(t))) chain.push_back(r);
    // AnchoredPosition is called for the Sync inside it; its result is not needed.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->AnchoredPosition();
}
}  // namespace

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    SyncChain(*this);
    const Rect r = GetRect();
    const glm::mat4& m = LocalToWorldMatrix();
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

Rect RectTransform::ScreenRect() const {
    const auto corners = GetWorldCorners();
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (const auto& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return Rect::MinMax(lo, hi);
}

Rect RectTransform::BoundsIn(const Transform& space) const {
    const auto corners = GetWorldCorners();
    // Only this rectangle's own chain has been synced. An ancestor passed as the space is
    // therefore current, while another transform must be up to date before the call.
    const glm::mat4 toSpace = glm::inverse(space.LocalToWorldMatrix());
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const auto& c : corners) {
        const glm::vec2 p(toSpace * glm::vec4(c, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo, hi);
}

bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const {
    SyncChain(*this);
    // The screen looks down the z axis: intersect the line through the point with this plane.
    const glm::mat4 toLocal = glm::inverse(LocalToWorldMatrix());
    const glm::vec3 origin(toLocal * glm::vec4(screenPoint, 0.0f, 1.0f));
    // A w of 0 leaves translation out, as this is a direction and not a point.
    const glm::vec3 direction(toLocal * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    if (std::abs(direction.z) < 1e-8f) return false;
    // Solves origin.z + t * direction.z = 0: with 6 and -2, t is 3.
    const float t = -origin.z / direction.z;
    localPoint = glm::vec2(origin + direction * t);
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    glm::vec2 local;
    return ScreenPointToLocalPoint(screenPoint, local) && GetRect().Contains(local);
}

void RectTransform::Register(TypeRegistry& registry) {
    registry.Register<RectTransform>("engine::RectTransform")
        .Base<Transform>()
        .Field("anchorMin", &RectTransform::anchorMin, &RectTransform::LayoutChanged)
        .Field("anchorMax", &RectTransform::anchorMax, &RectTransform::LayoutChanged)
        .Field("pivot", &RectTransform::pivot, &RectTransform::LayoutChanged)
        .Field("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::LayoutChanged)
        .Field("sizeDelta", &RectTransform::sizeDelta, &RectTransform::LayoutChanged);
}

}  // namespace engine
