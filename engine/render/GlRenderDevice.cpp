/*
 * Draws meshes and batches of triangles through OpenGL, into a window, a hidden surface or a
 * texture, and reads finished pixels back. A frame runs from BeginFrame through camera passes and
 * 2D draws to EndFrame, which presents it; `mode` records which set-up is in force, so a draw that
 * needs another one enters it by itself. Meshes and textures are copied to GL on first use and
 * again when their revision changes, and Sweep drops the copies whose owners have died. State
 * changes during drawing go through a record of what was last set, so a GL call that bypasses the
 * record must restore what it found or be followed by InvalidateState.
 */
#include "engine/render/GlRenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/SameBits.h"
#include "engine/log/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

// The locations match the eight-float vertices that Upload builds: position, normal, uv. There is
// no version line here because Compile puts one in front. vUv is written in both variants, and the
// untextured fragment shader simply does not read it.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// Untextured draws leave out the sampling: the white texel they would read is exactly 1, so the
// colour alone is the same value, and the software rasteriser spares the sample and the
// interpolated coordinates on every pixel.
const char* kMeshFragment = R"(
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform vec3 uLightDir;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 c = uColor * texture(uTexture, vUv);
#else
    vec4 c = uColor;
#endif
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        float diffuse = max(dot(n, -uLightDir), 0.0);
        c.rgb *= 0.45 + 0.65 * diffuse;
    }
    c.rgb += uEmission;
    fragColor = c;
}
)";

// The locations match both stream vertex arrays, Vertex and Vertex2D. There is no model matrix:
// positions arrive in world space or, for 2D, in reference pixels, and uViewProjection alone tells
// the two apart.
const char* kTriangleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Lighting and emission play no part here: the interpolated vertex colour, times the texel if
// there is one, is the result.
const char* kTriangleFragment = R"(
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
in vec4 vColor;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    fragColor = vColor * texture(uTexture, vUv);
#else
    fragColor = vColor;
#endif
}
)";

// The shader's name is returned even when it does not compile. Linking with it then fails too, so
// the log shows both messages and the caller needs no check of its own.
GLuint Compile(GLenum kind, const char* source, bool textured) {
    // The version line has to come first, so a fragment shader's variant is chosen by a prefix.
    const char* header = kind == GL_FRAGMENT_SHADER && textured ? "#version 330 core\n#define TEXTURED\n" : "#version 330 core\n";
    // GL joins the two strings into one source; the null lengths passed below mean that both are
    // null-terminated.
    const char* parts[] = {header, source};
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("[Render] shader does not compile: ") + log);
    }
    return s;
}

// Both variants of a program share its compiled vertex shader.
GLuint Link(GLuint vertex, const char* fragment, bool textured) {
    GLuint p = glCreateProgram();
    GLuint f = Compile(GL_FRAGMENT_SHADER, fragment, textured);
    glAttachShader(p, vertex);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Only flagged while it is attached: the shader lives as long as the program does.
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error(std::string("[Render] shader does not link: ") + log);
    }
    return p;
}

// The device keeps its own rows bottom-up, like OpenGL; CPU pictures are top-down.
std::vector<std::uint8_t> FlipRows(const std::uint8_t* src, int w, int h) {
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> out(row * static_cast<std::size_t>(h));
    // With h = 3, source row 0 lands in row 2, row 1 stays where it is and row 2 lands in row 0.
    for (int y = 0; y < h; ++y)
        std::memcpy(out.data() + row * static_cast<std::size_t>(h - 1 - y), src + row * static_cast<std::size_t>(y), row);
    return out;
}

// The block `area` (top-down rows, within the rows the texture holds) of its pixels into the bound
// texture, a row at a time straight from the CPU copy: flipping into a staging copy first cost a
// whole atlas's worth of fresh memory on the first frame.
void UploadRows(const Texture& t, const PixelRect& area) {
    if (area.width <= 0 || area.height <= 0) return;
    // The stride is that of the whole texture, not of the area, since the source is the full CPU
    // picture even when only a small block of it is sent.
    const std::size_t stride = static_cast<std::size_t>(t.Width()) * 4;
    const std::uint8_t* pixels = t.StoredPixels();
    for (int row = 0; row < area.height; ++row) {
        // y counts from the top and GL's rows from the bottom: in a texture 256 high, row 10 goes
        // to GL row 256 - 1 - 10 = 245. The order flips within the block too, which is why rows go
        // up singly.
        const int y = area.y + row;
        const std::uint8_t* from = pixels + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(area.x) * 4;
        glTexSubImage2D(GL_TEXTURE_2D, 0, area.x, t.Height() - 1 - y, area.width, 1, GL_RGBA, GL_UNSIGNED_BYTE, from);
    }
}

