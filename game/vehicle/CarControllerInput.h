#pragma once
// CarControllerInput: the player's input record that the bound car reads every physics step
// (ICarControl). Each frame it is filled from the keyboard or a game controller (on phones
// the touch controls write it through the setters), tracks the mouse or finger that turns
// the camera, and turns key presses into car actions.
#include <string>

#include "engine/core/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vec2.h"
#include "game/vehicle/ICarControl.h"
#include "game/vehicle/InitializePlayer.h"

namespace Vexa {

class CarLighting;

struct Vec2Int {
    int x = 0;
    int y = 0;
};

class CarControllerInput : public InitializePlayer, public ICarControl {
    ENGINE_TYPE(CarControllerInput, Vexa::InitializePlayer)

    // --- Designer fields ---
    float HorizontalChangeSpeed = 10.0f;  // steering slew rate, units per second
    bool RotateCameraWithMousePressed = false;
    bool UseBindingsFromInputManager = false;  // controller axes and buttons, not the keys
    std::string HorizontalAxis = "Horizontal";
    std::string VerticalAxis = "Vertical";
    engine::KeyCode PichUpKey = engine::KeyCode::Keypad8;
    engine::KeyCode PichDownKey = engine::KeyCode::Keypad2;
    engine::KeyCode NextGearKey = engine::KeyCode::LeftShift;
    engine::KeyCode PrevGearKey = engine::KeyCode::RightShift;
    engine::KeyCode SwitchLightsKey = engine::KeyCode::L;
    engine::KeyCode SwitchLeftTurnLightsKey = engine::KeyCode::Q;
    engine::KeyCode SwitchRightTurnLightsKey = engine::KeyCode::E;
    engine::KeyCode SwitchAlarmKey = engine::KeyCode::X;
    engine::KeyCode ConnectTrailerKey = engine::KeyCode::T;
    engine::KeyCode ResetCarKey = engine::KeyCode::R;
    engine::KeyCode RestoreCarKey = engine::KeyCode::F2;
    engine::KeyCode ChangeViewKey = engine::KeyCode::C;
    engine::KeyCode HandBrakeKey = engine::KeyCode::Space;
    engine::KeyCode BoostKey = engine::KeyCode::LeftAlt;
    engine::KeyCode EnterExitKey = engine::KeyCode::F;
    std::string SteerAxis = "Steer";
    std::string AccelerationAxis = "Acceleration";
    std::string BrakeReverseAxis = "BrakeReverse";
    std::string PitchAxis = "Pitch";
    std::string NextGearButton = "NextGear";
    std::string PrevGearButton = "PrevGear";
    std::string SwitchLightsButton = "SwitchLights";
    std::string SwitchLeftTurnLightsButton = "SwitchLeftTurnLights";
    std::string SwitchRightTurnLightsButton = "SwitchRightTurnLights";
    std::string SwitchAlarmButton = "SwitchAlarm";
    std::string ConnectTrailerButton = "ConnectTrailer";
    std::string ResetCarButton = "ResetCar";
    std::string RestoreCarButton = "RestoreCar";
    std::string ChangeViewButton = "ChangeView";
    std::string HandBrakeButton = "HandBrake";
    std::string BoostButton = "Boost";
    std::string EnterExitButton = "EnterExit";
    std::string DpadX = "DpadX";
    std::string DpadY = "DpadY";
    std::string MouseX = "Mouse X";
    std::string MouseY = "Mouse Y";

    // --- The input record (ICarControl) ---
    float Horizontal() const override { return horizontal_; }  // slewed toward TargetHorizontal
    float Acceleration() const override { return acceleration_; }
    float BrakeReverse() const override { return brakeReverse_; }
    float Pitch() const override { return pitch_; }
    bool HandBrake() const override { return handBrake_; }
    bool Boost() const override { return boost_; }

    // Camera rotation input this frame, and whether the player is turning the camera.
    engine::Vec2 ViewDelta() const { return viewDelta_; }
    bool ManualCameraRotation() const { return manualCameraRotation_; }
    engine::Action<> OnChangeViewAction;  // the camera listens

    // --- Working state ---
    float TargetHorizontal = 0.0f;  // raw steering from the device or the touch control
    engine::Ref<Vexa::CarLighting> CarLighting;
    int TouchCount = 0;  // touches seen in the previous frame
    engine::Touch Touch;
    int RotateTouchId = 0;  // finger turning the camera, -1 for none
    engine::Action<> OnDestroyAction;
    bool IsFirstPlayer() const { return isFirstPlayer_; }
    static inline int GamepadP1no = 0;
    static inline int GamepadP2no = 0;
    Vec2Int PrevDpadValue;
    bool DpadUpDown = false;
    bool DpadDownDown = false;
    bool DpadLeftDown = false;
    bool DpadRightDown = false;

    // --- Binding ---
    bool Initialize(VehicleController* vehicle) override;
    void Uninitialize() override;

    // --- Setters for the touch controls ---
    void SetAcceleration(float value) { acceleration_ = value; }
    void SetBrakeReverse(float value) { brakeReverse_ = value; }
    void SetSteer(float value) { TargetHorizontal = value; }
    void SetPitch(float value) { pitch_ = value; }
    void SetHandBrake(bool value) { handBrake_ = value; }
    void SetBoost(bool value) { boost_ = value; }
    void SetViewDelta(engine::Vec2 value) { viewDelta_ = value; }

    // --- Actions (keys, controller, touch and interface buttons) ---
    void NextGear();
    void PrevGear();
    void SwitchLights();
    void SwitchLeftTurnSignal();
    void SwitchRightTurnSignal();
    void SwitchAlarm();
    void ConnectTrailer();
    void ResetCar();
    void RestoreCar();
    void ChangeView();
    void TryExitFromCar();

    // --- Engine steps ---
    void Update() override;
    void OnDestroy() override;

    // Whether an interface element is under a screen point (touches that start on a button
    // must not turn the camera).
    static bool IsPointerOverUIObject(engine::Vec2 touchPos);

private:
    void UpdateTouchRotation();
    void ReadKeys();
    void ReadKeyboard();
    void ReadController();
    void UpdateDpad();

    float horizontal_ = 0.0f;
    float acceleration_ = 0.0f;
    float brakeReverse_ = 0.0f;
    float pitch_ = 0.0f;
    bool handBrake_ = false;
    bool boost_ = false;
    engine::Vec2 viewDelta_ = engine::Vec2::Zero();
    bool manualCameraRotation_ = false;
    bool isFirstPlayer_ = false;
};

}  // namespace Vexa
