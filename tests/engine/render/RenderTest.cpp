#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <stb/stb_image.h>

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "support/TempDir.h"
#include "support/TestApplication.h"

using namespace engine;

namespace {

constexpr glm::ivec2 kSize{108, 192};
const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kBackground{0.0f, 0.0f, 1.0f, 1.0f};

bool IsRed(glm::u8vec4 p) { return p.r > 200 && p.g < 40 && p.b < 40; }
bool IsBackground(glm::u8vec4 p) { return p.r < 10 && p.g < 10 && p.b > 245; }

// A scene drawn offscreen by OpenGL: a camera at z = -10 looking along +z at the origin.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto device = GlRenderDevice::CreateOffscreen(kSize);
        if (!device) GTEST_SKIP() << "no OpenGL 3.3 context here (neither EGL nor an X display): pixel tests skipped";
        render = &app.AddSystem<RenderSystem>(std::move(device));
        camera = &AddCamera("Main Camera", {0, 0, -10});
        camera->GetGameObject().SetTag("MainCamera");
    }
    Camera& AddCamera(const char* name, glm::vec3 at) {
        GameObject& go = app.GetScene().CreateGameObject(name);
        go.GetTransform().SetPosition(at);
        Camera& c = go.AddComponent<Camera>();
        c.SetBackgroundColor(kBackground);
        return c;
    }
    MeshRenderer& AddCube(glm::vec4 color, int layer = 0) {
        GameObject& go = app.GetScene().CreateGameObject("Cube");
        go.SetLayer(layer);
        go.AddComponent<MeshFilter>().SetPrimitive(PrimitiveType::Cube);
        auto& r = go.AddComponent<MeshRenderer>();
        auto m = Material::Create("Unlit/Color");
        m->SetColor(color);
        r.SetSharedMaterial(m);
        return r;
    }
    PixelImage Frame() {
        PixelImage image;
        // Read inside an overlay: the frame is complete there and not yet presented.
        const int id = render->AddOverlay(1000, [&](RenderDevice& d) { d.ReadScreen(image); });
        app.Step(1.0 / 64);
        render->RemoveOverlay(id);
        return image;
    }
    glm::u8vec4 Centre(const PixelImage& i) { return i.Pixel(i.width / 2, i.height / 2); }

    testsupport::TestApplication app;
    RenderSystem* render = nullptr;
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(RenderTest, ARedCubeInFrontOfTheCameraMakesTheCentreRed) {
    AddCube(kRed);
    for (bool orthographic : {false, true}) {
        camera->SetOrthographic(orthographic);
        const PixelImage frame = Frame();
        ASSERT_EQ(frame.width, kSize.x);
        ASSERT_EQ(frame.height, kSize.y);
        EXPECT_TRUE(IsRed(Centre(frame))) << "orthographic " << orthographic;
        EXPECT_TRUE(IsBackground(frame.Pixel(2, 2))) << "orthographic " << orthographic;
    }
}

TEST_F(RenderTest, LitCubeShowsTheFaceTowardTheCamera) {
    // The light falls on the faces toward the camera; a wrong winding would show the far face
    // from inside, which the light leaves dark.
    MeshRenderer& cube = AddCube(kRed);
    auto lit = Material::Create("Standard");
    lit->SetColor({1, 1, 1, 1});
    cube.SetSharedMaterial(lit);
    cube.GetTransform().SetLocalScale(glm::vec3(3.0f));
    const glm::u8vec4 front = Centre(Frame());
    EXPECT_GT(front.r, 200);  // the face toward the camera faces the light too
    // Turned round, the opposite face is lit the same: normals turn with the object.
    cube.GetTransform().SetEulerAngles({0, 180, 0});
    EXPECT_EQ(Centre(Frame()), front);
}

TEST_F(RenderTest, PropertyBlockTextureOverridesTheSharedMaterial) {
    MeshRenderer& cube = AddCube({1, 1, 1, 1});
    const std::uint8_t green[4] = {0, 255, 0, 255};
    MaterialPropertyBlock block;
    block.SetTexture("_MainTex", Texture::Create(1, 1, green));
    cube.SetPropertyBlock(block, 0);
    const glm::u8vec4 c = Centre(Frame());
    EXPECT_TRUE(c.g > 200 && c.r < 40 && c.b < 40);
    EXPECT_EQ(cube.SharedMaterial()->MainTexture(), nullptr);  // the shared material is untouched
}

