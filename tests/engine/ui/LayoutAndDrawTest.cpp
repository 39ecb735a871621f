/*
 * Runs layout and draw list building on a small interface and compares the results with positions
 * worked out by hand. Boxes from the fixture are placed by their centre in reference pixels, with
 * y pointing up. Layout tests read the rectangles back; draw tests build a fresh list and follow a
 * command through its first index to the vertices. Between them they cover layout, clipping, group
 * alpha, texture parts, world-space canvases and changes made between builds.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

using LayoutAndDrawTest = UiFixture;

TEST_F(LayoutAndDrawTest, VerticalLayoutStacksActiveChildrenAndTheFitterGrowsTheContent) {
    RectTransform& content = Box("Content", {540, 960}, {400, 10});
    // With the pivot on the top edge, a change of height moves only the bottom, so the top stays
    // at 960.
    content.SetPivot({0.5f, 1.0f});
    auto& layout = content.GetGameObject().AddComponent<VerticalLayoutGroup>();
    // The values are left, right, top and bottom. The children's width is therefore 400 - 10 - 10
    // = 380, while their heights stay their own.
    layout.SetPadding({10, 10, 20, 30});
    layout.SetSpacing(5);
    layout.SetChildControlWidth(true);
    content.GetGameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    RectTransform& a = Box("A", {0, 0}, {100, 50}, &content);
    RectTransform& skipped = Box("Hidden", {0, 0}, {100, 70}, &content);
    RectTransform& b = Box("B", {0, 0}, {100, 80}, &content);
    // An inactive child takes neither its height nor the spacing that would go with it.
    skipped.GetGameObject().SetActive(false);

    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    EXPECT_EQ(content.Size().y, 20 + 50 + 5 + 80 + 30);
    const float top = 960;  // the content's pivot is its top edge
    // The left edge is 540 - 200 + 10 = 350. A's bottom is at 890 and B's at 805, as the children
    // are stacked downwards.
    EXPECT_EQ(a.ScreenRect(), (Rect{350, top - 20 - 50, 380, 50}));
    EXPECT_EQ(b.ScreenRect(), (Rect{350, top - 20 - 50 - 5 - 80, 380, 80}));

    skipped.GetGameObject().SetActive(true);
    app.Step(kFrame);  // the UI lays itself out every frame too
    // The child shown again adds its 70 and one more spacing of 5, so the height goes from 185 to
    // 260 without a forced rebuild.
    EXPECT_EQ(content.Size().y, 20 + 50 + 5 + 70 + 5 + 80 + 30);
    EXPECT_EQ(b.ScreenRect().y, top - 20 - 50 - 5 - 70 - 5 - 80);
}

TEST_F(LayoutAndDrawTest, DrawListCarriesGroupAlphaClipAndOrder) {
    auto& back = ImageBox("Back", {540, 960}, {1080, 1920});
    back.SetColor({0, 0, 1, 1});
    RectTransform& view = Box("View", {540, 960}, {200, 200});
    view.GetGameObject().AddComponent<RectMask2D>();
    // The group and the mask sit on the parent, which has no graphic itself; both act on the icon
    // below it.
    view.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    auto& icon = ImageBox("Icon", {0, 0}, {50, 50}, &view);
    // The right half of a 64 x 32 texture.
    const auto texture = Texture::Create(64, 32);
    icon.SetSprite(Sprite::Create(texture, {32, 0, 32, 32}));
    icon.SetColor({1, 0, 0, 0.8f});
    ImageBox("Invisible", {0, 0}, {50, 50}).GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.0f);
    // What a second camera sees, shown through a raw image (its part of the texture as it is).
    auto& viewer = Box("Viewer", {540, 200}, {300, 300}).GetGameObject().AddComponent<RawImage>();
    const auto preview = Texture::CreateRenderTarget(64, 64);
    viewer.SetTexture(preview);
    viewer.SetUvRect({0.25f, 0.0f, 0.5f, 1.0f});

    UiDrawList list;
    UiSystem::BuildDrawList(scene(), list);
    // The three are the back image, the icon and the raw image, in the order they were created.
    ASSERT_EQ(list.commands.size(), 3u) << "the fully transparent group draws nothing";
    EXPECT_EQ(list.screenSize, Canvas::ScreenSize());
    const UiDrawCommand& first = list.commands[0];
    EXPECT_TRUE(first.texture.Empty());
    EXPECT_FALSE(first.clip);
    EXPECT_EQ(list.vertices[list.indices[first.firstIndex]].color, glm::vec4(0, 0, 1, 1));

    const UiDrawCommand& second = list.commands[1];
    EXPECT_EQ(second.texture.texture, texture);
    ASSERT_TRUE(second.clip);
    // The clip is the mask's own rectangle: 200 x 200 around (540, 960) begins at (440, 860).
    EXPECT_EQ(*second.clip, (Rect{440, 860, 200, 200}));
    EXPECT_EQ(second.indexCount, 6u);
    const UiVertex& v = list.vertices[list.indices[second.firstIndex]];
    // The colour's alpha of 0.8 is multiplied by the group's 0.5.
    EXPECT_EQ(v.color, glm::vec4(1, 0, 0, 0.4f));
    // The first vertex is the lower left corner, 25 units left of and below the centre at (540,
    // 960).
    EXPECT_EQ(v.position, glm::vec3(515, 935, 0)) << "screen-space positions in reference pixels";
    EXPECT_EQ(v.uv, glm::vec2(0.5f, 0.0f)) << "the sprite's part of its texture";
    EXPECT_EQ(list.vertices[list.indices[second.firstIndex + 2]].uv, glm::vec2(1.0f, 1.0f));

    const UiDrawCommand& third = list.commands[2];
    EXPECT_EQ(third.texture.texture, preview);
    EXPECT_FALSE(third.clip);
    EXPECT_EQ(list.vertices[list.indices[third.firstIndex]].uv, glm::vec2(0.25f, 0.0f));
    // The far corner is the start plus the size of the uv rectangle: 0.25 + 0.5 = 0.75 across and
    // 0 + 1 up.
    EXPECT_EQ(list.vertices[list.indices[third.firstIndex + 2]].uv, glm::vec2(0.75f, 1.0f));
}

TEST_F(LayoutAndDrawTest, WorldSpaceCanvasesDrawFirstAndTakeNoTouches) {
    auto& board = RectTransform::Create(scene(), "BossBar", nullptr);
    board.GetGameObject().AddComponent<Canvas>().SetRenderMode(Canvas::RenderMode::WorldSpace);
    board.SetSizeDelta({200, 20});
    // At this scale the 200 x 20 board measures 2 x 0.2 world units, which puts its lower left
    // corner at (3 - 1, 2 - 0.1).
    board.SetLocalScale(glm::vec3(0.01f));
    board.SetPosition({3, 2, 0});
    ImageBox("Front", {540, 960}, {100, 100});
    auto& pip = ImageBox("Pip", {0, 0}, {200, 20}, &board);

    UiDrawList list;
    UiSystem::BuildDrawList(scene(), list);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_TRUE(list.commands[0].worldSpace);
    EXPECT_FALSE(list.commands[1].worldSpace);
    const glm::vec3 corner = list.vertices[list.indices[list.commands[0].firstIndex]].position;
    EXPECT_NEAR(corner.x, 3 - 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 2 - 0.1f, 1e-5f);
    // The point equals the board's centre in world units, while the front image only spans 490 to
    // 590 across and 910 to 1010 up.
    EXPECT_FALSE(OverUi({3, 2}));
    EXPECT_EQ(pip.GetCanvas(), board.GetGameObject().GetComponent<Canvas>());
}

TEST_F(LayoutAndDrawTest, TheDrawListFollowsGraphicsAndGroupsAddedMovedAndRemovedBetweenFrames) {
    // Builds a new list on each call and takes one colour per quad, which works because these
    // images have four vertices each.
    auto colours = [&] {
        UiDrawList list;
        UiSystem::BuildDrawList(scene(), list);
        std::vector<glm::vec4> out;
        for (std::size_t i = 0; i < list.vertices.size(); i += 4) out.push_back(list.vertices[i].color);
        return out;
    };
    const glm::vec4 red(1, 0, 0, 1), green(0, 1, 0, 1);
    auto& panel = ImageBox("Panel", {540, 960}, {400, 400});
    panel.SetColor(red);
    EXPECT_EQ(colours(), (std::vector{red}));
    auto& badge = ImageBox("Badge", {0, 0}, {50, 50});
    badge.SetColor(green);
    EXPECT_EQ(colours(), (std::vector{red, green}));
    badge.GetTransform().SetAsFirstSibling();  // drawn first, under the panel
    EXPECT_EQ(colours(), (std::vector{green, red}));
    // As a child, the badge is drawn after its new parent, and the group added next dims both.
    badge.GetTransform().SetParent(&panel.GetTransform());
    panel.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    EXPECT_EQ(colours(), (std::vector{red * glm::vec4(1, 1, 1, 0.5f), green * glm::vec4(1, 1, 1, 0.5f)}));
    // The object and its group stay, so the badge remains in the scene and keeps its half alpha.
    DestroyImmediate(&panel);  // the image, not its object
    EXPECT_EQ(colours(), (std::vector{green * glm::vec4(1, 1, 1, 0.5f)}));
    DestroyImmediate(&badge.GetGameObject());
    EXPECT_TRUE(colours().empty());
}
