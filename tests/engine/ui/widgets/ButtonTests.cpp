/*
 * Tests buttons by feeding simulated mouse and touch input through the UI fixture. Each test
 * places buttons at fixed rectangles, moves or presses at chosen points, and then checks click
 * counters, the selection state with its tint, or the event system's hit test. Input has to pass
 * through frames before its effect shows, so tests that drive the devices directly also run the
 * frames themselves.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui_test {
namespace {

class ButtonTest : public UiTest {};

TEST_F(ButtonTest, ClickAtTheCentreCallsOnceAndOutsideNever) {
    // The rectangle is x, y, width and height, so the button spans 100 to 300 across and 100 to
    // 180 in y, with its centre at (200, 140).
    Button* b = MakeButton("Play", canvas, {100, 100, 200, 80});
    auto clicks = CountClicks(b);
    Click({200, 140});
    EXPECT_EQ(*clicks, 1);
    Click({50, 50});
    Click({301, 140});  // just past the right edge
    EXPECT_EQ(*clicks, 1);
    // Held across several frames still clicks once.
    Press({200, 140});
    Frame(3);
    Release({200, 140});
    EXPECT_EQ(*clicks, 2);
}

TEST_F(ButtonTest, PressAndReleaseMustBothBeOnTheButton) {
    Button* b = MakeButton("Play", canvas, {100, 100, 200, 80});
    auto clicks = CountClicks(b);
    Press({200, 140});
    Release({600, 600});
    Press({600, 600});
    Release({200, 140});
    // Neither half counts alone: the first gesture starts on the button and ends off it, the
    // second does the reverse.
    EXPECT_EQ(*clicks, 0);
}

TEST_F(ButtonTest, OnlyTheTopButtonGetsTheClick) {
    Button* under = MakeButton("Under", canvas, {100, 100, 200, 80});
    Button* over = MakeButton("Over", canvas, {150, 110, 200, 80});  // later sibling: on top
    auto underClicks = CountClicks(under);
    auto overClicks = CountClicks(over);
    Click({200, 140});  // where they overlap
    EXPECT_EQ(*overClicks, 1);
    EXPECT_EQ(*underClicks, 0);
    // The upper button starts at x 150 and y 110, so this point misses it on both axes.
    Click({120, 105});  // only the lower one is here
    EXPECT_EQ(*underClicks, 1);
    EXPECT_EQ(*overClicks, 1);

    // A disabled button on top still covers the one below it.
    over->interactable = false;
    Click({200, 140});
    EXPECT_EQ(*overClicks, 1);
    EXPECT_EQ(*underClicks, 1);

    // A group that lets pointers through uncovers it.
    over->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Click({200, 140});
    EXPECT_EQ(*underClicks, 2);
}

TEST_F(ButtonTest, HigherSortingOrderCanvasIsOnTop) {
    // Sorting order 10 has to outrank creation order, which would favour the button made second.
    Canvas* popup = MakeCanvas("Popup", 10);
    Button* top = MakeButton("Top", popup, {100, 100, 200, 80});
    // Made later but on the lower canvas.
    Button* below = MakeButton("Below", canvas, {100, 100, 200, 80});
    auto topClicks = CountClicks(top);
    auto belowClicks = CountClicks(below);
    Click({200, 140});
    EXPECT_EQ(*topClicks, 1);
    EXPECT_EQ(*belowClicks, 0);
}

TEST_F(ButtonTest, ClickOnAChildLabelReachesTheButton) {
    Button* b = MakeButton("Play", canvas, {100, 100, 200, 80});
    GameObject* label = MakeElement("Label", b, {0, 0, 200, 80});
    label->AddComponent<Image>();  // a raycast target above the button's own image
    auto clicks = CountClicks(b);
    // The label's image covers the whole button and takes the hit, so the click has to travel up
    // to the parent.
    Click({200, 140});
    EXPECT_EQ(*clicks, 1);
}

TEST_F(ButtonTest, TouchTapClicksOnce) {
    Button* b = MakeButton("Play", canvas, {100, 100, 200, 80});
    auto clicks = CountClicks(b);
    devices().BeginTouch(0, {200, 140});
    Frame();
    devices().EndTouch(0, {200, 140});
    // The second frame would reveal a click that is raised again after the finger lifts.
    Frame(2);
    EXPECT_EQ(*clicks, 1);
    // A finger that slides off before lifting does not click.
    devices().BeginTouch(0, {200, 140});
    Frame();
    devices().MoveTouch(0, {900, 900});
    Frame();
    devices().EndTouch(0, {900, 900});
    Frame();
    EXPECT_EQ(*clicks, 1);
}

TEST_F(ButtonTest, HoverAndPressDriveTheColourState) {
    Button* b = MakeButton("Play", canvas, {100, 100, 200, 80});
    // Without a fade the tint reaches its target at once and can be compared exactly after each
    // step.
    b->colors.fadeDuration = 0.0f;
    MoveTo({700, 700});
    EXPECT_EQ(b->currentState(), SelectionState::Normal);
    MoveTo({200, 140});
    EXPECT_EQ(b->currentState(), SelectionState::Highlighted);
    EXPECT_EQ(b->GetComponent<Image>()->tint(), b->colors.highlightedColor);
    Press({200, 140});
    EXPECT_EQ(b->currentState(), SelectionState::Pressed);
    EXPECT_EQ(b->GetComponent<Image>()->tint(), b->colors.pressedColor);
    Release({200, 140});
    // The pointer is still over the button after the release, so the state falls back to
    // Highlighted, not Normal.
    EXPECT_EQ(b->currentState(), SelectionState::Highlighted);
    b->interactable = false;
    Frame();
    EXPECT_EQ(b->currentState(), SelectionState::Disabled);
    EXPECT_EQ(b->GetComponent<Image>()->tint(), b->colors.disabledColor);
}

TEST_F(ButtonTest, TransitionsFadeOverTheirDuration) {
    Button* b = MakeButton("Play", canvas, {100, 100, 200, 80});
    b->colors.fadeDuration = 0.1f;
    // A black target turns the red channel into a gauge of the fade, running from 1 down to 0.
    b->colors.highlightedColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    Image* img = b->GetComponent<Image>();
    MoveTo({200, 140});
    const float r = img->tint().r;
    EXPECT_GT(r, 0.0f);  // on its way
    EXPECT_LT(r, 1.0f);
    // Ten frames at 60 per second last about 0.17 s, longer than the 0.1 s fade.
    Frame(10);
    EXPECT_EQ(img->tint(), b->colors.highlightedColor);
}

TEST_F(ButtonTest, IsPointerOverUI) {
    MakeButton("Play", canvas, {100, 100, 200, 80});
    Frame();
    EventSystem& events = ui->eventSystem();
    // This overload tests a given point without moving the pointer; the one without arguments
    // further down uses the pointer's own position.
    EXPECT_TRUE(events.IsPointerOverUI({150, 150}));
    EXPECT_FALSE(events.IsPointerOverUI({1000, 900}));
    MoveTo({150, 150});
    EXPECT_TRUE(events.IsPointerOverUI());
    MoveTo({1000, 900});
    EXPECT_FALSE(events.IsPointerOverUI());
    EXPECT_EQ(EventSystem::current(), &events);
}

TEST_F(ButtonTest, DestroyedButtonNoLongerAnswers) {
    Button* b = MakeButton("Play", canvas, {100, 100, 200, 80});
    auto clicks = CountClicks(b);
    Press({200, 140});
    Object::Destroy(b->gameObject());
    Frame();
    // The button is destroyed while held down, so the release must not reach it. From here b must
    // not be used; only the counter is read.
    Release({200, 140});
    EXPECT_EQ(*clicks, 0);
    EXPECT_FALSE(ui->eventSystem().IsPointerOverUI({200, 140}));
}

}  // namespace
}  // namespace engine::ui_test
