// Camera presets: blending the camera offset by car size, and turning the editor markers into
// stored poses.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quat.h"
#include "game/presentation/CameraPreset.h"

namespace {

using engine::Quat;
using engine::Vec3;
using Vexa::CameraPreset;

// Checks that a camera preset turns a target's length into an offset between two stored poses, and
// that Init fills those poses from marker objects. The size tests write the stored poses directly
// and never call Init, so a failure there lies in the blend alone. The Init tests hang markers
// under a pivot, call Init, and step the runtime one frame before they look for the markers'
// removal.
struct SizeCase {
    const char* name;
    float minSize, maxSize, targetSize;
    float expectedFactor;
};

class CameraPresetSize : public ::testing::TestWithParam<SizeCase> {};

// One factor, (size - min) / (max - min) held to 0..1, drives both position and rotation. For size
// 12 in 5..40 it is 7 / 35 = 0.2, which gives y = 2 + 6 * 0.2 = 3.2 and z = -5 - 20 * 0.2 = -9.
TEST_P(CameraPresetSize, BlendFactorAndPose) {
    const SizeCase& c = GetParam();
    CameraPreset p;
    p.MinTargetVehicleSize = c.minSize;
    p.MaxTargetVehicleSize = c.maxSize;
    p.GetMinLocalPosition = {0.0f, 2.0f, -5.0f};
    p.GetMaxLocalPosition = {0.0f, 8.0f, -25.0f};
    p.GetMinLocalRotation = Quat::Identity();
    p.GetMaxLocalRotation = Quat::Euler(0.0f, 90.0f, 0.0f);

    EXPECT_NEAR(p.SizeFactor(c.targetSize), c.expectedFactor, 1e-6f);
    const Vec3 pos = p.GetLocalPosition(c.targetSize);
    EXPECT_NEAR(pos.y, 2.0f + 6.0f * c.expectedFactor, 1e-5f);
    EXPECT_NEAR(pos.z, -5.0f - 20.0f * c.expectedFactor, 1e-5f);
    // The rotation is the normalised blend by the same factor of identity and a 90 degree
    // yaw: its yaw is 2 atan2(t sin 45, (1 - t) + t cos 45).
    const float t = c.expectedFactor;
    // Quaternions store half angles, so a 90 degree yaw enters the blend as sin 45 and cos 45.
    // With t = 0.2 the result is about 17.1 degrees, not the 18 that a constant-rate turn would
    // give, and the tolerance below tells the two apart.
    const float half = 45.0f * engine::Mathf::Deg2Rad;
    const float expectedYaw = 2.0f *
                              std::atan2(t * std::sin(half), (1.0f - t) + t * std::cos(half)) *
                              engine::Mathf::Rad2Deg;
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), p.GetLocalRotation(c.targetSize)), expectedYaw,
                0.01f);
}

