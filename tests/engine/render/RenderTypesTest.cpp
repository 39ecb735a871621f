/*
 * Checks that fields written in JSON templates reach the components built from them, and that
 * combined meshes hold geometry of their own. The fixture points the process-wide Resources root
 * at a scratch folder; a test writes a template there, loads it by name, instantiates it and reads
 * the components back. Captured error texts tell a good load from a refused one. The mesh tests
 * use neither files nor the fixture and look straight at vertices, indices and revisions.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <stb/stb_image_write.h>

#include "engine/app/Application.h"
#include "engine/app/EngineTypes.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// A scratch assets folder with a 4x2 picture and a copy of one game sound.
class RenderTypesTest : public ::testing::Test {
protected:
    // Files are in place before the root moves to the folder holding them. The types are
    // registered because templates name their components by string.
    void SetUp() override {
        RegisterEngineTypes(TypeRegistry::Instance());
        std::filesystem::create_directories(root / "audio");
        std::filesystem::copy_file(std::filesystem::path(TARROWIN_ASSETS_DIR) / "audio/ButtonClick.wav",
                                   root / "audio/Click.wav");
        const std::vector<unsigned char> pixels(4 * 2 * 4, 200);
        // The last argument is the row stride in bytes: 4 pixels of 4 channels make 16, so the two
        // rows use all 32 bytes of the buffer.
        stbi_write_png((root / "arrow.png").string().c_str(), 4, 2, 4, pixels.data(), 16);
        Resources::SetRoot(root);
    }
    // The root outlives the fixture, so without this later tests would look for assets in this
    // test's folder.
    void TearDown() override { Resources::SetRoot(TARROWIN_ASSETS_DIR); }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the load that follows. Writing to the same name again replaces the old text.
    void Write(const std::string& path, const std::string& text) const { std::ofstream(root / path) << text; }

    testsupport::TempDir folder;
    // Members are built in declaration order, so this must stay below the folder it takes its path
    // from, as the application must stay below its data folder.
    const std::filesystem::path root = folder.Path();
    testsupport::TempDir data;
    Application app{{data.Path(), true}};
    testsupport::LogCapture log{LogKind::Error};
};

}  // namespace

TEST_F(RenderTypesTest, TemplatesSetCameraRendererParticleAndAudioFields) {
    Write("Thing.json", R"({
        "name": "Thing",
        "components": [
            {"type": "Camera", "orthographic": true, "orthographicSize": 6.5, "clearFlags": "Depth",
             "backgroundColor": "#FF000080", "cullingMask": 5},
            {"type": "MeshFilter", "mesh": "Sphere"},
            {"type": "MeshRenderer", "color": "#00FF00", "transparent": true, "sortingOrder": 3},
            {"type": "AudioSource", "clip": "audio/Click.wav", "loop": true, "volume": 0.25, "playOnAwake": false}
        ],
        "children": [
            {"name": "Arrow", "components": [{"type": "SpriteRenderer", "sprite": "arrow.png", "flipX": true,
                                              "drawMode": "Sliced", "size": [2, 3], "color": [1, 1, 1, 0.5]}]},
            {"name": "Web", "components": [{"type": "LineRenderer", "positions": [[0, 0, 0], [1, 2, 3]], "startWidth": 0.3}]},
            {"name": "Hit", "components": [{"type": "ParticleSystem", "duration": 2, "burstCount": 7, "playOnAwake": false}]}
        ]
    })");
    auto thing = Resources::Load<Template>("Thing");
    // The first captured error becomes the failure message; the empty check keeps the index valid
    // when nothing was logged.
    ASSERT_TRUE(thing) << (log.Texts().empty() ? "" : log.Texts()[0]);
    GameObject* go = Instantiate(thing);
    ASSERT_NE(go, nullptr);

    const Camera* cam = go->GetComponent<Camera>();
    EXPECT_TRUE(cam->Orthographic());
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 6.5f);
    EXPECT_EQ(cam->ClearFlags(), CameraClearFlags::Depth);
    // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502. The material
    // colour further down has only six digits and comes out with alpha 1.
    EXPECT_NEAR(cam->BackgroundColor().a, 128.0f / 255.0f, 1e-3f);
    EXPECT_EQ(cam->CullingMask(), 5);

    // Compares pointers: the name resolves to the one shared sphere, not to an equal copy.
    EXPECT_EQ(go->GetComponent<MeshFilter>()->SharedMesh(), Mesh::Primitive(PrimitiveType::Sphere));
    const MeshRenderer* mesh = go->GetComponent<MeshRenderer>();
    ASSERT_NE(mesh->SharedMaterial(), nullptr);
    EXPECT_EQ(mesh->SharedMaterial()->Color(), glm::vec4(0, 1, 0, 1));
    EXPECT_TRUE(mesh->SharedMaterial()->IsTransparent());
    EXPECT_EQ(mesh->SortingOrder(), 3);

    const AudioSource* audio = go->GetComponent<AudioSource>();
    ASSERT_NE(audio->Clip(), nullptr);
    EXPECT_EQ(audio->Clip()->Path(), "audio/Click.wav");
    EXPECT_TRUE(audio->Loop());
    EXPECT_FLOAT_EQ(audio->Volume(), 0.25f);
    EXPECT_FALSE(audio->IsPlaying());

    const auto* sprite = go->GetTransform().Find("Arrow")->GetGameObject().GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite->GetSprite(), nullptr);
    // The width is that of the picture written in SetUp, which shows that the file itself was
    // read.
    EXPECT_EQ(sprite->GetSprite()->GetTexture()->Width(), 4);
    EXPECT_TRUE(sprite->FlipX());
    EXPECT_EQ(sprite->Size(), glm::vec2(2, 3));
    EXPECT_FLOAT_EQ(sprite->Color().a, 0.5f);

    const auto* line = go->GetTransform().Find("Web")->GetGameObject().GetComponent<LineRenderer>();
    EXPECT_EQ(line->Positions(), (std::vector<glm::vec3>{{0, 0, 0}, {1, 2, 3}}));
    EXPECT_FLOAT_EQ(line->StartWidth(), 0.3f);

    const auto* burst = go->GetTransform().Find("Hit")->GetGameObject().GetComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(burst->Duration(), 2.0f);
    EXPECT_EQ(burst->BurstCount(), 7);
    EXPECT_FALSE(burst->IsPlaying());

    // A live copy keeps what the fields say.
    GameObject* copy = Instantiate(*go);
    ASSERT_NE(copy, nullptr);
    // Clip and texture are compared by identity: the copy shares the assets of the object it was
    // made from.
    EXPECT_EQ(copy->GetComponent<AudioSource>()->Clip(), audio->Clip());
    EXPECT_EQ(copy->GetTransform().Find("Arrow")->GetGameObject().GetComponent<SpriteRenderer>()->GetSprite()->GetTexture(),
              sprite->GetSprite()->GetTexture());
    // Checked last, so that it covers the load, the instantiation and the copy.
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(RenderTypesTest, MissingPictureOrSoundIsAnErrorOfTheField) {
    // Each case pairs a component with the text its error must contain. The third gives a number
    // where a path belongs, so there the field's name is expected instead of a file's.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "SpriteRenderer", "sprite": "missing.png"})", "missing.png"},
        {R"({"type": "AudioSource", "clip": "audio/Missing.wav"})", "Missing.wav"},
        {R"({"type": "AudioSource", "clip": 3})", "clip"},
    };
    for (const auto& [component, named] : cases) {
        log.Clear();
        Write("Broken.json", std::string(R"({"name": "Broken", "components": [)") + component + "]}");
        // Every case reuses the name "Broken", so what is kept from the previous case must be
        // dropped for the new text to be read.
        Resources::Clear();
        EXPECT_FALSE(Resources::Load<Template>("Broken")) << component;
        // Exactly one error per case, hence the log cleared at the top of the loop. It is an
        // ASSERT because the next checks index the first text.
        ASSERT_EQ(log.Texts().size(), 1u) << component;
        EXPECT_NE(log.Texts()[0].find("Broken"), std::string::npos) << log.Texts()[0];
        EXPECT_NE(log.Texts()[0].find(named), std::string::npos) << log.Texts()[0];
    }
}

TEST_F(RenderTypesTest, AParticleSystemsPictureIsWhatEveryParticleShows) {
    Write("Word.json", R"({ "name": "Word", "components": [
        { "type": "ParticleSystem", "texture": "arrow.png", "playOnAwake": false } ] })");
    GameObject* word = Instantiate(Resources::Load<Template>("Word"));
    ASSERT_NE(word, nullptr);
    // The picture is reached through the material, which is transparent although the template
    // never asks for that.
    const auto material = word->GetComponent<ParticleSystem>()->SharedMaterial();
    ASSERT_NE(material, nullptr);
    ASSERT_NE(material->MainTexture(), nullptr);
    EXPECT_EQ(material->MainTexture()->Width(), 4);
    EXPECT_TRUE(material->IsTransparent());
}

TEST(Mesh, CombiningPlacesEachPartAsItsOwnSubmeshAndReusesTheMesh) {
    const auto cube = engine::Mesh::Primitive(engine::PrimitiveType::Cube);
    const auto quad = engine::Mesh::Primitive(engine::PrimitiveType::Quad);
    auto combined = engine::Mesh::Create();
    // The product acts from right to left, scale before translation: a point (1, 1, 1) goes to (1,
    // 3, 1) and then to (3, 3, 1).
    const glm::mat4 moved = glm::translate(glm::mat4(1.0f), {2, 0, 0}) * glm::scale(glm::mat4(1.0f), {1, 3, 1});
    combined->CombineMeshes({{cube.get(), moved}, {quad.get(), glm::mat4(1.0f)}});
    ASSERT_EQ(combined->SubMeshCount(), 2);
    EXPECT_EQ(combined->Vertices().size(), cube->Vertices().size() + quad->Vertices().size());
    const glm::vec3 first = combined->Vertices()[0];
    EXPECT_NEAR(first.x, cube->Vertices()[0].x + 2.0f, 1e-6f);
    EXPECT_NEAR(first.y, cube->Vertices()[0].y * 3.0f, 1e-6f);
    // The uneven scale would change the length of normals along y unless they are normalized again
    // after the transform.
    for (const glm::vec3& n : combined->Normals()) EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
    const auto& second = combined->Triangles(1);
    ASSERT_FALSE(second.empty());
    // Indices of the second part are shifted by the vertex count of the first, so the quad's index
    // 0 becomes the cube's vertex count.
    EXPECT_GE(*std::min_element(second.begin(), second.end()), cube->Vertices().size()) << "indices past the first part";

    const unsigned revision = combined->Revision();
    // Combining again replaces the earlier contents instead of adding to them, and the revision
    // must rise for the change to be noticed.
    combined->CombineMeshes({{quad.get(), glm::mat4(1.0f)}});
    EXPECT_GT(combined->Revision(), revision) << "redrawn";
    EXPECT_EQ(combined->SubMeshCount(), 1);
    EXPECT_EQ(combined->Vertices().size(), quad->Vertices().size());
}

TEST(Mesh, ACombinedMeshShowsItsPartsAsTheyWereWhenCombined) {
    auto part = engine::Mesh::Create();
    part->SetVertices({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    part->SetTriangles({0, 1, 2});
    const glm::mat4 moved = glm::translate(glm::mat4(1.0f), {2, 0, 0});
    auto combined = engine::Mesh::Create();
    auto outer = engine::Mesh::Create();
    auto replaced = engine::Mesh::Create();
    combined->CombineMeshes({{part.get(), moved}});
    // Each level adds its own move: x = 1 in the part is 3 in the first combine and 5 in this one.
    outer->CombineMeshes({{combined.get(), moved}});  // a combine of a combine
    replaced->CombineMeshes({{part.get(), moved}});
    // The target already holds a combine, which this one replaces. The outer mesh supplies
    // vertices 0 to 2 and the part 3 to 5, so the second submesh has indices 3, 4, 5.
    replaced->CombineMeshes({{outer.get(), glm::mat4(1.0f)}, {part.get(), glm::mat4(1.0f)}});
    // No combined mesh has been read yet, so one that put off copying and looked at its source
    // only now would show these points, or reach for a mesh already gone.
    part->SetVertices({{5, 5, 5}, {5, 5, 5}, {5, 5, 5}});  // changed after all of them
    part.reset();                                          // and let go
    ASSERT_EQ(combined->Vertices().size(), 3u);
    EXPECT_EQ(combined->Vertices()[0], glm::vec3(3, 0, 0));
    EXPECT_EQ(combined->Triangles(0), (std::vector<std::uint32_t>{0, 1, 2}));
    combined->Clear();  // the combine of it still shows it as it was
    ASSERT_EQ(outer->Vertices().size(), 3u);
    EXPECT_EQ(outer->Vertices()[0], glm::vec3(5, 0, 0));
    ASSERT_EQ(replaced->SubMeshCount(), 2);
    EXPECT_EQ(replaced->Vertices()[0], glm::vec3(5, 0, 0));
    EXPECT_EQ(replaced->Vertices()[3], glm::vec3(1, 0, 0));
    EXPECT_EQ(replaced->Triangles(1), (std::vector<std::uint32_t>{3, 4, 5}));
    EXPECT_EQ(replaced->GetBounds().Max().x, 5.0f);
}
