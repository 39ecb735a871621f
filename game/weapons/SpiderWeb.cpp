#include "weapons/SpiderWeb.h"

#include "engine/reflect/TypeRegistry.h"

namespace Tarrowin::Weapons {

void SpiderWeb::SetWebState(bool moving, const glm::vec3& direction) {
    isMoving = moving;
    moveDirection = direction;
}

void SpiderWeb::Register(engine::TypeRegistry& registry) {
    registry.Register<SpiderWeb>("Tarrowin::Weapons::SpiderWeb");
}

}  // namespace Tarrowin::Weapons
