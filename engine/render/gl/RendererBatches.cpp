#include "engine/render/gl/RendererBatches.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/render/components/MeshRenderer.h"

#include "engine/render/RenderView.h"
#include "engine/render/data/CameraMath.h"
#include "engine/render/data/Material.h"
#include "engine/render/data/Mesh.h"
#include "engine/render/gl/GlCommon.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/LightSelection.h"
#include "engine/render/gl/ShadowPass.h"
#include "engine/render/gl/SurfaceParams.h"

namespace engine {
namespace {

// The vertex layout of GlMeshCache: position, normal, uv, colour.
constexpr int kFloatsPerVertex = 3 + 3 + 2 + 4;
constexpr GLsizei kStride = kFloatsPerVertex * sizeof(float);

// Batches and renderers not seen for this many frames are forgotten.
constexpr int kForgetFrames = 120;
// A batch gets at most this many simplified levels (of each kind); a level that saves less
// than a tenth over the one before is left out.
constexpr size_t kMaxLevels = 12;
constexpr float kMinSaving = 0.9f;
// Meshes above this many vertices stay on their own (a batch rewrites a member's vertices
// whenever they change).
constexpr int kMaxMemberVertices = 1 << 16;

// What a material draws with, to tell when it changes (its version() counts property
// changes only, not the plain fields).
struct MaterialStamp {
    const Material* material = nullptr;
    uint64_t version = 0;
    RenderMode mode = RenderMode::Opaque;
    bool doubleSided = false;
    Vec2 scale, offset;
    std::string shader;

    static MaterialStamp Of(const Material* m) {
        MaterialStamp s;
        s.material = m;
        if (!m) return s;
        s.version = m->version();
        s.mode = m->renderMode;
        s.doubleSided = m->doubleSided;
        s.scale = m->mainTextureScale;
        s.offset = m->mainTextureOffset;
        s.shader = m->shader;
        return s;
    }
    bool Matches(const Material* m) const {
        if (m != material) return false;
        if (!m) return true;
        return version == m->version() && mode == m->renderMode && doubleSided == m->doubleSided &&
               scale.x == m->mainTextureScale.x && scale.y == m->mainTextureScale.y &&
               offset.x == m->mainTextureOffset.x && offset.y == m->mainTextureOffset.y &&
               shader == m->shader;
    }
};

// Materials that draw exactly alike (copies of one material, say) share a sub-mesh.
bool SameSurface(const SurfaceParams& a, const SurfaceParams& b) {
    auto same = [](Color x, Color y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    };
    return a.lit == b.lit && a.mode == b.mode && a.doubleSided == b.doubleSided &&
           same(a.color, b.color) && same(a.emission, b.emission) && a.texture == b.texture &&
           a.uvScaleOffset.x == b.uvScaleOffset.x && a.uvScaleOffset.y == b.uvScaleOffset.y &&
           a.uvScaleOffset.z == b.uvScaleOffset.z && a.uvScaleOffset.w == b.uvScaleOffset.w &&
           a.glossiness == b.glossiness && a.specular == b.specular && a.cutoff == b.cutoff;
}

bool Overlap(const Bounds& a, const Bounds& b) {
    const Vec3 lo = Vec3::Max(a.Min(), b.Min()), hi = Vec3::Min(a.Max(), b.Max());
    return lo.x <= hi.x && lo.y <= hi.y && lo.z <= hi.z;
}

bool SameMatrix(const Mat4& a, const Mat4& b) {
    return std::memcmp(a.m, b.m, sizeof(a.m)) == 0;
}

int Cell(float v) {
    return static_cast<int>(std::floor(v / RendererBatches::kCellSize + 0.5f));
}

// Writes the vertices of `mesh` in the buffer order of its GPU copy `gpu`, moved into the
// root's space by `toRoot`.
void WriteVertices(const Mesh& mesh, const std::vector<uint32_t>& order, const Mat4& toRoot,
                   float* out) {
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& colors = mesh.colors();
    const Mat4 normalMatrix = toRoot.Inverse().Transpose();
    const bool ordered = order.size() == positions.size();
    for (size_t k = 0; k < positions.size(); ++k, out += kFloatsPerVertex) {
        const size_t i = ordered ? order[k] : k;
        const Vec3 p = toRoot.MultiplyPoint3x4(positions[i]);
        const Vec3 n =
            normalMatrix.MultiplyVector(normals.empty() ? Vec3::Up() : normals[i]).Normalized();
        const Vec2 t = uv.empty() ? Vec2() : uv[i];
        const Color c = colors.empty() ? Color::White() : colors[i];
        out[0] = p.x, out[1] = p.y, out[2] = p.z;
        out[3] = n.x, out[4] = n.y, out[5] = n.z;
        out[6] = t.x, out[7] = t.y;
        out[8] = c.r, out[9] = c.g, out[10] = c.b, out[11] = c.a;
    }
}

// Up to `max` of the sorted values, spread evenly over them (the first and last kept).
std::vector<float> Thin(std::vector<float> values, size_t max) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    if (values.size() <= max) return values;
    std::vector<float> kept;
    for (size_t i = 0; i < max; ++i) kept.push_back(values[i * (values.size() - 1) / (max - 1)]);
    return kept;
}

}  // namespace

