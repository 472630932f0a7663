/*
 * Swaps a car's turning wheels for still copies when every camera is far away, and back again.
 * LateUpdate measures the distance and calls GoFar or GoNear, which keep far_, hidden_ and still_
 * in step: hidden_ holds the renderers to switch back on, still_ the copies to destroy. Disabling
 * the component while far also restores the wheels.
 */
#include "game/presentation/FarWheels.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/RenderModule.h"
#include "game/presentation/FarWheelMesh.h"
#include "game/vehicle/Wheel.h"

namespace Vexa {

void FarWheels::Reflect(engine::TypeBuilder<FarWheels>& t) {
    t.Field("FarDistance", &FarWheels::FarDistance).Field("NearDistance", &FarWheels::NearDistance);
}

void FarWheels::LateUpdate() {
    const engine::RenderModule* render = engine::RenderModule::Current();
    const auto& cameras = engine::Camera::allCameras();
    if (!render || !render->backend() || cameras.empty()) {
        if (far_) GoNear();
        return;
    }
    // A wheel swapped meanwhile (a new wheel set): the copies start again from the new wheels.
    bool swapped = false;
    // A Ref to a destroyed renderer tests false, which is how a swap shows. GoNear clears far_, so
    // the distance test below can build new copies in this same call.
    for (const auto& wheel : hidden_) swapped = swapped || !wheel;
    if (swapped) GoNear();
    // The nearest camera decides: every camera's picture keeps turning wheels where they show.
    float d = 1e30f;
    for (const engine::Camera* camera : cameras)
        d = std::min(d, (camera->transform()->position() - transform()->position()).Magnitude());
    // The gap between the two distances stops flicker at the border: with 30 and 25, a car at 27 m
    // stays in whichever state it already has.
    if (!far_ && d > FarDistance)
        GoFar();
    else if (far_ && d < NearDistance)
        GoNear();
}

void FarWheels::OnDisable() {
    if (far_) GoNear();
}

void FarWheels::GoFar() {
    far_ = true;
    engine::Transform* car = transform();
    std::vector<engine::MeshRenderer*> wheels;
    for (Wheel* w : GetComponentsInChildren<Wheel>())
        for (engine::MeshRenderer* r : w->GetComponentsInChildren<engine::MeshRenderer>())
            wheels.push_back(r);
    for (engine::MeshRenderer* wheel : wheels) {
        // Renderers already off stay out of hidden_, so GoNear does not switch on something that
        // was hidden for another reason. It also skips a renderer listed twice through nested
        // Wheel components.
        if (!wheel->enabled()) continue;
        auto* filter = wheel->GetComponent<engine::MeshFilter>();
        if (!filter || !filter->sharedMesh()) continue;
        // A new object each time: the renderer takes a part that has just appeared into the
        // car's batch sooner than one that has moved.
        engine::GameObject* copy =
            engine::GameObject::Create(wheel->gameObject()->name + " (still)", car);
        copy->SetLayer(wheel->gameObject()->layer());
        engine::Transform* t = copy->transform();
        t->SetPositionAndRotation(wheel->transform()->position(), wheel->transform()->rotation());
        // The copy hangs from the car, so the car's scale is divided out: a wheel of world scale 1
        // under a car of scale 2 gets local scale 0.5 and keeps its size.
        const engine::Vec3 s = wheel->transform()->lossyScale(), c = car->lossyScale();
        t->SetLocalScale({s.x / c.x, s.y / c.y, s.z / c.z});
        const auto* coarse = wheel->GetComponent<FarWheelMesh>();
        copy->AddComponent<engine::MeshFilter>()->SetSharedMesh(
            coarse && coarse->Mesh.mesh ? coarse->Mesh.mesh : filter->sharedMesh());
        auto* r = copy->AddComponent<engine::MeshRenderer>();
        r->SetMaterialSlots(wheel->materialSlots());
        r->shadowCastingMode = wheel->shadowCastingMode;
        r->receiveShadows = wheel->receiveShadows;
        // Hidden only once its copy is complete; a wheel without a mesh was skipped above and
        // stays as it was.
        wheel->SetEnabled(false);
        hidden_.emplace_back(wheel);
        still_.emplace_back(copy);
    }
}

void FarWheels::GoNear() {
    far_ = false;
    for (auto& copy : still_) {
        if (!copy) continue;
        copy->SetActive(false);  // gone from this frame's picture already
        engine::Object::Destroy(copy.Get());
    }
    still_.clear();
    // Wheels destroyed in the meantime are passed over; the rest get their renderers back.
    for (auto& wheel : hidden_)
        if (wheel) wheel->SetEnabled(true);
    hidden_.clear();
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::FarWheels)
