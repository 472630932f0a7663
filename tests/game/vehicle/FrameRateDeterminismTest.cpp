// One drive played at three frame rates must end in the same gameplay state: the same engine
// starts that caught, the same back-fires, the same body parts hanging on the same joints, and
// the car in the same place. The shipped camera rig follows the car and shakes at speed every
// rendered frame, so a look that drew from the gameplay stream would show up here as a
// different outcome at another frame rate.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Spawn.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "game/damage/DamageableObject.h"
#include "game/damage/DetachableObject.h"
#include "game/presentation/CameraController.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/ObjectGroundEntity.h"
#include "game/vehicle/Settings.h"
#include "tests/game/vehicle/DrivingRig.h"

namespace vehicletest {
namespace {

using engine::Vec3;

struct Outcome {
    int startSequences = 0;
    int startsCaught = 0;
    int backfires = 0;
    std::vector<int> partJoints;  // per part: the joint it hangs on, -1 while fixed
    Vec3 position;
    float topSpeed = 0.0f;

    std::string Describe() const {
        std::ostringstream s;
        s << "starts " << startSequences << " (caught " << startsCaught << "), back-fires "
          << backfires << ", joints [";
        for (int j : partJoints) s << ' ' << j;
        s << " ], at (" << position.x << ", " << position.y << ", " << position.z << "), top "
          << topSpeed << " m/s";
        return s.str();
    }
};

// The joint a loose part hangs on, found by its anchor; -1 while the part is still fixed.
int JointIndex(const Vexa::DetachableObject& part) {
    const engine::HingeJoint* hinge = part.Hinge();
    if (!part.IsLoose() || !hinge) return -1;
    for (size_t i = 0; i < part.Joints.size(); ++i)
        if (Vec3::Distance(part.Joints[i].hingeAnchor, hinge->anchor) < 1e-4f)
            return static_cast<int>(i);
    return -2;  // hangs on something that is not one of its joints
}

// The drive: full throttle from standing; at 6 s and 7.5 s (well above the camera's shake speed)
// the engine is switched off and tried again with the throttle held; at 9 s four body parts give
// way; the brakes from 11 s to the end at 13 s.
Outcome Drive(float dt) {
    engine::Runtime rt;
    engine::Log::SetEcho(false);
    engine::Assets::SetContentRoot(CARSANDBOX_CONTENT_DIR);
    engine::Layers::LoadTable(std::string(CARSANDBOX_CONTENT_DIR) + "/layers.json");
    engine::Time::SetFixedDeltaTime(engine::Time::kDefaultFixedDeltaTime);
    rt.AddModule(std::make_unique<engine::PhysicsModule>());
    engine::Random::InitState(20260);

    auto* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(engine::Layers::NameToLayer("Ground"));
    ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->SetSize({4000.0f, 1.0f, 4000.0f});
    ground->AddComponent<Vexa::ObjectGroundEntity>()->GroundType = Vexa::GroundType::Asphalt;
    engine::Instantiate(engine::Assets::LoadTemplate("DefaultGroundDetection"));

    engine::GameObject* carGo = engine::Instantiate(engine::Assets::LoadTemplate("car_road"),
                                                    Vec3(0.0f, 0.05f, 0.0f), engine::Quat());
    auto* car = carGo->GetComponent<Vexa::CarController>();
    auto* driver = carGo->AddComponent<VehicleTestDriver>();
    car->SetCarControl(driver);

    // A worn engine: every start catches with a chance of 65 %.
    auto* engineHealth = engine::GameObject::Create("Engine", car->transform())
                             ->AddComponent<Vexa::DamageableObject>();
    engineHealth->SetDamage(35.0f);
    car->EngineDamageableObject = engineHealth;
    car->Engine.ProbabilityBackfire = 0.5f;  // a back-fire at every other shift

    // Four light parts, each with four ways to hang.
    std::vector<Vexa::DetachableObject*> parts;
    for (int p = 0; p < 4; ++p) {
        auto* go = engine::GameObject::Create("Part" + std::to_string(p), car->transform());
        go->transform()->SetLocalPosition({p < 2 ? -0.9f : 0.9f, 0.6f, p % 2 ? 1.0f : -1.0f});
        auto* part = go->AddComponent<Vexa::DetachableObject>();
        part->LooseForce = -1.0f;  // only when the drive says so
        part->Mass = 5.0f;
        part->BreakForce = engine::Mathf::Infinity;  // they hang on to the end
        for (int j = 0; j < 4; ++j) {
            Vexa::PartJoint joint;
            joint.hingeAnchor = Vec3(0.1f * static_cast<float>(j + 1), 0.0f, 0.0f);
            joint.hingeAxis = Vec3(0.0f, 1.0f, 0.0f);
            part->Joints.push_back(joint);
        }
        parts.push_back(part);
    }

    // The shipped camera rig with its first preset, which shakes above 15 m/s.
    auto* resources = Vexa::B::ResourcesSettings();
    const auto savedCamera = resources->RovoMainCamera;
    resources->RovoMainCamera = engine::Assets::LoadTemplate("RovoMainCamera");
    auto* rig = engine::Instantiate(engine::Assets::LoadTemplate("VehicleCamera"))
                    ->GetComponent<Vexa::CameraController>();
    EXPECT_TRUE(rig->Initialize(car));
    EXPECT_TRUE(rig->ActivePreset()->EnableShake);

    Outcome out;
    car->OnStartEngineAction.Add([&](float) { ++out.startSequences; });
    car->BackFireAction.Add([&] { ++out.backfires; });
    bool wasOn = car->EngineIsOn();
    int stopsDone = 0;
    bool partsLoose = false;

    // Input is read per frame, as from the player's keys: each frame sees the timeline as it
    // stands at the frame's start.
    while (engine::Time::time() < 13.0f) {
        const float t = engine::Time::time();
        driver->acceleration = t >= 0.3f && t < 11.0f ? 1.0f : 0.0f;
        driver->brakeReverse = t >= 11.0f ? 1.0f : 0.0f;
        if (stopsDone < 2 && t >= 6.0f + 1.5f * static_cast<float>(stopsDone)) {
            car->StopEngine();
            ++stopsDone;
        }
        if (!partsLoose && t >= 9.0f) {
            for (auto* part : parts) part->SetAsLoose();
            partsLoose = true;
        }
        rt.Frame(dt);
        if (car->EngineIsOn() && !wasOn) ++out.startsCaught;
        wasOn = car->EngineIsOn();
        out.topSpeed = std::max(out.topSpeed, car->CurrentSpeed());
    }
    for (auto* part : parts) out.partJoints.push_back(JointIndex(*part));
    out.position = car->transform()->position();
    resources->RovoMainCamera = savedCamera;
    return out;
}

TEST(FrameRateDeterminism, TheSameDrivePlaysOutTheSameAtEveryFrameRate) {
    const float rates[] = {30.0f, 60.0f, 144.0f};
    std::vector<Outcome> outcomes;
    for (float hz : rates) outcomes.push_back(Drive(1.0f / hz));

    const Outcome& ref = outcomes[1];
    // The drive reaches the state it is about: fast enough for the camera to shake, engine
    // starts after each stop, back-fires at the shifts and every part hanging on a joint.
    EXPECT_GT(ref.topSpeed, 20.0f) << ref.Describe();
    EXPECT_GE(ref.startSequences, 2) << ref.Describe();
    EXPECT_GT(ref.backfires, 0) << ref.Describe();
    for (int j : ref.partJoints) EXPECT_GE(j, 0) << ref.Describe();

    for (size_t i = 0; i < outcomes.size(); ++i) {
        const Outcome& o = outcomes[i];
        SCOPED_TRACE(std::to_string(static_cast<int>(rates[i])) + " Hz: " + o.Describe() +
                     "\n60 Hz: " + ref.Describe());
        EXPECT_EQ(o.startSequences, ref.startSequences);
        EXPECT_EQ(o.startsCaught, ref.startsCaught);
        EXPECT_EQ(o.backfires, ref.backfires);
        EXPECT_EQ(o.partJoints, ref.partJoints);
        // Input is sampled per frame, so a few millimetres of difference remain.
        EXPECT_NEAR(o.position.x, ref.position.x, 0.1f);
        EXPECT_NEAR(o.position.z, ref.position.z, 0.1f);
    }
}

}  // namespace
}  // namespace vehicletest