struct RendererBatches::Member {
    Mat4 localToRoot;
    int root = 0;
    int meshId = 0;
    uint64_t topology = 0;
    int vertexCount = 0;
    int steadySince = 0;
    int lastSeen = 0;
    bool moved = false;  // has moved since it was first seen
};

struct RendererBatches::Batch {
    struct Part {
        int rendererId = 0;
        const Mesh* mesh = nullptr;
        uint64_t version = 0;
        std::vector<MaterialStamp> materials;
        Mat4 localToRoot;
        std::vector<uint32_t> order;  // the member's GPU vertex order (GlMesh::meshVertex)
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
    };
    std::shared_ptr<Mesh> proxy;
    std::vector<Part> parts;
    std::vector<const Material*> materials;  // one per sub-mesh of the proxy
    std::vector<uint32_t> source;            // per batch vertex: its index in the members' vertices
    int lastUsed = 0;
};

bool RendererBatches::Key::operator==(const Key& o) const {
    return root == o.root && cell[0] == o.cell[0] && cell[1] == o.cell[1] && cell[2] == o.cell[2] &&
           layer == o.layer && flags == o.flags;
}

size_t RendererBatches::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<int>()(k.root);
    for (int v : {k.cell[0], k.cell[1], k.cell[2], k.layer, k.flags})
        h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

RendererBatches::RendererBatches() = default;
RendererBatches::~RendererBatches() = default;

bool RendererBatches::Steady(const ViewRenderer& r, int frame) {
    auto [it, added] = members_.try_emplace(r.rendererId);
    Member& m = it->second;
    const int meshId = r.mesh->GetInstanceID();
    // Hung from another root (its object started or stopped moving as a whole): a new start,
    // but not a move of its own.
    const bool reseated = !added && m.root != r.batchRoot;
    if (added || reseated || !SameMatrix(m.localToRoot, r.localToRoot) || m.meshId != meshId ||
        m.topology != r.mesh->topologyVersion() || m.vertexCount != r.mesh->vertexCount()) {
        m.moved = m.moved || (!added && !reseated);
        m.root = r.batchRoot;
        m.localToRoot = r.localToRoot;
        m.meshId = meshId;
        m.topology = r.mesh->topologyVersion();
        m.vertexCount = r.mesh->vertexCount();
        m.steadySince = frame;
    }
    m.lastSeen = frame;
    return frame - m.steadySince >= (m.moved ? kRejoinFrames : kSteadyFrames);
}

