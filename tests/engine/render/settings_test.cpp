/*
 * Checks camera selection and pixel mapping, component creation by type name, quality levels, the
 * environment handed to the renderer, and animator parameters. Quality levels, render settings and
 * the surface size are reached through static members, so they are shared state rather than part
 * of a scene; the quality test resets its levels at both ends for that reason. Fog, lights and
 * post-processing weight are read from module->view() after a Frame(), while the other tests query
 * the objects directly.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/components/Animator.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/PostProcessVolume.h"
#include "render_scene_fixture.h"

namespace engine {
namespace {

using test::RenderSceneTest;

TEST_F(RenderSceneTest, MainCameraIsTheFirstEnabledOneTagged) {
    EXPECT_EQ(Camera::main(), nullptr);
    // The untagged camera is made first, so being the oldest is not enough to become the main one.
    Camera* other = MakeCamera(Vec3::Zero(), Vec3::Zero(), "Untagged");
    Camera* first = MakeCamera(Vec3::Zero(), Vec3::Zero());
    Camera* second = MakeCamera(Vec3::Zero(), Vec3::Zero());
    EXPECT_EQ(Camera::main(), first);
    EXPECT_EQ(Camera::allCameras().size(), 3u);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // Deactivating the object counts the same as disabling the camera itself: it is passed over by
    // main() and left out of allCameras().
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{other});
}

TEST_F(RenderSceneTest, CameraPixelsFollowTheSurfaceAndItsRect) {
    Camera* cam = MakeCamera(Vec3(0, 0, -10), Vec3::Zero());
    // The camera covers the right half of the surface: x starts at 0.5 * 1920 = 960 and the width
    // is 960. The middle of the view is therefore at 960 + 480 = 1440 across and 540 up, and z
    // holds the distance from the camera, 10.
    cam->rect = Rect(0.5f, 0.0f, 0.5f, 1.0f);
    RenderSurface::SetSize(1920, 1080);
    EXPECT_EQ(cam->pixelWidth(), 960);
    EXPECT_EQ(cam->pixelHeight(), 1080);
    const Vec3 centre = cam->WorldToScreenPoint(Vec3(0, 0, 0));
    EXPECT_NEAR(centre.x, 1440.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 540.0f, 1e-2f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    const Ray ray = cam->ScreenPointToRay(centre);
    EXPECT_EQ(ray.direction, Vec3::Forward());
    // Viewport coordinates are relative to the camera's own rect, so the middle is 0.5 here and
    // not 1440 / 1920 = 0.75 of the surface.
    EXPECT_EQ(cam->WorldToViewportPoint(Vec3(0, 0, 0)), Vec3(0.5f, 0.5f, 10.0f));
    const Ray corner = cam->ViewportPointToRay(Vec3(1, 1, 0));
    EXPECT_GT(corner.direction.x, 0.0f);
    EXPECT_GT(corner.direction.y, 0.0f);
}

TEST_F(RenderSceneTest, RenderComponentsAreAddedByTheirTypeNames) {
    GameObject* go = GameObject::Create("ByName");
    for (const char* type : {"MeshFilter", "MeshRenderer", "TrailRenderer", "Camera", "Light",
                             "ParticleSystem", "PostProcessVolume", "Animator"}) {
        Component* c = go->AddComponent(type);
        ASSERT_NE(c, nullptr) << type;
        EXPECT_EQ(c->GetType().name, type);
    }
    for (const char* asset : {"Material", "MeshDescription"})
        EXPECT_EQ(TypeRegistry::Find(asset)->kind, TypeKind::Asset) << asset;
    EXPECT_EQ(TypeRegistry::Find("Renderer")->create, nullptr);  // abstract
}

TEST(QualitySettings, LevelsClampAndApplyTheirValues) {
    // Levels are static and may have been changed by an earlier test, so start from the defaults.
    QualitySettings::ResetToDefaults();
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    QualitySettings::SetQualityLevel(0, false);
    EXPECT_EQ(QualitySettings::shadows, LightShadows::None);
    // Already at the lowest level, so this stays at 0. Likewise, asking for level 7 below ends at
    // 2, the last of the three.
    QualitySettings::DecreaseLevel();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    QualitySettings::SetQualityLevel(7);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(QualitySettings::shadowDistance, 80.0f);
    QualitySettings::shadowDistance = 30.0f;  // adjustable after the level is set
    EXPECT_EQ(QualitySettings::shadowDistance, 30.0f);

    LogCapture log;
    Log::SetEcho(false);
    // An empty list is refused with one error and the three levels stay as they were. Echo is off
    // around the call because that error is expected.
    QualitySettings::SetLevels({});
    Log::SetEcho(true);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(QualitySettings::levelCount(), 3);
    // The current level was 2, which a list of one no longer has, so it comes down to 0.
    QualitySettings::SetLevels({{"Only"}});
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    QualitySettings::ResetToDefaults();
}

TEST_F(RenderSceneTest, EnvironmentCarriesFogLightsAndPostWeight) {
    RenderSettings::Apply(nlohmann::json::parse(
        R"({"fog": true, "fogMode": "Linear", "fogStartDistance": 585, "fogEndDistance": 850})"));
    GameObject* sun = GameObject::Create("Sun");
    // Turning 90 degrees about X tips the forward axis from +Z to straight down, which is the
    // direction the view must report for the light.
    sun->transform()->SetEulerAngles(Vec3(90, 0, 0));
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->intensity = 1.2f;
    auto* volume = GameObject::Create("Post")->AddComponent<PostProcessVolume>();
    volume->weight = 0.25f;
    Frame();
    const ViewEnvironment& e = module->view().environment;
    EXPECT_TRUE(e.fog);
    EXPECT_EQ(e.fogStartDistance, 585.0f);
    EXPECT_EQ(e.fogEndDistance, 850.0f);
    EXPECT_EQ(e.postProcessWeight, 0.25f);
    ASSERT_EQ(module->view().lights.size(), 1u);
    EXPECT_EQ(module->view().lights[0].direction, Vec3::Down());
    light->SetEnabled(false);
    volume->weight = 3.0f;  // clamped
    Frame();
    EXPECT_TRUE(module->view().lights.empty());
    EXPECT_EQ(module->view().environment.postProcessWeight, 1.0f);

    LogCapture log;
    Log::SetEcho(false);
    // Two separate mistakes, one warning each: a key that does not exist and a string where a
    // number belongs. The bad value is skipped, so the end distance keeps the 850 set above.
    RenderSettings::Apply(nlohmann::json::parse(R"({"fogg": true, "fogEndDistance": "far"})"));
    Log::SetEcho(true);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(RenderSettings::fogEndDistance, 850.0f);
}

TEST_F(RenderSceneTest, AnimatorStoresParametersByNameOrHash) {
    auto* anim = GameObject::Create("Lamp")->AddComponent<Animator>();
    // A parameter can be set by name and read by hash, or the other way round, since both lead to
    // the same entry. One that was not set yet reads as false.
    const int lit = Animator::StringToHash("LightIsOn");
    EXPECT_EQ(lit, Animator::StringToHash("LightIsOn"));
    EXPECT_NE(lit, Animator::StringToHash("LightIsOff"));
    EXPECT_FALSE(anim->GetBool(lit));
    anim->SetBool("LightIsOn", true);
    EXPECT_TRUE(anim->GetBool(lit));
    anim->SetFloat("Speed", 2.5f);
    EXPECT_EQ(anim->GetFloat("Speed"), 2.5f);
    anim->SetInteger("Gear", 3);
    EXPECT_EQ(anim->GetInteger("Gear"), 3);
    anim->SetTrigger("Hit");
    EXPECT_TRUE(anim->IsTriggerSet(Animator::StringToHash("Hit")));
    // A trigger can be withdrawn before use, and then there is nothing to consume. Once set again
    // it is consumed a single time: the first call returns true and clears it, the second returns
    // false.
    anim->ResetTrigger("Hit");
    EXPECT_FALSE(anim->ConsumeTrigger("Hit"));
    anim->SetTrigger("Hit");
    EXPECT_TRUE(anim->ConsumeTrigger("Hit"));
    EXPECT_FALSE(anim->ConsumeTrigger("Hit"));
}

}  // namespace
}  // namespace engine
