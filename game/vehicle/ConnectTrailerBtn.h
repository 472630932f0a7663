#pragma once
// ConnectTrailerBtn: the on-screen hitch button of the touch controls. A tap toggles the hitch
// of the player's car. The button shows while a trailer is in reach of that car or hitched to
// it, and is green while hitched; the component follows the car's trailer state each frame.
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "game/vehicle/SceneInstance.h"

namespace engine {
class Image;
}

namespace Vexa {
class CarControllerInput;
}

class ConnectTrailerBtn : public engine::Behaviour {
    ENGINE_TYPE(ConnectTrailerBtn, engine::Behaviour)

    static inline Vexa::SceneInstance<ConnectTrailerBtn, Vexa::InstanceRule::KeepLast> Instance;

    engine::Ref<engine::GameObject> _connectBtn;       // carries a ButtonCustom and an image
    engine::Ref<engine::Image> _img;                   // the button's image, found at creation
    engine::Color baseColor = engine::Color::White();  // the image's own colour at creation
    engine::Ref<Vexa::CarControllerInput> carControllerInput;  // found on first use

    void OnClick_ConnectTrailer();
    void EnableBtn();
    void DisableBtn();
    void ConnectedTrailer();
    void DisConnectedTrailer();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Vexa::CarControllerInput* Input();

    bool shown_ = false;
    bool connected_ = false;
};
