#pragma once
// The shipped road car with its sound, lamps and effects on the driving rig, with the sound
// module on the null device and a camera that sees the car (hits and tyre puffs need a visible
// car).
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderView.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/RenderModule.h"
#include "game/presentation/CarLighting.h"
#include "game/presentation/CarSFX.h"
#include "game/presentation/CarVFX.h"
#include "game/presentation/LightObject.h"
#include "game/vehicle/CarController.h"
#include "tests/game/vehicle/DrivingRig.h"

namespace presentationtest {

class PresentationRig : public vehicletest::DrivingRig {
protected:
    PresentationRig() {
        engine::Audio::Configure(engine::AudioBackendKind::Null);
        rt.AddModule(std::make_unique<engine::AudioModule>());
        engine::RenderSurface::SetSize(640, 360);
        rt.AddModule(std::make_unique<engine::RenderModule>());
        camera = engine::GameObject::Create("Camera");
        camera->transform()->SetPosition({0, 3, -14});
        camera->AddComponent<engine::Camera>();
    }
    ~PresentationRig() override { engine::Audio::Shutdown(); }

    Vexa::CarController* Spawn() {
        SpawnCar();
        sfx = car->GetComponentInChildren<Vexa::CarSFX>();
        vfx = car->GetComponentInChildren<Vexa::CarVFX>();
        lights = car->GetComponentInChildren<Vexa::CarLighting>();
        return car;
    }
    Vexa::LightObject* Lamp(const char* name) {
        for (auto* lamp : car->GetComponentsInChildren<Vexa::LightObject>(true))
            if (lamp->gameObject()->name == name) return lamp;
        return nullptr;
    }

    engine::GameObject* camera = nullptr;
    Vexa::CarSFX* sfx = nullptr;
    Vexa::CarVFX* vfx = nullptr;
    Vexa::CarLighting* lights = nullptr;
};

}  // namespace presentationtest
