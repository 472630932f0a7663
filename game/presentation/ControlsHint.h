#pragma once
// ControlsHint: the keys that drive, shown over the level the first time it starts (a panel at
// the bottom of the screen for ShowSeconds, then faded out). Once shown, the stored setting
// PrefsKey says so and later starts show nothing. The run report's "controls_hint" section
// says whether it was shown this run.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

class ControlsHint : public engine::Behaviour {
    ENGINE_TYPE(ControlsHint, engine::Behaviour)

public:
    std::string PrefsKey = "ControlsHintShown";
    float ShowSeconds = 10.0f;
    float FadeSeconds = 1.0f;
    std::string Text =
        "W / Up  accelerate     S / Down  brake, reverse     A D / Left Right  steer\n"
        "Space  handbrake     C  camera     R  reset car     L  lights     F  enter, exit\n"
        "Controller: left stick steers, right trigger drives, left trigger brakes, A handbrake";

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool shownThisRun() const { return shown_; }
    bool visible() const { return static_cast<bool>(panel_); }

private:
    void Build();
    engine::Ref<engine::GameObject> panel_;
    engine::Ref<engine::CanvasGroup> group_;
    float elapsed_ = 0.0f;
    bool shown_ = false;
    int reportSection_ = -1;
};
