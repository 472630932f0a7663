#pragma once
// RenderView: everything a graphics backend needs to draw one frame, as a read-only snapshot.
// RenderModule rebuilds it in LateFrame (after the game's LateUpdate: visibility, particles and
// trails are current) and hands it to the installed RenderBackend in Render(). Headless runs
// build it too (visibility and particle state are game-visible), they just have no backend.
//
// Lifetime: pointers and spans inside a RenderView stay valid until the next LateFrame or until
// the scene changes; a backend must not keep them across frames. Objects are identified for GPU
// caching by GetInstanceID() (never reused in a process); a cached entry that has not been seen
// for a few frames belongs to a destroyed object.
//
// Conventions: world and view space are left-handed (+X right, +Y up, +Z forward; the camera
// looks down +Z); `projection` maps to OpenGL clip space; pixel rects have their origin at the
// bottom-left of the screen. Triangles are clockwise seen from their front (see Mesh.h); the
// projection does not mirror x or y, so front faces stay clockwise in window coordinates: the
// GL side sets glFrontFace(GL_CW) with back-face culling, and a material with doubleSided set
// disables culling.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec3.h"
#include "engine/render/data/Particle.h"
#include "engine/render/data/RenderEnums.h"

namespace engine {

class Camera;
class Light;
class Material;
class MaterialPropertyBlock;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;

struct ViewCamera {
    const Camera* camera = nullptr;
    Mat4 view;            // world -> view
    Mat4 projection;      // view -> clip
    Mat4 viewProjection;  // projection * view
    Vec3 position;
    Quat rotation;
    Rect pixelRect;  // in pixels of the screen
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float depth = 0.0f;  // cameras are listed lowest depth first: draw in list order
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor;  // for SolidColor; Skybox clears to the environment's sky colour
    int cullingMask = ~0;   // layers this camera draws
};

struct ViewRenderer {
    const MeshRenderer* renderer = nullptr;
    const Mesh* mesh = nullptr;  // never null in the list
    Mat4 localToWorld;
    Bounds worldBounds;
    // One material per sub-mesh; a sub-mesh past the end (or a null entry) is not drawn.
    std::span<const Material* const> materials;
    // Per-renderer overrides; null when the renderer has none. A property the block holds
    // replaces the material's value of the same id.
    const MaterialPropertyBlock* propertyBlock = nullptr;
    ShadowCastingMode shadowCasting = ShadowCastingMode::On;
    bool receiveShadows = true;
    int layer = 0;
    // Bit i set: visible to cameras[i] (frustum and culling mask). Renderers seen by no camera
    // are still listed (mask 0) so they can cast shadows into view.
    uint32_t cameraMask = 0;
    // Where the renderer hangs in the hierarchy, for drawing the parts of one object that keep
    // still relative to each other in fewer draws: the instance id of its hierarchy root (0 when
    // it is a root itself, or not in a hierarchy), the root's local-to-world matrix and the
    // renderer's pose relative to the root (the product of the local poses below the root, so
    // it reads exactly the same while none of them changes).
    int batchRoot = 0;
    int rendererId = 0;  // the renderer's instance id (0: not from a component)
    Mat4 rootToWorld;
    Mat4 localToRoot;
};

struct ViewLight {
    const Light* light = nullptr;
    LightType type = LightType::Directional;
    Vec3 position;
    Vec3 direction = Vec3::Forward();  // where the light shines (the light's forward axis)
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;      // point and spot
    float spotAngle = 30.0f;  // full cone angle, degrees
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;
    int cullingMask = ~0;
};

struct ViewParticles {
    const ParticleSystem* system = nullptr;
    std::span<const Particle> particles;
    // Particle positions are in world space, or in the emitter's space given by localToWorld.
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    Mat4 localToWorld;
    const Material* material = nullptr;  // null: the backend's default particle material
    int layer = 0;
};

struct ViewTrail {
    const TrailRenderer* trail = nullptr;
    std::span<const TrailPoint> points;  // oldest first, world space
    float now = 0.0f;                    // game time of this frame
    float time = 1.0f;                   // a point lives this long (for fading along the trail)
    float startWidth = 0.1f;             // at the newest point
    float endWidth = 0.1f;               // at the oldest
    Color startColor = Color::White();
    Color endColor = Color::White();
    const Material* material = nullptr;
    int layer = 0;
};

// Solid boxes that hide what is behind them (see Occluder), in the space localToWorld maps from.
struct ViewOccluder {
    Mat4 localToWorld;
    std::span<const Vec3> centers;
    std::span<const Vec3> sizes;  // as many as centers
    // Bit i set: hides things from cameras[i] (the renderer beside it is drawn by that camera).
    uint32_t cameraMask = ~0u;
};

struct ViewEnvironment {
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    float fogDensity = 0.01f;
    Color fogColor = Color::Gray();
    Color ambientLight = Color(0.2f, 0.2f, 0.2f, 1.0f);
    Color skyColor = Color(0.5f, 0.7f, 0.9f, 1.0f);  // clear colour of Skybox cameras
    float shadowDistance = 80.0f;
    int shadowResolution = 2048;     // texels per side of a shadow map
    int antiAliasing = 0;            // MSAA samples (0 = off)
    float renderScale = 1.0f;        // render at this fraction of the screen size, then upscale
    float postProcessWeight = 0.0f;  // 0 = no post effects, 1 = full
    int qualityLevel = 0;
};

struct RenderView {
    std::vector<ViewCamera> cameras;  // enabled cameras, by depth
    std::vector<ViewRenderer> renderers;
    std::vector<ViewLight> lights;  // enabled lights
    std::vector<ViewParticles> particles;
    std::vector<ViewTrail> trails;
    std::vector<ViewOccluder> occluders;  // only filled when a backend draws the view
    ViewEnvironment environment;
    int screenWidth = 0;
    int screenHeight = 0;
    int frameCount = 0;

    void Clear() {
        cameras.clear();
        renderers.clear();
        lights.clear();
        particles.clear();
        trails.clear();
        occluders.clear();
    }
};

// Implemented by the GL backend and installed with RenderModule::SetBackend.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Draw(const RenderView& view) = 0;
};

// Size of the drawable area in pixels. The host sets it (window size, or the headless
// runner's fixed size); cameras read it for their pixel rect. Defaults to 1280 x 720.
class RenderSurface {
public:
    static void SetSize(int width, int height);  // values below 1 are raised to 1
    static int width();
    static int height();
};

}  // namespace engine
