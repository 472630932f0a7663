// Hitching a trailer makes the followed vehicle longer: the camera re-fits itself to the car
// and trailer together with a soft move.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "game/presentation/CameraCarState.h"
#include "game/vehicle/TrailerController.h"
#include "tests/game/presentation/CameraTestWorld.h"

namespace cameratest {
namespace {

using engine::Vec3;

// A 15 m trailer whose connector (a trigger on the "Trigger" layer) sits in front of it.
json TrailerTree(float z) {
    return {
        {"name", "Trailer"},
        {"id", 1},
        {"layer", "Vehicle"},
        {"transform", {{"position", {0.0, 1.0, z}}}},
        {"components", json::array({{{"type", "Rigidbody"}, {"mass", 800}, {"useGravity", false}},
                                    {{"type", "TrailerController"},
                                     {"COM", 2},
                                     {"TrailerConnectorPosition", 3},
                                     {"TrailerSupportObject", 5}}})},
        {"children",
         json::array({{{"name", "COM"}, {"id", 2}},
                      {{"name", "Connector"},
                       {"id", 3},
                       {"layer", "Trigger"},
                       {"transform", {{"position", {0.0, 0.0, 8.0}}}},
                       {"components",
                        json::array({{{"type", "BoxCollider"}, {"id", 4}, {"isTrigger", true}}})}},
                      {{"name", "Leg"}, {"id", 5}},
                      {{"name", "Body"},
                       {"components",
                        json::array({{{"type", "MeshFilter"},
                                      {"mesh", {{"builder", "box"}, {"size", {2.5, 3.0, 15.0}}}}},
                                     {{"type", "MeshRenderer"}}})}}})}};
}

TEST(CameraTrailer, HitchingRefitsTheCameraToCarAndTrailer) {
    World world;
    world.MakeMainCamera();
    CarShape shape;
    shape.length = 20.0f;
    shape.trailerHitch = true;
    auto* car = world.MakeCar(shape);
    ASSERT_NEAR(car->Size(), 20.0f, 1e-3f);
    // Connector 0.5 m behind the car's hitch.
    engine::GameObject* trailerGo =
        engine::SceneSerializer::Build(TrailerTree(-10.5f - 0.5f - 8.0f), nullptr, "trailer");
    auto* trailer = trailerGo->GetComponent<Vexa::TrailerController>();
    ASSERT_NEAR(trailer->Size(), 15.0f, 1e-3f);

    auto* rig = world.MakeRig(json::array({ChasePreset("Near")}));
    ASSERT_TRUE(rig->Initialize(car));
    const Vexa::CameraPreset& near = *rig->ActivePreset();
    ASSERT_EQ(Holder(rig)->localPosition(), near.GetLocalPosition(20.0f));

    // The car comes to the trailer's connector and hitches it.
    car->OnTriggerEnter(
        *trailerGo->transform()->Find("Connector")->gameObject()->GetComponent<engine::Collider>());
    car->TryConnectDisconnectTrailer();
    ASSERT_EQ(car->ConnectedTrailer(), trailer);
    EXPECT_FLOAT_EQ(Vexa::CameraCarState::TargetSize(*car), 35.0f);
    EXPECT_TRUE(rig->IsSoftMoving());

    for (int i = 0; i < 600 && rig->IsSoftMoving(); ++i) world.Frames(1);
    EXPECT_FALSE(rig->IsSoftMoving());
    // Size 35 of 5..40: six sevenths of the way from the Min pose to the Max pose.
    EXPECT_EQ(Holder(rig)->localPosition(), near.GetLocalPosition(35.0f));
    EXPECT_NEAR(Holder(rig)->localPosition().z, -5.0f - 21.0f * 30.0f / 35.0f, 1e-3f);
}

}  // namespace
}  // namespace cameratest
