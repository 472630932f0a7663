/*
 * Drives the shared test car with 500 N m on the rear wheels until it reaches 10 m/s, then steers
 * 15 degrees and prints speed, turn rates, sideways slips and wheel forces.
 */
#include <cstdio>
#include "wheel_test_car.h"
using namespace engine;
using namespace wheeltest;
namespace {
class Dbg : public WheelWorldTest {};
TEST_F(Dbg, Steer) {
    Ground();
    Car car = MakeCar();
    Steps(StepsFor(0.5f));
    car.Motor(500.0f, {RL, RR});
    while (car.ForwardSpeed() < 10.0f) Steps(1);
    car.Motor(120.0f, {RL, RR});
    car.Steer(15);
    // 3 s is 231 steps of 0.013 s, so 24 rows print, from i = 0 to 230.
    for (int i = 0; i < StepsFor(3.0f); ++i) {
      Steps(1);
      WheelHit f, fr, r, rr; car.wheels[FL]->GetGroundHit(f); car.wheels[FR]->GetGroundHit(fr); car.wheels[RL]->GetGroundHit(r); car.wheels[RR]->GetGroundHit(rr);
      if (i % 10 == 0) printf("t=%d v=%.2f yaw=%.3f roll=%.3f fl=%.3f fr=%.3f rl=%.3f rr=%.3f  N %.0f %.0f %.0f %.0f\n", i, car.ForwardSpeed(), car.body->angularVelocity().y, car.body->angularVelocity().z, f.sidewaysSlip, fr.sidewaysSlip, r.sidewaysSlip, rr.sidewaysSlip, f.force, fr.force, r.force, rr.force);
    }
}
}
