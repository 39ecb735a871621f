/*
 * Checks the turning hero figure inside the opened skin panel: how drags become a yaw, where on
 * the screen they count, and how the figure is drawn. Drags are fed straight to the viewer's
 * begin, drag and end handlers as screen positions, and the result is read from its yaw and from
 * the Pivot transform that should follow it. The last test looks at the scene instead, tying the
 * preview's layer, its camera's mask and the texture on display together.
 */
#include <memory>

#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RawImage.h"
#include "foundation/PlayerSkinController.h"
#include "game/screens/ScreensTestSupport.h"
#include "screens/HeroModelViewer.h"
#include "screens/SkinPanel.h"

using namespace screenstest;
using Tarrowin::Panels::HeroModelViewer;

namespace {

class HeroModelViewerTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        Screen<Tarrowin::Panels::SkinPanel>("templates/screens/SkinPanel").Open();
        Seconds(1.0);  // open: the viewer is shown
        viewer = scene().FindObjectOfType<HeroModelViewer>(true);
        model = &Object("Pivot").GetTransform();
    }
    // Takes the handler as a member pointer, so one helper serves all three phases. The event is
    // new on every call and has just its position set, so a turn has to come from positions the
    // viewer remembers between calls.
    void Drag(void (HeroModelViewer::*phase)(engine::PointerEventData&), glm::vec2 at) {
        engine::PointerEventData pointer;
        pointer.position = at;
        (viewer->*phase)(pointer);
    }
    // Searches inactive objects too and returns the first with that name. A miss records a test
    // failure, then falls back to Find because a reference must be returned.
    engine::GameObject& Object(const std::string& name) {
        for (auto* t : scene().FindObjectsOfType<engine::Transform>(true))
            if (t->GetGameObject().Name() == name) return t->GetGameObject();
        ADD_FAILURE() << name;
        return Find(name);
    }
    float Yaw() const { return viewer->CurrentRotationY(); }

    HeroModelViewer* viewer = nullptr;
    engine::Transform* model = nullptr;
};

// The display is 1080 x 820 centred at (540, 960 + 470) of the 1080 x 1920 screen.
constexpr glm::vec2 kCentre{540.0f, 1430.0f};

TEST_F(HeroModelViewerTest, DragsTurnTheFigureCappedPerEventAndSlowDragsAddUp) {
    EXPECT_FLOAT_EQ(Yaw(), 90.0f) << "shown facing the camera";
    Drag(&HeroModelViewer::OnBeginDrag, kCentre);
    Drag(&HeroModelViewer::OnDrag, kCentre + glm::vec2(100, 0));
    EXPECT_FLOAT_EQ(Yaw(), 78.0f) << "100 px turns 12 degrees, not 150";
    // The steps reach 100.4 and 100.8 px. The first is too small to turn anything, but it must
    // stay pending: together they make 0.8 px, which at 1.5 degrees a pixel is 1.2 degrees, from
    // 78 to 76.8. Dropping each small step would make slow drags do nothing.
    for (int i = 1; i <= 2; ++i) Drag(&HeroModelViewer::OnDrag, kCentre + glm::vec2(100 + 0.4f * i, 0));
    EXPECT_FLOAT_EQ(Yaw(), 78.0f - 0.8f * 1.5f) << "the second 0.4 px step passes the dead zone with both";
    Drag(&HeroModelViewer::OnEndDrag, kCentre);
    EXPECT_NEAR(model->EulerAngles().y, Yaw(), 1e-3f);

    viewer->HideViewer();
    EXPECT_FLOAT_EQ(Yaw(), 90.0f);
    EXPECT_NEAR(model->EulerAngles().y, 90.0f, 1e-3f) << "the figure itself faces the camera again";
    Drag(&HeroModelViewer::OnBeginDrag, kCentre);
    Drag(&HeroModelViewer::OnDrag, kCentre + glm::vec2(50, 0));
    EXPECT_FLOAT_EQ(Yaw(), 90.0f) << "hidden: drags do nothing";
}

TEST_F(HeroModelViewerTest, TheDisplayAreaIsHalfOpenAndADragEnteringItStartsThere) {
    // These edges follow from the centre and size above: 540 ± 540 gives 0 and 1080, 1430 ± 410
    // gives 1020 and 1840. Left and bottom belong to the area, right and top do not.
    const float left = 0.0f, right = 1080.0f, bottom = 1020.0f, top = 1840.0f;
    EXPECT_TRUE(viewer->IsPositionInDisplayArea({left, bottom}));
    EXPECT_FALSE(viewer->IsPositionInDisplayArea({right, 1400}));
    EXPECT_FALSE(viewer->IsPositionInDisplayArea({500, top}));
    EXPECT_TRUE(viewer->IsPositionInDisplayArea({right - 1, top - 1}));

    Drag(&HeroModelViewer::OnBeginDrag, {500, 500});  // over the list
    Drag(&HeroModelViewer::OnDrag, {520, 600});
    EXPECT_FLOAT_EQ(Yaw(), 90.0f);
    // The step from y 600 to 1100 must not count as a turn; this position becomes the new
    // reference. The next event moves from x 530 to 526, and 4 px to the left at 1.5 degrees each
    // adds 6, under the cap of 12.
    Drag(&HeroModelViewer::OnDrag, {530, 1100});  // enters here
    EXPECT_FLOAT_EQ(Yaw(), 90.0f);
    Drag(&HeroModelViewer::OnDrag, {526, 1100});
    EXPECT_FLOAT_EQ(Yaw(), 96.0f);
}

TEST_F(HeroModelViewerTest, ThePreviewIsAFigureOfItsOwnDrawnOnlyByItsCamera) {
    engine::GameObject& preview = Object("HeroPreview");
    EXPECT_EQ(preview.GetComponentInChildren<PlayerSkinController>(true), nullptr);
    for (auto* renderer : preview.GetComponentsInChildren<engine::Renderer>(true))
        EXPECT_EQ(renderer->GetGameObject().Layer(), engine::Layers::NameToLayer("HeroPreview")) << renderer->GetGameObject().Name();
    auto* camera = Object("PreviewCamera").GetComponent<engine::Camera>();
    // Compared for equality, so the mask holds this single layer's bit and the camera draws
    // nothing else. Together with the loop above, this keeps the figure's renderers and the camera
    // on the same layer.
    EXPECT_EQ(camera->CullingMask(), 1 << engine::Layers::NameToLayer("HeroPreview"));
    ASSERT_TRUE(camera->TargetTexture());
    EXPECT_EQ(Find("ModelDisplay").GetComponent<engine::RawImage>()->Texture(), camera->TargetTexture());
}

}  // namespace
