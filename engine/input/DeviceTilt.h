#pragma once
// Tilt that the platform reads from the device's motion sensors and pushes in as it arrives
// (in the browser: the page's device-orientation and device-motion events). It becomes the
// same acceleration Input::acceleration() reads, turned to the screen's orientation, and the
// device counts as having an accelerometer from its first reading on.
//
// Orientation angles are preferred once any arrive (the platform's own blend of its sensors,
// steadier than raw readings while the car shakes the phone); motion readings are used until
// then, and on devices that send nothing else.
#include "engine/input/InputBackend.h"
#include "engine/math/Vec3.h"

namespace engine {

class InputDevices;

class DeviceTiltBackend final : public InputBackend {
public:
    // Writes into `devices` (Input::devices() when null).
    explicit DeviceTiltBackend(InputDevices* devices = nullptr);

    // Orientation in degrees: beta turns about the device's x axis (front edge up is
    // positive), gamma about its y axis (right edge down is positive). Non-finite angles, and
    // the all-zero reading some browsers send when there is no sensor, are ignored.
    void OrientationChanged(double betaDeg, double gammaDeg);
    // Acceleration including gravity in m/s² on the device's axes, the way a motion sensor
    // reports it (lying face up: (0, 0, +9.81)). Non-finite or all-zero readings are ignored.
    void MotionChanged(double x, double y, double z);
    // How far the screen is turned from the device's natural orientation, in degrees counter-
    // clockwise (0, 90, 180, 270; -90 is 270).
    void SetScreenAngle(int degrees);

    // In g on the device's axes, lying face up reads (0, 0, -1).
    static Vec3 FromOrientation(double betaDeg, double gammaDeg);
    static Vec3 FromMotion(double x, double y, double z);
    // `deviceG` turned from the device's axes to the screen's.
    static Vec3 ToScreen(Vec3 deviceG, int screenAngleDeg);

    const char* Name() const override { return "tilt"; }
    InputCapabilities Capabilities() const override;

private:
    void Publish();

    InputDevices& devices_;
    Vec3 device_;  // the last reading on the device's axes, in g
    int screenAngle_ = 0;
    bool seen_ = false;
    bool fromOrientation_ = false;
};

}  // namespace engine
