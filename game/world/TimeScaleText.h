#pragma once
// TimeScaleText: shows the current time scale ("1", "0.6", "2.5", "0") in the labels on its
// object or below it, following the time manager while enabled.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TimeManager;

class TimeScaleText : public engine::Behaviour {
    ENGINE_TYPE(TimeScaleText, engine::Behaviour)

    void Awake() override;
    void OnEnable() override;
    // Listens from here when the time manager was not there yet as this was enabled.
    void Start() override;
    void OnDisable() override;

    // The scale as shown: whole part, then tenths and hundredths when they are not 0.
    static std::string Format(float timeScale);

private:
    void Show(float timeScale);
    void Listen();

    engine::Ref<TimeManager> listened_;
};
