/*
 * Keeps the list of enabled cameras and converts points between world, camera and screen space.
 * PixelRect gives the viewport in pixels, and the aspect ratio, the projection and both directions
 * of conversion are derived from it, so they agree. In camera space z points forward, and the z of
 * a screen point is that depth in world units. ScreenToCamera undoes the projection done in
 * WorldToScreenPoint, and the world point and ray methods build on it.
 */
#include "engine/render/Camera.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
// Pointers without ownership, in the order the cameras were enabled. Disabling, destroying and the
// destructor each remove the camera, so none outlives its object here.
std::vector<Camera*> enabledCameras;
void Forget(Camera* c) { std::erase(enabledCameras, c); }
}  // namespace

Camera* Camera::Main() {
    for (Camera* c : enabledCameras)
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

// This is the live list: enabling or disabling a camera while looping over it invalidates the
// loop's iterators.
const std::vector<Camera*>& Camera::AllCameras() { return enabledCameras; }

void Camera::OnEnable() {
    if (std::find(enabledCameras.begin(), enabledCameras.end(), this) == enabledCameras.end()) enabledCameras.push_back(this);
}
void Camera::OnDisable() { Forget(this); }
void Camera::OnDestroy() { Forget(this); }
Camera::~Camera() { Forget(this); }

glm::vec4 Camera::PixelRect() const {
    const glm::vec2 full = targetTexture ? glm::vec2(targetTexture->Width(), targetTexture->Height())
                                         : glm::vec2(Screen::Width(), Screen::Height());
    const glm::vec2 from = glm::clamp(glm::vec2(rect.x, rect.y), 0.0f, 1.0f);
    // Clamping both corners, not the size, cuts off what lies outside: x 0.5 with width 1 on an
    // 800 pixel target gives 400 pixels starting at 400.
    const glm::vec2 to = glm::clamp(glm::vec2(rect.x + rect.z, rect.y + rect.w), 0.0f, 1.0f);
    // The minimum of one pixel keeps Aspect and ScreenToCamera from dividing by zero.
    return {from.x * full.x, from.y * full.y, std::max(1.0f, (to.x - from.x) * full.x), std::max(1.0f, (to.y - from.y) * full.y)};
}

float Camera::Aspect() const {
    const glm::vec4 r = PixelRect();
    return r.z / r.w;
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    // Camera space keeps the transform's axes (x right, y up, z forward), without its scale.
    const Transform& t = GetTransform();
    // The inverse of the camera's placement: move the camera to the origin first, then undo its
    // rotation. The conjugate is the inverse only for a unit quaternion.
    return glm::mat4_cast(glm::conjugate(t.Rotation())) * glm::translate(glm::mat4(1.0f), -t.Position());
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (orthographic) {
        // orthographicSize is half the visible height: size 5 at aspect 2 shows 10 units by 20.
        const float h = orthographicSize, w = orthographicSize * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 c = glm::vec3(WorldToCameraMatrix() * glm::vec4(world, 1.0f));
    const glm::vec4 r = PixelRect();
    glm::vec2 ndc;
    if (orthographic) {
        ndc = {c.x / (orthographicSize * Aspect()), c.y / orthographicSize};
    } else {
        const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
        // Half the visible height at depth c.z is c.z * t. With a 90 degree view, a point 5 up at
        // depth 10 gives 0.5, three quarters of the way up the viewport. Behind the camera z is
        // negative and x and y come out mirrored.
        ndc = {c.x / (c.z * t * Aspect()), c.y / (c.z * t)};
    }
    return {r.x + (ndc.x * 0.5f + 0.5f) * r.z, r.y + (ndc.y * 0.5f + 0.5f) * r.w, c.z};
}

glm::vec3 Camera::ScreenToCamera(glm::vec2 screen, float z) const {
    const glm::vec4 r = PixelRect();
    const glm::vec2 ndc{(screen.x - r.x) / r.z * 2.0f - 1.0f, (screen.y - r.y) / r.w * 2.0f - 1.0f};
    if (orthographic) return {ndc.x * orthographicSize * Aspect(), ndc.y * orthographicSize, z};
    const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    return {ndc.x * z * t * Aspect(), ndc.y * z * t, z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const Transform& t = GetTransform();
    // With perspective, a screen.z of 0 gives the camera's position for every pixel, so callers
    // pass the depth they want.
    return t.Position() + t.Rotation() * ScreenToCamera(glm::vec2(screen), screen.z);
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    const Transform& t = GetTransform();
    const glm::vec3 onNear = ScreenToCamera(glm::vec2(screen), nearClipPlane);
    Ray ray;
    ray.origin = t.Position() + t.Rotation() * onNear;
    // Orthographic rays are parallel. Perspective ones run from the camera through the near point,
    // which needs a nearClipPlane above 0 to give a direction.
    ray.direction = orthographic ? t.Forward() : glm::normalize(t.Rotation() * onNear);
    return ray;
}

void Camera::DescribeForDump(nlohmann::json& entry) const {
    entry["orthographic"] = orthographic;
    entry["orthographicSize"] = orthographicSize;
}

}  // namespace engine
