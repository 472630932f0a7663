/*
 * Draws meshes into the bound framebuffer for depth alone, using a single program and one matrix
 * per renderer. Begin sets the program and culling state that DrawRenderer relies on, and End
 * restores culling afterwards. DrawRenderer gathers adjoining index ranges into runs, and a run
 * ends wherever culling, the material test or the index order breaks it.
 */
#include "engine/render/gl/DepthPass.h"

#include <algorithm>
#include <cstdint>

#include "engine/render/RenderView.h"
#include "engine/render/data/CameraMath.h"
#include "engine/render/data/Material.h"
#include "engine/render/data/Mesh.h"
#include "engine/render/gl/CameraFrame.h"
#include "engine/render/gl/GlCommon.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/ShaderSources.h"

namespace engine {

bool DepthPass::Init() {
    const bool ok = program_.Build("Depth", shaders::kDepthVertex, shaders::kDepthFragment);
    modelViewProjection_ = program_.Location("uModelViewProjection");
    return ok;
}

void DepthPass::SetCulling(bool cull) {
    if (cull == culling_) return;
    culling_ = cull;
    if (cull)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
}

// Sets culling directly: SetCulling trusts culling_ and would skip the GL call if other code had
// changed the state meanwhile.
void DepthPass::Begin() {
    glUseProgram(program_.id());
    glEnable(GL_CULL_FACE);
    culling_ = true;
}

void DepthPass::End() {
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    culling_ = true;
}

int DepthPass::DrawRenderer(const ViewRenderer& r, const GlMesh& gpu, const Mat4& viewProjection,
                            float tolerance, bool twoSided, bool (*draws)(const Material*),
                            GlFrameStats& stats) {
    gl::SetMat4(modelViewProjection_, viewProjection * r.localToWorld);
    glBindVertexArray(gpu.vao);
    // Sub-meshes without a material, and materials without a sub-mesh, are left out.
    const int n = std::min<int>(int(gpu.subMeshes.size()), int(r.materials.size()));
    int triangles = 0;
    uint32_t first = 0, count = 0;
    // Draws the pending run and empties it; count == 0 means nothing is pending. Indices are
    // 32-bit, so a run starting at index 300 begins at byte 1200.
    auto flush = [&] {
        if (count == 0) return;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(first) * 4));
        ++stats.drawCalls;
        triangles += static_cast<int>(count / 3);
        count = 0;
    };
    // The sub-meshes that can go in one draw, when their materials still allow it.
    uint64_t together = twoSided ? 0 : gpu.depthUnionMask;
    // One rejected or double-sided material drops the whole union, and its sub-meshes then go
    // through the loop below.
    for (int s = 0; s < n && together; ++s) {
        const Material* m = r.materials[s];
        if ((together >> s & 1) && (!draws(m) || m->doubleSided)) together = 0;
    }
    if (together) {
        SetCulling(true);
        const GlMesh::Range range = gpu.PickDepthUnion(tolerance);
        first = range.first, count = range.count;
        flush();
    }
    FrustumPlanes planes;
    bool havePlanes = false;
    for (int s = 0; s < n; ++s) {
        if (s < 64 && (together >> s & 1)) continue;
        if (chunks_ && gpu.chunked(s)) {
            // The chunks the map or view can see, each run of them in one draw.
            flush();
            if (!draws(r.materials[s])) continue;
            const bool cull = !twoSided && !r.materials[s]->doubleSided;
            SetCulling(cull);
            // Including localToWorld puts the planes in the mesh's own space; they are worked out
            // at most once per call.
            if (!havePlanes) planes = CalculateFrustumPlanes(viewProjection * r.localToWorld);
            havePlanes = true;
            chunkRanges_.clear();
            gpu.VisibleChunks(s, planes, chunkRanges_);
            for (const GlMesh::Range& range : chunkRanges_) {
                first = range.first, count = range.count;
                flush();
            }
            continue;
        }
        const GlMesh::Range range = gpu.PickDepth(s, tolerance);
        if (range.count == 0 || !draws(r.materials[s])) {
            flush();
            continue;
        }
        const bool cull = !twoSided && !r.materials[s]->doubleSided;
        // Must come before SetCulling, so the pending run is drawn with its own culling. Ranges
        // (0, 300) and (300, 150) join into one draw of 450 indices; a gap between them would
        // split it.
        if (cull != culling_ || (count > 0 && first + count != range.first)) flush();
        SetCulling(cull);
        if (count == 0) first = range.first;
        count += range.count;
    }
    flush();
    return triangles;
}

}  // namespace engine
