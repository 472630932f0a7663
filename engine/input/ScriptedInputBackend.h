#pragma once
// Plays an input timeline (--input FILE, tests): at the start of each frame, every event whose
// time has come is applied to the devices, in time order.
#include <cstddef>
#include <memory>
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
    void Poll(InputDevices& devices, float gameTime) override;
    InputCapabilities Capabilities() const override;

    // An event at time t is due once the frame's game time is within this of t, so events
    // written at frame times are not missed by float rounding of the clock.
    static constexpr double kTimeTolerance = 1e-4;

    std::size_t appliedCount() const { return next_; }
    bool finished() const { return next_ >= timeline_.events().size(); }

private:
    void Apply(InputDevices& devices, const InputTimelineEvent& e);

    InputTimeline timeline_;
    std::size_t next_ = 0;
    bool mobile_ = false;
    bool declared_ = false;
};

}  // namespace engine
