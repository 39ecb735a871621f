#pragma once
#include "engine/render/RenderDevice.h"

namespace engine {

// Draws nothing: headless runs keep cameras, renderers and particles working without a GPU.
// Counting, it counts what it was asked to draw, for tests; discarding, it is asked for nothing
// and the renderer skips its draw lists.
class NullRenderDevice : public RenderDevice {
public:
    enum class Mode { Count, Discard };
    explicit NullRenderDevice(glm::ivec2 drawableSize = {540, 960}, Mode taking = Mode::Count)
        : size(drawableSize), mode(taking) {}

    bool DrawsPixels() const override { return false; }
    bool TakesDraws() const override { return mode == Mode::Count; }
    glm::ivec2 DrawableSize() const override { return size; }
    void BeginFrame() override { meshDraws = triangleDraws = 0; }
    void BeginPass(const PassDesc&) override {}
    void DrawMesh(const Mesh&, int, const glm::mat4&, const glm::mat4&, const MeshDrawParams&) override { ++meshDraws; }
    void DrawTriangles(std::span<const Vertex>, const Texture*, const glm::mat4&, BlendMode, bool) override { ++triangleDraws; }
    void DrawTriangles2D(std::span<const Vertex2D>, const Texture*) override { ++triangleDraws; }
    void SetClipRect2D(std::optional<glm::vec4>) override {}
    bool ReadScreen(PixelImage&) override { return false; }
    bool ReadTexture(const Texture&, PixelImage&) override { return false; }
    void EndFrame() override {}

    int MeshDraws() const { return meshDraws; }
    int TriangleDraws() const { return triangleDraws; }

private:
    glm::ivec2 size;
    Mode mode;
    int meshDraws = 0;
    int triangleDraws = 0;
};

}  // namespace engine
