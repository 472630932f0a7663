/*
 * Replays a loaded timeline into the input devices, one Poll per frame. Poll walks the events with
 * a cursor that only moves forward, and Apply turns each due event into device calls. Clicks take
 * a detour: Apply only queues them, and StepClicks presses and releases them over successive
 * frames, as a finger on mobile runs and as the left mouse button otherwise.
 */
#include "engine/input/ScriptedInputBackend.h"

#include "engine/core/Log.h"
#include "engine/input/InputDevices.h"

namespace engine {

ScriptedInputBackend::ScriptedInputBackend(InputTimeline timeline, bool mobile)
    : timeline_(std::move(timeline)), mobile_(mobile) {}

std::unique_ptr<ScriptedInputBackend> ScriptedInputBackend::Load(const std::string& path,
                                                                 bool mobile, std::string& error) {
    InputTimeline timeline;
    if (!InputTimeline::LoadFile(path, timeline, error)) {
        Log::Error("{}", error);
        return nullptr;
    }
    // Logged before the move below, which hands the events over to the backend.
    Log::Info("input timeline '{}': {} events", path, timeline.events().size());
    return std::make_unique<ScriptedInputBackend>(std::move(timeline), mobile);
}

InputCapabilities ScriptedInputBackend::Capabilities() const {
    InputCapabilities c;
    c.keyboard = !mobile_;
    c.mouse = !mobile_;
    // A desktop run also reports touch when its timeline contains touches.
    c.touch = mobile_ || timeline_.HasTouch();
    c.accelerometer = mobile_ || timeline_.HasAcceleration();
    return c;
}

void ScriptedInputBackend::Poll(InputDevices& devices, float runTime) {
    const auto& events = timeline_.events();
    if (!declared_) {
        // The names the timeline drives exist from the first frame, even before their first
        // event, so game code reading them every frame is not warned about unknown names.
        declared_ = true;
        for (const auto& e : events) {
            if (e.kind == InputTimelineEvent::Kind::Button) devices.DeclareNamedButton(e.name);
            if (e.kind == InputTimelineEvent::Kind::Axis) devices.DeclareNamedAxis(e.name);
        }
    }
    // Stops at the first event that is not due, so this relies on ascending times; a long frame
    // applies several at once. With the tolerance, an event at 0.5 plays in a frame at 0.49995.
    while (next_ < events.size() && events[next_].t <= runTime + kTimeTolerance) {
        Apply(devices, events[next_]);
        ++next_;
    }
    // Runs after the events, so a click that falls due in this frame can be pressed in it.
    StepClicks(devices);
}

void ScriptedInputBackend::StepClicks(InputDevices& devices) {
    // The release takes a whole step and returns, so two clicks queued together press in frames 1
    // and 3 and release in frames 2 and 4.
    if (clickHeld_) {
        clickHeld_ = false;
        if (mobile_)
            devices.EndTouch(kClickFinger);
        else
            devices.SetKey(MouseButtonKey(0), false);
        return;
    }
    // Clicks that cannot be located are dropped without using up a frame; the loop ends at the
    // first one pressed.
    while (!clickHeld_ && !clicks_.empty()) {
        const InputTimelineEvent& e = *clicks_.front();
        clicks_.pop_front();
        std::string why = "names nothing";
        const std::optional<Vec2> at = locator_ ? locator_(e.name, e.clickAt, why) : std::nullopt;
        if (!at) {
            if (!locator_) why = "has no UI to click in";
            Log::Warning("input timeline: event {} click \"{}\" {} (skipped)", e.index, e.name,
                         why);
            continue;
        }
        clickHeld_ = true;
        if (mobile_) {
            devices.BeginTouch(kClickFinger, *at);
        } else {
            // The pointer moves first so that the button goes down over the target.
            devices.MoveMouseTo(*at);
            devices.SetKey(MouseButtonKey(0), true);
        }
    }
}

void ScriptedInputBackend::Apply(InputDevices& devices, const InputTimelineEvent& e) {
    using Kind = InputTimelineEvent::Kind;
    switch (e.kind) {
        case Kind::Key:
            devices.SetKey(e.key, e.down);
            break;
        case Kind::Button:
            devices.SetNamedButton(e.name, e.down);
            break;
        case Kind::Axis:
            devices.SetNamedAxis(e.name, e.value);
            break;
        case Kind::Mouse:
            devices.MoveMouseTo(e.position);
            // Bit b stands for mouse button b: a mask of 5 holds buttons 0 and 2 and releases the
            // rest. Without a mask the buttons keep their state.
            if (e.hasButtons) {
                for (int b = 0; b < kMouseButtonCount; ++b)
                    devices.SetKey(MouseButtonKey(b), (e.buttons >> b) & 1u);
            }
            break;
        case Kind::Touch:
            switch (e.phase) {
                case TouchPhase::Began:
                    devices.BeginTouch(e.finger, e.position);
                    break;
                case TouchPhase::Moved:
                case TouchPhase::Stationary:
                    devices.MoveTouch(e.finger, e.position);
                    break;
                case TouchPhase::Ended:
                    if (e.hasPosition) {
                        devices.EndTouch(e.finger, e.position);
                    } else {
                        devices.EndTouch(e.finger);
                    }
                    break;
                case TouchPhase::Canceled:
                    devices.CancelTouch(e.finger);
                    break;
            }
            break;
        case Kind::Accel:
            devices.SetAcceleration(e.acceleration);
            break;
        case Kind::Click:
            // The queue points into timeline_, whose events must stay in place while clicks wait.
            clicks_.push_back(&e);  // pressed by StepClicks, where the object is now
            break;
    }
}

}  // namespace engine
