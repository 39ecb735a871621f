/*
 * Builds image meshes directly and checks their shape, without drawing anything. Filled images are
 * judged by total area and by sample points inside and outside, so the tests do not depend on how
 * the shape is split into triangles. The aspect tests do rely on the order of the four corners in
 * a plain quad.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiMesh.h"

using namespace engine;

namespace {
// Twice the signed area of the triangle a, b, c. The sign tells on which side of the line from a
// to b the point c lies.
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Sums absolute areas, so winding does not matter, but triangles that overlap are counted twice
// and would show up as too large a sum.
float Area(const UiMesh& mesh) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        area += std::abs(Cross(glm::vec2(mesh.vertices[mesh.indices[i]].position), glm::vec2(mesh.vertices[mesh.indices[i + 1]].position),
                               glm::vec2(mesh.vertices[mesh.indices[i + 2]].position))) * 0.5f;
    return area;
}

// A point is inside a triangle when it lies on the same side of all three edges, for either
// winding. Points on an edge count as inside, so samples are best kept off the borders.
bool Covers(const UiMesh& mesh, glm::vec2 p) {
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec2 a(mesh.vertices[mesh.indices[i]].position), b(mesh.vertices[mesh.indices[i + 1]].position),
            c(mesh.vertices[mesh.indices[i + 2]].position);
        const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
}
}  // namespace

using ImageFillTest = UiFixture;

// A 200 x 100 image with its pivot in the middle: local x in -100..100, y in -50..50.
TEST_F(ImageFillTest, FilledGeometryCoversTheFilledPartOnly) {
    struct Case {
        const char* what;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;
        std::vector<glm::vec2> inside, outside;
    };
    using M = Image::FillMethod;
    // The fill origin is a plain int whose meaning depends on the fill method, hence the casts
    // from two different enums.
    const int left = static_cast<int>(Image::OriginHorizontal::Left);
    const int right = static_cast<int>(Image::OriginHorizontal::Right);
    const int top = static_cast<int>(Image::Origin360::Top);
    const int bottom = static_cast<int>(Image::Origin360::Bottom);
    // A horizontal 0.3 is 60 units wide, from -100 to -40, so -41 is in and -39 is out. Radial
    // amounts follow the proportions of the rectangle: an eighth from the top ends at the corner
    // (100, 50) and covers 2500. A true 45 degrees would end at (50, 50) and cover 1250.
    const Case cases[] = {
        {"horizontal from the left", M::Horizontal, left, true, 0.3f, 6000, {{-95, 0}, {-41, 45}}, {{-39, 0}, {90, 0}}},
        {"horizontal from the right", M::Horizontal, right, true, 0.25f, 5000, {{60, 0}}, {{40, 0}, {-90, 0}}},
        {"radial from the top, clockwise, a quarter", M::Radial360, top, true, 0.25f, 5000, {{50, 25}}, {{-50, 25}, {50, -25}}},
        {"radial from the top, counter-clockwise", M::Radial360, top, false, 0.25f, 5000, {{-50, 25}}, {{50, 25}, {-50, -25}}},
        {"radial from the top, an eighth reaches the corner", M::Radial360, top, true, 0.125f, 2500, {{40, 45}}, {{90, 10}}},
        {"radial from the bottom, three quarters", M::Radial360, bottom, true, 0.75f, 15000, {{-50, -25}, {-50, 25}, {50, 25}}, {{50, -25}}},
        {"radial, full", M::Radial360, top, true, 1.0f, 20000, {{-99, -49}, {99, 49}}, {}},
        {"radial, empty", M::Radial360, top, true, 0.0f, 0, {}, {{0, 0}, {50, 25}}},
    };
    auto& image = ImageBox("Fill", {540, 960}, {200, 100});
    image.SetType(Image::Type::Filled);
    for (const Case& c : cases) {
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        UiMesh mesh;
        image.PopulateMesh(mesh);
        EXPECT_NEAR(Area(mesh), c.area, 1.0f) << c.what;
        for (glm::vec2 p : c.inside) EXPECT_TRUE(Covers(mesh, p)) << c.what << " at " << p.x << "," << p.y;
        for (glm::vec2 p : c.outside) EXPECT_FALSE(Covers(mesh, p)) << c.what << " at " << p.x << "," << p.y;
        // Texture coordinates follow the positions, so the sprite is cut rather than squeezed.
        for (const UiVertex& v : mesh.vertices) {
            // For example, a fill of 0.3 from the left ends at x = -40, where u has to be 0.3.
            EXPECT_NEAR(v.uv.x, (v.position.x + 100) / 200, 1e-5f) << c.what;
            EXPECT_NEAR(v.uv.y, (v.position.y + 50) / 100, 1e-5f) << c.what;
        }
    }
}

TEST_F(ImageFillTest, FillAmountIsClampedAndSimpleImagesIgnoreIt) {
    auto& image = ImageBox("Bar", {540, 960}, {200, 100});
    image.SetFillAmount(1.7f);
    EXPECT_EQ(image.FillAmount(), 1.0f);
    image.SetFillAmount(-2.0f);
    EXPECT_EQ(image.FillAmount(), 0.0f);
    UiMesh mesh;
    // The amount is 0 at this point, yet the image has not been made a filled one, so the full 200
    // x 100 is drawn.
    image.PopulateMesh(mesh);
    EXPECT_NEAR(Area(mesh), 20000.0f, 1e-3f) << "a simple image draws whole";
}

TEST_F(ImageFillTest, PreserveAspectFitsTheSpriteAboutThePivot) {
    auto& image = ImageBox("Icon", {540, 960}, {100, 100});
    image.SetSprite(Sprite::Create(Texture::Create(200, 100)));
    image.SetPreserveAspect(true);
    UiMesh mesh;
    image.PopulateMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // A 200 x 100 picture in a 100 x 100 box is halved to 100 x 50. With the pivot in the middle,
    // the spare 50 units are split evenly above and below.
    EXPECT_EQ(glm::vec2(mesh.vertices[0].position), glm::vec2(-50, -25));
    EXPECT_EQ(glm::vec2(mesh.vertices[2].position), glm::vec2(50, 25));
    // The preferred width stays that of the sprite and does not shrink with the fitted picture.
    EXPECT_EQ(image.PreferredWidth(), 200.0f);

    image.GetRectTransform()->SetPivot({0, 0});  // the spare height goes above the picture
    mesh.Clear();
    image.PopulateMesh(mesh);
    EXPECT_EQ(glm::vec2(mesh.vertices[0].position), glm::vec2(0, 0));
    EXPECT_EQ(glm::vec2(mesh.vertices[2].position), glm::vec2(100, 50));
}