void RendererBatches::Build(const RenderView& view, GlMeshCache& meshes, int frame,
                            std::vector<ViewRenderer>& drawn,
                            std::vector<ViewRenderer>* shadowOut) {
    stats_ = BatchStats();
    drawn.clear();
    drawn.reserve(view.renderers.size());
    if (shadowOut) {
        shadowOut->clear();
        shadowOut->reserve(view.renderers.size());
    }
    // What goes in both lists, and what only in one.
    struct Both {
        std::vector<ViewRenderer>& drawn;
        std::vector<ViewRenderer>* shadow;
        void push_back(const ViewRenderer& r) {
            drawn.push_back(r);
            if (shadow) shadow->push_back(r);
        }
    } out{drawn, shadowOut};
    for (auto& [key, list] : groups_) list.clear();
    std::vector<Key> order;  // groups in the order of their first renderer, for a stable draw list
    localLights_.clear();
    for (const ViewLight& l : view.lights) {
        Bounds reach;
        if (LightBox(l, reach)) localLights_.push_back(reach);
    }
    for (const ViewRenderer& r : view.renderers) {
        const bool candidate = r.batchRoot != 0 && r.rendererId != 0 && !r.propertyBlock &&
                               !r.materials.empty() && r.mesh->vertexCount() <= kMaxMemberVertices;
        if (!candidate || !Steady(r, frame)) {
            out.push_back(r);
            continue;
        }
        // Only meshes already on the GPU (drawn before): a renderer that was never in view
        // costs nothing, as it does drawn on its own.
        const GlMesh* gpu = meshes.PeekTopology(*r.mesh);
        if (!gpu || gpu->indices.empty()) {
            out.push_back(r);
            continue;
        }
        const Vec3 at = r.localToRoot.MultiplyPoint3x4(r.mesh->bounds().center);
        const Key key{r.batchRoot,
                      {Cell(at.x), Cell(at.y), Cell(at.z)},
                      r.layer,
                      static_cast<int>(r.shadowCasting) * 2 + (r.receiveShadows ? 1 : 0)};
        auto& list = groups_[key];
        if (list.empty()) order.push_back(key);
        list.push_back(&r);
    }

    for (const Key& key : order) {
        const std::vector<const ViewRenderer*>& list = groups_[key];
        if (list.size() < 2) {
            out.push_back(*list.front());
            continue;
        }
        // A new batch only for what is in view: the rest is culled or drawn into the shadow
        // map on its own, as it would be without batches.
        bool seen = false;
        for (const ViewRenderer* r : list) seen = seen || r->cameraMask != 0;
        auto found = batches_.find(key);
        if (!seen && found == batches_.end()) {
            for (const ViewRenderer* r : list) out.push_back(*r);
            continue;
        }
        std::unique_ptr<Batch>& slot = found != batches_.end() ? found->second : batches_[key];
        if (!slot) slot = std::make_unique<Batch>();
        Batch& batch = *slot;
        bool same = batch.proxy && batch.parts.size() == list.size() && meshes.Peek(*batch.proxy);
        for (size_t i = 0; same && i < list.size(); ++i) {
            const Batch::Part& p = batch.parts[i];
            const ViewRenderer& r = *list[i];
            same = p.rendererId == r.rendererId && p.mesh == r.mesh &&
                   p.materials.size() == r.materials.size() &&
                   SameMatrix(p.localToRoot, r.localToRoot);
            for (size_t k = 0; same && k < p.materials.size(); ++k)
                same = p.materials[k].Matches(r.materials[k]);
        }
        if (!same && stats_.rebuilds >= kMaxRebuildsPerFrame) {
            // Drawn one by one until a later frame has time to build it (a level start
            // would otherwise build every batch in one frame).
            if (batch.proxy) batch.parts.clear();  // stale: rebuilt when its turn comes
            for (const ViewRenderer* r : list) out.push_back(*r);
            continue;
        }
        if (!same)
            Rebuild(batch, list, meshes, frame);
        else
            UpdateVertices(batch, list, meshes);
        if (!batch.proxy || !meshes.Peek(*batch.proxy)) {
            for (const ViewRenderer* r : list) out.push_back(*r);
            continue;
        }
        meshes.Touch(*batch.proxy, frame);
        batch.lastUsed = frame;
        // Close to a camera the parts go one by one: each then takes the detail its own
        // distance needs, where the batch would take what its nearest part needs everywhere.
        Bounds bounds = list.front()->worldBounds;
        for (const ViewRenderer* r : list) bounds.Encapsulate(r->worldBounds);
        const float nearby = kNearSizes * bounds.extents.Magnitude();
        bool near = false;
        for (const ViewCamera& c : view.cameras)
            near = near || bounds.SqrDistance(c.position) < nearby * nearby;
        // Lamps are chosen per drawn object (a few each, by quality level): under a lamp's
        // reach the parts go one by one too, so each keeps the lamps it would have had.
        for (size_t i = 0; i < localLights_.size() && !near; ++i)
            near = Overlap(localLights_[i], bounds);
        if (near) {
            for (const ViewRenderer* r : list) drawn.push_back(*r);
            if (!shadowOut) continue;
        }
        ViewRenderer v = *list.front();
        v.renderer = nullptr;
        v.mesh = batch.proxy.get();
        v.localToWorld = list.front()->rootToWorld;
        v.materials = std::span<const Material* const>(batch.materials);
        v.propertyBlock = nullptr;
        v.batchRoot = 0;
        v.rendererId = 0;
        v.cameraMask = 0;
        v.worldBounds = bounds;
        for (const ViewRenderer* r : list) v.cameraMask |= r->cameraMask;
        if (near) {
            shadowOut->push_back(v);
            continue;
        }
        out.push_back(v);
        ++stats_.batches;
        stats_.batchedRenderers += static_cast<int>(list.size());
    }

    if (frame % kForgetFrames == 0) {
        std::erase_if(members_,
                      [&](const auto& e) { return frame - e.second.lastSeen > kForgetFrames; });
        std::erase_if(batches_,
                      [&](const auto& e) { return frame - e.second->lastUsed > kForgetFrames; });
        std::erase_if(groups_, [](const auto& e) { return e.second.empty(); });
    }
}

