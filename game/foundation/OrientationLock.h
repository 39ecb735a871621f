#pragma once
#include "engine/core/Component.h"

namespace engine { class TypeRegistry; }

namespace Tarrowin::Managers {

// Fixes the frame rate and the portrait orientation when the scene starts.
class OrientationLock : public engine::Component {
public:
    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;
};

}  // namespace Tarrowin::Managers
