/*
 * Drives a UIView through hiding and showing and checks its state, its events and the clicks that
 * reach a button inside it. The fixture builds a full-screen view with short animations and counts
 * its shown and hidden events. The tests call Hide or Show, step frames and look at the view
 * again. A view in the middle of hiding still answers IsShown, so visible state and clickability
 * are checked apart. Frames matter only where an animation has to run.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/views/UIView.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui_test {
namespace {

class ViewTest : public UiTest {
protected:
    // The button spans 800 to 1100 in x and 500 to 580 in y, so the tests' click at (950, 540)
    // lands on its centre.
    void SetUp() override {
        UiTest::SetUp();
        GameObject* go = MakeElement("Pause", canvas, {0, 0, 1920, 1080});
        view = go->AddComponent<UIView>();
        view->hideDuration = 0.15f;
        view->showDuration = 0.2f;
        view->onShown.Add([this] { ++shown; });
        view->onHidden.Add([this] { ++hidden; });
        button = MakeButton("Resume", view, {800, 500, 300, 80});
        clicks = CountClicks(button);
    }
    UIView* view = nullptr;
    Button* button = nullptr;
    std::shared_ptr<int> clicks;
    int shown = 0, hidden = 0;
};

TEST_F(ViewTest, HiddenWithAnimationAnswersHiddenAfterIt) {
    view->Hide();
    EXPECT_TRUE(view->IsShown());
    EXPECT_TRUE(view->IsAnimating());
    Frame(4);  // 0.067 s of 0.15 s
    EXPECT_TRUE(view->IsShown());
    EXPECT_EQ(hidden, 0);
    const float alpha = view->GetComponent<CanvasGroup>()->alpha;
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);
    EXPECT_LT(view->transform()->localScale().x, 1.0f);
    // Ten frames in total, about 0.167 s, which is past the 0.15 s of hideDuration.
    Frame(6);
    EXPECT_FALSE(view->IsShown());
    EXPECT_FALSE(view->IsAnimating());
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(view->gameObject()->activeSelf());
    // Further frames on the hidden view must not raise onHidden again.
    Frame(3);
    EXPECT_EQ(hidden, 1);
}

TEST_F(ViewTest, AnimatesInUnscaledTimeWhilePaused) {
    Time::SetTimeScale(0.0f);
    view->Hide();
    Frame(10);
    EXPECT_FALSE(view->IsShown());
    view->Show();
    EXPECT_TRUE(view->IsShown());
    EXPECT_TRUE(view->gameObject()->activeSelf());
    // Thirteen frames are about 0.217 s, just past the 0.2 s of showDuration.
    Frame(13);
    EXPECT_FALSE(view->IsAnimating());
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(view->GetComponent<CanvasGroup>()->alpha, 1.0f);
    EXPECT_FLOAT_EQ(view->transform()->localScale().x, 1.0f);
    // The time scale is global, so it goes back to 1 for the tests that follow. The checks above
    // are non-fatal, so this line is reached even when one fails.
    Time::SetTimeScale(1.0f);
}

TEST_F(ViewTest, HideInstantAndShowWithoutAnimation) {
    // No frame is stepped in this test: state, event and activation must change within the calls
    // themselves.
    view->HideInstant();
    EXPECT_FALSE(view->IsShown());
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(view->gameObject()->activeSelf());
    view->Show(false);
    EXPECT_TRUE(view->IsShown());
    EXPECT_FALSE(view->IsAnimating());
    EXPECT_EQ(shown, 1);
}

TEST_F(ViewTest, FadingOutViewTakesNoClicks) {
    Frame();
    Click({950, 540});
    EXPECT_EQ(*clicks, 1);
    view->Hide();
    Click({950, 540});
    EXPECT_EQ(*clicks, 1);
    EXPECT_FALSE(ui->eventSystem().IsPointerOverUI({950, 540}));
}

TEST_F(ViewTest, StartHiddenViewIsInactiveUntilShown) {
    GameObject* go = MakeElement("Options", canvas, {0, 0, 100, 100});
    // Switched off before the component is added, so that Awake waits until startShown has been
    // set.
    go->SetActive(false);
    UIView* v = go->AddComponent<UIView>();
    v->startShown = false;
    go->SetActive(true);  // Awake runs now, with startShown read
    EXPECT_FALSE(v->IsShown());
    EXPECT_FALSE(go->activeSelf());
    v->Show();
    Frame(20);
    EXPECT_TRUE(v->IsShown());
    EXPECT_FALSE(v->IsAnimating());
}

}  // namespace
}  // namespace engine::ui_test