TEST_F(RenderTest, LinesAndSpritesCoverTheCentre) {
    auto& line = app.GetScene().CreateGameObject("Line").AddComponent<LineRenderer>();
    line.SetPositions({{-3, 0, 0}, {0, 0, 0}, {3, 0, 0}});
    line.SetStartWidth(0.5f);
    line.SetEndWidth(0.5f);
    line.SetStartColor(kRed);
    line.SetEndColor(kRed);
    EXPECT_TRUE(IsRed(Centre(Frame())));
    line.SetEnabled(false);
    EXPECT_TRUE(IsBackground(Centre(Frame())));

    const std::uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    auto& sprite = app.GetScene().CreateGameObject("Sprite").AddComponent<SpriteRenderer>();
    sprite.SetSprite(Sprite::Create(Texture::Create(2, 2, white), {0, 0, 2, 2}, {0.5f, 0.5f}, 1.0f));
    sprite.SetColor({1, 0, 0, 0.5f});  // half transparent over the blue background
    const glm::u8vec4 c = Centre(Frame());
    EXPECT_NEAR(c.r, 128, 3);
    EXPECT_NEAR(c.b, 128, 3);
}

// The backdrop is made first, so it comes first in the draw list; drawing it after what stands
// in front of it must not change what shows where anything is level with it or writes no depth.
TEST_F(RenderTest, ABackdropMadeFirstStaysUnderWhatIsLevelWithItAndBehindWhatWritesNoDepth) {
    camera->SetOrthographic(true);
    const glm::vec4 green{0, 1, 0, 1}, white{1, 1, 1, 1}, yellow{1, 1, 0, 1};
    auto place = [](MeshRenderer& r, glm::vec3 at, float size) {
        r.GetTransform().SetPosition(at);
        r.GetTransform().SetLocalScale(glm::vec3(size));
    };
    MeshRenderer& backdrop = AddCube(green);
    backdrop.GetComponent<MeshFilter>()->SetPrimitive(PrimitiveType::Quad);
    place(backdrop, {0, 0, 20}, 40);
    MeshRenderer& level = AddCube(white);
    level.GetComponent<MeshFilter>()->SetPrimitive(PrimitiveType::Quad);
    place(level, {0, 2.5f, 20}, 1);
    place(AddCube(kRed), {0, 0, 0}, 1);
    MeshRenderer& ghost = AddCube(yellow);
    ghost.GetMaterial()->SetFloat("_ZWrite", 0.0f);
    place(ghost, {0, -2.5f, 0}, 1);

    const PixelImage frame = Frame();
    auto at = [&](glm::vec3 world) {
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        const float x = s.x / static_cast<float>(Screen::Width()) * static_cast<float>(kSize.x);
        const float y = s.y / static_cast<float>(Screen::Height()) * static_cast<float>(kSize.y);
        return frame.Pixel(static_cast<int>(x), kSize.y - 1 - static_cast<int>(y));
    };
    EXPECT_EQ(at({0, 2.5f, 20}), glm::u8vec4(255, 255, 255, 255)) << "level with the backdrop and drawn after it";
    EXPECT_EQ(at({0, -2.5f, 0}), glm::u8vec4(255, 255, 0, 255)) << "in front, writing no depth";
    EXPECT_TRUE(IsRed(at({0, 0, 0})));
    EXPECT_EQ(at({2, 1, 20}), glm::u8vec4(0, 255, 0, 255)) << "the backdrop itself";
}

