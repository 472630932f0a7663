#pragma once
// GPU copies of meshes, keyed by the mesh's instance id. A mesh is uploaded when first drawn
// and again whenever its version() moves on: when only the vertex data changed (same
// topologyVersion) the vertex buffer is rewritten in place, otherwise both buffers are
// rebuilt. Entries not drawn for a few frames belong to destroyed meshes and are dropped.
//
// Dense sub-meshes (the car skins are dense so that dents look right up close) also get
// simplified index lists over the same vertices, built when the topology is uploaded: a draw
// picks the coarsest one whose geometric error is too small to see at its distance. They use
// the same vertex buffer, so a dent (vertices only) shows in every level at once. Drawing only
// depth (the shadow map, the view's depth for reduced-resolution particles) can also use
// depth-only levels, made by clustering vertices without regard for hard edges and open
// borders, which hold the surface levels back on meshes such as wheels and body panels.
//
// The GPU copy keeps its vertices in its own order: sub-mesh by sub-mesh, and within one the
// vertices of the coarsest level first, then those the next level adds, and so on. Every list
// then spans a short run of the buffer, and a software rasteriser, which shades a draw's
// whole index range, shades little more than the vertices the list uses.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/render/data/CameraMath.h"

namespace engine {

class Mesh;
class OcclusionBuffer;

struct GlMesh {
    struct Range {
        uint32_t first = 0;  // first index in the index buffer
        uint32_t count = 0;
    };
    struct Level {
        Range range;
        float error = 0.0f;  // largest distance from the full surface, mesh units
    };
    // A part of a big sub-mesh: its triangles within one cell of kChunkSize mesh units,
    // biggest pieces first (a piece: triangles joined by shared corners, a window or a post).
    struct Chunk {
        Range range;
        Bounds bounds;  // mesh space
        // Per triangle, in order: the size of its piece (the middle edge of the piece's box,
        // mesh units: a long thin post counts as thin), so never growing.
        std::vector<float> pieceSizes;
    };
    unsigned vao = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int vertexCount = 0;
    std::vector<Range> subMeshes;
    std::vector<std::vector<Level>> levels;  // per sub-mesh, coarser and coarser (maybe none)
    // Per sub-mesh, coarser and coarser levels for drawing depth only: made without regard
    // for the surface's seams and borders, which matter only to its shading.
    std::vector<std::vector<Level>> depthLevels;
    // Sub-meshes that can be drawn as one when only depth is drawn (batches: those whose
    // materials were opaque and one-sided when it was built), and their lists.
    uint64_t depthUnionMask = 0;
    Range depthUnion;
    std::vector<Level> depthUnionLevels;
    // Per sub-mesh: empty, or the chunks a sub-mesh spread over a large area (a level's
    // buildings merged into one mesh, say) is drawn in, so that what is out of view or out
    // of the shadow map is left out. Such a sub-mesh has no simplified levels.
    std::vector<std::vector<Chunk>> chunks;
    // Per sub-mesh of many pieces (see Chunk), its full list's triangles biggest piece first,
    // and per triangle the size of its piece; empty for the others.
    std::vector<std::vector<float>> pieceSizes;
    std::vector<uint32_t> meshVertex;  // the mesh's index of each buffer vertex
    // A copy of the index buffer (full lists and levels), for drawing the mesh as part of a
    // batch (see RendererBatches).
    std::vector<uint32_t> indices;
    uint64_t version = 0;
    uint64_t topologyVersion = 0;
    bool dynamic = false;
    int lastUsedFrame = 0;