// True, and remembered, when `value` is not what was last set or nothing is known.
template <class T> bool Differs(std::optional<T>& known, const T& value) {
    if (known && *known == value) return false;
    known = value;
    return true;
}

// The same for uniform values, bit for bit: 0 and -0 compare equal but need not shade alike.
template <class T> bool DiffersInBits(std::optional<T>& sent, const T& value) {
    if (sent && SameBits(*sent, value)) return false;
    sent = value;
    return true;
}

// Whether two model matrices share their rotation and scale, bit for bit: then so do their normal
// matrices.
bool SameLinearPart(const glm::mat4& a, const glm::mat4& b) {
    // Columns 0 to 2 carry rotation and scale and column 3 the translation, so two matrices that
    // differ only in position pass as the same.
    for (int c = 0; c < 3; ++c)
        if (!SameBits(glm::value_ptr(a[c]), glm::value_ptr(b[c]), 3)) return false;
    return true;
}

// Works on the texture bound to the active unit, so the caller has to bind it first. Neither
// filter uses mipmaps: only level 0 is ever filled, and under GL's default minifying filter such a
// texture would count as incomplete.
void SetSampler(const Texture& t) {
    const GLint filter = t.Filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = t.Wrap() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

// Null when no window can be made; a device that exists always has a surface to draw on.
std::unique_ptr<GlRenderDevice> GlRenderDevice::CreateForWindow(const WindowOptions& options) {
    auto window = Window::Create(options);
    if (!window) return nullptr;
    return std::make_unique<GlRenderDevice>(std::move(window));
}

// Tries a surface without a window first and falls back on a hidden window of the same size, with
// vsync off so that presenting does not wait for a display. Null when neither can be had.
std::unique_ptr<GlRenderDevice> GlRenderDevice::CreateOffscreen(glm::ivec2 size) {
    if (auto surface = OffscreenSurface::Create(size)) return std::make_unique<GlRenderDevice>(std::move(surface));
    WindowOptions options;
    options.width = size.x;
    options.height = size.y;
    options.resizable = false;
    options.hidden = true;
    options.vsync = false;
    if (auto window = Window::Create(options)) return std::make_unique<GlRenderDevice>(std::move(window));
    return nullptr;
}

GlRenderDevice::GlRenderDevice(std::unique_ptr<GlSurface> s) : surface(std::move(s)) {
    // The context must be current before the first GL call, and compiling the shaders is that
    // call.
    surface->MakeCurrent();
    const GLuint meshVertex = Compile(GL_VERTEX_SHADER, kMeshVertex, false);
    const GLuint triangleVertex = Compile(GL_VERTEX_SHADER, kTriangleVertex, false);
    // Index 0 holds the untextured variant and index 1 the textured one; draws pick theirs with
    // `texture != nullptr`.
    for (bool textured : {false, true}) {
        MeshProgram& m = meshPrograms[textured];
        m.id = Link(meshVertex, kMeshFragment, textured);
        m.model = glGetUniformLocation(m.id, "uModel");
        m.viewProjection = glGetUniformLocation(m.id, "uViewProjection");
        m.normalMatrix = glGetUniformLocation(m.id, "uNormalMatrix");
        m.color = glGetUniformLocation(m.id, "uColor");
        m.emission = glGetUniformLocation(m.id, "uEmission");
        m.lit = glGetUniformLocation(m.id, "uLit");
        // The untextured variant has no uTexture, so its location is -1, and GL ignores a
        // glUniform1i to that location.
        m.texture = glGetUniformLocation(m.id, "uTexture");
        m.lightDir = glGetUniformLocation(m.id, "uLightDir");
        TriangleProgram& t = trianglePrograms[textured];
        t.id = Link(triangleVertex, kTriangleFragment, textured);
        t.viewProjection = glGetUniformLocation(t.id, "uViewProjection");
        t.texture = glGetUniformLocation(t.id, "uTexture");
    }
    // Flagged for deletion; the programs hold them until they go.
    glDeleteShader(meshVertex);
    glDeleteShader(triangleVertex);
    // Uniforms that never change are set once. Light from above, a little from the left and from
    // the viewer's side; every texture is sampled from unit 0.
    const glm::vec3 light = glm::normalize(glm::vec3(0.35f, -0.6f, 0.7f));
    for (const MeshProgram& m : meshPrograms) {
        // glUniform calls act on the program in use, so each program has to be made current before
        // its constants are set.
        glUseProgram(m.id);
        glUniform3fv(m.lightDir, 1, glm::value_ptr(light));
        glUniform1i(m.texture, 0);
    }
    for (const TriangleProgram& t : trianglePrograms) {
        glUseProgram(t.id);
        glUniform1i(t.texture, 0);
    }

    glGenVertexArrays(1, &streamVao);
    glGenBuffers(1, &streamVbo);
    glBindVertexArray(streamVao);
    // glVertexAttribPointer ties each attribute to the buffer bound at that moment. Binding the
    // stream buffer first lets later draws refill it without describing the layout again.
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));

    // The same program draws 2D vertices: a missing z reads as 0.
    glGenVertexArrays(1, &stream2dVao);
    glGenBuffers(1, &stream2dVbo);
    glBindVertexArray(stream2dVao);
    glBindBuffer(GL_ARRAY_BUFFER, stream2dVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, color)));
    glBindVertexArray(0);

    // With an alignment of 1, GL neither expects nor adds padding at the end of rows in CPU
    // memory.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    Log::Info(std::string("[Render] OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

