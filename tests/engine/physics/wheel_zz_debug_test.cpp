#include <cstdio>
#include "wheel_test_car.h"
using namespace engine;
using namespace wheeltest;
namespace {
class Dbg : public WheelWorldTest {};
TEST_F(Dbg, Slope) {
    for (float yaw : {0.0f, 180.0f, 90.0f}) {
        const Quat tilt = Quat::AngleAxis(15.0f, Vec3::Right());
        GameObject* ground = Ground(15.0f);
        Car car = MakeCar({}, tilt * Quat::AngleAxis(yaw, Vec3::Up()));
        car.Brake(2500.0f, {FL, FR, RL, RR});
        Steps(StepsFor(1.5f));
        const Vec3 start = car.position();
        Steps(StepsFor(10.0f));
        printf("yaw %.0f drift %.5f m\n", yaw, (car.position() - start).Magnitude());
        Object::DestroyImmediate(car.body->gameObject());
        Object::DestroyImmediate(ground);
    }
}
TEST_F(Dbg, Rest) {
    Ground();
    Car car = MakeCar({}, Quat::Identity(), 0.6f);
    Steps(StepsFor(2.0f));
    const Vec3 start = car.position();
    Steps(StepsFor(10.0f));
    printf("rest drift %.6f m, v %.6f\n", (car.position() - start).Magnitude(), car.body->velocity().Magnitude());
}
}
