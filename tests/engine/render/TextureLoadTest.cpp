#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/AssetFieldCodecs.h"
#include "engine/render/Texture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

using Bytes = std::vector<std::uint8_t>;

// What stb_image makes of a file: the reference every picture load must match, pixel for pixel
// when it reads one and reason for reason when it refuses one.
struct Reading {
    int width = 0, height = 0;
    Bytes pixels;
    std::string refusal;
};

Reading ReadWithStb(const std::string& file) {
    Reading r;
    int channels = 0;
    stbi_uc* data = stbi_load(file.c_str(), &r.width, &r.height, &channels, 4);
    if (!data) {
        r.refusal = "cannot load " + file + ": " + stbi_failure_reason();
        return r;
    }
    r.pixels.assign(data, data + static_cast<std::size_t>(r.width) * r.height * 4);
    stbi_image_free(data);
    return r;
}

void ExpectLoadedAsStbReadsIt(const std::filesystem::path& file) {
    SCOPED_TRACE(file.string());
    const Reading expected = ReadWithStb(file.string());
    std::string why;
    auto texture = Texture::Load(file.string(), &why);
    if (!expected.refusal.empty()) {
        EXPECT_FALSE(texture);
        EXPECT_EQ(why, expected.refusal);
        return;
    }
    ASSERT_TRUE(texture) << why;
    EXPECT_EQ(texture->Width(), expected.width);
    EXPECT_EQ(texture->Height(), expected.height);
    EXPECT_TRUE(texture->Pixels() == expected.pixels);
}

Bytes PngOf(int channels) {
    const int w = 7, h = 5;  // rows of an odd length
    Bytes pixels(static_cast<std::size_t>(w) * h * channels);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 37 + 11);
    Bytes file;
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            auto* bytes = static_cast<std::uint8_t*>(data);
            static_cast<Bytes*>(out)->insert(static_cast<Bytes*>(out)->end(), bytes, bytes + size);
        },
        &file, w, h, channels, pixels.data(), w * channels);
    return file;
}

// Where the data of the first chunk of `type` starts.
std::size_t ChunkData(const Bytes& png, const char* type) {
    for (std::size_t i = 8; i + 8 <= png.size();) {
        const std::size_t length = (std::size_t{png[i]} << 24) | (png[i + 1] << 16) | (png[i + 2] << 8) | png[i + 3];
        if (std::memcmp(&png[i + 4], type, 4) == 0) return i + 8;
        i += 12 + length;
    }
    return png.size();
}

void WriteFile(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Holds pictures read from a template, as a sprite or material field does.
class Gallery : public Component {
public:
    std::vector<std::shared_ptr<Texture>> pictures;
};

// Each kind of PNG and each kind of damage.
std::vector<std::pair<const char*, Bytes>> PngCases() {
    const Bytes rgb = PngOf(3), rgba = PngOf(4);
    const std::size_t rgbPixels = ChunkData(rgb, "IDAT");
    auto flipped = [](Bytes png, std::size_t at) {
        png.at(at) ^= 0x5a;
        return png;
    };
    auto cut = [](Bytes png, std::size_t at) {
        png.resize(at);
        return png;
    };
    const std::size_t rgbaCrc = ChunkData(rgba, "IEND") - 12;  // the checksum closing the pixels
    return {
        {"grey", PngOf(1)},
        {"grey and alpha", PngOf(2)},
        {"rgb", rgb},
        {"rgba", rgba},
        {"rgb cut inside its pixels", cut(rgb, rgbPixels + 6)},
        {"rgba with a wrong checksum", flipped(rgba, rgbaCrc)},
        {"rgb with a damaged pixel block", flipped(rgb, rgbPixels + 4)},
        {"rgba without its end", cut(rgba, ChunkData(rgba, "IEND") - 8)},
        {"rgba with a damaged header", flipped(rgba, 8 + 8 + 9)},
        {"not a picture", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g'}},
    };
}

}  // namespace

// Decoding when the pixels are first read must change nothing a caller can see.
class TextureLoad : public testing::TestWithParam<bool> {
protected:
    void SetUp() override { Texture::SetDecodeOnFirstUse(GetParam()); }
    void TearDown() override { Texture::SetDecodeOnFirstUse(false); }
};

INSTANTIATE_TEST_SUITE_P(Decoding, TextureLoad, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) { return param.param ? "OnFirstUse" : "AtLoad"; });

