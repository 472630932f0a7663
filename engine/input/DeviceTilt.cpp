/*
 * Turns orientation angles or raw motion readings into one gravity vector in g and hands it to the
 * shared input devices. Each accepted reading is stored on the device's axes and turned to the
 * screen only in Publish, so a later screen rotation can reuse it. The first accepted orientation
 * reading shuts out motion readings for the rest of the object's life.
 */
#include "engine/input/DeviceTilt.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"

namespace engine {
namespace {

constexpr double kStandardGravity = 9.80665;
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

bool Finite(double a, double b, double c = 0.0) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

}  // namespace

DeviceTiltBackend::DeviceTiltBackend(InputDevices* devices)
    : devices_(devices != nullptr ? *devices : Input::devices()) {}

Vec3 DeviceTiltBackend::FromOrientation(double betaDeg, double gammaDeg) {
    // The world's up on the device's axes is (-cos b sin g, sin b, cos b cos g); gravity, as
    // the game reads it, points the other way.
    const double b = betaDeg * kDegToRad, g = gammaDeg * kDegToRad;
    return Vec3(static_cast<float>(std::cos(b) * std::sin(g)), static_cast<float>(-std::sin(b)),
                static_cast<float>(-std::cos(b) * std::cos(g)));
}

// The sensor reports the push that holds the device up, so the sign flips: (0, 0, 9.80665) becomes
// (0, 0, -1).
Vec3 DeviceTiltBackend::FromMotion(double x, double y, double z) {
    const double s = -1.0 / kStandardGravity;
    return Vec3(static_cast<float>(x * s), static_cast<float>(y * s), static_cast<float>(z * s));
}

Vec3 DeviceTiltBackend::ToScreen(Vec3 d, int screenAngleDeg) {
    // Wraps negative angles too: -90 gives -90, then 270. Angles that are not quarter turns leave
    // the vector unturned.
    switch (((screenAngleDeg % 360) + 360) % 360) {
        case 90:
            return Vec3(-d.y, d.x, d.z);
        case 180:
            return Vec3(-d.x, -d.y, d.z);
        case 270:
            return Vec3(d.y, -d.x, d.z);
        default:
            return d;
    }
}

void DeviceTiltBackend::OrientationChanged(double betaDeg, double gammaDeg) {
    if (!Finite(betaDeg, gammaDeg)) return;
    // All zeros is ignored only until a real reading has arrived; after that it means lying flat.
    if (betaDeg == 0.0 && gammaDeg == 0.0 && !fromOrientation_) return;
    fromOrientation_ = true;
    device_ = FromOrientation(betaDeg, gammaDeg);
    Publish();
}

void DeviceTiltBackend::MotionChanged(double x, double y, double z) {
    if (fromOrientation_ || !Finite(x, y, z)) return;
    if (x == 0.0 && y == 0.0 && z == 0.0) return;
    device_ = FromMotion(x, y, z);
    Publish();
}

void DeviceTiltBackend::SetScreenAngle(int degrees) {
    screenAngle_ = degrees;
    // Publishing before a reading would report an accelerometer that has not been heard from.
    if (seen_) Publish();
}

void DeviceTiltBackend::Publish() {
    seen_ = true;
    devices_.SetAcceleration(ToScreen(device_, screenAngle_));
}

InputCapabilities DeviceTiltBackend::Capabilities() const {
    InputCapabilities c;
    c.accelerometer = seen_;
    return c;
}

}  // namespace engine
