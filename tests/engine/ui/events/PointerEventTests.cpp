/*
 * Plays mouse sequences against handlers that record what reaches them, then compares the recorded
 * order. One handler is a Button subclass and checks that overrides see hover, press and click.
 * The other takes drags and checks when a drag starts, what movement it reports and how it ends.
 * Each helper call runs a frame, so events are already in the log when the next step begins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/events/PointerHandler.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui_test {
namespace {

// A button subclass that logs what reaches its overrides.
class LoggingButton : public Button {
public:
    // Owned by the test and used without a null check, so set it before the first frame in which
    // the pointer can reach the button.
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(const PointerEventData& e) override {
        log->push_back("enter");
        // Each override logs first and then forwards to Button, which keeps the normal button
        // behaviour running.
        Button::OnPointerEnter(e);
    }
    void OnPointerExit(const PointerEventData& e) override {
        log->push_back("exit");
        Button::OnPointerExit(e);
    }
    void OnPointerDown(const PointerEventData& e) override {
        log->push_back("down");
        Button::OnPointerDown(e);
    }
    void OnPointerUp(const PointerEventData& e) override {
        log->push_back("up");
        Button::OnPointerUp(e);
    }
    void OnPointerClick(const PointerEventData& e) override {
        log->push_back("click");
        Button::OnPointerClick(e);
    }
};

// A draggable handle that records drags.
class DragPad : public Behaviour, public PointerHandler {
public:
    std::vector<std::string> log;
    Vec2 dragged = Vec2::Zero();
    // Opts this handler in to drags.
    bool TakesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(const PointerEventData&) override { log.push_back("click"); }
    void OnBeginDrag(const PointerEventData& e) override {
        log.push_back("begin");
        EXPECT_TRUE(e.dragging);
        // The press position stays where the button went down, even though the drag begins on a
        // later move.
        EXPECT_EQ(e.pressPosition, Vec2(100, 100));
    }
    // Adds up the movement instead of logging, so the log does not depend on how many drag events
    // arrive.
    void OnDrag(const PointerEventData& e) override { dragged += e.delta; }
    void OnEndDrag(const PointerEventData&) override { log.push_back("end"); }
};

class PointerEventTest : public UiTest {};

TEST_F(PointerEventTest, SubclassesSeeEnterDownUpClickExitInOrder) {
    std::vector<std::string> log;
    GameObject* go = MakeElement("Logging", canvas, {100, 100, 100, 100});
    go->AddComponent<Image>();
    go->AddComponent<LoggingButton>()->log = &log;
    MoveTo({150, 150});
    Press({150, 150});
    // Released 10 px from the press but still on the button, which spans 100 to 200, so it counts
    // as a click. The click arrives after the up.
    Release({160, 150});
    MoveTo({500, 500});
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
}

TEST_F(PointerEventTest, DragReportsDeltasAndEnds) {
    GameObject* go = MakeElement("Pad", canvas, {50, 50, 200, 200});
    go->AddComponent<Image>();
    DragPad* pad = go->AddComponent<DragPad>();
    Press({100, 100});
    MoveTo({103, 100});  // under the threshold: not a drag yet
    EXPECT_EQ(pad->log, std::vector<std::string>{"down"});
    MoveTo({130, 90});
    MoveTo({400, 60});  // leaving the pad keeps the drag going
    Release({400, 60});
    // Up comes before end, and there is no click because the press turned into a drag.
    EXPECT_EQ(pad->log, (std::vector<std::string>{"down", "begin", "up", "end"}));
    // The move to (130, 90) adds (27, -10) and the move to (400, 60) adds (270, -30), together
    // (297, -40). The 3 px moved under the threshold are not included.
    EXPECT_EQ(pad->dragged, Vec2(297, -40));  // the moves from the one that started the drag
}

}  // namespace
}  // namespace engine::ui_test
