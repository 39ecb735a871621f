#pragma once
#include "engine/core/Ref.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

// One UI graphic under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
};

}  // namespace engine
