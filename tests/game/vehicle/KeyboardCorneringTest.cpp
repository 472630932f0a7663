// Keyboard cornering: W held through a bend with a steering key held for a moment. At road
// speeds the car corners (and, pushed too far, slides and straightens), it does not spin from
// plain throttle and steering; the handbrake does throw it round.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/CarController.h"
#include "tests/game/vehicle/DrivingRig.h"

namespace vehicletest {
namespace {

using engine::Vec3;

class KeyboardCorneringTest : public DrivingRig {
protected:
    struct Outcome {
        float turned = 0.0f;        // heading change from the key press to the end, degrees
        float largestTurn = 0.0f;   // the largest heading change on the way, degrees
        float settleAfter = -1.0f;  // seconds after the key is let go until the heading holds
        float yawRateAtEnd = 0.0f;  // degrees per second
        float uprightAtEnd = 0.0f;  // the car's up . world up
    };
    // From rest with W held to `kmh`, then a steering key held for `hold` seconds (the axis
    // ramps as the keyboard's does: 3 per second up and back), W still held; `handBrake` with
    // the key. Watched for 4 s after the key is let go.
    Outcome Corner(float kmh, float hold, bool handBrake, float x) {
        SpawnCar({x, 0, -9000});
        Run(0.5f);
        driver->acceleration = 1.0f;
        RunUntil([&] { return car->CurrentSpeed() * 3.6f >= kmh; }, 40.0f);
        const float dt = engine::Time::fixedDeltaTime();
        const float start = Heading();
        float last = start, unwrapped = 0.0f;
        Outcome o;
        auto track = [&] {
            const float h = Heading();
            float d = h - last;
            if (d > 180.0f) d -= 360.0f;
            if (d < -180.0f) d += 360.0f;
            unwrapped += d;
            last = h;
            o.largestTurn = std::max(o.largestTurn, std::abs(unwrapped));
            return d / dt;
        };
        float held = 0.0f;
        while (held < hold) {
            driver->horizontal = std::min(1.0f, driver->horizontal + 3.0f * dt);
            driver->handBrake = handBrake;
            Step();
            track();
            held += dt;
        }
        driver->handBrake = false;
        float since = 0.0f, steadySince = -1.0f;
        while (since < 4.0f) {
            driver->horizontal = std::max(0.0f, driver->horizontal - 3.0f * dt);
            Step();
            const float rate = track();
            since += dt;
            if (std::abs(rate) < 5.0f) {
                if (steadySince < 0.0f) steadySince = since;
            } else {
                steadySince = -1.0f;
            }
            o.yawRateAtEnd = rate;
        }
        o.settleAfter = steadySince;
        o.turned = unwrapped;
        o.uprightAtEnd = car->transform()->up().y;
        return o;
    }
};

TEST_F(KeyboardCorneringTest, HoldingWThroughABendCornersAndSettlesWithoutSpinning) {
    float x = -400.0f;
    for (float kmh : {50.0f, 74.0f, 89.0f, 104.0f, 125.0f, 150.0f}) {
        for (float hold : {0.3f, 0.6f, 1.0f}) {
            const Outcome o = Corner(kmh, hold, false, x += 40.0f);
            std::printf(
                "[figure] %3.0f km/h, key %.1f s: turned %6.1f deg (largest %6.1f), "
                "heading holds %.2f s after release, yaw rate at end %5.1f deg/s\n",
                kmh, hold, o.turned, o.largestTurn, o.settleAfter, o.yawRateAtEnd);
            EXPECT_GE(o.settleAfter, 0.0f) << kmh << " km/h, " << hold << " s: still turning";
            EXPECT_LE(o.settleAfter, 1.5f) << kmh << " km/h, " << hold << " s";
            EXPECT_LT(o.largestTurn, 180.0f) << kmh << " km/h, " << hold << " s: spun";
            EXPECT_GT(o.uprightAtEnd, 0.95f) << kmh << " km/h, " << hold << " s";
        }
    }
}

TEST_F(KeyboardCorneringTest, TheHandBrakeWithTheKeyDoesThrowTheCarRound) {
    float x = 400.0f;
    for (float kmh : {50.0f, 89.0f}) {
        const Outcome o = Corner(kmh, 1.0f, true, x += 40.0f);
        std::printf("[figure] %3.0f km/h, key and handbrake 1.0 s: largest turn %6.1f deg\n", kmh,
                    o.largestTurn);
        EXPECT_GT(o.largestTurn, 60.0f) << kmh << " km/h";
    }
}

}  // namespace
}  // namespace vehicletest
