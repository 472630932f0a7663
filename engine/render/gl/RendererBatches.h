#pragma once
// Draws the parts of one object that keep still relative to each other as one mesh per
// material: a car's body panels, glass, lamps and interior become a handful of draws instead of
// dozens, in the surface, shadow and depth passes alike. On a software rasteriser each draw
// costs several microseconds of set-up on the submitting thread, so this is most of what a
// many-part object costs there.
//
// Which renderers go together: those under the same hierarchy root, within the same cell of
// kCellSize metres of the root's space (so a root holding a whole level's scenery is split into
// pieces that culling, light selection and shadow fitting can still tell apart), on the same
// layer and with the same shadow flags, and without a property block (which is per renderer).
// A renderer joins only after its pose relative to the root and its mesh's topology have kept
// still for a while; the frame either changes, it leaves its batch in that same frame, so a
// moving part (a wheel, a swinging or detached door, a needle) is never drawn where it was.
// A mesh whose vertices change in place (a dent) stays in its batch: only its share of the
// batch's vertices is written again. Each batch takes over the simplified levels of its
// members, so nothing is simplified again when a batch is (re)built.
//
// Internal to the GL backend.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Mat4.h"

namespace engine {

class GlMeshCache;
class Material;
class Mesh;
struct GlMesh;
struct RenderView;
struct ViewRenderer;

struct BatchStats {
    int batches = 0;           // batches drawn this frame
    int batchedRenderers = 0;  // renderers drawn as part of one
    int rebuilds = 0;          // batches (re)built this frame
    int vertexUpdates = 0;     // members whose vertices were written again in place
};

class RendererBatches {
public:
    // Frames a renderer must keep still before it joins a batch (again).
    static constexpr int kSteadyFrames = 30;
    // A renderer that has moved needs longer before it joins again: parts that move now and
    // then (a car's wheels at junctions) would otherwise have their batch rebuilt each time.
    static constexpr int kRejoinFrames = 600;
    static constexpr int kMaxRebuildsPerFrame = 8;
    // A batch nearer a camera than this many times its size (half diagonal), or within a
    // lamp's reach, is drawn part by part that frame.
    static constexpr float kNearSizes = 3.0f;
    static constexpr float kCellSize = 32.0f;  // metres of the root's space

    RendererBatches();
    ~RendererBatches();
    RendererBatches(const RendererBatches&) = delete;
    RendererBatches& operator=(const RendererBatches&) = delete;

    // Fills `out` with what to draw this frame: the view's renderers, with the members of
    // every batch replaced by the batch. Uploads what changed into `meshes`. `shadowOut`, when
    // given, gets the same for the shadow map, where even a batch drawn part by part in `out`
    // (near a camera or a lamp) is one: depth alone needs neither per-part detail nor lamps.
    void Build(const RenderView& view, GlMeshCache& meshes, int frame,
               std::vector<ViewRenderer>& out, std::vector<ViewRenderer>* shadowOut = nullptr);
    const BatchStats& stats() const { return stats_; }

private:
    struct Member;
    struct Batch;
    struct Key {
        int root;
        int cell[3];
        int layer;
        int flags;
        bool operator==(const Key& o) const;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    bool Steady(const ViewRenderer& r, int frame);
    void Rebuild(Batch& batch, const std::vector<const ViewRenderer*>& members, GlMeshCache& meshes,
                 int frame);
    // The members' vertices, member after member, into staging_.
    void WriteAll(const Batch& batch);
    // Puts staging_ in the batch's order (source[b]: which vertex goes to place b).
    void Permute(const std::vector<uint32_t>& source);
    void UpdateVertices(Batch& batch, const std::vector<const ViewRenderer*>& members,
                        GlMeshCache& meshes);

    std::unordered_map<int, Member> members_;  // by renderer id
    std::unordered_map<Key, std::unique_ptr<Batch>, KeyHash> batches_;
    std::unordered_map<Key, std::vector<const ViewRenderer*>, KeyHash> groups_;  // this frame's
    std::vector<float> staging_;
    std::vector<float> permuted_;
    std::vector<Bounds> localLights_;  // this frame's lamps' reach
    BatchStats stats_;
};

}  // namespace engine