// InvertedRange catches a plain division, which would give (22.5 - 40) / (5 - 40) = 0.5 where 0 is
// expected.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CameraPresetSize,
    ::testing::Values(
        SizeCase{"Halfway", 5, 40, 22.5f, 0.5f}, SizeCase{"FifthOfTheRange", 5, 40, 12.0f, 0.2f},
        SizeCase{"AtMin", 5, 40, 5.0f, 0.0f}, SizeCase{"SmallerThanMin", 5, 40, 1.0f, 0.0f},
        SizeCase{"AtMax", 5, 40, 40.0f, 1.0f}, SizeCase{"LongerThanMax", 5, 40, 55.0f, 1.0f},
        SizeCase{"CarWithTrailer35", 5, 40, 35.0f, 30.0f / 35.0f},
        // A designer range of zero width must not divide by zero.
        SizeCase{"EmptyRange", 10, 10, 15.0f, 0.0f}, SizeCase{"InvertedRange", 40, 5, 22.5f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraPreset, FirstPersonHasNoOffset) {
    CameraPreset p;
    p.IsFirstPerson = true;
    // Non-zero stored poses make sure that the zero offset comes from the first-person flag and
    // not from unset fields.
    p.GetMinLocalPosition = {0.0f, 2.0f, -5.0f};
    p.GetMaxLocalPosition = {0.0f, 8.0f, -25.0f};
    p.GetMaxLocalRotation = Quat::Euler(30.0f, 0.0f, 0.0f);
    for (float size : {0.0f, 22.5f, 100.0f}) {
        EXPECT_EQ(p.GetLocalPosition(size), Vec3::Zero());
        EXPECT_TRUE(p.GetLocalRotation(size) == Quat::Identity());
    }
}

class CameraPresetInit : public ::testing::Test {
protected:
    CameraPresetInit() { engine::Log::SetEcho(false); }
    engine::Transform* Marker(const char* name, Vec3 pos, Quat rot) {
        auto* go = engine::GameObject::Create(name, pivot->transform());
        go->transform()->SetLocalPosition(pos);
        go->transform()->SetLocalRotation(rot);
        return go->transform();
    }
    // Members are built in declaration order, so the runtime exists before the pivot is created;
    // keep it first.
    engine::Runtime rt;
    engine::GameObject* pivot = engine::GameObject::Create("Pivot");
};

TEST_F(CameraPresetInit, ReadsBothMarkersThenRemovesThem) {
    CameraPreset p;
    engine::Transform* min = Marker("Min", {0, 2, -5}, Quat::Euler(10, 0, 0));
    engine::Transform* max = Marker("Max", {0, 9, -26}, Quat::Euler(20, 0, 0));
    // Taken before Init because the raw marker pointers must not be used once the objects are
    // gone; these references then test false.
    engine::Ref<engine::GameObject> minGo = min->gameObject(), maxGo = max->gameObject();
    p.MinCameraLocalPosition = min;
    p.MaxCameraLocalPosition = max;
    p.Init();
    EXPECT_EQ(p.GetMinLocalPosition, Vec3(0, 2, -5));
    EXPECT_EQ(p.GetMaxLocalPosition, Vec3(0, 9, -26));
    EXPECT_NEAR(Quat::Angle(p.GetMaxLocalRotation, Quat::Euler(20, 0, 0)), 0.0f, 0.01f);
    rt.Frame(0.02f);
    EXPECT_FALSE(minGo);
    EXPECT_FALSE(maxGo);
}

TEST_F(CameraPresetInit, WithoutMaxMarkerTheMaxPoseIsTheMinPose) {
    CameraPreset p;
    p.MinCameraLocalPosition = Marker("Min", {0, 2, -5}, Quat::Euler(10, 0, 0));
    p.Init();
    EXPECT_EQ(p.GetMaxLocalPosition, Vec3(0, 2, -5));
    EXPECT_NEAR(Quat::Angle(p.GetMaxLocalRotation, Quat::Euler(10, 0, 0)), 0.0f, 0.01f);
    EXPECT_EQ(p.GetLocalPosition(40.0f), Vec3(0, 2, -5));
}

TEST_F(CameraPresetInit, FirstPersonOnlyRemovesTheMarkers) {
    CameraPreset p;
    p.IsFirstPerson = true;
    engine::Transform* min = Marker("Min", {0, 2, -5}, Quat::Identity());
    engine::Ref<engine::GameObject> minGo = min->gameObject();
    p.MinCameraLocalPosition = min;
    p.Init();
    // The marker sits at (0, 2, -5), so a zero here shows that its pose was not read.
    EXPECT_EQ(p.GetMinLocalPosition, Vec3::Zero());
    rt.Frame(0.02f);
    EXPECT_FALSE(minGo);
}

TEST_F(CameraPresetInit, AnEmptySizeRangeIsReported) {
    // The capture has to exist before Init runs. No markers are set, so Init must also cope with
    // both being absent.
    engine::LogCapture log;
    CameraPreset p;
    p.PresetName = "Broken";
    p.MinTargetVehicleSize = 20.0f;
    p.MaxTargetVehicleSize = 20.0f;
    p.Init();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "MaxTargetVehicleSize"), 1);
    EXPECT_TRUE(log.Contains("Broken"));
}

}  // namespace
