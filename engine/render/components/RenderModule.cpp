/*
 * Turns the live cameras, renderers, lights, particles, trails and occluders into one RenderView
 * snapshot per frame and passes it to the backend, if one is set. LateFrame fixes the order:
 * effects are stepped, then each renderer gets its camera mask, then BuildView copies the state
 * and reads those masks. Bit i of a mask stands for view_.cameras[i], so masks and camera list
 * must come from the same UpdateVisibility pass. The snapshot holds raw pointers and spans into
 * components, so it must not be read after they change or die. Between frames, poses_ and frame_
 * remember which transforms moved.
 */
#include "engine/render/components/RenderModule.h"

#include <algorithm>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/Occluder.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/render/components/PostProcessVolume.h"
#include "engine/render/components/QualitySettings.h"
#include "engine/render/components/RenderSettings.h"
#include "engine/render/components/RenderTypes.h"
#include "engine/render/components/RenderWorld.h"
#include "engine/render/components/TrailRenderer.h"
#include "engine/render/data/Mesh.h"

namespace engine {
namespace {

// Cameras by depth; equal depths keep the order they were enabled in.
std::vector<Camera*> SortedCameras() {
    std::vector<Camera*> cams;
    for (Camera* c : RenderWorld::cameras())
        if (c->IsAlive() && c->isActiveAndEnabled()) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // The list is already sorted, so the cameras dropped are those with the highest depth. A 33rd
    // camera would need a shift by 32 on a 32-bit mask, which is undefined.
    if (cams.size() > 32) cams.resize(32);  // one bit each in the visibility masks
    return cams;
}

ViewCamera MakeViewCamera(const Camera& c) {
    ViewCamera v;
    const CameraParams p = c.params();
    v.camera = &c;
    v.view = CameraViewMatrix(p.position, p.rotation);
    v.projection = CameraProjectionMatrix(p);
    // The view matrix applies first, then the projection; CalculateFrustumPlanes later takes its
    // planes from this product.
    v.viewProjection = v.projection * v.view;
    v.position = p.position;
    v.rotation = p.rotation;
    v.pixelRect = p.pixelRect;
    v.fieldOfView = c.fieldOfView;
    v.nearClipPlane = c.nearClipPlane;
    v.farClipPlane = c.farClipPlane;
    v.orthographic = c.orthographic;
    v.orthographicSize = c.orthographicSize;
    v.depth = c.depth;
    v.clearFlags = c.clearFlags;
    v.backgroundColor = c.backgroundColor;
    v.cullingMask = c.cullingMask.value;
    return v;
}

Mat4 LocalMatrix(const Transform& t) {
    return Mat4::TRS(t.localPosition(), t.localRotation(), t.localScale());
}

int LayerOf(const Component& c) {
    return c.gameObject() ? c.gameObject()->layer() : 0;
}

}  // namespace

RenderModule::RenderModule() {
    RegisterRenderTypes();
}
RenderModule::~RenderModule() = default;

// Null both when there is no current runtime and when that runtime has no render module, so
// callers must check.
RenderModule* RenderModule::Current() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->FindModule<RenderModule>() : nullptr;
}

void RenderModule::OnSceneLoaded(Scene& scene) {
    // Resetting first keeps one scene's fog or sky from leaking into the next when the new scene
    // sets only some keys or none.
    RenderSettings::Reset();
    const nlohmann::json& settings = scene.settings();
    // The settings are const, and operator[] on a const json object needs the key to exist, hence
    // the contains check.
    if (settings.is_object() && settings.contains("render"))
        RenderSettings::Apply(settings["render"]);
}

void RenderModule::LateFrame() {
    // Effects go first so that the snapshot shows this frame's particles and trail points, and so
    // that objects a step destroys or disables are gone or skipped before the later passes look at
    // them.
    StepEffects(Time::deltaTime(), Time::time());
    UpdateVisibility();
    BuildView();
}

void RenderModule::Render() {
    if (backend_) backend_->Draw(view_);
}

void RenderModule::Shutdown() {
    // Drops the pointers and spans into components, which may not outlive the shutdown.
    view_ = RenderView{};
    backend_ = nullptr;
}

