/*
 * Drives cameras, renderers, mesh filters and materials through the test fixture and checks what
 * comes out the other end. The visibility and property block tests change components, call
 * Frame(), then read the renderer's own visibility or its entry in module->view(). A change to a
 * component shows up there after the next Frame(), so each round of checks has its own call. The
 * tests on copying and sharing compare pointers and need no frame. The last test builds its whole
 * scene from JSON, with two assets registered beforehand under the names the JSON uses.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneSerializer.h"
#include "engine/core/Spawn.h"
#include "engine/render/data/Mesh.h"
#include "engine/render/data/MeshDescription.h"
#include "engine/render/data/Shader.h"
#include "render_scene_fixture.h"

namespace engine {
namespace {

using test::RenderSceneTest;

// Linear search by pointer identity. The result points into view.renderers, so it is good only
// while that vector stays unchanged; look it up again after another Frame(). A renderer that is
// not in the draw list gives nullptr, which the disabled renderer check relies on.
const ViewRenderer* Find(const RenderView& view, const MeshRenderer* r) {
    for (const auto& v : view.renderers)
        if (v.renderer == r) return &v;
    return nullptr;
}

// With no rotation the camera looks along +Z. From z = -10, the cube at z = 5 is 15 units ahead
// and the one at z = -20 is 10 units behind.
TEST_F(RenderSceneTest, RendererIsVisibleInFrontOfTheCameraOnly) {
    MakeCamera(Vec3(0, 1, -10), Vec3(0, 0, 0));
    MeshRenderer* ahead = MakeCube(Vec3(0, 1, 5), "Ahead");
    MeshRenderer* behind = MakeCube(Vec3(0, 1, -20), "Behind");
    EXPECT_FALSE(ahead->isVisible());  // nothing has been worked out before the first frame
    Frame();
    EXPECT_TRUE(ahead->isVisible());
    EXPECT_FALSE(behind->isVisible());

    // Moving the cube behind the camera hides it on the next frame.
    ahead->transform()->SetPosition(Vec3(0, 1, -11));
    Frame();
    EXPECT_FALSE(ahead->isVisible());

    // A second camera looking back sees both; each camera has its own bit.
    MakeCamera(Vec3(0, 1, 0), Vec3(0, 180, 0), "Untagged")->depth = 1.0f;
    Frame();
    EXPECT_TRUE(behind->isVisible());
    ASSERT_EQ(module->view().cameras.size(), 2u);
    // The camera at z = 0 is turned by 180 degrees and looks along -Z, so the cube at z = -20 is
    // in front of it but still behind the first camera. The mask is therefore exactly 2 (binary
    // 10): the second camera's bit is set and the first one's is clear.
    EXPECT_EQ(behind->visibleCameraMask(), 2u);
    EXPECT_EQ(Find(module->view(), behind)->cameraMask, 2u);
}

TEST_F(RenderSceneTest, DisabledCamerasAndCulledLayersSeeNothing) {
    Camera* cam = MakeCamera(Vec3(0, 0, -5), Vec3::Zero());
    MeshRenderer* cube = MakeCube(Vec3::Zero());
    Frame();
    ASSERT_TRUE(cube->isVisible());

    // The mask ~(1 << 8) has every bit set but bit 8, so moving the cube to layer 8 takes it out
    // of this camera's sight while it stays in the same place.
    cube->gameObject()->SetLayer(8);
    cam->cullingMask = LayerMask(~(1 << 8));
    Frame();
    EXPECT_FALSE(cube->isVisible());

    // The full mask is restored before the camera is disabled, so that the cube can be hidden for
    // one reason alone. The camera also drops out of the view's list rather than staying there
    // with nothing visible.
    cam->cullingMask = LayerMask::Everything();
    cam->SetEnabled(false);
    Frame();
    EXPECT_FALSE(cube->isVisible());
    EXPECT_TRUE(module->view().cameras.empty());

    // A disabled renderer is neither visible nor in the draw list.
    cam->SetEnabled(true);
    // The camera is enabled again first, so a missing cube can only be due to its own disabled
    // state.
    cube->SetEnabled(false);
    Frame();
    EXPECT_FALSE(cube->isVisible());
    EXPECT_EQ(Find(module->view(), cube), nullptr);
}

TEST_F(RenderSceneTest, VisibilityFollowsTheMeshBoundsNotJustThePivot) {
    // A long plank whose pivot is out of view but whose far end reaches into it.
    MakeCamera(Vec3(0, 0, -5), Vec3::Zero());
    // The plank is 60 long with its pivot in the middle, so at x = -30 it spans x = -60 to 0. Its
    // right end lies straight ahead of the camera, 25 units away, while the pivot is far off to
    // the left.
    MeshRenderer* plank = MakeCube(Vec3(-30, 0, 20));
    plank->GetComponent<MeshFilter>()->SetSharedMesh(BuildBox({Vec3(60, 0.2f, 0.2f), 1, 1, 1}));
    Frame();
    EXPECT_TRUE(plank->isVisible());
    EXPECT_NEAR(plank->bounds().Size().x, 60.0f, 1e-3f);
    // Dents that change the mesh's bounds count on the next frame.
    Mesh* own = plank->GetComponent<MeshFilter>()->mesh();
    // Vertices at local x = 30 are pulled back to -5 and those at -30 stay. In the world the plank
    // now ends at x = -30 - 5 = -35, which is out of view.
    for (Vec3& v : own->EditVertices()) v.x = std::min(v.x, -5.0f);
    // Recomputed after the edit and before the frame, so that visibility is judged by the
    // shortened mesh.
    own->RecalculateBounds();
    Frame();
    EXPECT_FALSE(plank->isVisible());
}

TEST_F(RenderSceneTest, PropertyBlockOverridesTheMaterialForOneRendererOnly) {
    MakeCamera(Vec3(0, 0, -5), Vec3::Zero());
    auto lamp = std::make_shared<Material>("Lamp");
    lamp->SetColor(Color(0.8f, 0.8f, 0.8f));
    lamp->SetEmissionColor(Color::Black());
    MeshRenderer* lit = MakeCube(Vec3(-1, 0, 0), "Lit");
    MeshRenderer* dark = MakeCube(Vec3(1, 0, 0), "Dark");
    lit->SetSharedMaterial(lamp);
    dark->SetSharedMaterial(lamp);

    const int emission = Shader::PropertyToID("_EmissionColor");
    MaterialPropertyBlock block;
    lit->GetPropertyBlock(block);
    // A renderer without overrides hands back an empty block, so reading, changing and setting it
    // again is a way to add one property.
    EXPECT_TRUE(block.isEmpty());
    block.SetColor(emission, Color(2, 2, 2, 2));
    lit->SetPropertyBlock(block);
    Frame();

    const ViewRenderer* vl = Find(module->view(), lit);
    const ViewRenderer* vd = Find(module->view(), dark);
    // Both entries are dereferenced below, so the test has to stop here if either is missing.
    ASSERT_TRUE(vl && vd);
    ASSERT_EQ(vl->materials.size(), 1u);
    // The override travels beside the material: both entries still point at the shared lamp, and
    // no copy was made for the lit cube.
    EXPECT_EQ(vl->materials[0], lamp.get());
    EXPECT_EQ(vd->materials[0], lamp.get());
    // The block is asked first and the material second. The same property therefore gives (2, 2,
    // 2, 2) for the lit cube and the material's black for the dark one, which has no block.
    EXPECT_EQ(ResolveColor(vl->materials[0], vl->propertyBlock, emission), Color(2, 2, 2, 2));
    EXPECT_EQ(ResolveColor(vd->materials[0], vd->propertyBlock, emission), Color::Black());
    // Properties the block does not hold still come from the material.
    const int main = Shader::PropertyToID("_Color");
    EXPECT_EQ(ResolveColor(vl->materials[0], vl->propertyBlock, main), Color(0.8f, 0.8f, 0.8f));
    EXPECT_EQ(lamp->emissionColor(), Color::Black());

    // Reading the block back gives the override; an empty block removes it.
    MaterialPropertyBlock back;
    lit->GetPropertyBlock(back);
    EXPECT_EQ(back.GetColor("_EmissionColor"), Color(2, 2, 2, 2));
    lit->SetPropertyBlock(MaterialPropertyBlock());
    Frame();
    // An empty block reaches the view as a null pointer, the same as having no block at all.
    EXPECT_EQ(Find(module->view(), lit)->propertyBlock, nullptr);
}

TEST_F(RenderSceneTest, OwnMaterialsAreCopiesTheOthersDoNotSee) {
    auto paint = std::make_shared<Material>("Paint");
    MeshRenderer* a = MakeCube(Vec3::Zero(), "A");
    MeshRenderer* b = MakeCube(Vec3::Zero(), "B");
    a->SetSharedMaterials({paint, nullptr});
    b->SetSharedMaterial(paint);

    // Asking for materials() is what makes the copies: each slot of this renderer is replaced by a
    // material of its own, while the other cube keeps the shared one.
    const std::vector<Material*> own = a->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], paint.get());
    EXPECT_EQ(own[0]->name, "Paint (Instance)");
    ASSERT_NE(own[1], nullptr);  // an empty slot gets a fresh material
    own[0]->SetColor(Color::Blue());
    EXPECT_EQ(paint->color(), Color::White());
    EXPECT_EQ(b->sharedMaterial(), paint.get());
    // Asking again gives the same copies, and they are what is drawn.
    EXPECT_EQ(a->materials(), own);
    EXPECT_EQ(a->sharedMaterials(), own);
}

TEST_F(RenderSceneTest, MeshFilterMakesItsOwnCopyOnce) {
    MeshRenderer* r = MakeCube(Vec3::Zero());
    auto* filter = r->GetComponent<MeshFilter>();
    // Held by value on purpose: this reference keeps the original mesh alive after the filter has
    // switched to its copy, so the last check can still read it.
    const std::shared_ptr<Mesh> shared = filter->sharedMesh();
    Mesh* own = filter->mesh();
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(filter->mesh(), own);
    // The copy takes the place of the shared mesh in the filter, so both getters now return the
    // same object.
    EXPECT_EQ(filter->sharedMesh().get(), own);
    own->EditVertices()[0] = Vec3(5, 5, 5);
    EXPECT_NE(shared->vertices()[0], Vec3(5, 5, 5));
}

TEST_F(RenderSceneTest, SpawnedCopiesShareMeshesAndRuntimeMaterials) {
    auto paint = std::make_shared<Material>("Paint");
    MeshRenderer* r = MakeCube(Vec3::Zero());
    r->SetSharedMaterial(paint);
    r->shadowCastingMode = ShadowCastingMode::Off;
    GameObject* copy = Instantiate(r->gameObject(), Vec3(3, 0, 0), Quat::Identity());
    ASSERT_NE(copy, nullptr);
    auto* cr = copy->GetComponent<MeshRenderer>();
    ASSERT_NE(cr, nullptr);
    EXPECT_EQ(cr->sharedMaterial(), paint.get());
    EXPECT_EQ(cr->shadowCastingMode, ShadowCastingMode::Off);
    EXPECT_EQ(copy->GetComponent<MeshFilter>()->sharedMesh(),
              r->GetComponent<MeshFilter>()->sharedMesh());
    // The copy's own materials are its own.
    EXPECT_NE(cr->material(), paint.get());
}

TEST_F(RenderSceneTest, SceneFilesNameMeshesAndMaterials) {
    // Created before anything is registered or loaded, so the count at the end covers the whole
    // test.
    LogCapture log;
    auto red = std::make_unique<Material>("TestRed");
    red->SetColor(Color::Red());
    // Ownership moves to Assets and the local pointer is empty afterwards. From here on the
    // material is reached by its name, as the crate's "materials" list does.
    Assets::Add(std::move(red));
    auto pillarMesh = std::make_unique<MeshDescription>();
    pillarMesh->name = "TestCrate";
    pillarMesh->builder = "box";
    pillarMesh->SetParams(nlohmann::json::parse(R"({"size": [1, 3, 1]})"));
    Assets::Add(std::move(pillarMesh));
    const auto scene = nlohmann::json::parse(R"({
        "settings": {"render": {"fog": true, "fogEndDistance": 450, "fogColor": "#808080"}},
        "objects": [
          {"name": "Crate", "transform": {"position": [0, 0, 8]},
           "components": [
             {"type": "MeshFilter", "mesh": {"builder": "box", "size": [2, 2, 2]}},
             {"type": "MeshRenderer", "materials": ["TestRed"], "shadowCastingMode": "Off"}]},
          {"name": "Pillar1", "components": [{"type": "MeshFilter", "mesh": "TestCrate"}]},
          {"name": "Pillar2", "components": [{"type": "MeshFilter", "mesh": "TestCrate"}]},
          {"name": "Main", "tag": "MainCamera", "components": [{"type": "Camera", "farClipPlane": 500}]}
        ]})");
    ASSERT_TRUE(SceneSerializer::BuildScene(scene, "test scene"));
    rt.NotifySceneLoaded();
    Frame();
    GameObject* crate = GameObject::Find("Crate");
    ASSERT_NE(crate, nullptr);
    auto* r = crate->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sharedMaterial()->color(), Color::Red());
    EXPECT_EQ(r->shadowCastingMode, ShadowCastingMode::Off);
    EXPECT_EQ(crate->GetComponent<MeshFilter>()->sharedMesh()->bounds().Size(), Vec3(2, 2, 2));
    EXPECT_TRUE(r->isVisible());
    // Objects naming the same mesh asset share one mesh.
    const auto& pillar = GameObject::Find("Pillar1")->GetComponent<MeshFilter>()->sharedMesh();
    // Also guards the comparison below, where two missing meshes would count as equal.
    ASSERT_NE(pillar, nullptr);
    EXPECT_EQ(pillar->bounds().Size(), Vec3(1, 3, 1));
    EXPECT_EQ(pillar, GameObject::Find("Pillar2")->GetComponent<MeshFilter>()->sharedMesh());
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->farClipPlane, 500.0f);
    EXPECT_TRUE(module->view().environment.fog);
    EXPECT_EQ(module->view().environment.fogEndDistance, 450.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    // The assets were registered through static calls and would outlast this test, so they are
    // dropped before another one runs.
    Assets::UnloadAll();
}

}  // namespace
}  // namespace engine