TEST_F(RenderTest, SecondCameraDrawsIntoATextureTheScreenCanShow) {
    AddCube(kRed, 8);
    camera->SetCullingMask(~(1 << 8));  // the main camera does not see layer 8
    Camera& preview = AddCamera("Preview Camera", {0, 0, -10});
    preview.SetCullingMask(1 << 8);
    auto target = Texture::CreateRenderTarget(32, 32);
    preview.SetTargetTexture(target);
    // The UI shows the preview in the left half of the screen, half transparent over white.
    render->AddOverlay(0, [&](RenderDevice& d) {
        d.DrawQuad2D({0, 0}, {1080, 1920}, {1, 1, 1, 1});
        d.DrawQuad2D({0, 0}, {540, 1920}, {1, 1, 1, 0.5f}, target.get());
    });
    const PixelImage frame = Frame();
    PixelImage seen;
    ASSERT_TRUE(render->Device().ReadTexture(*target, seen));
    EXPECT_TRUE(IsRed(seen.Pixel(16, 16)));
    EXPECT_TRUE(IsBackground(seen.Pixel(1, 1)));
    const glm::u8vec4 left = frame.Pixel(kSize.x / 4, kSize.y / 2);  // red blended half over white
    EXPECT_NEAR(left.r, 255, 3);
    EXPECT_NEAR(left.g, 128, 3);
    EXPECT_EQ(frame.Pixel(kSize.x * 3 / 4, kSize.y / 2), glm::u8vec4(255, 255, 255, 255));
}