TEST_P(TextureLoad, EveryShippedPictureReadsAsStbImageReadsIt) {
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TARROWIN_ASSETS_DIR)) {
        if (entry.path().extension() != ".png") continue;
        ExpectLoadedAsStbReadsIt(entry.path());
        ++pictures;
    }
    EXPECT_GT(pictures, 50);
}

// A block written into a picture not yet decoded lands on its decoded pixels.
TEST_P(TextureLoad, PixelsSetBeforeTheFirstReadKeepThePicture) {
    const std::string file = (std::filesystem::path(TARROWIN_ASSETS_DIR) / "images/GateBars.png").string();
    Reading expected = ReadWithStb(file);
    auto texture = Texture::Load(file);
    ASSERT_TRUE(texture);
    const std::uint8_t red[4] = {255, 0, 0, 255};
    texture->SetPixels(1, 2, 1, 1, red);
    std::memcpy(&expected.pixels[(2 * static_cast<std::size_t>(expected.width) + 1) * 4], red, 4);
    EXPECT_TRUE(texture->Pixels() == expected.pixels);
    EXPECT_EQ(texture->DirtyRect().width, 1);
}

// Each kind of PNG and each kind of damage loads or is refused exactly as stb_image decides.
TEST_P(TextureLoad, OtherKindsAndDamagedFilesAreReadOrRefusedAsBefore) {
    const auto cases = PngCases();
    testsupport::TempDir folder;
    for (const auto& [name, bytes] : cases) {
        const auto file = folder.Path() / (std::string(name) + ".png");
        WriteFile(file, bytes);
        ExpectLoadedAsStbReadsIt(file);
    }
    ExpectLoadedAsStbReadsIt(folder.Path() / "missing.png");
}

// While a scene loads, workers may check the pictures its documents name before the loader asks
// for them: the scene gets the same pictures, and the same refusal, however the race goes.
TEST_P(TextureLoad, PicturesNamedInALoadingSceneLoadOrAreRefusedAsAlone) {
    TypeRegistry::Instance().Register<Gallery>("texturetest::Gallery").Field("pictures", &Gallery::pictures);
    testsupport::TempDir folder;
    Resources::SetRoot(folder.Path());
    struct Restore {
        ~Restore() { Resources::SetRoot(TARROWIN_ASSETS_DIR); }
    } restore;
    std::filesystem::create_directories(folder.Path() / "pics");
    std::filesystem::create_directories(folder.Path() / "scenes");
    std::string names;  // enough plain pictures for the workers to get ahead
    for (int i = 0; i < 24; ++i) {
        const std::string name = "pics/p" + std::to_string(i) + ".png";
        WriteFile(folder.Path() / name, PngOf(3 + i % 2));
        names += "\"" + name + "\", ";
    }
    auto loadScene = [&](const std::string& last, std::string& error) {
        std::ofstream(folder.Path() / "scenes/S.json")
            << R"([{"name": "G", "components": [{"type": "texturetest::Gallery", "pictures": [)" << names << '"' << last
            << "\"]}]}]";
        Scene scene;
        testsupport::LogCapture log{LogKind::Error};
        const bool loaded = Resources::LoadScene(scene, "scenes/S");
        error = log.Texts().empty() ? "" : log.Texts()[0];
        if (!loaded) return loaded;
        for (const auto& picture : scene.Find("G")->GetComponent<Gallery>()->pictures) {
            const Reading expected = ReadWithStb((folder.Path() / picture->Path()).string());
            EXPECT_TRUE(picture->Pixels() == expected.pixels) << picture->Path();
        }
        return loaded;
    };
    for (const auto& [name, bytes] : PngCases()) {
        SCOPED_TRACE(name);
        const std::string file = "pics/" + std::string(name) + ".png";
        WriteFile(folder.Path() / file, bytes);
        std::string alone, inScene;
        const bool refused = !Texture::Load(file, &alone);
        EXPECT_EQ(!loadScene(file, inScene), refused);
        if (refused) EXPECT_NE(inScene.find(alone), std::string::npos) << inScene;
        else EXPECT_EQ(inScene, "");
    }
}
