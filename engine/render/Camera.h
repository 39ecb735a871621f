#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Ray.h"

namespace engine {

class Texture;
class TypeRegistry;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// Looks along its transform's forward (+z) with +x to the right and +y up, perspective or
// orthographic. Screen points are in reference pixels (Screen::Width x Screen::Height, origin
// bottom left) with z the distance in front of the camera; a camera with a target texture uses
// that texture's pixels instead and draws into it rather than on the screen.
class Camera : public Component {
public:
    ~Camera() override;

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* Main();
    // Every enabled camera on an active object, in the order they were enabled.
    static const std::vector<Camera*>& AllCameras();

    bool Orthographic() const { return orthographic; }
    void SetOrthographic(bool value) { orthographic = value; }
    // Half the view's height in world units.
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float value) { orthographicSize = value; }
    // Vertical field of view in degrees.
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float value) { fieldOfView = value; }
    float NearClipPlane() const { return nearClipPlane; }
    void SetNearClipPlane(float value) { nearClipPlane = value; }
    float FarClipPlane() const { return farClipPlane; }
    void SetFarClipPlane(float value) { farClipPlane = value; }
    // Cameras draw in increasing depth.
    float Depth() const { return depth; }
    void SetDepth(float value) { depth = value; }
    CameraClearFlags ClearFlags() const { return clearFlags; }
    void SetClearFlags(CameraClearFlags value) { clearFlags = value; }
    const Color& BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(const Color& value) { backgroundColor = value; }
    // Bit i set: objects on layer i are drawn.
    int CullingMask() const { return cullingMask; }
    void SetCullingMask(int value) { cullingMask = value; }
    // Normalised viewport (x, y, width, height), origin bottom left.
    const glm::vec4& Rect() const { return rect; }
    void SetRect(const glm::vec4& value) { rect = value; }
    const std::shared_ptr<Texture>& TargetTexture() const { return targetTexture; }
    void SetTargetTexture(std::shared_ptr<Texture> value) { targetTexture = std::move(value); }

    // The pixel rectangle the camera draws in: within the reference screen, or the target texture.
    glm::vec4 PixelRect() const;
    int PixelWidth() const { return static_cast<int>(PixelRect().z); }
    int PixelHeight() const { return static_cast<int>(PixelRect().w); }
    float Aspect() const;

    glm::mat4 WorldToCameraMatrix() const;
    glm::mat4 ProjectionMatrix() const;  // to OpenGL clip space
    glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // `screen.z` is the distance in front of the camera of the world point wanted.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // From the near plane through the screen point (z ignored).
    Ray ScreenPointToRay(const glm::vec3& screen) const;

    static void Register(TypeRegistry& registry);
    // The view's size, which skills and close-ups change.
    void DescribeForDump(nlohmann::json& entry) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // A screen point in camera space at distance z.
    glm::vec3 ScreenToCamera(glm::vec2 screen, float z) const;

    bool orthographic = false;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    int cullingMask = -1;
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    std::shared_ptr<Texture> targetTexture;
};

}  // namespace engine