TEST_F(RenderTest, TexturesShowTheirTopRowAtTheTopAndReuploadChangedBlocks) {
    std::vector<std::uint8_t> red(4 * 4 * 4);
    for (std::size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
    auto texture = Texture::Create(4, 4, red.data());
    texture->SetFilter(FilterMode::Point);
    render->AddOverlay(0, [&](RenderDevice& d) { d.DrawQuad2D({0, 0}, {1080, 1920}, {1, 1, 1, 1}, texture.get()); });
    const auto isGreen = [](glm::u8vec4 p) { return p.g > 200 && p.r < 40; };
    PixelImage frame = Frame();
    EXPECT_TRUE(IsRed(frame.Pixel(5, 5)));
    // A glyph atlas grows this way: the top-left block of the picture turns green.
    const std::vector<std::uint8_t> green = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    texture->SetPixels(0, 0, 2, 2, green.data());
    frame = Frame();
    EXPECT_TRUE(isGreen(frame.Pixel(5, 5)));                              // top left of the screen
    EXPECT_TRUE(IsRed(frame.Pixel(kSize.x - 5, 5)));                      // top right
    EXPECT_TRUE(IsRed(frame.Pixel(5, kSize.y - 5)));                      // bottom left
    EXPECT_TRUE(isGreen(frame.Pixel(kSize.x / 2 - 3, kSize.y / 2 - 3)));  // just inside the block
}

// A texture holding only its top rows uploads those; a block written below them brings the rows
// between up whole and blank, as the picture would have them.
TEST_F(RenderTest, RowsATextureHoldsLaterGoUpWholeWithTheBlockWrittenIntoThem) {
    std::vector<std::uint8_t> top(4 * 2 * 4);
    for (std::size_t i = 0; i < top.size(); i += 4) top[i] = top[i + 3] = 255;
    auto texture = Texture::CreateTopRows(4, 4, std::move(top), {0, 255, 0, 255});
    texture->SetFilter(FilterMode::Point);
    glm::vec4 uv{0.0f, 0.5f, 1.0f, 1.0f};  // only the rows it holds
    render->AddOverlay(0, [&](RenderDevice& d) { d.DrawQuad2D({0, 0}, {1080, 1920}, {1, 1, 1, 1}, texture.get(), uv); });
    EXPECT_TRUE(IsRed(Frame().Pixel(5, kSize.y - 5)));
    const std::vector<std::uint8_t> blue = {0, 0, 255, 255};
    texture->SetPixels(1, 3, 1, 1, blue.data());
    uv = {0.0f, 0.0f, 1.0f, 1.0f};
    const PixelImage frame = Frame();
    const auto isGreen = [](glm::u8vec4 p) { return p.g > 200 && p.r < 40 && p.b < 40; };
    const int quarter = kSize.y / 4, column = kSize.x / 4;
    EXPECT_TRUE(IsRed(frame.Pixel(5, quarter / 2)));
    EXPECT_TRUE(isGreen(frame.Pixel(5, quarter * 2 + quarter / 2))) << "the row between went up blank";
    EXPECT_TRUE(isGreen(frame.Pixel(5, quarter * 3 + quarter / 2)));
    const glm::u8vec4 written = frame.Pixel(column + column / 2, quarter * 3 + quarter / 2);
    EXPECT_TRUE(written.b > 200 && written.r < 40 && written.g < 40);
}

// A texture made from a buffer it takes over holds exactly those pixels; a buffer of the wrong
// size gives transparent black rather than reading past its end.
TEST(Texture, TakesOverABufferOfItsSize) {
    std::vector<std::uint8_t> pixels(3 * 2 * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i + 1);
    const std::vector<std::uint8_t> expected = pixels;
    auto texture = Texture::Create(3, 2, std::move(pixels));
    EXPECT_EQ(texture->Pixels(), expected);
    EXPECT_FALSE(texture->IsRenderTarget());
    auto shortOne = Texture::Create(3, 2, std::vector<std::uint8_t>(5, 9));
    EXPECT_EQ(shortOne->Pixels(), std::vector<std::uint8_t>(3 * 2 * 4, 0));
}

// Rows under the ones held are blank to whoever reads the pixels, and reading them in makes them
// part of the next upload.
TEST(Texture, TopRowsReadWithTheRestBlank) {
    auto texture = Texture::CreateTopRows(2, 3, std::vector<std::uint8_t>(2 * 4, 7), {1, 2, 3, 4});
    EXPECT_EQ(texture->StoredRows(), 1);
    texture->MarkUploaded();
    const std::vector<std::uint8_t> expected = {7, 7, 7, 7, 7, 7, 7, 7, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4};
    EXPECT_EQ(texture->Pixels(), expected);
    EXPECT_EQ(texture->StoredRows(), 3);
    EXPECT_NE(texture->DirtySince(), texture->Revision());
    const PixelRect dirty = texture->DirtyRect();
    EXPECT_EQ(std::tie(dirty.x, dirty.y, dirty.width, dirty.height), std::make_tuple(0, 1, 2, 2));
}

TEST_F(RenderTest, OverlaysMixScreenAndWorldDrawsInAnyOrder) {
    // A world-space canvas (a boss bar) between two screen-space images.
    render->AddOverlay(0, [&](RenderDevice& d) {
        d.DrawQuad2D({0, 0}, {1080, 1920}, {1, 1, 1, 1});
        const glm::vec4 red{1, 0, 0, 1};
        const Vertex bar[] = {{{-1, -1, 0}, {0, 0}, red}, {{1, -1, 0}, {1, 0}, red}, {{1, 1, 0}, {1, 1}, red},
                              {{-1, -1, 0}, {0, 0}, red}, {{1, 1, 0}, {1, 1}, red},  {{-1, 1, 0}, {0, 1}, red}};
        d.DrawTriangles(bar, nullptr, camera->ViewProjectionMatrix(), BlendMode::Alpha, false);
        d.DrawQuad2D({0, 1720}, {200, 1920}, {0, 1, 0, 1});
    });
    const PixelImage frame = Frame();
    EXPECT_TRUE(IsRed(Centre(frame)));
    const glm::u8vec4 corner = frame.Pixel(3, 3);
    EXPECT_TRUE(corner.g > 200 && corner.r < 40) << int(corner.r) << "," << int(corner.g) << "," << int(corner.b);
    EXPECT_EQ(frame.Pixel(kSize.x - 3, kSize.y - 3), glm::u8vec4(255, 255, 255, 255));
}

// The device makes only the state calls that change something: a draw after other kinds of draw,
// or after foreign GL code (the GUI) that says so, looks as if every state had been set for it.
TEST_F(RenderTest, DrawsTheSameWhenEveryStateIsSetAgainBeforeEachDraw) {
    const std::uint8_t checker[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255};
    auto texture = Texture::Create(2, 2, checker);
    texture->SetFilter(FilterMode::Point);
    const std::uint8_t black[4] = {0, 0, 0, 255};
    auto guiTexture = Texture::Create(1, 1, black);
    const auto sphere = Mesh::Primitive(PrimitiveType::Sphere);
    const auto cube = Mesh::Primitive(PrimitiveType::Cube);
    const auto at = [](glm::vec3 position, float turn, glm::vec3 scale) {
        return glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), position), turn, glm::vec3(0.3f, 1.0f, 0.2f)), scale);
    };
    const auto mesh = [](const Mesh& m, glm::mat4 model, MeshDrawParams p) {
        return [&m, model, p](RenderDevice& d, const glm::mat4& vp) { d.DrawMesh(m, 0, model, vp, p); };
    };
    const auto quad = [](glm::vec2 min, glm::vec2 max, glm::vec4 color, const Texture* t) {
        return [=](RenderDevice& d, const glm::mat4&) { d.DrawQuad2D(min, max, color, t); };
    };
    const auto triangles = [](const Texture* t, BlendMode blend, bool depthTest, float z) {
        return [=](RenderDevice& d, const glm::mat4& vp) {
            const glm::vec4 c{0.2f, 0.9f, 0.4f, 0.6f};
            const Vertex v[] = {{{-2, -1, z}, {0, 0}, c}, {{2, -1, z}, {1, 0}, c}, {{0, 2, z}, {0.5f, 1}, c}};
            d.DrawTriangles(v, t, vp, blend, depthTest);
        };
    };
    MeshDrawParams lit{{0.9f, 0.8f, 0.7f, 1.0f}};
    MeshDrawParams textured = lit;
    textured.texture = texture.get();
    textured.depthWrite = false;
    MeshDrawParams additive{{0.3f, 0.2f, 0.6f, 1.0f}, nullptr, {0.1f, 0.0f, 0.2f}, true, BlendMode::Additive};
    MeshDrawParams flat{{0.5f, 0.5f, 1.0f, 0.5f}, texture.get(), {}, false, BlendMode::Alpha};
    // Each kind of draw after each other kind; the same program again with a new turn, with only a
    // new place, and mirrored.
    const std::vector<std::function<void(RenderDevice&, const glm::mat4&)>> draws = {
        mesh(*sphere, at({-1, 1, 0}, 0.4f, glm::vec3(2)), lit),
        mesh(*sphere, at({1, 1, 0}, 1.3f, glm::vec3(2)), lit),
        mesh(*sphere, at({1, -1.5f, 0}, 1.3f, glm::vec3(2)), lit),
        mesh(*cube, at({0, 0, -1}, 0.7f, {-1.5f, 1.5f, 1.5f}), textured),
        triangles(texture.get(), BlendMode::Alpha, true, 0.5f),
        quad({0, 0}, {400, 600}, {1, 1, 1, 0.5f}, texture.get()),
        mesh(*cube, at({-1, -1, 1}, 0.2f, glm::vec3(2.5f)), additive),
        [](RenderDevice& d, const glm::mat4&) { d.SetClipRect2D(glm::vec4(100, 900, 500, 400)); },
        quad({0, 800}, {1080, 1400}, {0.9f, 0.1f, 0.1f, 0.7f}, nullptr),
        triangles(nullptr, BlendMode::Additive, false, -2.0f),
        quad({300, 100}, {1000, 1800}, {0.1f, 0.1f, 0.9f, 0.7f}, nullptr),
        [](RenderDevice& d, const glm::mat4&) { d.SetClipRect2D(std::nullopt); },
        // A texture the GUI draws with, uploaded between two draws with another.
        [&](RenderDevice& d, const glm::mat4&) { d.NativeTexture(*guiTexture); },
        mesh(*cube, at({0, 2, -2}, 0.9f, glm::vec3(1.5f)), flat),
        mesh(*sphere, at({-1, 1, 0}, 0.4f, glm::vec3(2)), additive),
    };
    const auto drawAll = [&](bool meddle) {
        const int id = render->AddOverlay(0, [&](RenderDevice& d) {
            const glm::mat4 vp = camera->ViewProjectionMatrix();
            for (const auto& draw : draws) {
                if (meddle) {
                    // Everything the device sets, left otherwise by foreign code.
                    glUseProgram(0);
                    glBindVertexArray(0);
                    glBindBuffer(GL_ARRAY_BUFFER, 0);
                    glBindFramebuffer(GL_FRAMEBUFFER, 0);
                    glActiveTexture(GL_TEXTURE3);
                    glBindTexture(GL_TEXTURE_2D, 0);
                    glEnable(GL_BLEND);
                    glBlendFunc(GL_ONE, GL_ONE);
                    glEnable(GL_CULL_FACE);
                    glCullFace(GL_FRONT);
                    glFrontFace(GL_CCW);
                    glDisable(GL_SCISSOR_TEST);
                    glScissor(0, 0, 1, 1);
                    glViewport(0, 0, 1, 1);
                    glDepthMask(GL_FALSE);
                    glDisable(GL_DEPTH_TEST);
                    glActiveTexture(GL_TEXTURE0);
                    d.InvalidateState();
                }
                draw(d, vp);
            }
        });
        PixelImage frame = Frame();
        render->RemoveOverlay(id);
        return frame;
    };
    const PixelImage straight = drawAll(false);
    EXPECT_FALSE(IsBackground(Centre(straight)));
    const PixelImage meddled = drawAll(true);
    ASSERT_EQ(straight.rgba.size(), meddled.rgba.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < straight.rgba.size(); i += 4)
        differing += std::memcmp(&straight.rgba[i], &meddled.rgba[i], 4) != 0;
    EXPECT_EQ(differing, 0u) << "of " << straight.rgba.size() / 4 << " pixels";
}

