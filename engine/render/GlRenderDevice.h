#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/GlSurface.h"
#include "engine/render/RenderDevice.h"

namespace engine {

// The OpenGL 3.3 core renderer. Meshes and textures are uploaded on first use and again when
// their revision changes; GPU copies of meshes and textures nobody holds any more are freed
// every few frames.
class GlRenderDevice : public RenderDevice {
public:
    explicit GlRenderDevice(std::unique_ptr<GlSurface> surface);
    ~GlRenderDevice() override;

    // A device drawing in a new window; null (reason logged) without a display.
    static std::unique_ptr<GlRenderDevice> CreateForWindow(const struct WindowOptions& options);
    // A device drawing offscreen at `size` pixels: EGL without any display, else a hidden window
    // on the X display there is (Xvfb); null (reasons logged) when neither works.
    static std::unique_ptr<GlRenderDevice> CreateOffscreen(glm::ivec2 size);

    GlSurface& Surface() { return *surface; }

    bool DrawsPixels() const override { return true; }
    glm::ivec2 DrawableSize() const override { return surface->DrawableSize(); }
    void BeginFrame() override;
    void BeginPass(const PassDesc& pass) override;
    void DrawMesh(const Mesh& mesh, int submesh, const glm::mat4& model, const glm::mat4& viewProjection,
                  const MeshDrawParams& params) override;
    void DrawTriangles(std::span<const Vertex> vertices, const Texture* texture, const glm::mat4& viewProjection, BlendMode blend,
                       bool depthTest) override;
    void DrawTriangles2D(std::span<const Vertex2D> vertices, const Texture* texture) override;
    void SetClipRect2D(std::optional<glm::vec4> rect) override;
    void InvalidateState() override;
    bool ReadScreen(PixelImage& out) override;
    bool ReadTexture(const Texture& target, PixelImage& out) override;
    unsigned NativeTexture(const Texture& texture) override { return Upload(texture)->texture; }
    void EndFrame() override;

private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> owner;
        unsigned revision = 0;
        unsigned vao = 0, vbo = 0, ibo = 0;
        std::vector<std::pair<std::size_t, std::size_t>> ranges;  // (first index, count) per submesh
    };
    struct GpuTexture {
        std::weak_ptr<const Texture> owner;
        unsigned revision = 0;
        unsigned texture = 0;
        unsigned fbo = 0, depth = 0;  // render targets
    };
    enum class Mode { None, Pass, TwoD };

    GpuMesh* Upload(const Mesh& mesh);
    GpuTexture* Upload(const Texture& texture);
    void BindTexture(const Texture& texture);
    void BindTextureName(unsigned name);
    void SetBlend(BlendMode blend);
    void ForgetState();
    void UseProgram(unsigned program);
    void BindVertexArray(unsigned vao);
    void BindArrayBuffer(unsigned buffer);
    void BindFramebuffer(unsigned framebuffer);
    void SetEnabled(unsigned capability, std::optional<bool>& known, bool on);
    void SetDepthMask(bool on);
    void SetViewport(int x, int y, int w, int h);
    void SetScissor(int x, int y, int w, int h);
    void EnsurePass();
    void Enter2D();
    void Sweep();
    void Submitted(std::size_t vertices);
    bool ReadFramebuffer(unsigned fbo, int x, int y, int w, int h, PixelImage& out);

    std::unique_ptr<GlSurface> surface;
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    std::unordered_map<std::uint64_t, GpuTexture> textures;
    // Each program in two variants, indexed by whether the draw has a texture, with the uniform
    // values last sent to it: an unchanged value is not sent again (the view-projection is the same
    // for a whole pass, a colour for every mesh of a material).
    struct MeshProgram {
        unsigned id = 0;
        int model = -1, viewProjection = -1, normalMatrix = -1, color = -1, emission = -1, lit = -1, texture = -1, lightDir = -1;
        std::optional<glm::mat4> sentModel, sentViewProjection;
        std::optional<glm::vec4> sentColor;
        std::optional<glm::vec3> sentEmission;
        std::optional<int> sentLit;
    } meshPrograms[2];
    struct TriangleProgram {
        unsigned id = 0;
        int viewProjection = -1, texture = -1;
        std::optional<glm::mat4> sentViewProjection;
    } trianglePrograms[2];
    // What the device last set in the context; a draw makes only the calls that change something
    // (each call costs a dispatch and the driver's own checks). Empty: not known (at the start of a
    // frame, after a sweep has deleted names, and after foreign GL code has drawn).
    struct ContextState {
        std::optional<unsigned> program, vao, arrayBuffer, framebuffer, activeTexture, texture, depthFunc, cullMode, frontFace;
        std::optional<BlendMode> blendFunc;
        std::optional<bool> depthTest, depthMask, cullFace, blend, scissorTest;
        std::optional<glm::ivec4> viewport, scissor;
    } state;
    unsigned streamVao = 0, streamVbo = 0, stream2dVao = 0, stream2dVbo = 0;
    Mode mode = Mode::None;
    std::optional<glm::vec4> clip2d;
    std::uint64_t frame = 0;
    std::size_t unflushedVertices = 0;
};

}  // namespace engine
