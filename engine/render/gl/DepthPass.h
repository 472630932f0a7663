#pragma once
// Depth-only drawing of meshes, with one program: the shadow map's casters. Neighbouring
// sub-meshes that are drawn the same way go in one draw.
#include <vector>
#include "engine/math/Mat4.h"

#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

struct CameraFrame;
struct GlFrameStats;
class Material;
struct ViewRenderer;

class DepthPass {
public:
    bool Init();
    bool valid() const { return program_.valid(); }
    // Selects the program, with back faces culled; call before DrawRenderer.
    void Begin();
    // Draws the sub-meshes of `r` whose material `draws` accepts, at `tolerance` mesh units of
    // error (depth-only levels included, see GlMesh::PickDepth), into the bound framebuffer.
    // Both sides where `twoSided` or the material is double-sided. Returns the triangles drawn.
    int DrawRenderer(const ViewRenderer& r, const GlMesh& gpu, const Mat4& viewProjection,
                     float tolerance, bool twoSided, bool (*draws)(const Material*),
                     GlFrameStats& stats);
    // Back to culling back faces, no program.
    void End();
    // Whether chunked sub-meshes are drawn only in the chunks in view (GlDrawOptions).
    void SetChunks(bool on) { chunks_ = on; }

private:
    // Back-face culling on or off, switched only when it changes.
    void SetCulling(bool cull);

    GlProgram program_;
    std::vector<GlMesh::Range> chunkRanges_;
    int modelViewProjection_ = -1;
    bool culling_ = true;
    bool chunks_ = true;
};

}  // namespace engine
