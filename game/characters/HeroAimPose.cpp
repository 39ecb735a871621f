/*
 * Start looks up both arms by path, and LateUpdate then turns the one lying further toward the
 * selected direction, leaving both untouched while the hero is hit or no direction is being
 * chosen.
 */
#include "characters/HeroAimPose.h"

#include <glm/gtx/quaternion.hpp>

#include "characters/Hero.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace Tarrowin::Characters {

void HeroAimPose::Start() {
    hero = GetComponent<Hero>();
    const std::string* paths[] = {&rightArm, &leftArm};
    for (int i = 0; i < 2; ++i) {
        arms[i] = GetTransform().Find(*paths[i]);
        if (!arms[i]) engine::Log::Warning("[HeroAimPose] " + GetGameObject().Name() + " has no arm at '" + *paths[i] + "'");
    }
}

void HeroAimPose::LateUpdate() {
    Hero* h = hero.Get();
    if (!h || h->IsHit() || !h->IsSelectingDirection()) return;
    const glm::vec3 aim = h->SelectedDirection();
    // This is a squared length, so an aim shorter than 0.1 is ignored, which also keeps the
    // normalize below away from a zero vector.
    if (glm::dot(aim, aim) <= 0.01f) return;
    engine::Transform* a = nullptr;
    float best = 0.0f;
    for (const auto& arm : arms) {
        engine::Transform* t = arm.Get();
        // How far the arm lies along the aim from the figure's position. With the aim at (1, 0,
        // 0), arms at x offsets 0.3 and -0.3 score 0.3 and -0.3, so the first is chosen; on a tie
        // the right arm stays, being tested first.
        const float side = t ? glm::dot(t->Position() - GetTransform().Position(), aim) : 0.0f;
        if (t && (!a || side > best)) a = t, best = side;
    }
    if (!a) return;
    // The aim in the arm's parent space, whatever way the figure faces or turns.
    const engine::Transform* parent = a->Parent();
    const glm::quat toParent = glm::inverse(parent ? parent->Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    a->SetLocalRotation(glm::rotation(glm::vec3(0.0f, -1.0f, 0.0f), glm::normalize(toParent * aim)));
}

void HeroAimPose::Register(engine::TypeRegistry& registry) {
    registry.Register<HeroAimPose>("Tarrowin::Characters::HeroAimPose")
        .Field("rightArm", &HeroAimPose::rightArm)
        .Field("leftArm", &HeroAimPose::leftArm);
}

}  // namespace Tarrowin::Characters
