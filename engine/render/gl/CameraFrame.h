#pragma once
// What every pass needs to know about the camera being drawn and the frame's lighting: built
// once per camera by GlBackend and handed to the passes. Internal to the backend.
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"

namespace engine {

struct RenderView;
struct ViewCamera;

struct CameraFrame {
    const RenderView* view = nullptr;
    const ViewCamera* camera = nullptr;
    int cameraIndex = 0;
    Mat4 viewMatrix;
    Mat4 viewProjection;
    Vec3 position;
    Vec3 right;  // camera axes in world space (billboards)
    Vec3 up;
    Vec3 forward;

    int fogMode = -1;  // -1 off, else FogMode as int
    Vec3 fogParams;    // start, end, density
    Color fogColor;
    Color ambient;

    int mainLight = -1;  // index into view->lights
    Vec3 mainLightTowards;
    Color mainLightRadiance;  // colour * intensity

    int shadowMode = 0;  // 0 none, 1 hard, 2 soft
    Mat4 shadowMatrix;   // world -> shadow map texture space
    unsigned shadowTexture = 0;
    float shadowStrength = 1.0f;
    float shadowTexelUv = 0.0f;
    float shadowNormalOffset = 0.0f;
    float shadowDepthRange = 1.0f;  // metres covered by the map's depth
    float shadowFadeStart = 0.0f;
    float shadowFadeEnd = 0.0f;
};

// Counters of one frame, for benchmarks and tests.
struct GlFrameStats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
    int shadowCasters = 0;
    int particles = 0;
    int trailSegments = 0;
    int uiTriangles = 0;
    int sceneWidth = 0;
    int sceneHeight = 0;
    int samples = 1;
};

// Milliseconds spent in each pass of one frame, measured only when GlBackend::SetPassTiming is
// on (each pass is waited for with glFinish, which slows the frame down; for profiling).
struct GlPassTimes {
    float shadow = 0.0f;
    float opaque = 0.0f;
    float transparent = 0.0f;
    float billboards = 0.0f;  // particles and trails
    float post = 0.0f;        // resolve, upscale and the post effect
    float ui = 0.0f;
    float total = 0.0f;
};

}  // namespace engine
