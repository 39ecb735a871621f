#pragma once
#include <glm/glm.hpp>

#include "engine/core/Color.h"

#include "engine/core/Component.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiTextureRef.h"

namespace engine {

class Canvas;
class RectTransform;
class TypeRegistry;

// Something a canvas draws and touches can hit: an image, a raw image, a text. It draws its
// rectangle's geometry with its colour, times the tint a control lays over it (a pressed
// button, a toggle's checkmark), times the alpha of the canvas groups above it.
class Graphic : public Component {
public:
    glm::vec4 Color() const { return color; }
    void SetColor(glm::vec4 value) { color = value; }
    // Whether touches stop here.
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    // Null when the object has no RectTransform (then nothing is drawn or hit).
    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;

    // The geometry in the rectangle's local space, with this graphic's colour.
    virtual void PopulateMesh(UiMesh& mesh) const = 0;
    virtual UiTextureRef MainTexture() const { return {}; }

    // The tint of a control's state, kept apart from the authored colour.
    glm::vec4 StateTint() const { return stateTint; }
    void SetStateTint(glm::vec4 value) { stateTint = value; }

    static void Register(TypeRegistry& registry);

protected:
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

private:
    glm::vec4 stateTint{1.0f};
};

}  // namespace engine
