#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    // Full size in the object's own (scaled) space.
    const glm::vec3& Size() const { return size; }
    void SetSize(const glm::vec3& value) {
        size = value;
        ShapeChanged();
    }

    ColliderShape ScaledShape(const glm::vec3& lossyScale) const override;

    static void Register(TypeRegistry& registry);

private:
    glm::vec3 size{1.0f};
};

}  // namespace engine