GlRenderDevice::~GlRenderDevice() {
    // GL names can only be deleted while their context is current. The surface is a member, so it
    // is destroyed after this body and the context outlasts the deletions.
    surface->MakeCurrent();
    for (auto& [id, m] : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : textures) {
        glDeleteTextures(1, &t.texture);
        // Only render targets are given a framebuffer and a depth buffer in Upload.
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    }
    glDeleteVertexArrays(1, &streamVao);
    glDeleteBuffers(1, &streamVbo);
    glDeleteVertexArrays(1, &stream2dVao);
    glDeleteBuffers(1, &stream2dVbo);
    for (const MeshProgram& m : meshPrograms) glDeleteProgram(m.id);
    for (const TriangleProgram& t : trianglePrograms) glDeleteProgram(t.id);
}

void GlRenderDevice::BeginFrame() {
    surface->MakeCurrent();
    // Nothing is carried over from the last frame: the first setting of each state reaches GL
    // again, even if other code changed it in between.
    ForgetState();
    const glm::ivec2 size = DrawableSize();
    BindFramebuffer(surface->Framebuffer());
    // glClear obeys both the scissor and the depth mask. A scissor left on by the last frame would
    // keep part of the surface from being cleared, and a depth mask left off would keep the old
    // depths.
    SetEnabled(GL_SCISSOR_TEST, state.scissorTest, false);
    SetViewport(0, 0, size.x, size.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);  // the bars around the reference screen
    SetDepthMask(true);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    mode = Mode::None;
    // A clip rectangle does not outlive the frame it was set in.
    clip2d.reset();
}

