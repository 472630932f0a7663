/*
 * Turns keyboard, controller or touch input into the values a bound car reads, and into one-off
 * actions on the car, its lights and the player. Binding installs this object as the car's control
 * unless an AI drives it, and unbinding takes it out again. Each frame the steering first moves
 * toward its target, then the camera input is refreshed, and only then are the devices read, so a
 * new steering target takes effect from the next frame. Touch controls write the same fields
 * through setters, which is why device reading pauses on phones while a finger is down.
 */
#include "game/vehicle/CarControllerInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/events/EventSystem.h"
#include "game/ai/PositioningAIControl.h"
#include "game/flow/AdsManager.h"
#include "game/presentation/CarLighting.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/GameController.h"
#include "game/vehicle/GameSettings.h"
#include "game/vehicle/KeyCodeField.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/VehicleController.h"

namespace Vexa {

using engine::Input;

void CarControllerInput::Reflect(engine::TypeBuilder<CarControllerInput>& t) {
    using C = CarControllerInput;
    // Key, axis and button names are exposed so that bindings can be changed as data; the action
    // and setter methods are exposed so that they can be found by name. The spellings PichUpKey
    // and PichDownKey are part of those names.
    t.Field("HorizontalChangeSpeed", &C::HorizontalChangeSpeed)
        .Field("RotateCameraWithMousePressed", &C::RotateCameraWithMousePressed)
        .Field("UseBindingsFromInputManager", &C::UseBindingsFromInputManager)
        .Field("HorizontalAxis", &C::HorizontalAxis)
        .Field("VerticalAxis", &C::VerticalAxis)
        .Field("PichUpKey", &C::PichUpKey)
        .Field("PichDownKey", &C::PichDownKey)
        .Field("NextGearKey", &C::NextGearKey)
        .Field("PrevGearKey", &C::PrevGearKey)
        .Field("SwitchLightsKey", &C::SwitchLightsKey)
        .Field("SwitchLeftTurnLightsKey", &C::SwitchLeftTurnLightsKey)
        .Field("SwitchRightTurnLightsKey", &C::SwitchRightTurnLightsKey)
        .Field("SwitchAlarmKey", &C::SwitchAlarmKey)
        .Field("ConnectTrailerKey", &C::ConnectTrailerKey)
        .Field("ResetCarKey", &C::ResetCarKey)
        .Field("RestoreCarKey", &C::RestoreCarKey)
        .Field("ChangeViewKey", &C::ChangeViewKey)
        .Field("HandBrakeKey", &C::HandBrakeKey)
        .Field("BoostKey", &C::BoostKey)
        .Field("EnterExitKey", &C::EnterExitKey)
        .Field("SteerAxis", &C::SteerAxis)
        .Field("AccelerationAxis", &C::AccelerationAxis)
        .Field("BrakeReverseAxis", &C::BrakeReverseAxis)
        .Field("PitchAxis", &C::PitchAxis)
        .Field("NextGearButton", &C::NextGearButton)
        .Field("PrevGearButton", &C::PrevGearButton)
        .Field("SwitchLightsButton", &C::SwitchLightsButton)
        .Field("SwitchLeftTurnLightsButton", &C::SwitchLeftTurnLightsButton)
        .Field("SwitchRightTurnLightsButton", &C::SwitchRightTurnLightsButton)
        .Field("SwitchAlarmButton", &C::SwitchAlarmButton)
        .Field("ConnectTrailerButton", &C::ConnectTrailerButton)
        .Field("ResetCarButton", &C::ResetCarButton)
        .Field("RestoreCarButton", &C::RestoreCarButton)
        .Field("ChangeViewButton", &C::ChangeViewButton)
        .Field("HandBrakeButton", &C::HandBrakeButton)
        .Field("BoostButton", &C::BoostButton)
        .Field("EnterExitButton", &C::EnterExitButton)
        .Field("DpadX", &C::DpadX)
        .Field("DpadY", &C::DpadY)
        .Field("MouseX", &C::MouseX)
        .Field("MouseY", &C::MouseY)
        .Method("NextGear", &C::NextGear)
        .Method("PrevGear", &C::PrevGear)
        .Method("SwitchLights", &C::SwitchLights)
        .Method("SwitchLeftTurnSignal", &C::SwitchLeftTurnSignal)
        .Method("SwitchRightTurnSignal", &C::SwitchRightTurnSignal)
        .Method("SwitchAlarm", &C::SwitchAlarm)
        .Method("ConnectTrailer", &C::ConnectTrailer)
        .Method("ResetCar", &C::ResetCar)
        .Method("RestoreCar", &C::RestoreCar)
        .Method("ChangeView", &C::ChangeView)
        .Method("TryExitFromCar", &C::TryExitFromCar)
        .Method("SetAcceleration", &C::SetAcceleration)
        .Method("SetBrakeReverse", &C::SetBrakeReverse)
        .Method("SetSteer", &C::SetSteer)
        .Method("SetPitch", &C::SetPitch)
        .Method("SetHandBrake", &C::SetHandBrake)
        .Method("SetBoost", &C::SetBoost);
}

// --- Binding ---

bool CarControllerInput::Initialize(VehicleController* vehicle) {
    // The base binding comes first, because Car() below depends on it.
    InitializePlayer::Initialize(vehicle);
    isFirstPlayer_ = true;
    if (CarController* car = Car()) {
        // The Vexa:: prefix is needed because the member CarLighting hides the class of the same
        // name. The lights are bound even when an AI drives, so the light switches keep working.
        CarLighting = car->GetComponentInChildren<Vexa::CarLighting>();
        // A car with an AI driver stays in the AI's hands.
        ICarControl* current = car->GetComponent<ICarControl>();
        // The cast also gives null for a car with no control component, so such a car is taken
        // over as well.
        if (!dynamic_cast<PositioningAIControl*>(current)) car->SetCarControl(this);
    }
    return IsInitialized();
}

void CarControllerInput::Uninitialize() {
    // Done before the base unbinds, while Car() still gives the car. The comparison leaves a
    // control installed by someone else, such as an AI, in place.
    if (CarController* car = Car(); car && car->CarControl() == this) car->SetCarControl(nullptr);
    CarLighting = nullptr;
    InitializePlayer::Uninitialize();
}

// --- Actions ---

void CarControllerInput::NextGear() {
    if (CarController* car = Car()) car->NextGear();
}

void CarControllerInput::PrevGear() {
    if (CarController* car = Car()) car->PrevGear();
}

void CarControllerInput::SwitchLights() {
    // A vehicle that is not a car, or a car without this component, has no lights bound; the
    // switch then does nothing, and the turn signals and alarm below behave the same way.
    if (CarLighting) CarLighting->SwitchMainLights();
}

void CarControllerInput::SwitchLeftTurnSignal() {
    if (CarLighting) CarLighting->TurnsEnable(TurnsStates::Left);
}

void CarControllerInput::SwitchRightTurnSignal() {
    if (CarLighting) CarLighting->TurnsEnable(TurnsStates::Right);
}

void CarControllerInput::SwitchAlarm() {
    if (CarLighting) CarLighting->TurnsEnable(TurnsStates::Alarm);
}

void CarControllerInput::ConnectTrailer() {
    if (CarController* car = Car()) car->TryConnectDisconnectTrailer();
}

void CarControllerInput::ResetCar() {
    // Uses Vehicle() rather than Car(), so resetting and restoring also work for vehicles that are
    // not cars. For a car the virtual call reaches its own reset with the one-second limit.
    if (VehicleController* vehicle = Vehicle()) vehicle->ResetVehicle();
}

void CarControllerInput::RestoreCar() {
    if (VehicleController* vehicle = Vehicle()) vehicle->RestoreVehicle(false);
}

void CarControllerInput::ChangeView() {
    OnChangeViewAction.SafeInvoke();
}

void CarControllerInput::TryExitFromCar() {
    PlayerController* player = GetComponentInParent<PlayerController>(true);
    // Leaving is refused until the player object has been told it may exit, which happens after a
    // successful binding.
    if (!player || !player->CanExitFromCar()) return;
    // The car is fetched before unbinding so that it can still be handed to the exit listeners,
    // who run once the player has let go of it.
    CarController* car = player->Car();
    player->Uninitialize();
    player->OnExitAction.SafeInvoke(car);
}

// --- Each frame ---

void CarControllerInput::Update() {
    // A negative rate would push the steering away from its target without end.
    const float slew = engine::Mathf::Max(HorizontalChangeSpeed, 0.0f);
    // Limits how fast steering follows the device. At a speed of 10 and a frame of 0.02 s the
    // value moves by at most 0.2, so going from 0 to full lock takes about five frames.
    horizontal_ =
        engine::Mathf::MoveTowards(horizontal_, TargetHorizontal, slew * engine::Time::deltaTime());
    if (!GameSettings::IsMobilePlatform()) {
        // Stops before the device reading as well, so clicks and keys meant for the ad trigger no
        // car action.
        if (AdsManager::IsInAd()) return;
        // Without the button option, moving the mouse itself counts as turning the camera. The
        // limit applies to the squared length: a delta of (0.3, 0) gives 0.09 and counts, (0.2, 0)
        // gives 0.04 and does not. The delta tested is the previous frame's, as it is refreshed on
        // the following line.
        manualCameraRotation_ = RotateCameraWithMousePressed ? Input::GetMouseButton(0)
                                                             : viewDelta_.SqrMagnitude() > 0.05f;
        viewDelta_ = engine::Vec2(Input::GetAxis(MouseX), Input::GetAxis(MouseY));
    } else {
        UpdateTouchRotation();
    }
    ReadKeys();
}

bool CarControllerInput::IsPointerOverUIObject(engine::Vec2 touchPos) {
    const engine::EventSystem* events = engine::EventSystem::current();
    // With no event system there is no interface to hit, so the point counts as free.
    return events && events->IsPointerOverUI(touchPos);
}

void CarControllerInput::UpdateTouchRotation() {
    const int touchCount = Input::touchCount();
    // The choice of finger is reconsidered only when the number of touches changes; in other
    // frames the chosen finger is simply followed.
    if (touchCount != TouchCount) {
        // A further finger landing while one already turns the camera is ignored, so a press on a
        // pedal does not steal the rotation.
        if (touchCount > TouchCount && !manualCameraRotation_) {
            RotateTouchId = -1;
            for (const engine::Touch& t : Input::touches()) {
                // Only a finger that landed in this frame is considered. If several did, the first
                // in the list is taken.
                if (t.phase != engine::TouchPhase::Began) continue;
                Touch = t;
                RotateTouchId = t.fingerId;
                if (!IsPointerOverUIObject(t.position)) manualCameraRotation_ = true;
                break;
            }
        } else if (touchCount < TouchCount && manualCameraRotation_) {
            // A lifted finger may have been the rotating one, so the choice starts over among
            // those still down. The first one off the interface takes over, whatever its phase,
            // and rotation stays off if there is none.
            manualCameraRotation_ = false;
            RotateTouchId = -1;
            for (const engine::Touch& t : Input::touches()) {
                if (IsPointerOverUIObject(t.position)) continue;
                Touch = t;
                RotateTouchId = t.fingerId;
                manualCameraRotation_ = true;
                break;
            }
        }
        TouchCount = touchCount;
    }
    // The rotating finger is found by its id. (Using the id as an index into the touch list
    // breaks once an earlier finger lifts: the list shifts, the id no longer matches, and
    // the camera kept turning with the last delta.)
    if (RotateTouchId >= 0) {
        const auto& touches = Input::touches();
        auto it = std::find_if(touches.begin(), touches.end(),
                               [&](const engine::Touch& t) { return t.fingerId == RotateTouchId; });
        if (it != touches.end())
            viewDelta_ = it->deltaPosition;
        else
            RotateTouchId = -1;
    }
}

void CarControllerInput::ReadKeys() {
    // These two keys come before the touch check and the choice of device, so they work with
    // either binding. The Vexa:: prefix names the class, as plain GameController is the accessor
    // called here.
    if (Vexa::GameController* controller = GameController()) {
        if (Input::GetKeyDown(engine::KeyCode::F3)) controller->RestartScene();
        if (Input::GetKeyDown(engine::KeyCode::N) && !Vexa::GameController::SplitScreen())
            controller->SetNextCar();
    }
    // On phones the devices are read only while no finger is down, so they do not overwrite
    // what the touch controls write.
    if (GameSettings::IsMobilePlatform() && (Input::touchCount() > 0 || Input::GetMouseButton(0)))
        return;
    // Exactly one device fills the record in a frame; reading both would let the second overwrite
    // the first.
    if (UseBindingsFromInputManager)
        ReadController();
    else
        ReadKeyboard();
}

void CarControllerInput::ReadKeyboard() {
    const float vertical = Input::GetAxis(VerticalAxis);
    TargetHorizontal = Input::GetAxis(HorizontalAxis);
    // One axis serves both pedals: 0.7 gives acceleration 0.7 and no braking, -0.4 gives no
    // acceleration and braking 0.4. The two are therefore never pressed together from the
    // keyboard.
    acceleration_ = engine::Mathf::Clamp(vertical, 0.0f, 1.0f);
    brakeReverse_ = -engine::Mathf::Clamp(vertical, -1.0f, 0.0f);
    boost_ = Input::GetKey(BoostKey);
    handBrake_ = Input::GetKey(HandBrakeKey);
    // The up key wins when both are held.
    pitch_ = Input::GetKey(PichUpKey) ? 1.0f : Input::GetKey(PichDownKey) ? -1.0f : 0.0f;

    // Held keys above set lasting values, while these fire once per press; a held gear key shifts
    // only once.
    if (Input::GetKeyDown(NextGearKey)) NextGear();
    if (Input::GetKeyDown(PrevGearKey)) PrevGear();
    if (Input::GetKeyDown(SwitchLightsKey)) SwitchLights();
    if (Input::GetKeyDown(SwitchLeftTurnLightsKey)) SwitchLeftTurnSignal();
    if (Input::GetKeyDown(SwitchRightTurnLightsKey)) SwitchRightTurnSignal();
    if (Input::GetKeyDown(SwitchAlarmKey)) SwitchAlarm();
    if (Input::GetKeyDown(ConnectTrailerKey)) ConnectTrailer();
    if (Input::GetKeyDown(ResetCarKey)) ResetCar();
    if (Input::GetKeyDown(RestoreCarKey)) RestoreCar();
    if (Input::GetKeyDown(ChangeViewKey)) ChangeView();
    // Comes last because it can unbind the car, which the actions above still need in this frame.
    if (Input::GetKeyDown(EnterExitKey)) TryExitFromCar();
}

void CarControllerInput::UpdateDpad() {
    // Truncation makes only a full press count: 0.9 becomes 0 and 1.0 becomes 1.
    const int x = static_cast<int>(Input::GetAxis(DpadX));  // truncates toward zero
    const int y = static_cast<int>(Input::GetAxis(DpadY));
    // Turns the axes into presses that last one frame. For y values 0, 1, 1 the flag is false,
    // true, false. A direct swing from 1 to -1 raises no flag, since the previous value has to be
    // 0.
    DpadUpDown = y > 0 && PrevDpadValue.y == 0;
    DpadDownDown = y < 0 && PrevDpadValue.y == 0;
    DpadRightDown = x > 0 && PrevDpadValue.x == 0;
    DpadLeftDown = x < 0 && PrevDpadValue.x == 0;
    // Stored last, because the flags above compare against the previous frame's value.
    PrevDpadValue = {x, y};
}

void CarControllerInput::ReadController() {
    // Must run before the button checks below, which combine its flags with the buttons, and once
    // a frame, as a second call would clear the flags.
    UpdateDpad();
    TargetHorizontal = Input::GetAxis(SteerAxis);
    // Pedals have separate axes here, so unlike the keyboard both can be pressed at once. The
    // values are taken without clamping.
    acceleration_ = Input::GetAxis(AccelerationAxis);
    brakeReverse_ = Input::GetAxis(BrakeReverseAxis);
    boost_ = Input::GetButton(BoostButton);
    handBrake_ = Input::GetButton(HandBrakeButton);
    pitch_ = Input::GetAxis(PitchAxis);

    if (Input::GetButtonDown(NextGearButton)) NextGear();
    if (Input::GetButtonDown(PrevGearButton)) PrevGear();
    if (Input::GetButtonDown(SwitchLightsButton)) SwitchLights();
    // The D-pad doubles the buttons: left and right for the turn signals, down for the alarm and
    // up for the trailer. Pressing both in one frame still gives a single action.
    if (Input::GetButtonDown(SwitchLeftTurnLightsButton) || DpadLeftDown) SwitchLeftTurnSignal();
    if (Input::GetButtonDown(SwitchRightTurnLightsButton) || DpadRightDown) SwitchRightTurnSignal();
    if (Input::GetButtonDown(SwitchAlarmButton) || DpadDownDown) SwitchAlarm();
    if (Input::GetButtonDown(ConnectTrailerButton) || DpadUpDown) ConnectTrailer();
    if (Input::GetButtonDown(ResetCarButton)) ResetCar();
    if (Input::GetButtonDown(RestoreCarButton)) RestoreCar();
    if (Input::GetButtonDown(ChangeViewButton)) ChangeView();
    if (Input::GetButtonDown(EnterExitButton)) TryExitFromCar();
}

void CarControllerInput::OnDestroy() {
    // Only announces the end of this object; releasing the car is the work of Uninitialize.
    OnDestroyAction.SafeInvoke();
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::CarControllerInput)
