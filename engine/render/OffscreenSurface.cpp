/*
 * Sets up an OpenGL 3.3 core context through EGL with no window or surface, and a framebuffer with
 * colour and depth-stencil buffers to draw into. Create goes step by step and gives up with null
 * at the first failure; on success the context is current and the framebuffer bound. The
 * destructor undoes the same steps for finished and half-built surfaces alike.
 */
#include "engine/render/OffscreenSurface.h"

#include <string>

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "engine/log/Log.h"

namespace engine {
namespace {
std::string Hex(EGLint code) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04x", static_cast<unsigned>(code));
    return buf;
}
}  // namespace

std::unique_ptr<OffscreenSurface> OffscreenSurface::Create(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return nullptr;
    if (!epoxy_has_egl()) {
        Log::Info("[Render] no EGL library for an offscreen context");
        return nullptr;
    }
    EGLDisplay display = EGL_NO_DISPLAY;
    // Asked without a display, EGL lists its client extensions, so the platform can be checked
    // before any display exists.
    if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        Log::Info("[Render] EGL has no surfaceless platform");
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        Log::Info("[Render] eglInitialize failed: " + Hex(eglGetError()));
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_API)) {
        Log::Info("[Render] EGL cannot bind desktop OpenGL");
        return nullptr;
    }
    // The surface type is set to 0 because its default asks for window support, which a
    // surfaceless display need not offer.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(display, configAttributes, &config, 1, &count);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    // When no config matches, the context is made without one; drawing goes to the framebuffer
    // below, not to an EGL surface.
    EGLContext context = eglCreateContext(display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        Log::Info("[Render] no OpenGL 3.3 core context through EGL: " + Hex(eglGetError()));
        return nullptr;
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        Log::Info("[Render] cannot make the EGL context current: " + Hex(eglGetError()));
        // No object owns the context yet, so it is destroyed by hand. Once the surface below holds
        // it, the destructor does this on every return.
        eglDestroyContext(display, context);
        return nullptr;
    }
    std::unique_ptr<OffscreenSurface> s(new OffscreenSurface());
    s->display = display;
    s->context = context;
    s->size = size;
    glGenFramebuffers(1, &s->fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, s->fbo);
    glGenRenderbuffers(1, &s->color);
    glBindRenderbuffer(GL_RENDERBUFFER, s->color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s->color);
    glGenRenderbuffers(1, &s->depth);
    glBindRenderbuffer(GL_RENDERBUFFER, s->depth);
    // Depth and stencil share one buffer, attached to both points at once.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, s->depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Info("[Render] the offscreen framebuffer is incomplete");
        return nullptr;
    }
    return s;
}

OffscreenSurface::~OffscreenSurface() {
    if (!context) return;
    // GL names belong to their context, so it must be current while they are deleted. It is
    // released before being destroyed, since EGL keeps a current context alive until then; the
    // thread is left with none.
    MakeCurrent();
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    // The display stays initialised: it is shared by every offscreen context of the process.
}

void OffscreenSurface::MakeCurrent() {
    // The check spares a switch when the context is already current on this thread.
    if (eglGetCurrentContext() != context) eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
}

// Nothing is shown; finishing the frame keeps its cost inside the frame, as a swap would.
void OffscreenSurface::Present() { glFinish(); }

}  // namespace engine