void GlRenderDevice::BeginPass(const PassDesc& pass) {
    PixelRect area;
    if (pass.target && pass.target->IsRenderTarget()) {
        // Upload has to run before the bind: it is what creates the framebuffer of a target seen
        // for the first time.
        GpuTexture* t = Upload(*pass.target);
        BindFramebuffer(t ? t->fbo : surface->Framebuffer());
        area = {0, 0, pass.target->Width(), pass.target->Height()};
    } else {
        BindFramebuffer(surface->Framebuffer());
        area = ScreenRect();
    }
    // The two corners are clamped and rounded, not the size, so neighbouring viewports meet
    // without gap or overlap. In an area 1001 pixels wide, a left half ends and a right half
    // starts at lround(500.5) = 501, which makes them 501 and 500 wide.
    const glm::vec2 from = glm::clamp(glm::vec2(pass.rect.x, pass.rect.y), 0.0f, 1.0f);
    const glm::vec2 to = glm::clamp(glm::vec2(pass.rect.x + pass.rect.z, pass.rect.y + pass.rect.w), 0.0f, 1.0f);
    const int x0 = area.x + static_cast<int>(std::lround(from.x * static_cast<float>(area.width)));
    const int y0 = area.y + static_cast<int>(std::lround(from.y * static_cast<float>(area.height)));
    const int x1 = area.x + static_cast<int>(std::lround(to.x * static_cast<float>(area.width)));
    const int y1 = area.y + static_cast<int>(std::lround(to.y * static_cast<float>(area.height)));
    // A rectangle that rounds to nothing still gets one pixel each way.
    SetViewport(x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0));
    // The viewport does not limit glClear but the scissor does, so it is what keeps this pass's
    // clear off the pixels of other cameras.
    SetEnabled(GL_SCISSOR_TEST, state.scissorTest, true);
    SetScissor(x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0));
    GLbitfield clear = 0;
    if (pass.clearColor) {
        glClearColor(pass.clearColor->r, pass.clearColor->g, pass.clearColor->b, pass.clearColor->a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clearDepth) {
        // The draws before this pass may have left depth writes off, as DrawTriangles and Enter2D
        // do, and the clear would then leave the depths untouched.
        SetDepthMask(true);
        clear |= GL_DEPTH_BUFFER_BIT;
    }
    if (clear) glClear(clear);
    mode = Mode::Pass;
}

void GlRenderDevice::EnsurePass() {
    // Enter2D ends a pass. A 3D draw that follows it goes to the whole screen area without a
    // clear, so a camera's rectangle and target hold only until the first 2D draw.
    if (mode == Mode::Pass) return;
    // Drawn outside a camera pass (world-space UI from an overlay): onto the screen's area.
    const PixelRect r = ScreenRect();
    BindFramebuffer(surface->Framebuffer());
    SetViewport(r.x, r.y, r.width, r.height);
    SetEnabled(GL_SCISSOR_TEST, state.scissorTest, true);
    SetScissor(r.x, r.y, r.width, r.height);
    mode = Mode::Pass;
}

// Clears the record, not GL itself: the next setting of each value is sent even if GL already has
// it. The light direction and the sampler units are not tracked, since the constructor sets them
// once for good.
void GlRenderDevice::ForgetState() {
    state = {};
    for (MeshProgram& m : meshPrograms) {
        m.sentModel.reset();
        m.sentViewProjection.reset();
        m.sentColor.reset();
        m.sentEmission.reset();
        m.sentLit.reset();
    }
    for (TriangleProgram& t : trianglePrograms) t.sentViewProjection.reset();
}

void GlRenderDevice::InvalidateState() {
    // Dropping the mode as well makes the next draw set its framebuffer, viewport and scissor
    // again rather than rely on those of an earlier pass.
    mode = Mode::None;
    ForgetState();
}

void GlRenderDevice::UseProgram(unsigned program) {
    if (Differs(state.program, program)) glUseProgram(program);
}

void GlRenderDevice::BindVertexArray(unsigned vao) {
    if (Differs(state.vao, vao)) glBindVertexArray(vao);
}

void GlRenderDevice::BindArrayBuffer(unsigned buffer) {
    if (Differs(state.arrayBuffer, buffer)) glBindBuffer(GL_ARRAY_BUFFER, buffer);
}

