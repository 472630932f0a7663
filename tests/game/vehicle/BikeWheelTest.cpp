// The two-wheeler's wheel: its model only spins, and it moves with damage.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicle/BikeWheel.h"
#include "game/vehicle/VehicleController.h"

namespace {

using engine::Vec3;

// The wheel object and its model start at different local positions, so a shift applied to just
// one of them would show. View is a child of the wheel, yet MoveObject adds the same offset to
// both local positions: 0.7 - 0.1 = 0.6 for the wheel and 0 - 0.1 = -0.1 for the model.
TEST(BikeWheel, DamageMovesTheModelTooAndRestorePutsItBack) {
    engine::Runtime rt;
    rt.BeginLoading();
    auto* bike = engine::GameObject::Create("Bike");
    bike->AddComponent<engine::Rigidbody>();
    bike->AddComponent<Vexa::VehicleController>();
    auto* wheelGo = engine::GameObject::Create("Front", bike->transform());
    wheelGo->transform()->SetLocalPosition({0, 0.35f, 0.7f});
    wheelGo->AddComponent<engine::WheelCollider>();
    auto* view = engine::GameObject::Create("View", wheelGo->transform());
    view->transform()->SetLocalPosition({0, -0.1f, 0});
    auto* wheel = wheelGo->AddComponent<Vexa::BikeWheel>();
    wheel->WheelView = view->transform();
    rt.FinishLoading({bike});
    // This frame has to run before MoveObject, because StartLocalPos is checked here as the
    // undamaged pose that RestoreObject must bring back.
    rt.Frame(0.02f);  // first frame: the model's start position
    EXPECT_EQ(wheel->StartLocalPos, Vec3(0, -0.1f, 0));

    wheel->MoveObject({0.05f, 0, -0.1f});
    EXPECT_EQ(wheelGo->transform()->localPosition(), Vec3(0.05f, 0.35f, 0.6f));
    EXPECT_EQ(view->transform()->localPosition(), Vec3(0.05f, -0.1f, -0.1f));
    wheel->RestoreObject();
    EXPECT_EQ(wheelGo->transform()->localPosition(), Vec3(0, 0.35f, 0.7f));
    EXPECT_EQ(view->transform()->localPosition(), Vec3(0, -0.1f, 0));
}

}  // namespace
