#pragma once
#include <memory>

#include "engine/render/GlSurface.h"

namespace engine {

// An OpenGL context without any window (EGL, surfaceless: Mesa's software rasteriser works
// on a headless machine), drawing into a framebuffer of a fixed size.
class OffscreenSurface : public GlSurface {
public:
    // Null (with the reason logged at info level) when no such context can be had.
    static std::unique_ptr<OffscreenSurface> Create(glm::ivec2 size);
    ~OffscreenSurface() override;

    glm::ivec2 DrawableSize() const override { return size; }
    unsigned Framebuffer() const override { return fbo; }
    void MakeCurrent() override;
    void Present() override;

private:
    OffscreenSurface() = default;
    void* display = nullptr;
    void* context = nullptr;
    glm::ivec2 size{0};
    unsigned fbo = 0;
    unsigned color = 0;
    unsigned depth = 0;
};

}  // namespace engine
