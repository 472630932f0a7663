#pragma once
// The driving screen's car buttons: repair, reset upright and take the next car, each also
// pinging the ad front for an interstitial. The repair and next-car buttons hide themselves in
// a race level, where neither is allowed.
#include "engine/core/GameObject.h"

class RestoreCarBtn : public engine::Behaviour {
    ENGINE_TYPE(RestoreCarBtn, engine::Behaviour)

    void RestoreCar();
    void Start() override;
};

class ResetCarBtn : public engine::Behaviour {
    ENGINE_TYPE(ResetCarBtn, engine::Behaviour)

    void ResetCar();
};

class SetNextCarBtn : public engine::Behaviour {
    ENGINE_TYPE(SetNextCarBtn, engine::Behaviour)

    void SetNextCar();
    void Start() override;
};
