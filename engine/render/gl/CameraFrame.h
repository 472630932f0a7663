#pragma once
// What every pass needs to know about the camera being drawn and the frame's lighting: built
// once per camera by GlBackend and handed to the passes. Internal to the backend.
#include <span>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"

namespace engine {

class OcclusionBuffer;
struct RenderView;
struct ViewCamera;

// The backend's shortcuts, each on by default; switched off they give the plain way of
// drawing (for comparing the two, or ruling one out when something looks wrong).
struct GlDrawOptions {
    bool simplifiedMeshes = true;            // coarser index lists where the detail cannot show
    bool lightPasses = true;                 // small lamps on big surfaces in scissored passes
    bool shadowedRegions = true;             // big surfaces sample the shadow map only near casters
    bool reducedResolutionParticles = true;  // blended particles at a quarter of the output size
    bool batching = true;  // parts that keep still on one object drawn together (RendererBatches)
    bool chunkedMeshes = true;     // big spread-out meshes drawn only in the chunks in view
    bool occlusionCulling = true;  // what the view's occluders hide is not drawn
    // Multisampling on a software rasteriser (Mesa's llvmpipe and the like), where it costs
    // more than the rest of the frame: off unless asked for, logged once.
    bool multisampleOnSoftware = false;
};

struct CameraFrame {
    const RenderView* view = nullptr;
    const ViewCamera* camera = nullptr;
    GlDrawOptions options;
    int cameraIndex = 0;
    Mat4 viewMatrix;
    Mat4 viewProjection;
    Vec3 position;
    Vec3 right;  // camera axes in world space (billboards)
    Vec3 up;
    Vec3 forward;
    // Pixels a metre covers at a metre's depth (perspective) or at any depth (orthographic),
    // for picking mesh detail.
    float lodScale = 0.0f;
    bool orthographic = false;
    // What the view's occluders hide from this camera; null: nothing is known hidden.
    const OcclusionBuffer* occlusion = nullptr;
    int viewport[4] = {0, 0, 0, 0};  // x, y, width, height in the scene target

    int fogMode = -1;  // -1 off, else FogMode as int
    Vec3 fogParams;    // start, end, density
    Color fogColor;
    Color ambient;

    int mainLight = -1;      // index into view->lights
    int maxLocalLights = 8;  // per surface, besides the main light
    Vec3 mainLightTowards;
    Color mainLightRadiance;  // colour * intensity

    int shadowMode = 0;  // 0 none, else the filter: 1 tap, a 3x3 or a 4x4-texel tent (2, 3)
    Mat4 shadowMatrix;   // world -> shadow map texture space
    unsigned shadowTexture = 0;
    float shadowStrength = 1.0f;
    float shadowTexelUv = 0.0f;
    float shadowNormalOffset = 0.0f;
    float shadowDepthRange = 1.0f;  // metres covered by the map's depth
    float shadowFadeStart = 0.0f;
    float shadowFadeEnd = 0.0f;
    std::span<const Bounds> shadowCasters;  // world boxes of what is in the shadow map
};

// Counters of one frame, for benchmarks and tests.
struct GlFrameStats {
    int cameras = 0;
    int drawCalls = 0;        // every pass's
    int shadowDrawCalls = 0;  // of them, into the shadow map
    int triangles = 0;
    int shadowCasters = 0;
    int shadowTriangles = 0;  // drawn into the shadow map
    int particles = 0;
    int trailSegments = 0;
    int uiTriangles = 0;
    int sceneWidth = 0;
    int sceneHeight = 0;
    int samples = 1;
    int lightPasses = 0;                      // lamps drawn in passes of their own
    int shadowedRegions = 0;                  // surfaces split into a shadowed part and the rest
    bool reducedResolutionParticles = false;  // particles went through the reduced buffer
    int batches = 0;                          // batches of renderers drawn (see RendererBatches)
    int batchedRenderers = 0;                 // renderers drawn as part of a batch
    int batchRebuilds = 0;                    // batches built or rebuilt this frame
    int batchVertexUpdates = 0;               // batch members whose vertices were written again
    int occludedRenderers = 0;                // left out as hidden behind occluders
    int occludedChunks = 0;                   // chunks of chunked meshes left out so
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
