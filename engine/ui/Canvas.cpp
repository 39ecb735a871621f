#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
glm::vec2 screenSize = Canvas::kReferenceResolution;

// Every rectangle whose parent is not one: syncing their trees syncs every rectangle.
void CollectRectRoots(Transform& t, bool underRect, std::vector<RectTransform*>& out) {
    RectTransform* rect = RectTransform::Of(&t);
    if (rect && !underRect) out.push_back(rect);
    for (Transform* child : t.Children()) CollectRectRoots(*child, rect != nullptr, out);
}

// Found again only when the scene's structure changed (versions are never reused, even by a
// new scene), so that the 3D world around the UI is not walked every frame.
const std::vector<RectTransform*>& RectRoots(const Scene& scene) {
    static const Scene* indexed = nullptr;
    static std::uint64_t version = 0;
    static std::vector<RectTransform*> roots;
    if (indexed != &scene || version != scene.StructureVersion()) {
        roots.clear();
        for (Transform* root : scene.RootTransforms()) CollectRectRoots(*root, false, roots);
        indexed = &scene;
        version = scene.StructureVersion();
    }
    return roots;
}
}  // namespace

glm::vec2 Canvas::ScreenSize() { return screenSize; }
void Canvas::SetScreenSize(glm::vec2 size) { screenSize = glm::max(size, glm::vec2(1.0f)); }

bool Canvas::IsRootCanvas() const {
    const Transform* parent = GetTransform().Parent();
    return !parent || !parent->GetGameObject().GetComponentInParent<Canvas>(true);
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (auto* c = t->GetGameObject().GetComponent<Canvas>()) root = c;
    return *root;
}

RectTransform* Canvas::GetRectTransform() const { return RectTransform::Of(&GetTransform()); }

void Canvas::Awake() { Place(); }
void Canvas::OnEnable() { Place(); }

void Canvas::Place() {
    if (RectTransform* rect = PlaceOnScreen()) rect->SyncTree();
}

RectTransform* Canvas::PlaceOnScreen() {
    RectTransform* rect = GetRectTransform();
    if (!rect || !IsScreenSpace() || !IsRootCanvas()) return nullptr;
    const glm::vec2 size = screenSize;
    if (rect->anchorMin != glm::vec2(0.0f) || rect->anchorMax != glm::vec2(0.0f) || rect->pivot != glm::vec2(0.5f) ||
        rect->sizeDelta != size)
        rect->Change([&] {
            rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
            rect->pivot = glm::vec2(0.5f);
            rect->sizeDelta = size;
        });
    // The canvas sits on the screen whatever its parents do.
    // Within a hair, so that a canvas under a moved parent is not set again every frame.
    auto differs = [](const auto& a, const auto& b) {
        return glm::any(glm::greaterThan(glm::abs(a - b), decltype(a - b)(1e-4f)));
    };
    const glm::vec3 centre(size * 0.5f, 0.0f);
    if (differs(rect->Position(), centre)) rect->SetPosition(centre);
    const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
    if (std::abs(glm::dot(rect->Rotation(), upright)) < 1.0f - 1e-6f) rect->SetRotation(upright);
    const Transform* parent = rect->Parent();
    const glm::vec3 scale = parent ? 1.0f / glm::max(parent->LossyScale(), glm::vec3(1e-6f)) : glm::vec3(1.0f);
    if (differs(rect->LocalScale(), scale)) rect->SetLocalScale(scale);
    return rect;
}

std::vector<Canvas*> Canvas::RootCanvases(const Scene& scene) {
    std::vector<Canvas*> roots;
    for (Canvas* c : scene.FindObjectsOfType<Canvas>())
        if (c->Enabled() && c->IsRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->IsScreenSpace() != b->IsScreenSpace()) return !a->IsScreenSpace();
        return a->sortingOrder < b->sortingOrder;
    });
    return roots;
}

void Canvas::UpdateCanvases(Scene& scene) {
    // Every canvas's rectangle is in a tree below the rectangle roots, and placing one canvas
    // touches no other's tree: the one sync of each tree below sees every placement.
    for (Canvas* c : scene.FindObjectsOfType<Canvas>(true))
        if (c->IsRootCanvas()) c->PlaceOnScreen();
    for (RectTransform* rect : RectRoots(scene)) rect->SyncTree();
    for (Canvas* c : RootCanvases(scene))
        if (RectTransform* rect = c->GetRectTransform()) LayoutRebuilder::Rebuild(*rect);
}

void Canvas::ForceUpdateCanvases() {
    if (Scene* scene = Scene::Active()) UpdateCanvases(*scene);
}

void Canvas::Register(TypeRegistry& registry) {
    registry.RegisterEnum<RenderMode>("engine::Canvas::RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                                                     {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                                                     {"WorldSpace", RenderMode::WorldSpace}});
    registry.Register<Canvas>("engine::Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace engine
