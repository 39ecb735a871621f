/*
 * Carries the part shared by the joint types: entering and leaving the physics world, and the
 * common settings. Enabling uses the active world, while removal and rebuilding use the joint's
 * own `world` pointer.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

Joint::~Joint() {
    if (world) world->RemoveJoint(*this);
}

void Joint::OnEnable() {
    if (auto* active = detail::PhysicsWorld::Active()) active->AddJoint(*this);
}

void Joint::OnDisable() {
    if (world) world->RemoveJoint(*this);
}

// Does nothing outside a world, so setters may be called before the joint is enabled; the stored
// values wait in the fields.
void Joint::Rebuild() {
    if (world) world->RebuildJoint(*this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody.Reset(body);
    Rebuild();
}

void Joint::SetAnchor(const glm::vec3& value) {
    anchor = value;
    Rebuild();
}

void Joint::SetEnableCollision(bool value) {
    enableCollision = value;
    Rebuild();
}

void Joint::Register(TypeRegistry& registry) {
    registry.Register<Joint>("engine::Joint")
        .Field("connectedBody", &Joint::connectedBody)
        .Field("anchor", &Joint::anchor)
        .Field("enableCollision", &Joint::enableCollision);
}

}  // namespace engine