void GlRenderDevice::BindFramebuffer(unsigned framebuffer) {
    if (Differs(state.framebuffer, framebuffer)) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

// `known` must be the field of `state` that belongs to `capability`; with the wrong pair, a needed
// switch would be skipped.
void GlRenderDevice::SetEnabled(unsigned capability, std::optional<bool>& known, bool on) {
    if (!Differs(known, on)) return;
    if (on) glEnable(capability);
    else glDisable(capability);
}

void GlRenderDevice::SetDepthMask(bool on) {
    if (Differs(state.depthMask, on)) glDepthMask(on ? GL_TRUE : GL_FALSE);
}

void GlRenderDevice::SetViewport(int x, int y, int w, int h) {
    if (Differs(state.viewport, glm::ivec4(x, y, w, h))) glViewport(x, y, w, h);
}

void GlRenderDevice::SetScissor(int x, int y, int w, int h) {
    if (Differs(state.scissor, glm::ivec4(x, y, w, h))) glScissor(x, y, w, h);
}

void GlRenderDevice::SetBlend(BlendMode blend) {
    // Opaque only turns blending off and leaves blendFunc as it was, so going from Alpha to Opaque
    // and back to Alpha sends the blend function once.
    SetEnabled(GL_BLEND, state.blend, blend != BlendMode::Opaque);
    if (blend == BlendMode::Opaque || !Differs(state.blendFunc, blend)) return;
    // Alpha weighs colour by the source's alpha but adds up coverage in the alpha channel: two
    // layers of 0.5 over a transparent target leave 0.5 and then 0.5 + 0.5 * 0.5 = 0.75. The other
    // mode adds colour on top and keeps the target's alpha.
    if (blend == BlendMode::Alpha) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
}

// Upload may bind the texture itself in order to fill it; the bind that follows then finds it
// recorded and costs nothing.
void GlRenderDevice::BindTexture(const Texture& texture) { BindTextureName(Upload(texture)->texture); }

void GlRenderDevice::BindTextureName(unsigned name) {
    // glBindTexture acts on the active unit, so the unit has to be settled first.
    if (Differs(state.activeTexture, unsigned{GL_TEXTURE0})) glActiveTexture(GL_TEXTURE0);
    if (Differs(state.texture, name)) glBindTexture(GL_TEXTURE_2D, name);
}

void GlRenderDevice::DrawMesh(const Mesh& mesh, int submesh, const glm::mat4& model, const glm::mat4& viewProjection,
                              const MeshDrawParams& p) {
    // Uploading comes before the state is set because it binds arrays and buffers of its own and
    // leaves vertex array 0 bound.
    GpuMesh* gpu = Upload(mesh);
    if (!gpu || submesh < 0 || static_cast<std::size_t>(submesh) >= gpu->ranges.size()) return;
    const auto [first, count] = gpu->ranges[static_cast<std::size_t>(submesh)];
    // A submesh with bad indices was given a count of 0 in Upload, so it ends here too.
    if (count == 0) return;
    EnsurePass();
    MeshProgram& program = meshPrograms[p.texture != nullptr];
    UseProgram(program.id);
    // Uniform values belong to a program, so each variant remembers what it was sent, and
    // switching between textured and untextured draws does not send everything again.
    if (!program.sentModel || !SameBits(*program.sentModel, model)) {
        // The normal matrix follows from the model's rotation and scale, which neighbours often share.
        const bool turned = !program.sentModel || !SameLinearPart(*program.sentModel, model);
        // Overwritten only now, since `turned` had to be worked out against the previous matrix.
        program.sentModel = model;
        glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(model));
        if (turned) {
            // The inverse transpose keeps normals at right angles to their surface under uneven
            // scale. With scale (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0) while the edge
            // (1, -1, 0) becomes (2, -1, 0), and their dot product is still 0. The shader restores
            // the length.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
            glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        }
    }
    if (DiffersInBits(program.sentViewProjection, viewProjection))
        glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    if (DiffersInBits(program.sentColor, p.color)) glUniform4fv(program.color, 1, glm::value_ptr(p.color));
    if (DiffersInBits(program.sentEmission, p.emission)) glUniform3fv(program.emission, 1, glm::value_ptr(p.emission));
    if (Differs(program.sentLit, p.lit ? 1 : 0)) glUniform1i(program.lit, p.lit ? 1 : 0);
    if (p.texture) BindTexture(*p.texture);
    SetEnabled(GL_DEPTH_TEST, state.depthTest, true);
    // Equal depths pass, so drawing the same surface a second time shows over the first.
    if (Differs(state.depthFunc, unsigned{GL_LEQUAL})) glDepthFunc(GL_LEQUAL);
    SetDepthMask(p.depthWrite);
    // Camera space is left-handed (z forward), so outward faces wind clockwise on screen; a
    // mirrored transform flips that.
    SetEnabled(GL_CULL_FACE, state.cullFace, true);
    if (Differs(state.cullMode, unsigned{GL_BACK})) glCullFace(GL_BACK);
    // The determinant is negative when an odd number of axes is mirrored: scale (-1, 1, 1) gives
    // -1 and swaps the winding, while (-1, -1, 1) gives 1 and is only a half turn.
    const unsigned front = glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW;
    if (Differs(state.frontFace, front)) glFrontFace(front);
    SetBlend(p.blend);
    BindVertexArray(gpu->vao);
    // `first` counts indices but GL wants a byte offset into the element buffer: a range starting
    // at index 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(first * sizeof(std::uint32_t)));
    Submitted(count);
}

