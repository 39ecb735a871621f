/*
 * Checks how a UI rectangle gets its place on the screen from its anchors, pivot, position and
 * size, and that the result stays right as these or its ancestors change. Rectangles give their x
 * and y at the lower left corner, with y growing upwards, on a canvas of 1080 by 1920. Changes
 * arrive through setters, through fields read from JSON by way of the type registry, through
 * reparenting and through the frame's layout pass. Expected values are worked out by hand from the
 * parent's rectangle.
 */
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "UiFixture.h"
#include "engine/reflect/Records.h"
#include "engine/reflect/TypeRegistry.h"

using namespace engine;

namespace {
// The label goes into each of the four messages, so a failure inside a table of cases still names
// its case.
void ExpectRect(const Rect& r, const Rect& want, const std::string& what) {
    EXPECT_NEAR(r.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(r.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(r.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(r.height, want.height, 1e-3f) << what;
}
}  // namespace

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, PlacesByAnchorsPivotPositionAndSize) {
    // The size is the anchors' span times the parent's size, plus sizeDelta. The pivot, a fraction
    // of that size, is the point that position places relative to the anchors.
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect screen;
    };
    // In "stretched with margins" the width is 1080 - 20 = 1060, and centred on 540 it starts at
    // 10. In "top right" the right edge is at 1080 - 10 = 1070, so a width of 100 starts at 970.
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
        {"bottom left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1060, 1880}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}, {0, 1820, 1080, 100}},
        {"off-centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {540, 910, 100, 50}},
    };
    for (const Case& c : cases) {
        auto& rect = RectTransform::Create(scene(), c.what, canvasRect);
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.position);
        ExpectRect(rect.ScreenRect(), c.screen, c.what);
        // Working out the screen rectangle must not alter the position that was set.
        EXPECT_EQ(rect.AnchoredPosition(), c.position) << c.what;
    }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsRectangle) {
    RectTransform& panel = Box("Panel", {540, 960}, {400, 300});
    auto& stretched = RectTransform::Create(scene(), "Fill", &panel);
    stretched.SetAnchors({0, 0}, {1, 1});
    stretched.SetSizeDelta({-20, -20});
    auto& corner = RectTransform::Create(scene(), "Badge", &panel);
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetSizeDelta({40, 40});
    corner.SetAnchoredPosition({-30, -30});

    // Resized after the children exist, so they have to follow. The panel now spans x 240 to 840
    // and y 710 to 1210. The badge's centre is 30 inside the upper right corner, at (810, 1180),
    // which puts its lower left corner at (790, 1160).
    panel.SetSizeDelta({600, 500});
    ExpectRect(stretched.ScreenRect(), {250, 720, 580, 480}, "stretched child");
    ExpectRect(corner.ScreenRect(), {790, 1160, 40, 40}, "corner child");
    EXPECT_EQ(corner.AnchoredPosition(), glm::vec2(-30, -30));
    // The panel's own space starts at its pivot, here its centre: 790 - 540 = 250 and 1160 - 960 =
    // 200.
    ExpectRect(corner.BoundsIn(panel), {250, 200, 40, 40}, "corner child in its parent's space");

    // Moving the parent through the Transform API carries the children along.
    panel.SetPosition({100, 200, 0});
    // The position on the screen is turned back into one relative to the anchors, which sit at the
    // canvas centre.
    EXPECT_EQ(panel.AnchoredPosition(), glm::vec2(100 - 540, 200 - 960));
    ExpectRect(corner.ScreenRect(), {350, 400, 40, 40}, "corner child after the move");
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPoseOrTheLayout) {
    RectTransform& a = Box("A", {300, 300}, {200, 200});
    RectTransform& b = Box("B", {800, 1500}, {200, 200});
    RectTransform& item = Box("Item", {10, 10}, {50, 50}, &a);
    const Rect before = item.ScreenRect();

    item.SetParent(&b, true);
    ExpectRect(item.ScreenRect(), before, "kept world pose");
    // The item's centre stays at (310, 310) on the screen, so its position relative to B's centre
    // becomes (-490, -1190).
    EXPECT_EQ(item.AnchoredPosition(), glm::vec2(300 + 10 - 800, 300 + 10 - 1500));

    // Going back to A without keeping the pose carries the large offset along, so the position is
    // set again before the second half.
    item.SetParent(&a, false);
    item.SetAnchoredPosition({10, 10});
    item.SetParent(&b, false);
    EXPECT_EQ(item.AnchoredPosition(), glm::vec2(10, 10));
    // Centred at B's centre plus 10, (810, 1510), less half of 50 on both axes.
    ExpectRect(item.ScreenRect(), {785, 1485, 50, 50}, "kept layout");
}

// Sizes and synced places are remembered until something here or above changes: each way of
// changing a rectangle reaches the ones below it.
TEST_F(RectTransformTest, RememberedSizesAndPlacesFollowEveryChange) {
    // Has to come before the reads below, which dereference the registry's entry for
    // RectTransform.
    RegisterUiTypes(TypeRegistry::Instance());
    RectTransform& outer = Box("Outer", {540, 960}, {400, 300});
    RectTransform& other = Box("Other", {200, 300}, {100, 50});
    auto& middle = RectTransform::Create(scene(), "Middle", &outer);
    middle.SetAnchors({0, 0}, {1, 1});
    middle.SetSizeDelta({0, 0});
    auto& inner = RectTransform::Create(scene(), "Inner", &middle);
    inner.SetAnchors({0, 0}, {1, 1});
    inner.SetSizeDelta({-20, -20});
    auto& badge = RectTransform::Create(scene(), "Badge", &middle);
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetSizeDelta({10, 10});
    // Changes a rectangle through the registry instead of its setters, a separate way in that must
    // also refresh remembered sizes. A failed assertion here leaves only the lambda, and the test
    // goes on.
    auto readFields = [&](RectTransform& rect, const char* json) {
        FieldContext context;
        std::string error;
        ASSERT_TRUE(ReadFields(*TypeRegistry::Instance().Find<RectTransform>(), FieldPointer(rect), nlohmann::json::parse(json),
                               context, error))
            << error;
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        glm::vec2 innerSize;
        Rect badge;
    };
    // Each case starts from the state the one before left, so their order matters. After the pivot
    // read, Outer's lower left corner sits at (540, 960) with a size of 200 by 100. The badge's
    // centre is then (740, 1060) and its corner (735, 1055).
    const Case cases[] = {
        {"as built", [] {}, {380, 280}, {735, 1105, 10, 10}},
        {"a setter above",
         [&] {
             outer.SetSizeDelta({600, 500});
         },
         {580, 480},
         {835, 1205, 10, 10}},
        {"a field read above", [&] { readFields(outer, R"({"sizeDelta": [200, 100]})"); }, {180, 80}, {635, 1005, 10, 10}},
        {"a pivot read above", [&] { readFields(outer, R"({"pivot": [0, 0]})"); }, {180, 80}, {735, 1055, 10, 10}},
        {"a position read here", [&] { readFields(badge, R"({"anchoredPosition": [-5, -5]})"); }, {180, 80}, {730, 1050, 10, 10}},
        {"a reparent keeping the layout", [&] { middle.SetParent(&other, false); }, {80, 30}, {240, 315, 10, 10}},
    };
    for (const Case& c : cases) {
        c.change();
        // Reading the size and place in every round also gets them remembered, so a change in the
        // next round that failed to reach this far down would show as an old value.
        EXPECT_EQ(inner.Size(), c.innerSize) << c.what;
        ExpectRect(badge.ScreenRect(), c.badge, c.what);
        // A frame's layout pass leaves what was read alone.
        app.Step(kFrame);
        EXPECT_EQ(inner.Size(), c.innerSize) << c.what << ", after a frame";
        ExpectRect(badge.ScreenRect(), c.badge, std::string(c.what) + ", after a frame");
    }
}

// The frame's layout pass reaches every rectangle, wherever it hangs and whenever it was made:
// its local position follows layout values read into it, before anything asks for them.
TEST_F(RectTransformTest, EachFrameSyncsRectanglesAnywhereInTheScene) {
    RegisterUiTypes(TypeRegistry::Instance());
    auto read = [](RectTransform& rect, const char* json) {
        FieldContext context;
        std::string error;
        ASSERT_TRUE(ReadFields(*TypeRegistry::Instance().Find<RectTransform>(), FieldPointer(rect), nlohmann::json::parse(json),
                               context, error))
            << error;
    };
    RectTransform& panel = Box("Panel", {540, 960}, {400, 300});
    // It has no rectangle of its own, so the layout pass has to go through it to reach Below.
    GameObject& holder = scene().CreateGameObject("Holder", &panel);  // a plain object between rectangles
    auto& below = RectTransform::Create(scene(), "Below", &holder.GetTransform());
    GameObject& world = scene().CreateGameObject("World");
    app.Step(kFrame);
    // Made after a frame has already run, and under plain objects outside the canvas, so a list of
    // rectangles gathered once at the start would miss it.
    auto& late = RectTransform::Create(scene(), "Late", &scene().CreateGameObject("Deep", &world.GetTransform()).GetTransform());
    for (RectTransform* rect : {&below, &late}) read(*rect, R"({"anchoredPosition": [7, 9]})");
    app.Step(kFrame);
    // Checks the stored local position directly, without first asking for a screen rectangle.
    // Under a plain parent it equals the anchored position.
    EXPECT_EQ(glm::vec2(below.LocalPosition()), glm::vec2(7, 9));
    EXPECT_EQ(glm::vec2(late.LocalPosition()), glm::vec2(7, 9));
}

TEST_F(RectTransformTest, ScreenPointToLocalPointUndoesScaleAndRotation) {
    RectTransform& rect = Box("Turned", {540, 960}, {200, 100});
    rect.SetLocalScale({2, 2, 1});
    rect.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    glm::vec2 local;
    // Local +x points up the screen after a quarter turn; scale 2 doubles the distance.
    ASSERT_TRUE(rect.ScreenPointToLocalPoint({540, 960 + 100}, local));
    EXPECT_NEAR(local.x, 50.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
    // Turned and doubled, the rectangle covers x 440 to 640 and y 760 to 1160 on the screen. This
    // point at y 1150 would lie outside if scale or rotation were ignored.
    EXPECT_TRUE(rect.ContainsScreenPoint({540, 960 + 190}));   // local x 95: inside the 200 wide rect
    EXPECT_FALSE(rect.ContainsScreenPoint({540 + 110, 960}));  // local y -55: outside the 100 high rect
}

TEST_F(RectTransformTest, ScreenCanvasCoversTheScreenWhateverItsParent) {
    GameObject& holder = scene().CreateGameObject("Holder");
    // An offset and a scale that would move and triple the canvas if it took them over from its
    // parent.
    holder.GetTransform().SetPosition({5, 6, 7});
    holder.GetTransform().SetLocalScale({3, 3, 3});
    canvasRect->SetParent(&holder.GetTransform(), false);
    // Set on the class and not on one canvas, so the value outlasts this test. The frame that
    // follows lets the canvas take up the new size.
    Canvas::SetScreenSize({720, 1280});
    app.Step(kFrame);
    ExpectRect(canvasRect->ScreenRect(), {0, 0, 720, 1280}, "canvas");
    // Puts the shared size back for the tests that run later. The checks before it use EXPECT, so
    // a failure there does not skip this step.
    Canvas::SetScreenSize(Canvas::kReferenceResolution);
    app.Step(kFrame);
    ExpectRect(canvasRect->ScreenRect(), {0, 0, 1080, 1920}, "canvas at the reference size");
}