TEST_F(RenderTest, ScreenshotWritesAPngOfTheNextFrame) {
    AddCube(kRed);
    const testsupport::TempDir folder;
    const auto file = folder.Path() / "shot.png";
    render->RequestScreenshot(file);
    app.Step(1.0 / 64);
    int w = 0, h = 0, n = 0;
    stbi_uc* png = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, kSize.x);
    EXPECT_EQ(h, kSize.y);
    const stbi_uc* c = png + (static_cast<std::size_t>(h / 2) * w + w / 2) * 4;
    EXPECT_TRUE(IsRed({c[0], c[1], c[2], c[3]}));
    stbi_image_free(png);
    EXPECT_EQ(render->ScreenshotsWritten(), 1);
    EXPECT_FALSE(render->ScreenshotPending());
}

namespace {
// Counts the draw lists it is asked to fill.
class CountingRenderer : public Renderer {
public:
    int collected = 0;

protected:
    void Collect(DrawList&, const CameraView&) override { ++collected; }
};
}  // namespace

// A device that takes no draws gets no draw lists built for it, and the frame still counts.
TEST(RenderSystemNull, BuildsNoDrawListsForADeviceThatTakesNone) {
    for (auto mode : {NullRenderDevice::Mode::Count, NullRenderDevice::Mode::Discard}) {
        Application app;
        auto& render = app.AddSystem<RenderSystem>(std::make_unique<NullRenderDevice>(glm::ivec2{540, 960}, mode));
        int overlays = 0;
        render.AddOverlay(0, [&](RenderDevice&) { ++overlays; });
        app.GetScene().CreateGameObject("Camera").AddComponent<Camera>();
        auto& renderer = app.GetScene().CreateGameObject("Thing").AddComponent<CountingRenderer>();
        app.Step(1.0 / 64);
        EXPECT_EQ(renderer.collected, mode == NullRenderDevice::Mode::Count ? 1 : 0);
        EXPECT_EQ(overlays, 1) << "overlays run their logic whatever the device";
        EXPECT_EQ(render.FramesRendered(), 1u);
    }
}

