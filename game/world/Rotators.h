#pragma once
// Small turners: UIRotator turns drags on an interface area into free-camera look;
// SpinTransform and Cam turn an object steadily (menu and showcase scenes).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/ui/events/PointerHandler.h"

class FreeCamController;

class UIRotator : public engine::Behaviour, public engine::PointerHandler {
    ENGINE_TYPE(UIRotator, engine::Behaviour)

public:
    engine::Ref<FreeCamController> fcc;

    bool TakesDrag() const override { return true; }
    void OnDrag(const engine::PointerEventData& e) override;
    void OnEndDrag(const engine::PointerEventData& e) override;
};

class SpinTransform : public engine::Behaviour {
    ENGINE_TYPE(SpinTransform, engine::Behaviour)

public:
    float Speed = 1.0f;
    engine::Vec3 spinVector{0.0f, 1.0f, 0.0f};

    void Update() override;
};

class Cam : public engine::Behaviour {
    ENGINE_TYPE(Cam, engine::Behaviour)

public:
    float speed = 0.5f;

    void Update() override;
};