void RendererBatches::Rebuild(Batch& batch, const std::vector<const ViewRenderer*>& members,
                              GlMeshCache& meshes, int frame) {
    ++stats_.rebuilds;
    batch.parts.clear();
    batch.materials.clear();

    // Which members' sub-meshes make each of the batch's sub-meshes.
    struct Piece {
        const GlMesh* gpu;
        int subMesh;
        uint32_t firstVertex;
        float scale;  // mesh units -> root units
    };
    std::vector<std::vector<Piece>> pieces;
    std::vector<SurfaceParams> surfaces;  // of each of the batch's sub-meshes
    uint32_t vertexCount = 0;
    bool colors = false;
    std::vector<const GlMesh*> gpus;
    for (const ViewRenderer* r : members) {
        const GlMesh* gpu = meshes.PeekTopology(*r->mesh);
        gpus.push_back(gpu);
        Batch::Part part;
        part.rendererId = r->rendererId;
        part.mesh = r->mesh;
        part.version = r->mesh->version();
        for (const Material* m : r->materials) part.materials.push_back(MaterialStamp::Of(m));
        part.localToRoot = r->localToRoot;
        if (gpu) part.order = gpu->meshVertex;
        part.firstVertex = vertexCount;
        part.vertexCount = static_cast<uint32_t>(r->mesh->vertexCount());
        const float scale = MaxScale(r->localToRoot);
        const int n = std::min({r->mesh->subMeshCount(), int(r->materials.size()),
                                gpu ? int(gpu->subMeshes.size()) : 0});
        for (int s = 0; s < n; ++s) {
            const Material* m = r->materials[s];
            if (!m) continue;
            const SurfaceParams params = ResolveSurface(*m, nullptr);
            size_t j = 0;
            while (j < surfaces.size() && !SameSurface(surfaces[j], params)) ++j;
            if (j == surfaces.size()) {
                batch.materials.push_back(m);
                surfaces.push_back(params);
                pieces.emplace_back();
            }
            pieces[j].push_back({gpu, s, vertexCount, scale});
        }
        colors = colors || !r->mesh->colors().empty();
        vertexCount += part.vertexCount;
        batch.parts.push_back(std::move(part));
    }

    WriteAll(batch);

    GlMesh gpu;
    std::vector<uint32_t> indices;
    auto append = [&](const Piece& piece, GlMesh::Range range) {
        for (uint32_t k = range.first; k < range.first + range.count; ++k)
            indices.push_back(piece.gpu->indices[k] + piece.firstVertex);
    };
    // Full lists first (they are the proxy's triangles), then the levels.
    for (const auto& list : pieces) {
        GlMesh::Range range{static_cast<uint32_t>(indices.size()), 0};
        for (const Piece& piece : list) append(piece, piece.gpu->subMeshes[piece.subMesh]);
        range.count = static_cast<uint32_t>(indices.size()) - range.first;
        gpu.subMeshes.push_back(range);
    }
    // A level of the batch at error e takes each member's coarsest level within e: its error
    // is at most e wherever it is drawn, which is what picking a level asks.
    auto addLevels = [&](const std::vector<Piece>& list, uint32_t fullCount, bool depth) {
        std::vector<float> errors;
        for (const Piece& piece : list)
            for (const GlMesh::Level& level :
                 (depth ? piece.gpu->depthLevels : piece.gpu->levels)[piece.subMesh])
                errors.push_back(level.error * piece.scale);
        std::vector<GlMesh::Level> levels;
        uint32_t previous = fullCount;
        for (float e : Thin(std::move(errors), kMaxLevels)) {
            GlMesh::Level level;
            level.range.first = static_cast<uint32_t>(indices.size());
            for (const Piece& piece : list) {
                const float tolerance = e / piece.scale;
                append(piece, depth ? piece.gpu->PickDepth(piece.subMesh, tolerance)
                                    : piece.gpu->Pick(piece.subMesh, tolerance));
            }
            level.range.count = static_cast<uint32_t>(indices.size()) - level.range.first;
            level.error = e;
            if (float(level.range.count) > float(previous) * kMinSaving) {
                indices.resize(level.range.first);
                continue;
            }
            previous = level.range.count;
            levels.push_back(level);
        }
        return levels;
    };
    for (size_t j = 0; j < pieces.size(); ++j) {
        gpu.levels.push_back(addLevels(pieces[j], gpu.subMeshes[j].count, false));
        gpu.depthLevels.push_back(addLevels(pieces[j], gpu.subMeshes[j].count, true));
    }
    // Depth-only passes draw the opaque one-sided sub-meshes in one go.
    std::vector<Piece> solid;
    for (size_t j = 0; j < pieces.size() && j < 64; ++j) {
        const Material* m = batch.materials[j];
        if (m->renderMode != RenderMode::Opaque || m->doubleSided) continue;
        gpu.depthUnionMask |= uint64_t(1) << j;
        solid.insert(solid.end(), pieces[j].begin(), pieces[j].end());
    }
    if (std::popcount(gpu.depthUnionMask) >= 2) {
        gpu.depthUnion.first = static_cast<uint32_t>(indices.size());
        for (const Piece& piece : solid) append(piece, piece.gpu->subMeshes[piece.subMesh]);
        gpu.depthUnion.count = static_cast<uint32_t>(indices.size()) - gpu.depthUnion.first;
        gpu.depthUnionLevels = addLevels(solid, gpu.depthUnion.count, true);
    } else {
        gpu.depthUnionMask = 0;
    }

    // The vertices in the order the lists use them, coarsest level first (as GlMeshCache
    // orders a mesh's): a software rasteriser shades a draw's whole index range, which then
    // stays short for the coarse levels of distant objects.
    constexpr uint32_t kUnplaced = ~0u;
    std::vector<uint32_t> slot(vertexCount, kUnplaced);
    batch.source.clear();
    batch.source.reserve(vertexCount);
    auto place = [&](const GlMesh::Range& range) {
        for (uint32_t k = range.first; k < range.first + range.count; ++k) {
            uint32_t& at = slot[indices[k]];
            if (at != kUnplaced) continue;
            at = static_cast<uint32_t>(batch.source.size());
            batch.source.push_back(indices[k]);
        }
    };
    for (auto level = gpu.depthUnionLevels.rbegin(); level != gpu.depthUnionLevels.rend(); ++level)
        place(level->range);
    for (size_t j = 0; j < gpu.subMeshes.size(); ++j) {
        for (const auto* set : {&gpu.depthLevels[j], &gpu.levels[j]})
            for (auto level = set->rbegin(); level != set->rend(); ++level) place(level->range);
        place(gpu.subMeshes[j]);
    }
    for (uint32_t v = 0; v < vertexCount; ++v)  // in no list: at the end, never drawn
        if (slot[v] == kUnplaced) {
            slot[v] = static_cast<uint32_t>(batch.source.size());
            batch.source.push_back(v);
        }
    for (uint32_t& index : indices) index = slot[index];
    Permute(batch.source);

    // The proxy mesh the passes see: the batch's triangles over its vertices, in root space.
    if (!batch.proxy) {
        batch.proxy = std::make_shared<Mesh>("Batch");
        batch.proxy->MarkDynamic();
    }
    Mesh& proxy = *batch.proxy;
    proxy.Clear();
    std::vector<Vec3> positions(vertexCount);
    for (uint32_t v = 0; v < vertexCount; ++v) {
        const float* f = staging_.data() + size_t(v) * kFloatsPerVertex;
        positions[v] = Vec3(f[0], f[1], f[2]);
    }
    proxy.SetVertices(std::move(positions));
    if (colors) proxy.SetColors(std::vector<Color>(vertexCount, Color::White()));
    proxy.SetSubMeshCount(std::max<int>(int(pieces.size()), 1));
    for (size_t j = 0; j < pieces.size(); ++j) {
        const GlMesh::Range r = gpu.subMeshes[j];
        proxy.SetTriangles(
            std::vector<uint32_t>(indices.begin() + r.first, indices.begin() + r.first + r.count),
            int(j), false);
    }
    proxy.RecalculateBounds();
    if (vertexCount == 0 || pieces.empty()) return;

    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(float)),
                 staging_.data(), GL_DYNAMIC_DRAW);
    gl::FloatAttribute(0, 3, kStride, 0);
    gl::FloatAttribute(1, 3, kStride, 3 * sizeof(float));
    gl::FloatAttribute(2, 2, kStride, 6 * sizeof(float));
    gl::FloatAttribute(3, 4, kStride, 8 * sizeof(float));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu.vertexCount = static_cast<int>(vertexCount);
    gpu.dynamic = true;
    gpu.indices = std::move(indices);
    meshes.Adopt(proxy, std::move(gpu), frame);
}

