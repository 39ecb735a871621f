/*
 * Checks that a config asset can name materials by file and meshes by built-in name, and that one
 * bad reference fails the whole load with a single logged error. The fixture fills a temporary
 * folder with a small texture, registers a record type and makes that folder the resource root;
 * tests then write JSON files and load them. The root outlives a test, so it is set back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <stb/stb_image_write.h>

#include "engine/app/Application.h"
#include "engine/app/EngineTypes.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/AssetFieldCodecs.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// A config asset of the kind a skin list is: shared materials by path and a head by mesh name.
struct Look {
    std::shared_ptr<Material> body;
    std::shared_ptr<Material> trim;
    std::shared_ptr<Mesh> head;
};

class MaterialAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineTypes(TypeRegistry::Instance());
        TypeRegistry::Instance()
            .Register<Look>("materialtest::Look")
            .Field("body", &Look::body)
            .Field("trim", &Look::trim)
            .Field("head", &Look::head);
        std::filesystem::create_directories(root / "materials");
        std::filesystem::create_directories(root / "configs");
        const std::vector<unsigned char> pixels(2 * 2 * 4, 90);
        // Two by two pixels of four bytes each, so a row is 8 bytes, the stride given last.
        stbi_write_png((root / "dots.png").string().c_str(), 2, 2, 4, pixels.data(), 8);
        Resources::SetRoot(root);
    }
    void TearDown() override { Resources::SetRoot(TARROWIN_ASSETS_DIR); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load follows. An existing file is replaced.
    void Write(const std::string& path, const std::string& text) const { std::ofstream(root / path) << text; }

    testsupport::TempDir folder;
    // Members are built in this order and destroyed in reverse: `root` needs `folder` first, and
    // `app` is gone before its `data` folder.
    const std::filesystem::path root = folder.Path();
    testsupport::TempDir data;
    Application app{{data.Path(), true}};
    testsupport::LogCapture log{LogKind::Error};
};

}  // namespace

TEST_F(MaterialAssetTest, ConfigFieldsShareOneMaterialPerFileAndNameBuiltInMeshes) {
    Write("materials/Skin.json", R"({"shader": "Unlit/Texture", "color": [1, 0.5, 0, 1], "texture": "dots.png"})");
    Write("configs/Look.json", R"({"body": "materials/Skin", "trim": "materials/Skin.json", "head": "Sphere"})");
    const auto look = Resources::Load<Look>("configs/Look");
    ASSERT_TRUE(look);
    ASSERT_TRUE(look->body);
    // Pointer equality: the path with and without .json has to lead to the same object, not to two
    // equal ones.
    EXPECT_EQ(look->body, look->trim) << "one file, one material";
    EXPECT_EQ(look->body->ShaderName(), "Unlit/Texture");
    EXPECT_EQ(look->body->Color(), glm::vec4(1, 0.5f, 0, 1));
    EXPECT_EQ(look->body->MainTexture(), Texture::Load("dots.png"));
    EXPECT_FALSE(look->body->IsLit());
    EXPECT_EQ(look->head, Mesh::Primitive(PrimitiveType::Sphere));
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(MaterialAssetTest, ABrokenReferenceIsOneErrorNamingTheFileAndTheField) {
    Write("materials/Bad.json", R"({"color": "pink"})");
    // In the second row the fault lies inside the material file, so the message must carry the
    // inner field `color` as well as the config's name.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"body": "materials/Missing"})", "body"},
        {R"({"body": "materials/Bad"})", "color"},
        {R"({"body": 4})", "body"},
        {R"({"head": "Teapot"})", "Teapot"},
    };
    for (const auto& [config, named] : cases) {
        SCOPED_TRACE(config);
        log.Clear();
        Write("configs/Look.json", config);
        // Each round rewrites the same path, so anything kept from the round before has to be
        // dropped for the new text to be read.
        Resources::Clear();
        EXPECT_FALSE(Resources::Load<Look>("configs/Look"));
        // Stops the test here if nothing was logged, because the next lines index the first entry.
        ASSERT_EQ(log.Texts().size(), 1u);
        EXPECT_NE(log.Texts()[0].find("configs/Look.json"), std::string::npos) << log.Texts()[0];
        EXPECT_NE(log.Texts()[0].find(named), std::string::npos) << log.Texts()[0];
    }
}
