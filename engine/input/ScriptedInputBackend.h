#pragma once
// Plays an input timeline (--input FILE, tests): at the start of each frame, every event whose
// time has come is applied to the devices, in time order.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/InputBackend.h"
#include "engine/input/InputTimeline.h"

namespace engine {

class ScriptedInputBackend final : public InputBackend {
public:
    // `mobile`: the run pretends to be a phone (touch, no keyboard); keys still play.
    explicit ScriptedInputBackend(InputTimeline timeline, bool mobile = false);
    // Null, with `error` (also logged), when the file is missing or malformed.
    static std::unique_ptr<ScriptedInputBackend> Load(const std::string& path, bool mobile,
                                                      std::string& error);

    const char* Name() const override { return "scripted"; }
    void Poll(InputDevices& devices, float runTime) override;
    InputCapabilities Capabilities() const override;

    // Where a click event presses: the window pixel at `at` (0..1 across, 0..1 up) of the named
    // object's rect, or nothing (with `why` set) when the path names nothing that can be
    // clicked. The UI layer installs it; without one every click is logged and skipped.
    using ClickLocator =
        std::function<std::optional<Vec2>(const std::string& path, Vec2 at, std::string& why)>;
    void SetClickLocator(ClickLocator locator) { locator_ = std::move(locator); }
    // Finger id of the touches that stand for clicks on phones.
    static constexpr int kClickFinger = 99;

    // An event at time t is due once the frame's game time is within this of t, so events
    // written at frame times are not missed by float rounding of the clock.
    static constexpr double kTimeTolerance = 1e-4;

    std::size_t appliedCount() const { return next_; }
    bool finished() const { return next_ >= timeline_.events().size(); }

private:
    void Apply(InputDevices& devices, const InputTimelineEvent& e);
    // One click at a time: pressed in one frame, released in the next.
    void StepClicks(InputDevices& devices);

    InputTimeline timeline_;
    std::size_t next_ = 0;
    bool mobile_ = false;
    bool declared_ = false;
    ClickLocator locator_;
    std::deque<const InputTimelineEvent*> clicks_;
    bool clickHeld_ = false;
};

}  // namespace engine
