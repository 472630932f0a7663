// The shipped road car on flat asphalt, driven through its input record with the real engine:
// acceleration, top speed, braking, the hand-brake slide, standing still and body roll.
// The measured figures are printed and recorded as test properties.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/Wheel.h"
#include "tests/game/vehicle/DrivingRig.h"

namespace vehicletest {
namespace {

using engine::Vec3;

// Converts m/s to km/h: 25 m/s becomes 90 km/h.
constexpr float kKmh = 3.6f;

class DrivingTest : public DrivingRig {
protected:
    void Figure(const char* name, float value, const char* unit) {
        std::printf("[figure] %s: %.2f %s\n", name, value, unit);
        RecordProperty(name, std::to_string(value));
    }
    // Full throttle from rest until `kmh`; false when it is not reached within `seconds`.
    bool Reach(float kmh, float seconds = 20.0f) {
        driver->acceleration = 1.0f;
        RunUntil([&] { return car->CurrentSpeed() * kKmh >= kmh; }, seconds);
        // The throttle is released on success and on timeout alike, so the caller takes over a
        // coasting car. The speed is then checked again, because RunUntil does not tell which of
        // the two ended it.
        driver->acceleration = 0.0f;
        return car->CurrentSpeed() * kKmh >= kmh;
    }
    // Roll of the body, degrees, positive leaning right.
    float Roll() const {
        const Vec3 right = car->transform()->right();
        // The right axis dips when the body leans right: y = -0.5 gives 30 degrees. The clamp
        // keeps rounding just beyond 1 from turning asin into NaN.
        return std::asin(std::clamp(-right.y, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
    }
};

TEST_F(DrivingTest, AcceleratesPast100Within12SecondsAndTopsOutBetween170And230) {
    // The ground reaches from -10000 to 10000 along z, which leaves 19.5 km ahead. Even 90 s at
    // 230 km/h takes less than 6 km.
    ASSERT_NE(SpawnCar({0, 0, -9500}), nullptr);  // a long straight ahead
    Run(0.5f);
    driver->acceleration = 1.0f;
    const float to100 = RunUntil([&] { return car->CurrentSpeed() * kKmh >= 100.0f; }, 20.0f);
    Figure("0-100 km/h", to100, "s");
    EXPECT_LT(to100, 12.0f);

    float top = 0.0f, at80s = 0.0f;
    // The clock goes on from the 0-100 time, so the whole run lasts about 90 s. at80s keeps the
    // last speed before the 80 s mark, and the gain after it shows whether the car is still
    // climbing.
    for (float t = to100; t < 90.0f; t += engine::Time::fixedDeltaTime()) {
        Step();
        top = std::max(top, car->CurrentSpeed() * kKmh);
        if (t < 80.0f) at80s = car->CurrentSpeed() * kKmh;
    }
    const float finalSpeed = car->CurrentSpeed() * kKmh;
    Figure("top speed", top, "km/h");
    Figure("gain over the last 10 s", finalSpeed - at80s, "km/h");
    EXPECT_GE(top, 170.0f);
    EXPECT_LE(top, 230.0f);
    EXPECT_LT(finalSpeed - at80s, 2.0f);  // topped out, not still climbing
    EXPECT_TRUE(car->VehicleIsGrounded());
    EXPECT_EQ(car->CurrentGear(), static_cast<int>(car->Gearbox.GearsRatio.size()));
}

TEST_F(DrivingTest, FullBrakingFrom100StopsWithin50MetresWithoutSpinning) {
    ASSERT_NE(SpawnCar(), nullptr);
    Run(0.5f);
    ASSERT_TRUE(Reach(100.0f));
    const Vec3 start = car->transform()->position();
    // Height is dropped so that the nose dipping under braking does not count as a change of yaw.
    auto flatForward = [&] {
        Vec3 f = car->transform()->forward();
        f.y = 0.0f;
        return f.Normalized();
    };
    const Vec3 heading = flatForward();
    driver->brakeReverse = 1.0f;
    float worstAngle = 0.0f, worstYaw = 0.0f;
    const float seconds = RunUntil(
        [&] {
            worstAngle = std::max(worstAngle, std::abs(car->VelocityAngle()));
            worstYaw = std::max(worstYaw, Vec3::Angle(heading, flatForward()));
            // Stopping is judged by the velocity along the original heading. Total speed could
            // rise again unnoticed, since a held brake pedal makes the automatic box select
            // reverse.
            return engine::Vec3::Dot(car->RB()->velocity(), heading) <= 0.05f;
        },
        10.0f);
    const float distance = Vec3::Distance(start, car->transform()->position());
    Figure("100-0 km/h distance", distance, "m");
    Figure("100-0 km/h time", seconds, "s");
    Figure("yaw change while braking", worstYaw, "deg");
    EXPECT_LE(distance, 50.0f);
    EXPECT_LT(worstYaw, 2.0f);
    EXPECT_LT(worstAngle, 3.0f);
}

TEST_F(DrivingTest, HandBrakeAt60WithSteeringThrowsTheCarIntoASlide) {
    auto slideAngle = [&](bool handBrake) {
        // The two runs share one world and the first car is still there during the second, so they
        // start 100 m apart.
        SpawnCar({handBrake ? 50.0f : -50.0f, 0, 0});
        Run(0.5f);
        // A negative angle marks a run that missed 60 km/h. The check for at least 0 below catches
        // it; otherwise it would pass as a very small slide.
        if (!Reach(60.0f)) return -1.0f;
        driver->horizontal = 1.0f;
        driver->handBrake = handBrake;
        float largest = 0.0f, speedThen = 0.0f;
        // Ends as soon as the slide passes 25 degrees, so the hand-brake figure is the angle at
        // that moment and not the peak. Speed is stored along with each new largest angle.
        RunUntil(
            [&] {
                if (std::abs(car->VelocityAngle()) > largest) {
                    largest = std::abs(car->VelocityAngle());
                    speedThen = car->CurrentSpeed() * kKmh;
                }
                return largest > 25.0f;
            },
            1.5f);
        Figure(handBrake ? "slide angle, hand brake" : "slide angle, steering only", largest,
               "deg");
        Figure(handBrake ? "speed at that angle, hand brake" : "speed at that angle", speedThen,
               "km/h");
        if (handBrake) {
            EXPECT_GT(speedThen, 30.0f);  // sliding, not pivoting at a standstill
        }
        return largest;
    };
    const float steeringOnly = slideAngle(false);
    const float withHandBrake = slideAngle(true);
    EXPECT_GE(steeringOnly, 0.0f);
    EXPECT_LT(steeringOnly, 10.0f);
    EXPECT_GT(withHandBrake, 25.0f);
}

TEST_F(DrivingTest, CarAtRestNeitherCreepsNorShakes) {
    ASSERT_NE(SpawnCar(), nullptr);
    Run(1.0f);
    const Vec3 settled = car->transform()->position();
    float fastest = 0.0f;
    // Runs the full 5 s. The top speed reveals shaking that ends where it began, and the distance
    // reveals a creep too slow for the speed limit.
    RunUntil(
        [&] {
            fastest = std::max(fastest, car->CurrentSpeed());
            return false;
        },
        5.0f);
    const float drift = Vec3::Distance(settled, car->transform()->position());
    Figure("drift at rest over 5 s", drift * 100.0f, "cm");
    EXPECT_LT(drift, 0.01f);
    EXPECT_LT(fastest, 0.02f);
    EXPECT_TRUE(car->VehicleIsGrounded());
    EXPECT_EQ(car->CurrentGear(), 0);
}

TEST_F(DrivingTest, AntiRollBarsReduceBodyRoll) {
    auto rollInTurn = [&](bool bars, float x) {
        SpawnCar({x, 0, 0});
        // The bars are removed before the first step, so the car also settles without them.
        if (!bars) {
            for (const auto& w : car->Wheels) w->AntiRollBar = 0.0f;
        }
        Run(0.5f);
        Reach(50.0f);
        // Light throttle keeps the car from slowing too much in the turn, which would reduce the
        // roll being measured.
        driver->acceleration = 0.3f;
        driver->horizontal = 1.0f;
        float largest = 0.0f;
        RunUntil(
            [&] {
                largest = std::max(largest, std::abs(Roll()));
                return false;
            },
            2.0f);
        return largest;
    };
    const float with = rollInTurn(true, -100.0f);
    const float without = rollInTurn(false, 100.0f);
    Figure("body roll with anti-roll bars", with, "deg");
    Figure("body roll without", without, "deg");
    // The car must lean measurably even with bars, or the comparison would mean little. Bars have
    // to save at least a tenth: 3.0 degrees without them requires less than 2.7 with them.
    EXPECT_GT(with, 0.2f);
    EXPECT_LT(with, without * 0.9f);
}

}  // namespace
}  // namespace vehicletest
