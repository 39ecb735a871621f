/*
 * Checks the fades and scale changes that the show manager runs on elements with a CanvasGroup,
 * alone and in batches. Tests start a show or hide, step frames, then read alpha, scale and input
 * state and whether the callback came. The callback rules differ between single calls and batches,
 * and between showing and hiding, so they are checked case by case.
 */
#include "PanelTestScene.h"
#include "foundation/UIShowManager.h"

using namespace paneltest;

namespace {
class UIShowManagerTest : public PanelScene {
protected:
    // Made in the constructor, this manager is there before a test body adds another, so it is the
    // first instance.
    UIShowManagerTest() : show(scene().CreateGameObject("UIShowManager").AddComponent<UIShowManager>()) {}

    // Group dereferences the CanvasGroup without a check, so elements passed to it need the one
    // added here.
    engine::GameObject& Visible(const std::string& name) {
        engine::GameObject& element = Element(name).GetGameObject();
        element.AddComponent<engine::CanvasGroup>();
        return element;
    }
    static engine::CanvasGroup& Group(engine::GameObject& element) { return *element.GetComponent<engine::CanvasGroup>(); }
    static float Scale(engine::GameObject& element) { return element.GetTransform().LocalScale().x; }

    UIShowManager& show;
};
}  // namespace

TEST_F(UIShowManagerTest, TheFirstInstanceStaysAndALaterOneRemovesItsObject) {
    engine::GameObject& later = scene().CreateGameObject("Second");
    later.AddComponent<UIShowManager>();
    // The reference turns empty when the object is destroyed, which a plain C++ reference could
    // not show.
    engine::Ref<engine::GameObject> laterRef(&later);
    Frames(1);
    EXPECT_EQ(UIShowManager::Instance(), &show);
    EXPECT_FALSE(laterRef);
}

TEST_F(UIShowManagerTest, HideAtAlphaZeroDoesNothing) {
    engine::GameObject& element = Visible("Hidden");
    Group(element).SetAlpha(0.0f);
    bool called = false;
    // The callback is dropped along with the hide, so a caller must not wait for it. HideUIBatch
    // differs: with elements that are all hidden already it calls back at once.
    show.HideUI(&element, 0.2f, [&] { called = true; });
    Frames(64);
    EXPECT_FALSE(called);
    EXPECT_EQ(Scale(element), 1.0f);
    EXPECT_TRUE(Group(element).Interactable()) << "left as it was";
}

TEST_F(UIShowManagerTest, HideGrowsTheElementOverTheDefaultDurationThenRestoresItsScale) {
    engine::GameObject& element = Visible("Tip");
    // Starting from 2 shows that the growth is relative, 2 x 1.2 = 2.4, and that the hide restores
    // the element's own scale instead of 1.
    element.GetTransform().SetLocalScale(glm::vec3(2.0f));
    int called = 0;
    show.HideUI(&element, 0.0f, [&] { ++called; });  // 0: the default 0.5 s

    float largest = 0.0f;
    const double took = SecondsUntil([&] {
        // The peak has to be sampled on the way, since the scale is already restored when the
        // callback is seen.
        largest = std::max(largest, Scale(element));
        return called > 0;
    });
    EXPECT_NEAR(took, 0.5, 2 * kFrame);
    EXPECT_NEAR(largest, 2.4f, 0.01f);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Scale(element), 2.0f);
    EXPECT_EQ(Group(element).Alpha(), 0.0f);
    EXPECT_FALSE(Group(element).Interactable());
    EXPECT_FALSE(Group(element).BlocksRaycasts());
    EXPECT_TRUE(element.ActiveSelf()) << "hidden, not deactivated";
}

TEST_F(UIShowManagerTest, ShowDuringAHideStopsTheHide) {
    engine::GameObject& element = Visible("Panel");
    bool hidden = false, shown = false;
    show.HideUI(&element, 0.5f, [&] { hidden = true; });
    Frames(13);
    // Makes sure that the hide is really under way, or the show below would have nothing to stop.
    ASSERT_GT(Scale(element), 1.05f);

    show.ShowUI(&element, 0.5f, [&] { shown = true; });
    EXPECT_EQ(Scale(element), 1.0f);
    EXPECT_EQ(Group(element).Alpha(), 0.0f);
    EXPECT_TRUE(Group(element).Interactable()) << "input is on for the whole fade-in";
    Frames(40);
    EXPECT_FALSE(hidden);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Group(element).Alpha(), 1.0f);
    EXPECT_EQ(Scale(element), 1.0f);

    // The immediate forms stop nothing: a running hide carries on to alpha 0.
    show.HideUI(&element, 0.5f);
    Frames(5);
    show.ShowUIImmediate(&element);
    Frames(40);
    EXPECT_EQ(Group(element).Alpha(), 0.0f);
}

TEST_F(UIShowManagerTest, BatchesCallBackOnce) {
    engine::GameObject& a = Visible("A");
    engine::GameObject& b = Visible("B");
    int shown = 0;
    // The null entry is skipped and does not hold back the shared callback.
    show.ShowUIBatch(0.5f, [&] { ++shown; }, {&a, nullptr, &b});
    Frames(16);
    EXPECT_EQ(shown, 0);
    Frames(24);
    EXPECT_EQ(shown, 1);

    int empty = 0;
    show.ShowUIBatch(0.5f, [&] { ++empty; }, {});
    EXPECT_EQ(empty, 1) << "an empty show batch completes at once";

    int hidden = 0;
    engine::Ref<engine::GameObject> gone(&Visible("Gone"));
    engine::Scene::DestroyImmediate(gone.Get());
    show.HideUIBatch({&a, &b, gone}, 0.5f, [&] { ++hidden; });
    Frames(40);
    EXPECT_EQ(hidden, 1);

    // Both elements are at alpha 0 after the batch above.
    show.HideUIBatch({&a, &b}, 0.5f, [&] { ++hidden; });
    EXPECT_EQ(hidden, 2) << "nothing visible: at once";
    show.HideUIBatch({}, 0.5f, [&] { ++hidden; });
    Frames(40);
    EXPECT_EQ(hidden, 2) << "an empty hide batch never calls back";
}