void GlRenderDevice::DrawTriangles(std::span<const Vertex> vertices, const Texture* texture, const glm::mat4& viewProjection,
                                   BlendMode blend, bool depthTest) {
    // An empty batch returns before EnsurePass, so it does not break up a run of 2D draws.
    if (vertices.empty()) return;
    EnsurePass();
    TriangleProgram& program = trianglePrograms[texture != nullptr];
    UseProgram(program.id);
    if (DiffersInBits(program.sentViewProjection, viewProjection))
        glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    if (texture) BindTexture(*texture);
    SetEnabled(GL_DEPTH_TEST, state.depthTest, depthTest);
    // These triangles may be hidden by depth but never write it, so overlapping blended ones do
    // not cut each other out; their order decides what shows.
    SetDepthMask(false);
    SetEnabled(GL_CULL_FACE, state.cullFace, false);
    SetBlend(blend);
    BindVertexArray(streamVao);
    BindArrayBuffer(streamVbo);
    // Giving the buffer a whole new store lets the driver set the old one aside for draws still
    // reading it, instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    Submitted(vertices.size());
}

void GlRenderDevice::Enter2D() {
    // One set-up serves a whole run of 2D draws, until a pass, a 3D draw or InvalidateState
    // changes the mode.
    if (mode == Mode::TwoD) return;
    const PixelRect r = ScreenRect();
    BindFramebuffer(surface->Framebuffer());
    SetViewport(r.x, r.y, r.width, r.height);
    SetEnabled(GL_SCISSOR_TEST, state.scissorTest, true);
    SetScissor(r.x, r.y, r.width, r.height);
    SetEnabled(GL_DEPTH_TEST, state.depthTest, false);
    SetDepthMask(false);
    SetEnabled(GL_CULL_FACE, state.cullFace, false);
    // Maps reference pixels, origin bottom left, onto the viewport set above, whatever its size in
    // real pixels.
    const glm::mat4 ortho =
        glm::ortho(0.0f, static_cast<float>(Screen::Width()), 0.0f, static_cast<float>(Screen::Height()), -1.0f, 1.0f);
    // Both variants get the matrix here because DrawTriangles2D sends none. DrawTriangles uses the
    // same programs, so a world draw in between may have replaced it.
    for (TriangleProgram& program : trianglePrograms) {
        if (!DiffersInBits(program.sentViewProjection, ortho)) continue;
        UseProgram(program.id);
        glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(ortho));
    }
    SetBlend(BlendMode::Alpha);
    BindVertexArray(stream2dVao);
    BindArrayBuffer(stream2dVbo);
    // The mode has to change before the next call: outside 2D, SetClipRect2D only stores the
    // rectangle.
    mode = Mode::TwoD;
    SetClipRect2D(clip2d);
}

