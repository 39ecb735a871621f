#pragma once
#include <optional>
#include <span>

#include <glm/glm.hpp>

#include "engine/render/PixelImage.h"
#include "engine/render/Screen.h"

namespace engine {

class Mesh;
class Texture;

enum class BlendMode { Opaque, Alpha, Additive };

// A vertex of world-space triangles (lines, sprites, particles, world canvases).
struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// A vertex of screen-space triangles, in reference pixels (1080x1920, origin bottom left).
struct Vertex2D {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// How one mesh is shaded: colour times texture, simple directional light when lit, emission added.
struct MeshDrawParams {
    glm::vec4 color{1.0f};
    const Texture* texture = nullptr;
    glm::vec3 emission{0.0f};
    bool lit = true;
    BlendMode blend = BlendMode::Opaque;
    bool depthWrite = true;
};

// Where a camera draws: the screen (target null) or a render-target texture, within `rect`
// (normalised x, y, width, height; origin bottom left), cleared as asked.
struct PassDesc {
    const Texture* target = nullptr;
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    std::optional<glm::vec4> clearColor;
    bool clearDepth = true;
};

// The drawing backend: OpenGL 3.3 in a window or offscreen, or nothing at all (headless runs).
// The render system drives it once a frame: BeginFrame, a pass per camera with its meshes and
// triangles, the screen-space overlays (UI, debug GUI), EndFrame (which presents).
//
// Screen-space API for UI code, callable from a RenderSystem overlay:
//  - DrawTriangles2D / DrawQuad2D: positions in reference pixels (origin bottom left; the device
//    scales them to the letterboxed screen), vertex colour times texture (null texture = white),
//    always alpha-blended, no depth test, drawn in call order.
//  - SetClipRect2D: clip later 2D draws to a rectangle in reference pixels (scroll views);
//    std::nullopt clears it.
//  - Textures: Texture::Create(w, h, rgba) and Texture::SetPixels upload RGBA pixels; a texture
//    made by Texture::CreateRenderTarget and set as a camera's target texture holds what that
//    camera saw this frame (cameras draw before overlays) and is drawn like any other texture.
//  - DrawTriangles with a camera's ViewProjectionMatrix() draws world-space UI onto the screen
//    area (2D and world draws may be mixed in any order).
//  Foreign GL code drawing in an overlay (Dear ImGui) should call InvalidateState afterwards.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // False for the null device: nothing is drawn and nothing can be read back.
    virtual bool DrawsPixels() const = 0;
    // False for a device that neither draws nor looks at what it is given: the renderer then
    // builds no draw lists at all (headless runs spend half a frame on lists otherwise).
    virtual bool TakesDraws() const { return true; }
    // Size of what is drawn on, in device pixels.
    virtual glm::ivec2 DrawableSize() const = 0;
    // The part of the drawable that shows the reference screen.
    PixelRect ScreenRect() const { return Screen::FitReference(DrawableSize()); }

    virtual void BeginFrame() = 0;
    virtual void BeginPass(const PassDesc& pass) = 0;
    virtual void DrawMesh(const Mesh& mesh, int submesh, const glm::mat4& model, const glm::mat4& viewProjection,
                          const MeshDrawParams& params) = 0;
    virtual void DrawTriangles(std::span<const Vertex> vertices, const Texture* texture, const glm::mat4& viewProjection,
                               BlendMode blend, bool depthTest) = 0;

    virtual void DrawTriangles2D(std::span<const Vertex2D> vertices, const Texture* texture) = 0;
    // `uv` is (u0, v0, u1, v1) for the bottom-left and top-right corners.
    void DrawQuad2D(glm::vec2 min, glm::vec2 max, const glm::vec4& color, const Texture* texture = nullptr,
                    const glm::vec4& uv = {0.0f, 0.0f, 1.0f, 1.0f});
    virtual void SetClipRect2D(std::optional<glm::vec4> rect) = 0;
    virtual void InvalidateState() {}

    // The reference-screen area as drawn so far this frame (call before EndFrame).
    virtual bool ReadScreen(PixelImage& out) = 0;
    // What a render-target texture holds.
    virtual bool ReadTexture(const Texture& target, PixelImage& out) = 0;
    // The API's own name of the texture, uploaded first when it changed, for a drawing library
    // that draws with the same context (the GUI); 0 when this device has none.
    virtual unsigned NativeTexture(const Texture&) { return 0; }

    virtual void EndFrame() = 0;
};

}  // namespace engine
