#pragma once
#include <glm/glm.hpp>

namespace engine {

// Something an OpenGL 3.3 core context draws on: a window's back buffer or an offscreen
// framebuffer. The context is current once the surface exists.
class GlSurface {
public:
    virtual ~GlSurface() = default;
    virtual glm::ivec2 DrawableSize() const = 0;
    // The framebuffer object that stands for the screen (0 for a window's back buffer).
    virtual unsigned Framebuffer() const = 0;
    virtual void MakeCurrent() = 0;
    virtual void Present() = 0;
};

}  // namespace engine
