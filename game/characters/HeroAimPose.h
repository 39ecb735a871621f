#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Characters {

class Hero;

// Points one of the hero's web hands where the player aims while a touch is held, over whatever
// clip the animator plays, so that the aim reads on the figure and not only on the arrow around
// it. The hand on the aimed side reaches out, so that no arm crosses the head.
class HeroAimPose : public engine::Component {
public:
    static void Register(engine::TypeRegistry& registry);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    // Both arms hang along their own -y at rest.
    std::string rightArm = "Model/ArmRight";
    std::string leftArm = "Model/ArmLeft";
    engine::Ref<Hero> hero;
    engine::Ref<engine::Transform> arms[2];
};

}  // namespace Tarrowin::Characters
