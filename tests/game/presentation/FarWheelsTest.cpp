// A car's wheels far from the camera: still copies hung from the car instead of the turning
// wheels, only while frames are drawn, with a gap between going far and coming back.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/data/Mesh.h"
#include "game/presentation/FarWheelMesh.h"
#include "game/presentation/FarWheels.h"
#include "game/vehicle/Wheel.h"
#include "tests/game/presentation/PresentationRig.h"

namespace presentationtest {
namespace {

class DrawsNothing : public engine::RenderBackend {
public:
    void Draw(const engine::RenderView&) override {}
};

class FarWheelsTest : public PresentationRig {
protected:
    void SetUp() override {
        ASSERT_NE(Spawn(), nullptr);
        far = car->GetComponent<Vexa::FarWheels>();
        ASSERT_NE(far, nullptr);
        engine::RenderModule::Current()->SetBackend(&backend);
        Run(0.2f);  // the wheel set is put on
        for (auto* wheel : car->GetComponentsInChildren<Vexa::Wheel>())
            for (auto* r : wheel->GetComponentsInChildren<engine::MeshRenderer>())
                wheels.push_back(r);
        ASSERT_EQ(wheels.size(), 4u);
    }
    void TearDown() override { engine::RenderModule::Current()->SetBackend(nullptr); }
    void CameraAt(float metres) {
        camera->transform()->SetPosition(car->transform()->position() +
                                         engine::Vec3(0.0f, 3.0f, -metres));
        Step();
    }
    int WheelsShown() const {
        int n = 0;
        for (auto* w : wheels) n += w->enabled();
        return n;
    }

    DrawsNothing backend;
    Vexa::FarWheels* far = nullptr;
    std::vector<engine::MeshRenderer*> wheels;
};

TEST_F(FarWheelsTest, FarAwayStillCopiesHangFromTheCarUntilItIsNearAgain) {
    CameraAt(14.0f);
    EXPECT_FALSE(far->IsFar());
    EXPECT_EQ(WheelsShown(), 4);

    driver->acceleration = 1.0f;
    Run(1.0f);
    CameraAt(far->FarDistance + 5.0f);
    ASSERT_TRUE(far->IsFar());
    EXPECT_EQ(WheelsShown(), 0);
    ASSERT_EQ(far->StillWheels().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        engine::GameObject* copy = far->StillWheels()[i].Get();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->transform()->parent(), car->transform());
        const engine::MeshRenderer* wheel = wheels[i];
        // Where the wheel was when the car went far, with its mesh and materials.
        EXPECT_LT(
            engine::Vec3::Distance(copy->transform()->position(), wheel->transform()->position()),
            0.05f);
        // The road car's wheels name a coarser mesh for far away: same sub-meshes, fewer
        // triangles.
        const auto* coarse = wheel->GetComponent<Vexa::FarWheelMesh>();
        ASSERT_NE(coarse, nullptr);
        const engine::Mesh* near = wheel->GetComponent<engine::MeshFilter>()->sharedMesh().get();
        const engine::Mesh* shown = copy->GetComponent<engine::MeshFilter>()->sharedMesh().get();
        EXPECT_EQ(shown, coarse->Mesh.mesh.get());
        EXPECT_EQ(shown->subMeshCount(), near->subMeshCount());
        EXPECT_LT(shown->triangles().size(), near->triangles().size() * 3 / 4);
        EXPECT_EQ(copy->GetComponent<engine::MeshRenderer>()->sharedMaterials(),
                  wheel->sharedMaterials());
    }
    // The car drives on: the copies keep their place on it while the wheels turn.
    const engine::Vec3 local = far->StillWheels()[0]->transform()->localPosition();
    const engine::Quat spin = wheels[0]->transform()->rotation();
    Run(0.5f);
    CameraAt(far->FarDistance + 5.0f);
    EXPECT_EQ(far->StillWheels()[0]->transform()->localPosition(), local);
    EXPECT_GT(engine::Quat::Angle(spin, wheels[0]->transform()->rotation()), 5.0f);

    // Between the two distances nothing changes; within the near one the wheels come back.
    CameraAt(0.5f * (far->FarDistance + far->NearDistance));
    EXPECT_TRUE(far->IsFar());
    std::vector<engine::Ref<engine::GameObject>> copies = far->StillWheels();
    CameraAt(far->NearDistance - 3.0f);
    EXPECT_FALSE(far->IsFar());
    EXPECT_EQ(WheelsShown(), 4);
    EXPECT_TRUE(far->StillWheels().empty());
    Step();
    for (auto& copy : copies) EXPECT_FALSE(copy);
}

TEST_F(FarWheelsTest, WithoutAnythingDrawingTheWheelsKeepTurning) {
    engine::RenderModule::Current()->SetBackend(nullptr);
    CameraAt(far->FarDistance + 50.0f);
    EXPECT_FALSE(far->IsFar());
    EXPECT_EQ(WheelsShown(), 4);
    // Going far and then losing the picture brings the wheels back.
    engine::RenderModule::Current()->SetBackend(&backend);
    CameraAt(far->FarDistance + 50.0f);
    EXPECT_TRUE(far->IsFar());
    engine::RenderModule::Current()->SetBackend(nullptr);
    Step();
    EXPECT_FALSE(far->IsFar());
    EXPECT_EQ(WheelsShown(), 4);
}

}  // namespace
}  // namespace presentationtest
