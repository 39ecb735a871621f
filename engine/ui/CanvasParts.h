#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;
class RectMask2D;
class Scene;
class Transform;

// The UI components of each object of a canvas's tree, gathered again whenever the scene's
// structure changes. The walks over the tree each frame (drawing, touches) read them here
// rather than testing every component of every object.
class CanvasParts {
public:
    struct Of {
        std::vector<CanvasGroup*> groups;  // in component order
        RectMask2D* mask = nullptr;        // as GetComponent finds it
        std::vector<Graphic*> graphics;    // in component order
    };

    // Those of an object of the tree under `root`.
    const Of& For(const Transform& root, const GameObject& object);

private:
    void Gather(const Transform& t);

    const Scene* scene = nullptr;
    const Transform* gatheredRoot = nullptr;
    std::uint64_t version = 0;
    std::unordered_map<const GameObject*, Of> parts;
};

}  // namespace engine
