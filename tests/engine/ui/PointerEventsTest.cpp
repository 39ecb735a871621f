/*
 * Drives the UI with scripted touches and checks which object reacts, in what order and at which
 * position. A test builds a small tree of boxes and images, then feeds it pointer phases frame by
 * frame, or a whole tap at once. Outcomes are read back from listeners, from a log of events or
 * from the widgets' own state. A box made without a parent has its centre at the given screen
 * point, while one made with a parent is offset from that parent's centre, so expected positions
 * are sums of the two.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {
// Writes down every pointer event it gets, with the position it came with.
class PointerLog : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    // One entry per event in order of arrival, such as "down 500,900", so a single comparison
    // checks kind, order and position together.
    std::vector<std::string> events;
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }

private:
    void Note(const char* what, const PointerEventData& e) {
        // The casts drop the fraction, which keeps the text short and exact as long as tests use
        // whole coordinates.
        events.push_back(std::string(what) + " " + std::to_string(static_cast<int>(e.position.x)) + "," +
                         std::to_string(static_cast<int>(e.position.y)));
    }
};
}  // namespace

using PointerEventsTest = UiFixture;

TEST_F(PointerEventsTest, ButtonClicksOnlyWhereItsGroupsAllowInteraction) {
    RectTransform& panel = Box("Panel", {540, 960}, {600, 600});
    auto& group = panel.GetGameObject().AddComponent<CanvasGroup>();
    // Centred on the panel, so it covers x 440 to 640 and y 910 to 1010 on the screen: (540, 960)
    // hits it, (900, 300) misses both it and the panel.
    auto& image = ImageBox("Confirm", {0, 0}, {200, 100}, &panel);
    auto& button = image.GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    group.SetInteractable(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(PressButton("Confirm"));
    EXPECT_TRUE(OverUi({540, 960})) << "a non-interactable panel still catches the touch";

    group.SetInteractable(true);
    // The phases are sent one by one here because the pressed state and its tint exist only
    // between press and release, where a whole tap would leave nothing to look at.
    Frame(PointerPhase::Began, {540, 960});
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(image.StateTint(), button.PressedColor()) << "the pressed look";
    Frame(PointerPhase::Ended, {540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image.StateTint(), glm::vec4(1.0f));

    // Pressed on the button, released off it: no click.
    Frame(PointerPhase::Began, {540, 960});
    Frame(PointerPhase::Moved, {900, 300});
    Frame(PointerPhase::Ended, {900, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, TouchesPassThroughWhereNothingBlocksThem) {
    // The Hud box has no image of its own, so the graphics beneath it, the backdrop above all, are
    // what a touch can hit.
    RectTransform& hud = Box("Hud", {540, 960}, {1080, 1920});
    auto& group = hud.GetGameObject().AddComponent<CanvasGroup>();
    auto& backdrop = ImageBox("Backdrop", {0, 0}, {1080, 1920}, &hud);
    // Its centre is at y 960 + 600 = 1560, inside the backdrop as well. The label's own effect
    // therefore shows only once the backdrop is switched off.
    auto& label = ImageBox("Label", {0, 600}, {300, 100}, &hud);
    label.SetRaycastTarget(false);

    EXPECT_TRUE(OverUi({540, 960}));
    group.SetBlocksRaycasts(false);
    EXPECT_FALSE(OverUi({540, 960})) << "the touch goes to the game";
    group.SetBlocksRaycasts(true);
    group.SetAlpha(0.0f);
    EXPECT_TRUE(OverUi({540, 960})) << "a transparent group still blocks";

    // The group blocks raycasts again at this point, so the next miss comes from the label's own
    // flag and not from the group.
    backdrop.GetGameObject().SetActive(false);
    EXPECT_FALSE(OverUi({540, 1560})) << "a label that is not a raycast target";
    EXPECT_FALSE(OverUi({std::nanf(""), 100})) << "a point that is not finite hits nothing";
    EXPECT_FALSE(OverUi({-5, 960})) << "off the screen";
}

TEST_F(PointerEventsTest, TopmostGraphicWinsAcrossSortOrders) {
    auto& low = ImageBox("Low", {540, 960}, {400, 400});
    // A second root canvas, with its rectangle centred on the same screen point. Its sorting order
    // of 10 has to outrank creation order, since Later is made after High and would otherwise come
    // first.
    auto& overlay = RectTransform::Create(scene(), "Overlay", nullptr);
    overlay.GetGameObject().AddComponent<Canvas>().SetSortingOrder(10);
    auto& high = ImageBox("High", {0, 0}, {100, 100}, &overlay);
    auto& later = ImageBox("Later", {540, 960}, {50, 50});  // drawn after Low, on the lower canvas

    std::vector<RaycastResult> hits;
    EventSystem::Current()->RaycastAll({540, 960}, hits);
    // An assertion that stops the test, because the lines below index the vector. The hits run
    // from front to back.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].graphic.Get(), &high);
    EXPECT_EQ(hits[1].graphic.Get(), &later);
    EXPECT_EQ(hits[2].graphic.Get(), &low);
}

TEST_F(PointerEventsTest, DragDeliversBeginDragAndEndInOrder) {
    auto& target = ImageBox("Area", {540, 960}, {600, 600}).GetGameObject().AddComponent<PointerLog>();
    Frame(PointerPhase::Began, {500, 900});
    Frame(PointerPhase::Moved, {505, 900});  // inside the drag threshold
    // Now 30 units from the press, which starts the drag. Begin and the first drag arrive in the
    // same frame, both with this position and not that of the press. The stationary frame after it
    // adds no entry.
    Frame(PointerPhase::Moved, {530, 900});
    Frame(PointerPhase::Stationary, {530, 900});
    Frame(PointerPhase::Moved, {560, 920});
    Frame(PointerPhase::Ended, {560, 920});
    // One object that takes both the press and the drag still clicks, as in the usual engines.
    EXPECT_EQ(target.events, (std::vector<std::string>{"down 500,900", "begin 530,900", "drag 530,900", "drag 560,920",
                                                       "up 560,920", "click 560,920", "end 560,920"}));
}

TEST_F(PointerEventsTest, ScrollingAListDoesNotClickItsButtons) {
    RectTransform& view = Box("View", {540, 960}, {600, 800});
    auto& scroll = view.GetGameObject().AddComponent<ScrollRect>();
    scroll.SetHorizontal(false);
    // Without inertia the content stays where the finger leaves it, which both the exact position
    // and the second tap below depend on.
    scroll.SetInertia(false);
    RectTransform& content = Box("Content", {0, 0}, {600, 2000}, &view);
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    // With the anchors spread across the view's width, x is a difference from that width and no
    // longer a width. Keeping the 600 given to Box would make the content 1200 wide.
    content.SetSizeDelta({0, 2000});
    content.SetAnchoredPosition({0, 0});
    scroll.SetContent(&content);
    auto& cell = ImageBox("Cell", {0, -100}, {500, 150}, &content);
    cell.GetRectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
    auto& button = cell.GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    // The view's centre, plus half its height to reach its top edge, minus the cell's offset below
    // the top of the content: 1260, the middle of the cell.
    const float cellY = 960 + 400 - 100;
    Frame(PointerPhase::Began, {540, cellY});
    Frame(PointerPhase::Moved, {540, cellY + 60});
    Frame(PointerPhase::Moved, {540, cellY + 200});
    Frame(PointerPhase::Ended, {540, cellY + 200});
    // The press lands on the button but the drag goes to the ScrollRect further up, so the release
    // is no click. This differs from an object that takes both press and drag itself.
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.IsPressed());
    // The content follows the finger from where the drag began.
    EXPECT_NEAR(content.AnchoredPosition().y, 140.0f, 1e-3f);

    // The drag began at cellY + 60 and ended at cellY + 200, so the content and its cell have
    // moved up by 140. The tap goes to the cell's new centre.
    Tap({540, cellY + 140});
    EXPECT_EQ(clicks, 1) << "a tap still clicks the cell where it now is";
}

TEST_F(PointerEventsTest, ElasticContentSpringsBackAfterOverscroll) {
    RectTransform& view = Box("View", {540, 960}, {600, 800});
    auto& scroll = view.GetGameObject().AddComponent<ScrollRect>();
    scroll.SetHorizontal(false);
    // The view is a bare box, so this image gives the touch something to hit. The drag then
    // reaches the ScrollRect on its parent.
    ImageBox("Backdrop", {0, 0}, {600, 800}, &view);
    RectTransform& content = Box("Content", {0, 0}, {600, 2000}, &view);
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 2000});
    content.SetAnchoredPosition({0, 0});
    scroll.SetContent(&content);

    // Pull the top down by 300: the content follows by less, and returns to the top after release.
    Frame(PointerPhase::Began, {540, 1000});
    Frame(PointerPhase::Moved, {540, 850});
    Frame(PointerPhase::Moved, {540, 700});
    // Zero means the content's top edge is level with the view's, and below zero it has been
    // pulled down past it.
    const float pulled = content.AnchoredPosition().y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -300.0f);
    Frame(PointerPhase::Ended, {540, 700});
    // Clears the touch, so the second of frames that follows runs the spring without a finger on
    // the screen.
    pointer = {};
    app.StepSeconds(1.0);
    EXPECT_NEAR(content.AnchoredPosition().y, 0.0f, 0.5f);
    // Compared exactly: the motion has to come to rest, not merely become slow.
    EXPECT_EQ(scroll.Velocity(), glm::vec2(0.0f));
}

TEST_F(PointerEventsTest, ToggleAndSliderFollowTheFinger) {
    auto& toggleImage = ImageBox("Music", {300, 1500}, {120, 120});
    auto& toggle = toggleImage.GetGameObject().AddComponent<Toggle>();
    auto& checkmark = ImageBox("Check", {0, 0}, {60, 60}, &toggleImage.GetTransform());
    // The checkmark covers the middle of the toggle, right where the tap lands. Taking it out of
    // raycasts leaves the toggle's image as the graphic that is hit.
    checkmark.SetRaycastTarget(false);
    toggle.SetCheckmark(&checkmark);
    std::vector<bool> changes;
    toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    Tap({300, 1500});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(checkmark.StateTint().a, 0.0f);
    toggle.SetIsOn(false);  // no change, no notification
    // The checkmark has to follow although no listener is told, so the list of changes still holds
    // just the one from the tap.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_EQ(checkmark.StateTint().a, 1.0f);
    EXPECT_EQ(changes, std::vector<bool>{false});

    RectTransform& bar = Box("Bar", {540, 600}, {400, 40});
    bar.GetGameObject().AddComponent<Image>();
    auto& slider = bar.GetGameObject().AddComponent<Slider>();
    auto& fill = RectTransform::Create(scene(), "Fill", &bar);
    fill.SetAnchors({0, 0}, {0, 1});
    fill.SetSizeDelta({0, 0});
    slider.SetFillRect(&fill);
    slider.SetRange(0, 10);
    slider.SetWholeNumbers(true);
    // The bar is 400 wide around x 540, so its left edge is at 340. The press alone already sets
    // the value, before any movement. Going from 2.5 to 3 also rules out rounding halves to the
    // even number, which would give 2.
    Frame(PointerPhase::Began, {340 + 100, 600});
    EXPECT_EQ(slider.Value(), 3.0f);  // a quarter of the bar is 2.5, rounded up
    Frame(PointerPhase::Moved, {340 + 300, 600});
    Frame(PointerPhase::Ended, {340 + 300, 600});
    EXPECT_EQ(slider.Value(), 8.0f);  // 7.5 rounds up
    // The fill shows the rounded value and not the finger: 8 of 10 on a 400 wide bar is 320, while
    // the finger is at 300.
    EXPECT_NEAR(fill.ScreenRect().width, 320.0f, 1e-3f);
}

TEST_F(PointerEventsTest, PressButtonFindsTheActiveInteractableOne) {
    auto& hidden = ImageBox("Start", {200, 200}, {100, 100}).GetGameObject().AddComponent<Button>();
    auto& shown = ImageBox("Start", {600, 200}, {100, 100}).GetGameObject().AddComponent<Button>();
    int hiddenClicks = 0, shownClicks = 0;
    hidden.onClick.AddListener([&] { ++hiddenClicks; });
    shown.onClick.AddListener([&] { ++shownClicks; });
    // The hidden button was made first, so a search that stopped at the first matching name would
    // find this one.
    hidden.GetGameObject().SetActive(false);

    EXPECT_TRUE(PressButton("Start"));
    EXPECT_EQ(shownClicks, 1);
    EXPECT_EQ(hiddenClicks, 0);
    shown.SetInteractable(false);
    EXPECT_FALSE(PressButton("Start"));
    EXPECT_FALSE(PressButton("Nothing"));
}

TEST_F(PointerEventsTest, APressByPathPicksOneOfSeveralButtonsOfTheSameName) {
    int pressed[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        RectTransform& cell = Box("Cell_" + std::to_string(i), {540, 400 + 300.0f * i}, {300, 200});
        auto& image = ImageBox("Action", {0, 0}, {100, 50}, &cell);
        // The index is captured by value because the listener runs after the loop has ended. The
        // array outlives the listeners' use, so a reference to it is enough.
        image.GetGameObject().AddComponent<Button>().onClick.AddListener([&pressed, i] { ++pressed[i]; });
    }
    EXPECT_TRUE(PressButton("Cell_1/Action"));
    EXPECT_EQ(pressed[0], 0);
    EXPECT_EQ(pressed[1], 1);
    // Only Cell_0 and Cell_1 exist, so a matching button name under a wrong parent must not count.
    EXPECT_FALSE(PressButton("Cell_2/Action"));
    EXPECT_FALSE(PressButton("Other/Cell_1/Action")) << "every named parent must match";
    // A bare name still works when several buttons share it. Which of the two gets pressed is left
    // open, so the counters are not checked again.
    EXPECT_TRUE(PressButton("Action"));
}