TEST(RenderSystemNull, DrawsWhatEachCameraSees) {
    testsupport::TestApplication app;
    auto& device = *new NullRenderDevice();
    app.AddSystem<RenderSystem>(std::unique_ptr<RenderDevice>(&device));
    GameObject& cam = app.GetScene().CreateGameObject("Camera");
    cam.AddComponent<Camera>().SetCullingMask(1 << 0);
    GameObject& cube = app.GetScene().CreateGameObject("Cube");
    cube.AddComponent<MeshFilter>().SetPrimitive(PrimitiveType::Cube);
    cube.AddComponent<MeshRenderer>();
    app.Step(1.0 / 64);
    EXPECT_EQ(device.MeshDraws(), 1);
    cube.SetLayer(3);
    app.Step(1.0 / 64);
    EXPECT_EQ(device.MeshDraws(), 0);
    cube.SetLayer(0);
    cube.SetActive(false);
    app.Step(1.0 / 64);
    EXPECT_EQ(device.MeshDraws(), 0);
}

// A mesh wholly outside a camera's view is left out of its draws; one reaching in by a sliver,
// or crossing the near plane, is drawn.
TEST(RenderSystemNull, LeavesOutMeshesWhollyOutsideTheView) {
    testsupport::TestApplication app;
    auto& device = *new NullRenderDevice();
    app.AddSystem<RenderSystem>(std::unique_ptr<RenderDevice>(&device));
    GameObject& eye = app.GetScene().CreateGameObject("Camera");
    eye.GetTransform().SetPosition({0, 0, -10});
    Camera& camera = eye.AddComponent<Camera>();
    GameObject& cube = app.GetScene().CreateGameObject("Cube");
    cube.AddComponent<MeshFilter>().SetPrimitive(PrimitiveType::Cube);
    cube.AddComponent<MeshRenderer>();
    auto drawn = [&](glm::vec3 position, glm::vec3 scale) {
        cube.GetTransform().SetPosition(position);
        cube.GetTransform().SetLocalScale(scale);
        app.Step(1.0 / 64);
        return device.MeshDraws() == 1;
    };
    const glm::vec3 flat{1.0f, 1.0f, 0.001f};
    for (bool orthographic : {true, false}) {
        camera.SetOrthographic(orthographic);
        // Half the view's width and height where the cube stands, 10 in front of the camera.
        const float h = orthographic ? 5.0f : 10.0f * std::tan(glm::radians(30.0f)), w = h * 1080.0f / 1920.0f;
        const glm::vec2 sides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (glm::vec2 side : sides) {
            const glm::vec2 edge = side * glm::vec2(w, h);
            for (float beyond : {-0.02f, 0.02f})
                EXPECT_EQ(drawn(glm::vec3(edge + side * (0.5f + beyond), 0.0f), flat), beyond < 0)
                    << "orthographic " << orthographic << ", side " << side.x << "," << side.y << ", beyond " << beyond;
        }
        EXPECT_TRUE(drawn({w + 0.48f, 0, 0}, {-1, 1, 0.001f})) << "mirrored, reaching in";
        EXPECT_FALSE(drawn({w + 0.52f, 0, 0}, {-1, 1, 0.001f})) << "mirrored, outside";
        EXPECT_TRUE(drawn({40, 0, 0}, {80.5f, 1, 1})) << "a long wall centred far off the screen";
        EXPECT_FALSE(drawn({0, 0, -11}, glm::vec3(1))) << "behind the camera";
        EXPECT_TRUE(drawn({0, 0, -10}, glm::vec3(1))) << "crossing the near plane";
        EXPECT_FALSE(drawn({0, 0, 991}, glm::vec3(1))) << "past the far plane";
    }
}

// The box a mesh is tested by follows its vertices when they change.
TEST(RenderSystemNull, AMeshMovedOffTheScreenByItsVerticesIsLeftOut) {
    testsupport::TestApplication app;
    auto& device = *new NullRenderDevice();
    app.AddSystem<RenderSystem>(std::unique_ptr<RenderDevice>(&device));
    GameObject& eye = app.GetScene().CreateGameObject("Camera");
    eye.GetTransform().SetPosition({0, 0, -10});
    eye.AddComponent<Camera>().SetOrthographic(true);
    auto mesh = Mesh::Create();
    auto triangleAt = [&](float x) {
        mesh->SetVertices({{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}});
        mesh->SetTriangles({0, 1, 2});
    };
    GameObject& go = app.GetScene().CreateGameObject("Shape");
    go.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    go.AddComponent<MeshRenderer>();
    const float steps[] = {0.0f, 10.0f, 2.0f, -20.0f};
    for (float x : steps) {
        triangleAt(x);
        app.Step(1.0 / 64);
        EXPECT_EQ(device.MeshDraws(), std::abs(x) < 5 ? 1 : 0) << "at " << x;
    }
}