    // The indices of sub-mesh `s` with at most `tolerance` mesh units of error.
    Range Pick(int s, float tolerance) const;
    // The same for drawing its depth only: the fewest triangles of either kind of level.
    Range PickDepth(int s, float tolerance) const;
    Range PickDepthUnion(float tolerance) const;
    bool pieced(int s) const { return s < int(pieceSizes.size()) && !pieceSizes[s].empty(); }
    // The first indices of sub-mesh `s`'s full list (pieced) that hold the pieces of at least
    // `size` mesh units.
    uint32_t PiecesAtLeast(int s, float size) const;
    bool chunked(int s) const { return s < int(chunks.size()) && !chunks[s].empty(); }
    // The ranges of sub-mesh `s`'s chunks that `planes` (a frustum in mesh space) can see,
    // neighbouring ones merged, appended to `out`; their index count is returned. With
    // `sizePerDistance` > 0, a chunk leaves out its pieces smaller than that times its
    // distance from `eye` (mesh space): the detail too small to show from there. With
    // `occlusion`, chunks it finds hidden (seen through `meshToClip`) are left out and
    // counted in `*hidden`. `wholeDistance` (mesh space, >= 0): the nearest distance of the
    // whole sub-mesh, which a small chunked one cuts its pieces by.
    uint32_t VisibleChunks(int s, const FrustumPlanes& planes, std::vector<Range>& out,
                           Vec3 eye = Vec3::Zero(), float sizePerDistance = 0.0f,
                           const OcclusionBuffer* occlusion = nullptr,
                           const Mat4* meshToClip = nullptr, int* hidden = nullptr,
                           float wholeDistance = -1.0f) const;
};

struct GlMeshCacheStats {
    int fullUploads = 0;    // buffers built (first use or topology change)
    int vertexUpdates = 0;  // vertex data rewritten in place
    int simplified = 0;     // sub-meshes given simplified levels
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The current GPU copy of `mesh` (uploading as needed); null for an empty or inconsistent
    // mesh (logged once per version).
    const GlMesh* Get(const Mesh& mesh, int frame);
    // Makes `gpu` (buffers built by the caller, who hands them over) the GPU copy of `mesh` at
    // its current version, replacing any copy there was: how batches of several meshes, which
    // have no vertex data of their own to upload, are drawn through the same passes.
    const GlMesh* Adopt(const Mesh& mesh, GlMesh&& gpu, int frame);
    // The GPU copy of `mesh` when there is one of its current version; uploads nothing.
    const GlMesh* Peek(const Mesh& mesh) const;
    // The GPU copy of `mesh` with its current topology, even when its vertices have changed
    // since (its index lists and vertex order still hold); uploads nothing.
    const GlMesh* PeekTopology(const Mesh& mesh) const;
    // Marks the GPU copy of a mesh that is in the frame but not drawn (culled) as still in use.
    void Touch(const Mesh& mesh, int frame);
    // Drops entries last used more than `maxAge` frames before `frame`.
    void Evict(int frame, int maxAge);
    int size() const { return static_cast<int>(meshes_.size()); }
    const GlMeshCacheStats& stats() const { return stats_; }

private:
    void WriteVertices(const Mesh& mesh, GlMesh& gpu, bool rebuild);
    void WriteIndices(const Mesh& mesh, GlMesh& gpu);
    // Appends simplified levels of `tris` to the index staging and describes them in `out`.
    void AddLevels(const std::vector<uint32_t>& tris, const float* xyz, size_t vertexCount,
                   float scale, bool depthOnly, std::vector<GlMesh::Level>& out);
    // Puts the vertices in the buffer's order (see above) and renumbers the index lists.
    void OrderVertices(GlMesh& gpu, size_t vertexCount);
    // Splits sub-mesh `s` of `mesh` into chunks, appended to the index staging.
    void AddChunks(const Mesh& mesh, int s, GlMesh& gpu);
    static void Release(GlMesh& gpu);

    std::unordered_map<int, GlMesh> meshes_;
    std::unordered_map<int, uint64_t> refused_;  // instance id -> version logged as bad
    std::vector<float> staging_;
    std::vector<uint32_t> indexStaging_;
    std::vector<uint32_t> lodStaging_;
    std::vector<uint32_t> bufferVertex_;  // mesh vertex -> buffer vertex, while ordering
    GlMeshCacheStats stats_;
};

}  // namespace engine