void RenderModule::UpdateVisibility() {
    view_.cameras.clear();
    for (Camera* c : SortedCameras()) view_.cameras.push_back(MakeViewCamera(*c));
    std::vector<FrustumPlanes> planes;
    planes.reserve(view_.cameras.size());
    for (const ViewCamera& c : view_.cameras)
        planes.push_back(CalculateFrustumPlanes(c.viewProjection));

    for (Renderer* r : RenderWorld::renderers()) {
        // Starts at zero and is stored even for disabled renderers, so bits from an earlier frame
        // don't linger. ShadowsOnly renderers also get zero, yet BuildView still lists their
        // meshes, with an empty camera mask and their shadow mode.
        uint32_t mask = 0;
        if (r->IsAlive() && r->isActiveAndEnabled() &&
            r->shadowCastingMode != ShadowCastingMode::ShadowsOnly) {
            const Bounds b = r->bounds();
            const int layer = LayerOf(*r);
            for (size_t i = 0; i < planes.size(); ++i) {
                if (!LayerMask(view_.cameras[i].cullingMask).Contains(layer)) continue;
                // A renderer inside the frustums of cameras 0 and 2 but not 1 ends with mask 1 | 4
                // = 5.
                if (TestPlanesAABB(planes[i], b)) mask |= 1u << i;
            }
        }
        r->SetVisibleMask(mask);
    }
}

void RenderModule::StepEffects(float dt, float now) {
    // Copies: a step may destroy or disable objects (an auto-destructing trail).
    const std::vector<ParticleSystem*> systems = RenderWorld::particleSystems();
    for (ParticleSystem* ps : systems)
        if (ps->IsAlive()) ps->Step(dt);
    const std::vector<TrailRenderer*> trails = RenderWorld::trails();
    for (TrailRenderer* t : trails)
        if (t->IsAlive()) t->Record(now);
}

bool RenderModule::MovedLately(const Transform& t) {
    auto [it, added] = poses_.try_emplace(t.GetInstanceID());
    Pose& pose = it->second;
    // Many renderers can share an ancestor, so its pose is compared once per BuildView and later
    // calls in that frame reuse the answer.
    if (pose.frame == frame_) return frame_ - pose.moved < kMovedFrames;
    pose.frame = frame_;
    const Vec3 p = t.localPosition(), s = t.localScale();
    const Quat q = t.localRotation();
    const float now[10] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z};
    if (added) {
        // Makes the difference below exactly kMovedFrames, which fails the test. A transform that
        // changes at frame 1000 counts as moving through frame 1599 and as still from 1600.
        pose.moved = frame_ - kMovedFrames;  // still until it is seen to move
    } else if (std::memcmp(now, pose.values, sizeof(now)) != 0) {
        // The comparison is bitwise, so even the tiniest change of a local value restarts the
        // count. Motion of a parent doesn't show here, because the values are local.
        pose.moved = frame_;
    }
    std::memcpy(pose.values, now, sizeof(now));
    return frame_ - pose.moved < kMovedFrames;
}

