#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine { class TypeRegistry; }

namespace Tarrowin::Weapons {

// The web line of one of the hero's hands. For now it keeps the state the hero gives it; the
// line it draws from that state comes with the web's own drawing.
class SpiderWeb : public engine::Component {
public:
    // Whether the hero flies on this web, and in which direction.
    void SetWebState(bool moving, const glm::vec3& direction);

    bool IsMoving() const { return isMoving; }
    const glm::vec3& MoveDirection() const { return moveDirection; }

    static void Register(engine::TypeRegistry& registry);

private:
    bool isMoving = false;
    glm::vec3 moveDirection{0.0f};
};

}  // namespace Tarrowin::Weapons