// Takes x, y, width and height in reference pixels; no rectangle means the whole screen area. It
// may be called before any 2D draw, as Enter2D applies the stored value.
void GlRenderDevice::SetClipRect2D(std::optional<glm::vec4> rect) {
    clip2d = rect;
    if (mode != Mode::TwoD) return;
    const PixelRect r = ScreenRect();
    if (!rect) {
        SetScissor(r.x, r.y, r.width, r.height);
        return;
    }
    const float sx = static_cast<float>(r.width) / static_cast<float>(Screen::Width());
    const float sy = static_cast<float>(r.height) / static_cast<float>(Screen::Height());
    // Low edges round down and high edges up, so a partly covered pixel stays in. At 1.5 real
    // pixels to a reference pixel, x = 11 with width 10 covers floor(16.5) = 16 up to ceil(31.5) =
    // 32.
    const int x0 = r.x + static_cast<int>(std::floor(std::max(0.0f, rect->x) * sx));
    const int y0 = r.y + static_cast<int>(std::floor(std::max(0.0f, rect->y) * sy));
    const int x1 = r.x + static_cast<int>(std::ceil(std::min(static_cast<float>(Screen::Width()), rect->x + rect->z) * sx));
    const int y1 = r.y + static_cast<int>(std::ceil(std::min(static_cast<float>(Screen::Height()), rect->y + rect->w) * sy));
    // A rectangle wholly outside the screen ends up with a size of 0 and hides everything drawn,
    // unlike a pass, which keeps at least one pixel.
    SetScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void GlRenderDevice::DrawTriangles2D(std::span<const Vertex2D> vertices, const Texture* texture) {
    if (vertices.empty()) return;
    Enter2D();
    UseProgram(trianglePrograms[texture != nullptr].id);
    if (texture) BindTexture(*texture);
    // Bound again although Enter2D did so: a mesh that was uploaded but then not drawn leaves
    // other bindings without leaving 2D mode. When nothing changed, the record makes both calls
    // free.
    BindVertexArray(stream2dVao);
    BindArrayBuffer(stream2dVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    Submitted(vertices.size());
}

GlRenderDevice::GpuMesh* GlRenderDevice::Upload(const Mesh& mesh) {
    // The first look-up creates an empty entry, and its vao of 0 is what marks the mesh as not yet
    // uploaded.
    GpuMesh& g = meshes[mesh.Id()];
    if (g.vao && g.revision == mesh.Revision()) return &g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        // A weak reference, so the copy does not keep its mesh alive. The mesh has to be owned by
        // a shared_ptr: otherwise the reference is expired from the start and the next Sweep
        // deletes the copy.
        g.owner = mesh.weak_from_this();
    }
    g.revision = mesh.Revision();
    const auto& p = mesh.Vertices();
    const auto& n = mesh.Normals();
    const auto& uv = mesh.Uvs();
    // Eight floats a vertex: three of position, three of normal, two of uv. Normals or uvs whose
    // count differs from that of the positions are left out as a whole and stay 0.
    std::vector<float> data(p.size() * 8, 0.0f);
    for (std::size_t i = 0; i < p.size(); ++i) {
        float* d = &data[i * 8];
        d[0] = p[i].x, d[1] = p[i].y, d[2] = p[i].z;
        if (n.size() == p.size()) d[3] = n[i].x, d[4] = n[i].y, d[5] = n[i].z;
        if (uv.size() == p.size()) d[6] = uv[i].x, d[7] = uv[i].y;
    }
    std::vector<std::uint32_t> indices;
    g.ranges.clear();
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& tri = mesh.Triangles(s);
        // Every index is checked against the vertex count, as one past the end would have GL read
        // outside the vertex buffer.
        const bool valid =
            tri.size() % 3 == 0 && std::all_of(tri.begin(), tri.end(), [&](std::uint32_t i) { return i < p.size(); });
        if (!valid)
            Log::Error("[Render] mesh \"" + mesh.Name() + "\" submesh " + std::to_string(s) + " has bad indices; not drawn");
        // A bad submesh keeps its place with a count of 0, so the numbers of later ones still fit.
        // Submeshes of 6, bad and 9 indices give the ranges (0, 6), (6, 0) and (6, 9).
        g.ranges.emplace_back(indices.size(), valid ? tri.size() : 0);
        if (valid) indices.insert(indices.end(), tri.begin(), tri.end());
    }
    BindVertexArray(g.vao);
    BindArrayBuffer(g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    // The element buffer's binding is stored in the vertex array, so this must follow the bind of
    // g.vao. It is also why DrawMesh binds only the vertex array and why `state` has no field for
    // this buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(6 * sizeof(float)));
    // With the array unbound, a later element buffer bind cannot change this mesh's.
    BindVertexArray(0);
    return &g;
}

GlRenderDevice::GpuTexture* GlRenderDevice::Upload(const Texture& t) {
    GpuTexture& g = textures[t.Id()];
    if (g.texture && g.revision == t.Revision()) return &g;
    const bool fresh = g.texture == 0;
    if (fresh) {
        glGenTextures(1, &g.texture);
        g.owner = t.weak_from_this();
    }
    // This replaces the texture bound before. The bind goes through the record, so a following
    // draw still knows what is bound.
    BindTextureName(g.texture);
    SetSampler(t);
    if (t.IsRenderTarget()) {
        // Storage, depth buffer and framebuffer are made once, at the size the target has then; a
        // later revision only renews the sampler settings and keeps what was drawn.
        if (fresh) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glGenRenderbuffers(1, &g.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t.Width(), t.Height());
            // Upload can run in the middle of a pass. The binding is read from GL and put back
            // with direct calls, so state.framebuffer stays true without being touched.
            GLint previous = 0;
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
            glGenFramebuffers(1, &g.fbo);
            glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.texture, 0);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, g.depth);
            // A new target shows transparent until its camera first draws.
            const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
            // The scissor of the running pass would limit this clear as well, so it is lifted and
            // then restored to what GL reported, which keeps state.scissorTest true.
            glDisable(GL_SCISSOR_TEST);
            // The clear colour need not be put back: BeginFrame and BeginPass set their own before
            // they clear colour.
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
            if (scissor) glEnable(GL_SCISSOR_TEST);
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        }
    } else if (!fresh && g.revision == t.DirtySince() && t.DirtyRect().width > 0) {
        // This copy stands at the very revision the dirty rectangle counts from, so that block
        // alone brings it up to date. A copy at another revision may lack more and is sent whole.
        UploadRows(t, t.DirtyRect());
    } else if (fresh || g.revision != t.DirtySince() || t.DirtyRect().width > 0) {
        // Rows the texture does not hold are never sampled: the driver's store may keep what it has there.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        UploadRows(t, {0, 0, t.Width(), t.StoredRows()});
    }
    // When the revision moved but the dirty rectangle is empty, no pixels were sent and the
    // sampler settings were all there was to renew.
    g.revision = t.Revision();
    t.MarkUploaded();
    return &g;
}

