/*
 * Shows a warning object briefly and wobbles its children about their recorded rest rotations.
 * Show activates the object, starts the hide task and records the poses; Update then turns the
 * children, and LateUpdate aligns the whole object with the camera. Both ways of hiding, the timer
 * and switching the sense off, put the rest poses back through StopSwing.
 */
#include "weapons/SpiderSense.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace Tarrowin::Weapons {
namespace {

constexpr float kSwingFrequency = 100.0f;
constexpr float kSwingDegrees = 10.0f;
constexpr glm::vec3 kZ{0.0f, 0.0f, 1.0f};

}  // namespace

void SpiderSense::Awake() {
    MonoSingleton::Awake();
    GetGameObject().SetActive(false);
}

void SpiderSense::Show() {
    if (!isSpiderSenseEnabled) return;
    GetGameObject().SetActive(true);
    StartTask(HideAfterDelay());
    // A warning over one still wobbling keeps the rest pose recorded by the first: recording
    // the turned parts would leave them turned for good.
    if (!isSwinging) {
        originalRotations.clear();
        for (engine::Transform* child : GetTransform().Children()) originalRotations.push_back(child->LocalRotation());
    }
    isSwinging = true;
    swingTime = 0.0f;
}

engine::Task SpiderSense::HideAfterDelay() {
    co_await engine::Seconds{SHOW_SECONDS};
    GetGameObject().SetActive(false);
    StopSwing();
}

void SpiderSense::Update() {
    if (!isSwinging) return;
    swingTime += engine::Time::DeltaTime();
    // The sine's argument is in radians, so 100 per second gives about 16 swings a second, or
    // nearly five in 0.3 s. At swingTime 0.0157 the sine is about 1 and the turn about 10 degrees.
    const glm::quat turn = glm::angleAxis(glm::radians(std::sin(swingTime * kSwingFrequency) * kSwingDegrees), kZ);
    const auto& children = GetTransform().Children();
    // Each turn starts from the recorded rotation, not the current one, so the wobble never
    // accumulates. The double bound covers a child count that has changed since the recording.
    for (std::size_t i = 0; i < children.size() && i < originalRotations.size(); ++i)
        children[i]->SetLocalRotation(originalRotations[i] * turn);
}

void SpiderSense::LateUpdate() {
    if (!cachedMainCamera) cachedMainCamera = engine::Camera::Main();
    const engine::Camera* camera = cachedMainCamera.Get();
    if (!camera) return;
    const glm::vec3 forward = camera->GetTransform().Forward();
    // Uses the camera's viewing direction rather than the line to its position, so the warning
    // stays parallel to the view even at the edge of the screen.
    GetTransform().SetRotation(glm::quatLookAtLH(forward, GetTransform().Up()));
}

void SpiderSense::StopSwing() {
    isSwinging = false;
    const auto& children = GetTransform().Children();
    for (std::size_t i = 0; i < children.size() && i < originalRotations.size(); ++i)
        children[i]->SetLocalRotation(originalRotations[i]);
}

void SpiderSense::SetSpiderSenseActive(bool active) {
    isSpiderSenseEnabled = active;
    if (active) return;
    // A hide task left running could cut short a warning shown after the sense is switched on
    // again.
    StopAllTasks();
    GetGameObject().SetActive(false);
    StopSwing();
}

void SpiderSense::Register(engine::TypeRegistry& registry) {
    registry.Register<SpiderSense>("Tarrowin::Weapons::SpiderSense")
        .Field("isSpiderSenseEnabled", &SpiderSense::isSpiderSenseEnabled);
}

}  // namespace Tarrowin::Weapons
