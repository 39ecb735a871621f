/*
 * Describes the render components to the type registry: each class gets a name and a list of
 * fields, and each field pairs a text key with a pointer to the member that holds the value.
 * RegisterRenderTypes is the way in; it registers two enums and then calls the static Register of
 * each class in turn. Those methods belong to their classes, which lets them take pointers to
 * private members such as ParticleSystem::maxParticles. The four drawn component types name
 * Renderer as their base, so its registration has to come before theirs.
 */
#include "engine/render/RenderTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/AssetFieldCodecs.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& registry) {
    // Templates use these texts, so a renamed C++ enumerator can keep its text here and existing
    // templates still match.
    registry.RegisterEnum<CameraClearFlags>("engine::CameraClearFlags", {{"Skybox", CameraClearFlags::Skybox},
                                                                         {"SolidColor", CameraClearFlags::SolidColor},
                                                                         {"Depth", CameraClearFlags::Depth},
                                                                         {"Nothing", CameraClearFlags::Nothing}});
    registry.RegisterEnum<SpriteDrawMode>("engine::SpriteDrawMode", {{"Simple", SpriteDrawMode::Simple},
                                                                     {"Sliced", SpriteDrawMode::Sliced},
                                                                     {"Tiled", SpriteDrawMode::Tiled}});
    MaterialAsset::Register(registry);
    Camera::Register(registry);
    MeshFilter::Register(registry);
    Renderer::Register(registry);  // before the renderers, which name it as their base
    MeshRenderer::Register(registry);
    SpriteRenderer::Register(registry);
    LineRenderer::Register(registry);
    ParticleSystem::Register(registry);
}

// The target texture that RenderSystem asks each camera for is not among these fields. A member
// added to the class likewise stays unknown to the registry until it gets a Field line.
void Camera::Register(TypeRegistry& registry) {
    registry.Register<Camera>("engine::Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("rect", &Camera::rect);
}

void MeshFilter::Register(TypeRegistry& registry) {
    // The key is independent of the member's name: "mesh" fills meshName. Renaming the member
    // leaves templates alone, while changing the key does not.
    registry.Register<MeshFilter>("engine::MeshFilter").Field("mesh", &MeshFilter::meshName);
}

void Renderer::Register(TypeRegistry& registry) {
    // Registered once for all renderers; the classes below name Renderer as their base instead of
    // repeating this field. The rest of Renderer's state, its materials and property blocks, is
    // not registered.
    registry.Register<Renderer>("engine::Renderer").Field("sortingOrder", &Renderer::sortingOrder);
}

void MeshRenderer::Register(TypeRegistry& registry) {
    registry.Register<MeshRenderer>("engine::MeshRenderer")
        .Base<Renderer>()
        .Field("color", &MeshRenderer::color)
        .Field("emission", &MeshRenderer::emission)
        .Field("texture", &MeshRenderer::texture)
        .Field("transparent", &MeshRenderer::transparent);
}

void SpriteRenderer::Register(TypeRegistry& registry) {
    registry.Register<SpriteRenderer>("engine::SpriteRenderer")
        .Base<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("size", &SpriteRenderer::size);
}

void LineRenderer::Register(TypeRegistry& registry) {
    registry.Register<LineRenderer>("engine::LineRenderer")
        .Base<Renderer>()
        .Field("positions", &LineRenderer::positions)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("widthMultiplier", &LineRenderer::widthMultiplier)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace);
}

// Only the settings are registered. Running state (state, emitting, time, emitCarry, particles) is
// left out, so it begins from the initialisers in the class: Stopped, with no particles and time
// 0. The "texture" key fills texturePath, a string, so a template gives text here and not a loaded
// texture.
void ParticleSystem::Register(TypeRegistry& registry) {
    registry.Register<ParticleSystem>("engine::ParticleSystem")
        .Base<Renderer>()
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("simulateInWorldSpace", &ParticleSystem::simulateInWorldSpace)
        .Field("texture", &ParticleSystem::texturePath);
}

}  // namespace engine