bool GlRenderDevice::ReadFramebuffer(unsigned fbo, int x, int y, int w, int h, PixelImage& out) {
    if (w <= 0 || h <= 0) return false;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // As in Upload, the binding is saved and restored behind the record's back, so reading does
    // not disturb a pass in progress.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    out.width = w;
    out.height = h;
    out.rgba = FlipRows(raw.data(), w, h);
    // `out` has been filled in either way, so callers go by the return value.
    return glGetError() == GL_NO_ERROR;
}

bool GlRenderDevice::ReadScreen(PixelImage& out) {
    // Only the area of the reference screen is read, without the bars around it.
    const PixelRect r = ScreenRect();
    if (!ReadFramebuffer(surface->Framebuffer(), r.x, r.y, r.width, r.height, out)) return false;
    // The screen is opaque, whatever alpha the draws left behind.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return true;
}

bool GlRenderDevice::ReadTexture(const Texture& target, PixelImage& out) {
    // An ordinary texture is answered from its CPU side without touching GL; a render target is
    // read back from its framebuffer.
    if (!target.IsRenderTarget()) {
        out.width = target.Width();
        out.height = target.Height();
        out.rgba = target.Pixels();
        return true;
    }
    // A target that nothing has drawn to yet gets its framebuffer here and reads as transparent.
    GpuTexture* t = Upload(target);
    return t && ReadFramebuffer(t->fbo, 0, 0, target.Width(), target.Height(), out);
}

void GlRenderDevice::Sweep() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        // Expired means that the last shared_ptr to the mesh is gone, so no later draw can ask for
        // this copy.
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.texture);
            if (it->second.fbo) glDeleteFramebuffers(1, &it->second.fbo);
            if (it->second.depth) glDeleteRenderbuffers(1, &it->second.depth);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
    // Deleting a bound name unbinds it, and a later one may be given the same name.
    ForgetState();
}

void GlRenderDevice::Submitted(std::size_t vertices) {
    // A software rasteriser starts on the pixels only when the commands are flushed, and the frame
    // then waits for all of them at once: flushed every so often, it fills in what came so far while
    // the next draws are prepared. Flushing changes nothing drawn. About 5,000 triangles a flush:
    // fewer leave the rasteriser idle longer, more make the frame wait for a free batch (measured
    // on Mesa's llvmpipe).
    constexpr std::size_t kFlushVertices = 16384;
    // Three draws of 6,000 vertices bring the count to 18,000, so the third one flushes. The count
    // then restarts at 0 and the surplus is not carried over.
    unflushedVertices += vertices;
    if (unflushedVertices < kFlushVertices) return;
    glFlush();
    unflushedVertices = 0;
}

void GlRenderDevice::EndFrame() {
    unflushedVertices = 0;
    // The sweep runs after the frame's draws, where forgetting the state costs little, since
    // BeginFrame forgets it anyway.
    if (++frame % 120 == 0) Sweep();
    BindVertexArray(0);
    surface->Present();
    // With no mode in force, the next draw has to set up its framebuffer, viewport and scissor
    // afresh.
    mode = Mode::None;
}

}  // namespace engine