void RendererBatches::WriteAll(const Batch& batch) {
    uint32_t vertexCount = 0;
    for (const Batch::Part& p : batch.parts) vertexCount += p.vertexCount;
    staging_.resize(size_t(vertexCount) * kFloatsPerVertex);
    for (const Batch::Part& p : batch.parts)
        WriteVertices(*p.mesh, p.order, p.localToRoot,
                      staging_.data() + size_t(p.firstVertex) * kFloatsPerVertex);
}

void RendererBatches::Permute(const std::vector<uint32_t>& source) {
    permuted_.resize(staging_.size());
    for (size_t b = 0; b < source.size(); ++b)
        std::copy_n(staging_.data() + size_t(source[b]) * kFloatsPerVertex, kFloatsPerVertex,
                    permuted_.data() + b * kFloatsPerVertex);
    staging_.swap(permuted_);
}

void RendererBatches::UpdateVertices(Batch& batch, const std::vector<const ViewRenderer*>& members,
                                     GlMeshCache& meshes) {
    bool changed = false;
    for (Batch::Part& p : batch.parts) {
        if (p.version == p.mesh->version()) continue;
        p.version = p.mesh->version();
        ++stats_.vertexUpdates;
        changed = true;
    }
    (void)members;
    if (!changed) return;
    const GlMesh* gpu = meshes.Peek(*batch.proxy);
    if (!gpu) return;
    // The batch's vertices are interleaved by use, so all of them are written again.
    WriteAll(batch);
    Permute(batch.source);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(staging_.size() * sizeof(float)), nullptr,
                 GL_DYNAMIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(staging_.size() * sizeof(float)),
                    staging_.data());
}

}  // namespace engine
