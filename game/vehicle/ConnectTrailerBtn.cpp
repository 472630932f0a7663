/*
 * Mirrors the trailer state of the player's car onto a button's visibility and colour, and passes
 * taps to the car's input. Awake hides the button, notes its normal colour and hooks up the tap.
 * Update then compares the car's state with two remembered flags and touches the button only when
 * one of them changes.
 */
#include "game/vehicle/ConnectTrailerBtn.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/ui/widgets/Image.h"
#include "game/controls/ButtonCustom.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/CarControllerInput.h"

void ConnectTrailerBtn::Reflect(engine::TypeBuilder<ConnectTrailerBtn>& t) {
    t.Field("_connectBtn", &ConnectTrailerBtn::_connectBtn)
        .Field("_img", &ConnectTrailerBtn::_img)
        .Method("OnClick_ConnectTrailer", &ConnectTrailerBtn::OnClick_ConnectTrailer)
        .Method("EnableBtn", &ConnectTrailerBtn::EnableBtn)
        .Method("DisableBtn", &ConnectTrailerBtn::DisableBtn)
        .Method("ConnectedTrailer", &ConnectTrailerBtn::ConnectedTrailer)
        .Method("DisConnectedTrailer", &ConnectTrailerBtn::DisConnectedTrailer);
}

void ConnectTrailerBtn::Awake() {
    Instance.Claim(this);
    engine::GameObject* button = _connectBtn.Get();
    if (!button) {
        engine::Log::Error("[{}] ConnectTrailerBtn without its button (_connectBtn)",
                           gameObject()->name);
        return;
    }
    // Hiding it here matches the initial shown_ value; otherwise Update would see no change and
    // leave the button visible without a trailer.
    button->SetActive(false);
    // An image already assigned is kept. Its colour must be read before the first tint, because it
    // is what unhitching restores.
    if (!_img) _img = button->GetComponent<engine::Image>();
    if (_img)
        baseColor = _img->color;
    else
        engine::Log::Error("[{}] ConnectTrailerBtn: the button has no image", button->name);
    if (auto* custom = button->GetComponent<Vexa::ButtonCustom>())
        custom->onClick.AddListener([this] { OnClick_ConnectTrailer(); }, this);
    else
        engine::Log::Error("[{}] ConnectTrailerBtn: the button has no ButtonCustom", button->name);
}

void ConnectTrailerBtn::OnDestroy() {
    Instance.Release(this);
}

// The result is cached, and the scene is searched again on each call for as long as the reference
// is empty. With several inputs the first one found is used.
Vexa::CarControllerInput* ConnectTrailerBtn::Input() {
    if (!carControllerInput) {
        const auto inputs = engine::FindObjectsOfType<Vexa::CarControllerInput>();
        if (!inputs.empty()) carControllerInput = inputs.front();
    }
    return carControllerInput.Get();
}

void ConnectTrailerBtn::OnClick_ConnectTrailer() {
    if (Vexa::CarControllerInput* input = Input()) input->ConnectTrailer();
}

void ConnectTrailerBtn::EnableBtn() {
    if (_connectBtn) _connectBtn->SetActive(true);
}

// The colour is reset as well, so a button hidden while green does not come back green.
void ConnectTrailerBtn::DisableBtn() {
    if (_connectBtn) _connectBtn->SetActive(false);
    if (_img) _img->color = baseColor;
}

void ConnectTrailerBtn::ConnectedTrailer() {
    if (_img) _img->color = engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
}

void ConnectTrailerBtn::DisConnectedTrailer() {
    if (_img) _img->color = baseColor;
}

void ConnectTrailerBtn::Update() {
    if (!_connectBtn) return;
    Vexa::CarControllerInput* input = Input();
    const Vexa::CarController* car = input ? input->Car() : nullptr;
    const bool connected = car && car->ConnectedTrailer();
    // A hitched trailer keeps the button visible whatever the reach test says, so the player can
    // still unhitch. Without a car both states are false and the button hides.
    const bool shown = car && (connected || (car->CanConnectTrailer() && car->NearestTrailer()));
    if (shown != shown_) {
        shown_ = shown;
        if (shown)
            EnableBtn();
        else
            DisableBtn();
    }
    // Handled apart from visibility, so a car that is already hitched when first seen gets the
    // button shown and then coloured in the same frame.
    if (connected != connected_) {
        connected_ = connected;
        if (connected)
            ConnectedTrailer();
        else
            DisConnectedTrailer();
    }
}

ENGINE_REGISTER(ConnectTrailerBtn)
