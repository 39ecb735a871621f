/*
 * Checks camera projection in both modes against hand-worked screen points, the way back from
 * screen to world, the choice of the main camera, and the fitting of the reference screen into a
 * window. The camera tests each build an application and add tagged cameras to its scene through
 * one helper. Screen points hold reference pixels from the bottom left in x and y, and the depth
 * in front of the camera in z.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "support/TestApplication.h"

using namespace engine;

namespace {

// The default position is 10 units before the origin, so a point at world z = 0 has depth 10. The
// camera belongs to the scene; the reference is good only until its object is destroyed.
Camera& MakeCamera(Application& app, bool orthographic, glm::vec3 position = {0, 0, -10}) {
    GameObject& go = app.GetScene().CreateGameObject("Main Camera");
    go.SetTag("MainCamera");
    go.GetTransform().SetPosition(position);
    Camera& c = go.AddComponent<Camera>();
    c.SetOrthographic(orthographic);
    return c;
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace

TEST(Camera, KnownPointsLandOnTheReferenceScreen) {
    testsupport::TestApplication app;
    Camera& ortho = MakeCamera(app, true);
    // Half the visible height is 5, so on the 1080 by 1920 screen half the width is 2.8125. Half
    // of that again lies 270 pixels right of the centre: 540 + 270 = 810.
    const float halfWidth = 5.0f * Screen::Width() / Screen::Height();
    struct Case {
        glm::vec3 world;
        glm::vec3 screen;
    };
    const Case orthoCases[] = {
        {{0, 0, 0}, {540, 960, 10}},
        {{0, 5, 0}, {540, 1920, 10}},
        {{-halfWidth, -5, 3}, {0, 0, 13}},
        {{halfWidth / 2, 0, 0}, {810, 960, 10}},
    };
    for (const auto& c : orthoCases) ExpectNear(ortho.WorldToScreenPoint(c.world), c.screen, 1e-3f);

    Camera& persp = MakeCamera(app, false);
    // About 5.77, the upper edge of the view at depth 10. At depth 20 the edge is twice as high,
    // so the same height reaches only halfway up: 960 + 480 = 1440.
    const float top = 10.0f * std::tan(glm::radians(30.0f));  // 60 degrees vertical
    ExpectNear(persp.WorldToScreenPoint({0, top, 0}), {540, 1920, 10}, 1e-2f);
    ExpectNear(persp.WorldToScreenPoint({0, top, 10}), {540, 1440, 20}, 1e-2f);  // twice as far, half as high
}

TEST(Camera, ScreenAndWorldRoundTripForBothProjections) {
    testsupport::TestApplication app;
    for (bool orthographic : {true, false}) {
        Camera& cam = MakeCamera(app, orthographic, {1.5f, -2.0f, -12.0f});
        cam.GetTransform().SetEulerAngles({10.0f, -20.0f, 5.0f});
        const glm::vec3 points[] = {{0, 0, 0}, {2.5f, -1.0f, 3.0f}, {-4.0f, 6.0f, -1.5f}};
        for (const glm::vec3& p : points) {
            const glm::vec3 s = cam.WorldToScreenPoint(p);
            ExpectNear(cam.ScreenToWorldPoint(s), p, 1e-3f);
            // The ray through that screen point passes through the world point.
            const Ray ray = cam.ScreenPointToRay(s);
            const glm::vec3 toPoint = p - ray.origin;
            // The dot product is the distance along the ray to the point nearest `p`, which holds
            // only for a direction of unit length. A ray that misses `p` gives a different point.
            ExpectNear(ray.GetPoint(glm::dot(toPoint, ray.direction)), p, 1e-3f);
        }
        const glm::vec3 screens[] = {{0, 0, 5}, {1080, 1920, 20}, {123, 1500, 0.5f}};
        for (const glm::vec3& s : screens) ExpectNear(cam.WorldToScreenPoint(cam.ScreenToWorldPoint(s)), s, 1e-2f);
        const Ray ray = cam.ScreenPointToRay({540, 960, 0});
        if (orthographic) ExpectNear(ray.direction, cam.GetTransform().Forward(), 1e-5f);
        // Removed at once, so the second pass does not start with the first camera still in the
        // scene.
        Scene::DestroyImmediate(&cam.GetGameObject());
    }
}

// The tag, an enabled component and an active object are all needed; lacking one of them gives
// null, with no fallback to another camera.
TEST(Camera, MainIsTheEnabledCameraTaggedMainCamera) {
    testsupport::TestApplication app;
    GameObject& other = app.GetScene().CreateGameObject("UI Camera");
    other.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& main = MakeCamera(app, true);
    EXPECT_EQ(Camera::Main(), &main);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    main.SetEnabled(true);
    main.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(Screen, ReferenceFitsAnySurfaceAndMapsWindowPoints) {
    struct Case {
        glm::ivec2 size;
        PixelRect fit;
    };
    // The reference shape is 9:16. In a 1080 by 960 window the height decides: 960 * 9 / 16 = 540
    // wide, leaving (1080 - 540) / 2 = 270 on each side.
    const Case cases[] = {
        {{540, 960}, {0, 0, 540, 960}},
        {{1080, 960}, {270, 0, 540, 960}},  // too wide: bars left and right
        {{540, 1200}, {0, 120, 540, 960}},  // too tall: bars top and bottom
    };
    for (const auto& c : cases) {
        const PixelRect r = Screen::FitReference(c.size);
        EXPECT_EQ(r.x, c.fit.x);
        EXPECT_EQ(r.y, c.fit.y);
        EXPECT_EQ(r.width, c.fit.width);
        EXPECT_EQ(r.height, c.fit.height);
    }
    // Window points count from the top left; reference pixels from the bottom left.
    const glm::vec2 topLeft = Screen::WindowToReference({0, 0}, {540, 960});
    EXPECT_FLOAT_EQ(topLeft.x, 0.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 1920.0f);
    // The bar is taken off first: 405 - 270 = 135, then doubled to 270, as 540 window pixels show
    // 1080 reference pixels.
    const glm::vec2 inBars = Screen::WindowToReference({270 + 135, 480}, {1080, 960});
    EXPECT_FLOAT_EQ(inBars.x, 270.0f);
    EXPECT_FLOAT_EQ(inBars.y, 960.0f);
}