void RenderModule::BuildView() {
    // Must advance before any MovedLately call, which uses it to tell a new frame from a repeated
    // question.
    ++frame_;
    // Forgets transforms that are no longer asked about, such as destroyed ones. At frame 1200 an
    // entry last looked at in 1197 goes and one from 1198 stays; a forgotten transform starts
    // again as still.
    if (frame_ % kMovedFrames == 0)
        std::erase_if(poses_, [&](const auto& e) { return frame_ - e.second.frame > 2; });
    view_.renderers.clear();
    view_.lights.clear();
    view_.particles.clear();
    view_.trails.clear();
    view_.occluders.clear();

    for (Renderer* r : RenderWorld::renderers()) {
        auto* mr = dynamic_cast<MeshRenderer*>(r);
        if (!mr || !mr->IsAlive()) continue;
        const Mesh* mesh = mr->drawnMesh();
        if (!mesh) continue;
        ViewRenderer v;
        v.renderer = mr;
        v.mesh = mesh;
        v.localToWorld = mr->localToWorld();
        v.worldBounds = mr->bounds();
        v.materials = mr->materialList();
        v.propertyBlock = mr->propertyBlock();
        v.shadowCasting = mr->shadowCastingMode;
        v.receiveShadows = mr->receiveShadows;
        v.layer = LayerOf(*mr);
        v.cameraMask = mr->visibleCameraMask();
        v.rendererId = mr->GetInstanceID();
        // Only a backend draws batches; headless runs skip the bookkeeping.
        if (const Transform* t = mr->transform(); backend_ && t && t->parent()) {
            // The root is the nearest ancestor that has moved lately (a car among the cars
            // under one parent), else the top of the hierarchy (a level's scenery).
            Mat4 toRoot = LocalMatrix(*t);
            const Transform* p = t->parent();
            // The topmost ancestor ends the walk without being tested. The chosen root's own
            // matrix stays out of toRoot, since rootToWorld supplies it. For a wheel under a car
            // under a parent: if the car moved lately, toRoot is the wheel's local matrix and the
            // car is the root; if not, toRoot is car * wheel and the parent is the root.
            while (p->parent() && !MovedLately(*p)) {
                toRoot = LocalMatrix(*p) * toRoot;
                p = p->parent();
            }
            v.localToRoot = toRoot;
            v.rootToWorld = p->localToWorldMatrix();
            v.batchRoot = p->GetInstanceID();
        }
        view_.renderers.push_back(v);
    }
    for (Light* l : RenderWorld::lights()) {
        if (!l->IsAlive()) continue;
        ViewLight v;
        v.light = l;
        v.type = l->type;
        if (const Transform* t = l->transform()) {
            v.position = t->position();
            v.direction = t->forward();
        }
        v.color = l->color;
        v.intensity = l->intensity;
        v.range = l->range;
        v.spotAngle = l->spotAngle;
        v.shadows = l->shadows;
        v.shadowStrength = l->shadowStrength;
        v.cullingMask = l->cullingMask.value;
        view_.lights.push_back(v);
    }
    for (ParticleSystem* ps : RenderWorld::particleSystems()) {
        // The span taken below points into the system's own particle storage, so stepping,
        // clearing or emitting afterwards can invalidate it.
        if (!ps->IsAlive() || ps->particleCount() == 0) continue;
        ViewParticles v;
        v.system = ps;
        v.particles = ps->particles();
        v.simulationSpace = ps->main.simulationSpace;
        if (const Transform* t = ps->transform()) v.localToWorld = t->localToWorldMatrix();
        v.material = ps->material();
        v.layer = LayerOf(*ps);
        view_.particles.push_back(v);
    }
    for (TrailRenderer* t : RenderWorld::trails()) {
        // A single point gives no segment to draw.
        if (!t->IsAlive() || t->positionCount() < 2) continue;
        ViewTrail v;
        v.trail = t;
        v.points = t->points();
        v.now = Time::time();
        v.time = t->time;
        v.startWidth = t->startWidth;
        v.endWidth = t->endWidth;
        v.startColor = t->startColor;
        v.endColor = t->endColor;
        v.material = t->sharedMaterial();
        v.layer = LayerOf(*t);
        view_.trails.push_back(v);
    }
    // Only a backend hides things behind occluders, and an occluder only while the renderer
    // beside it is drawn (an object switched off hides nothing).
    for (Occluder* o : RenderWorld::occluders()) {
        const Transform* t = o->transform();
        if (!backend_ || !o->IsAlive() || !t) continue;
        const Renderer* shown = o->GetComponent<Renderer>();
        // Relies on the mask from UpdateVisibility, so an occluder beside an off-screen or
        // ShadowsOnly renderer is left out too.
        if (!shown || !shown->isActiveAndEnabled() || !shown->visibleCameraMask()) continue;
        // Centres and sizes pair up by index; with 3 centres and 2 sizes, two boxes are used and
        // the last centre is ignored.
        const size_t n = std::min(o->centers.size(), o->sizes.size());
        if (n == 0) continue;
        view_.occluders.push_back({t->localToWorldMatrix(), std::span(o->centers.data(), n),
                                   std::span(o->sizes.data(), n), shown->visibleCameraMask()});
    }

    ViewEnvironment& e = view_.environment;
    e.fog = RenderSettings::fog;
    e.fogMode = RenderSettings::fogMode;
    e.fogStartDistance = RenderSettings::fogStartDistance;
    e.fogEndDistance = RenderSettings::fogEndDistance;
    e.fogDensity = RenderSettings::fogDensity;
    e.fogColor = RenderSettings::fogColor;
    e.ambientLight = RenderSettings::ambientLight;
    e.skyColor = RenderSettings::skyColor;
    // Shadows switched off reach the backend as a distance of 0.
    e.shadowDistance =
        QualitySettings::shadows == LightShadows::None ? 0.0f : QualitySettings::shadowDistance;
    e.shadowResolution = QualitySettings::shadowResolution;
    e.antiAliasing = QualitySettings::antiAliasing;
    e.renderScale = Mathf::Clamp(QualitySettings::renderScale, 0.25f, 2.0f);
    const Camera* viewCamera = Camera::main();
    // Only a main camera with post-processing off forces 0; with no main camera the volumes still
    // decide.
    e.postProcessWeight =
        viewCamera && !viewCamera->postProcessing ? 0.0f : PostProcessVolume::CurrentWeight();
    e.qualityLevel = QualitySettings::GetQualityLevel();

    view_.screenWidth = RenderSurface::width();
    view_.screenHeight = RenderSurface::height();
    view_.frameCount = Time::frameCount();
}

}  // namespace engine
