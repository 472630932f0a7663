#include "engine/render/gl/GlMeshCache.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/data/Mesh.h"
#include "engine/render/data/OcclusionBuffer.h"
#include "engine/render/gl/GlCommon.h"

namespace engine {
namespace {

// Interleaved vertex: position, normal, uv, colour.
constexpr int kFloatsPerVertex = 3 + 3 + 2 + 4;
// 12 floats, so 48 bytes with 4-byte floats; the attribute offsets in Get and the write order in
// WriteVertices must both match this layout.
constexpr GLsizei kStride = kFloatsPerVertex * sizeof(float);

// Sub-meshes smaller than this are cheap enough as they are.
constexpr size_t kMinSimplifiedTriangles = 128;
// Each level is the mesh simplified as far as one of these errors allows, relative to the
// mesh's size (a level is only drawn where its error is under a pixel); one that saves less
// than a fifth over the level before is left out.
constexpr float kLevelErrors[] = {0.0005f, 0.002f, 0.005f, 0.01f, 0.02f, 0.05f};
// Depth-only levels serve reduced-resolution depth, drawn coarser.
constexpr float kDepthLevelErrors[] = {0.005f, 0.01f, 0.02f, 0.05f, 0.1f, 0.2f};
// A level must have at most this share of the previous kept level's indices: after 3000, one of
// 2400 is kept and one of 2700 is skipped.
constexpr float kMinSaving = 0.8f;

// Sub-meshes of at least this many triangles spread over at least two chunks' width are
// drawn in chunks (see GlMesh::chunks), so that the chunks out of view or hidden behind
// occluders are left out. Those of fewer than kChunkDetailTriangles leave out their thin
// pieces by the distance of the whole mesh, as unchunked ones do: by each chunk's own, far
// lamp posts a pixel wide go missing.
constexpr size_t kMinChunkedTriangles = 1024;
constexpr size_t kChunkDetailTriangles = 4096;
constexpr float kChunkSize = 64.0f;

// Sub-meshes of fewer pieces than this are drawn whole or not at all.
constexpr int kMinPieces = 16;

// Per triangle of `tris`, the size of the piece it belongs to: the middle edge of the box
// around the triangles joined to it by corners in the same place.
std::vector<float> PieceSizes(const std::vector<uint32_t>& tris, const std::vector<Vec3>& positions,
                              int* pieces = nullptr) {
    // Corners in the same place are one (meshes repeat a corner for every flat face on it).
    std::vector<uint32_t> parent(positions.size());
    for (uint32_t v = 0; v < parent.size(); ++v) parent[v] = v;
    auto find = [&](uint32_t v) {
        while (parent[v] != v) v = parent[v] = parent[parent[v]];
        return v;
    };
    auto join = [&](uint32_t a, uint32_t b) {
        a = find(a), b = find(b);
        if (a != b) parent[std::max(a, b)] = std::min(a, b);
    };
    std::unordered_map<uint64_t, uint32_t> byPlace;
    for (uint32_t v = 0; v < positions.size(); ++v) {
        // Millimetre grid: corners that meet are joined, neighbours a few millimetres apart
        // are not.
        const Vec3 p = positions[v] * 1000.0f;
        const uint64_t key = (uint64_t(uint32_t(int32_t(std::lround(p.x))) & 0x1FFFFF) << 42) |
                             (uint64_t(uint32_t(int32_t(std::lround(p.y))) & 0x1FFFFF) << 21) |
                             (uint32_t(int32_t(std::lround(p.z))) & 0x1FFFFF);
        auto [it, added] = byPlace.try_emplace(key, v);
        if (!added) join(v, it->second);
    }
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        join(tris[t], tris[t + 1]);
        join(tris[t], tris[t + 2]);
    }
    std::unordered_map<uint32_t, Bounds> boxes;
    for (size_t t = 0; t < tris.size(); ++t) {
        const Vec3& p = positions[tris[t]];
        auto [it, added] = boxes.try_emplace(find(tris[t]), p, Vec3::Zero());
        if (!added) it->second.Encapsulate(p);
    }
    if (pieces) *pieces = static_cast<int>(boxes.size());
    std::vector<float> sizes(tris.size() / 3);
    for (size_t t = 0; t < sizes.size(); ++t) {
        const Vec3 e = boxes[find(tris[t * 3])].extents * 2.0f;
        // The middle one of the three edges.
        sizes[t] = std::max(std::min(e.x, e.y), std::min(std::max(e.x, e.y), e.z));
    }
    return sizes;
}

}  // namespace

uint32_t GlMesh::PiecesAtLeast(int s, float size) const {
    const std::vector<float>& sizes = pieceSizes[static_cast<size_t>(s)];
    const auto end = std::partition_point(sizes.begin(), sizes.end(),
                                          [&](float piece) { return piece >= size; });
    return static_cast<uint32_t>(end - sizes.begin()) * 3;
}

// Walks from fine to coarse and keeps the last level within tolerance. With errors 0.01, 0.04 and
// 0.1, a tolerance of 0.05 gives the second. Without a fitting level the full sub-mesh is
// returned.
GlMesh::Range GlMesh::Pick(int s, float tolerance) const {
    Range best = subMeshes[s];
    if (s < int(levels.size()))
        for (const Level& level : levels[s]) {
            if (level.error > tolerance) break;
            best = level.range;
        }
    return best;
}

// Starts from the surface level Pick would use, so a depth-only level replaces it only when it has
// fewer indices at the same tolerance.
GlMesh::Range GlMesh::PickDepth(int s, float tolerance) const {
    Range best = Pick(s, tolerance);
    if (s < int(depthLevels.size()))
        for (const Level& level : depthLevels[s]) {
            if (level.error > tolerance) break;
            if (level.range.count < best.count) best = level.range;
        }
    return best;
}

GlMesh::Range GlMesh::PickDepthUnion(float tolerance) const {
    Range best = depthUnion;
    for (const Level& level : depthUnionLevels) {
        if (level.error > tolerance) break;
        best = level.range;
    }
    return best;
}

uint32_t GlMesh::VisibleChunks(int s, const FrustumPlanes& planes, std::vector<Range>& out,
                               Vec3 eye, float sizePerDistance, const OcclusionBuffer* occlusion,
                               const Mat4* meshToClip, int* hidden, float wholeDistance) const {
    uint32_t total = 0;
    const bool byChunk = wholeDistance < 0.0f || subMeshes[s].count / 3 >= kChunkDetailTriangles;
    for (const Chunk& c : chunks[s]) {
        if (!TestPlanesAABB(planes, c.bounds)) continue;
        if (occlusion && meshToClip && !occlusion->MaybeVisible(*meshToClip, c.bounds)) {
            if (hidden) ++*hidden;
            continue;
        }
        Range range = c.range;
        if (sizePerDistance > 0.0f) {
            const float smallest =
                sizePerDistance * (byChunk ? std::sqrt(c.bounds.SqrDistance(eye)) : wholeDistance);
            // The pieces at least that big: the first ones.
            const auto end = std::partition_point(c.pieceSizes.begin(), c.pieceSizes.end(),
                                                  [&](float size) { return size >= smallest; });
            range.count = static_cast<uint32_t>(end - c.pieceSizes.begin()) * 3;
            if (range.count == 0) continue;
        }
        if (!out.empty() && out.back().first + out.back().count == range.first)
            out.back().count += range.count;
        else
            out.push_back(range);
        total += range.count;
    }
    return total;
}

GlMeshCache::~GlMeshCache() {
    for (auto& [id, gpu] : meshes_) Release(gpu);
}

// GlMesh has no destructor that frees GL objects, so this has to run before an entry is erased.
// The reset leaves vao at 0, which makes Get rebuild an entry that stays in the map.
void GlMeshCache::Release(GlMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vertexBuffer) glDeleteBuffers(1, &gpu.vertexBuffer);
    if (gpu.indexBuffer) glDeleteBuffers(1, &gpu.indexBuffer);
    gpu = GlMesh();
}

const GlMesh* GlMeshCache::Get(const Mesh& mesh, int frame) {
    const int id = mesh.GetInstanceID();
    auto found = meshes_.find(id);
    if (found != meshes_.end() && found->second.version == mesh.version()) {
        found->second.lastUsedFrame = frame;
        return &found->second;
    }
    if (mesh.vertexCount() == 0 || mesh.triangleCount() == 0) return nullptr;
    std::string problem;
    if (!mesh.IsConsistent(&problem)) {
        // try_emplace leaves an existing entry alone, so the error is logged for a new id or a
        // changed version but not again on each frame.
        auto [it, added] = refused_.try_emplace(id, mesh.version());
        if (added || it->second != mesh.version()) {
            it->second = mesh.version();
            Log::Error("Mesh '{}' is not drawn: {}", mesh.name, problem);
        }
        return nullptr;
    }

    // References to unordered_map elements survive rehashing, so the returned pointer outlives
    // later insertions, until the entry is erased.
    GlMesh& gpu = meshes_[id];
    // The stored vertex order and the index lists fit only one topology and vertex count, so a
    // change in either needs new buffers. The dynamic flag decides the buffer's usage hint.
    const bool rebuild = gpu.vao == 0 || gpu.topologyVersion != mesh.topologyVersion() ||
                         gpu.vertexCount != mesh.vertexCount() || gpu.dynamic != mesh.isDynamic();
    if (rebuild) {
        Release(gpu);
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        // Each attribute records the array buffer bound at this moment, so the vertex buffer must
        // be bound first.
        gl::FloatAttribute(0, 3, kStride, 0);
        gl::FloatAttribute(1, 3, kStride, 3 * sizeof(float));
        gl::FloatAttribute(2, 2, kStride, 6 * sizeof(float));
        gl::FloatAttribute(3, 4, kStride, 8 * sizeof(float));
        // The element buffer binding belongs to the vertex array, so it is made while that array
        // is bound; WriteIndices then uploads through it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        // Must come before WriteVertices, which reads the vertex order this call produces.
        WriteIndices(mesh, gpu);
        ++stats_.fullUploads;
    } else {
        glBindVertexArray(gpu.vao);
        ++stats_.vertexUpdates;
    }
    WriteVertices(mesh, gpu, rebuild);
    glBindVertexArray(0);

    gpu.vertexCount = mesh.vertexCount();
    gpu.version = mesh.version();
    gpu.topologyVersion = mesh.topologyVersion();
    gpu.dynamic = mesh.isDynamic();
    gpu.lastUsedFrame = frame;
    return &gpu;
}

void GlMeshCache::WriteVertices(const Mesh& mesh, GlMesh& gpu, bool rebuild) {
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& colors = mesh.colors();
    const size_t n = positions.size();
    staging_.resize(n * kFloatsPerVertex);
    float* out = staging_.data();
    const bool ordered = gpu.meshVertex.size() == n;
    for (size_t k = 0; k < n; ++k, out += kFloatsPerVertex) {
        // k is the slot in the buffer, i the mesh vertex that belongs there.
        const size_t i = ordered ? gpu.meshVertex[k] : k;
        const Vec3 p = positions[i];
        const Vec3 nrm = normals.empty() ? Vec3::Up() : normals[i];
        const Vec2 t = uv.empty() ? Vec2() : uv[i];
        const Color c = colors.empty() ? Color::White() : colors[i];
        out[0] = p.x, out[1] = p.y, out[2] = p.z;
        out[3] = nrm.x, out[4] = nrm.y, out[5] = nrm.z;
        out[6] = t.x, out[7] = t.y;
        out[8] = c.r, out[9] = c.g, out[10] = c.b, out[11] = c.a;
    }
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(staging_.size() * sizeof(float));
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    if (rebuild) {
        glBufferData(GL_ARRAY_BUFFER, bytes, staging_.data(),
                     mesh.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    } else {
        // Orphan first so a frame still drawing the old vertices does not stall us.
        glBufferData(GL_ARRAY_BUFFER, bytes, nullptr,
                     mesh.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, staging_.data());
    }
}

void GlMeshCache::WriteIndices(const Mesh& mesh, GlMesh& gpu) {
    indexStaging_.clear();
    gpu.subMeshes.clear();
    gpu.levels.clear();
    const auto& positions = mesh.vertices();
    gpu.pieceSizes.assign(static_cast<size_t>(mesh.subMeshCount()), {});
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& tris = mesh.GetTriangles(s);
        GlMesh::Range range;
        range.first = static_cast<uint32_t>(indexStaging_.size());
        range.count = static_cast<uint32_t>(tris.size());
        gpu.subMeshes.push_back(range);
        // A sub-mesh of many pieces (a street's road markings, a row of posts) lists them
        // biggest first, so that a distance can leave out the smallest.
        int pieces = 0;
        std::vector<float> sizes =
            mesh.isDynamic() ? std::vector<float>() : PieceSizes(tris, positions, &pieces);
        if (pieces < kMinPieces) {
            indexStaging_.insert(indexStaging_.end(), tris.begin(), tris.end());
            continue;
        }
        std::vector<uint32_t> order(sizes.size());
        for (uint32_t t = 0; t < order.size(); ++t) order[t] = t;
        std::stable_sort(order.begin(), order.end(),
                         [&](uint32_t a, uint32_t b) { return sizes[a] > sizes[b]; });
        std::vector<float>& sorted = gpu.pieceSizes[static_cast<size_t>(s)];
        sorted.reserve(order.size());
        for (uint32_t t : order) {
            indexStaging_.insert(indexStaging_.end(), tris.begin() + t * 3,
                                 tris.begin() + t * 3 + 3);
            sorted.push_back(sizes[t]);
        }
    }
    // Simplified levels go after the full index lists, in the same buffer.
    gpu.levels.resize(gpu.subMeshes.size());
    gpu.depthLevels.resize(gpu.subMeshes.size());
    if (!positions.empty()) {
        const float* xyz = &positions[0].x;
        const float scale = meshopt_simplifyScale(xyz, positions.size(), sizeof(Vec3));
        const Vec3 size = mesh.bounds().extents * 2.0f;
        const bool wide = std::max(size.x, std::max(size.y, size.z)) >= 2.0f * kChunkSize;
        gpu.chunks.assign(gpu.subMeshes.size(), {});
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            const auto& tris = mesh.GetTriangles(s);
            if (wide && tris.size() / 3 >= kMinChunkedTriangles) {
                AddChunks(mesh, s, gpu);
                continue;
            }
            if (tris.size() / 3 < kMinSimplifiedTriangles) continue;
            AddLevels(tris, xyz, positions.size(), scale, false, gpu.levels[s]);
            AddLevels(tris, xyz, positions.size(), scale, true, gpu.depthLevels[s]);
            if (!gpu.levels[s].empty()) ++stats_.simplified;
        }
    }
    OrderVertices(gpu, positions.size());
    gpu.indices = indexStaging_;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indexStaging_.size() * sizeof(uint32_t)),
                 indexStaging_.data(), GL_STATIC_DRAW);
}

void GlMeshCache::AddLevels(const std::vector<uint32_t>& tris, const float* xyz, size_t vertexCount,
                            float scale, bool depthOnly, std::vector<GlMesh::Level>& out) {
    size_t previous = tris.size();
    // The simplifier may need room for as many indices as it was given, whatever the target count.
    lodStaging_.resize(tris.size());
    // Each pass starts again from the full triangles, so errors do not add up from level to level.
    // The target of 3 indices is low enough that the error budget is what normally stops it.
    for (float budget : depthOnly ? std::span<const float>(kDepthLevelErrors)
                                  : std::span<const float>(kLevelErrors)) {
        float error = 0.0f;
        // Depth only: clustering vertices on a grid, which ignores topology (borders, seams,
        // thin parts), gets much further at the same error.
        const size_t n =
            depthOnly ? meshopt_simplifySloppy(lodStaging_.data(), tris.data(), tris.size(), xyz,
                                               vertexCount, sizeof(Vec3), 3, budget, &error)
                      : meshopt_simplify(lodStaging_.data(), tris.data(), tris.size(), xyz,
                                         vertexCount, sizeof(Vec3), 3, budget, 0, &error);
        if (n == 0 || float(n) > float(previous) * kMinSaving) continue;
        GlMesh::Level level;
        level.range.first = static_cast<uint32_t>(indexStaging_.size());
        level.range.count = static_cast<uint32_t>(n);
        // For example, a relative error of 0.01 on a mesh with scale 4 is stored as 0.04 units.
        level.error = error * scale;
        indexStaging_.insert(indexStaging_.end(), lodStaging_.begin(), lodStaging_.begin() + n);
        out.push_back(level);
        previous = n;
    }
}

void GlMeshCache::AddChunks(const Mesh& mesh, int s, GlMesh& gpu) {
    const auto& tris = mesh.GetTriangles(s);
    const auto& positions = mesh.vertices();
    const std::vector<float> sizes = PieceSizes(tris, positions);
    struct Cell {
        int x, y, z;
        std::vector<uint32_t> triangles;  // first index of each
    };
    std::vector<Cell> cells;
    std::unordered_map<uint64_t, size_t> byKey;
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const Vec3 c =
            (positions[tris[t]] + positions[tris[t + 1]] + positions[tris[t + 2]]) / 3.0f;
        const int x = static_cast<int>(std::floor(c.x / kChunkSize));
        const int y = static_cast<int>(std::floor(c.y / kChunkSize));
        const int z = static_cast<int>(std::floor(c.z / kChunkSize));
        const uint64_t key = (uint64_t(uint32_t(z) & 0xFFFFF) << 40) |
                             (uint64_t(uint32_t(x) & 0xFFFFF) << 20) | (uint32_t(y) & 0xFFFFF);
        auto [it, added] = byKey.try_emplace(key, cells.size());
        if (added) cells.push_back({x, y, z, {}});
        cells[it->second].triangles.push_back(static_cast<uint32_t>(t));
    }
    // Row by row, so chunks next to each other in a view are often next to each other in the
    // buffer too, and go in one draw.
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        return std::tie(a.z, a.x, a.y) < std::tie(b.z, b.x, b.y);
    });
    for (Cell& cell : cells) {
        // Biggest pieces first, so what a distance leaves out is the end of the list.
        std::stable_sort(cell.triangles.begin(), cell.triangles.end(),
                         [&](uint32_t a, uint32_t b) { return sizes[a / 3] > sizes[b / 3]; });
        GlMesh::Chunk chunk;
        chunk.range.first = static_cast<uint32_t>(indexStaging_.size());
        chunk.range.count = static_cast<uint32_t>(cell.triangles.size() * 3);
        chunk.bounds = Bounds(positions[tris[cell.triangles.front()]], Vec3::Zero());
        chunk.pieceSizes.reserve(cell.triangles.size());
        for (uint32_t t : cell.triangles) {
            for (int k = 0; k < 3; ++k) {
                chunk.bounds.Encapsulate(positions[tris[t + k]]);
                indexStaging_.push_back(tris[t + k]);
            }
            chunk.pieceSizes.push_back(sizes[t / 3]);
        }
        gpu.chunks[s].push_back(std::move(chunk));
    }
}

void GlMeshCache::OrderVertices(GlMesh& gpu, size_t vertexCount) {
    constexpr uint32_t kUnplaced = ~0u;
    bufferVertex_.assign(vertexCount, kUnplaced);
    gpu.meshVertex.clear();
    gpu.meshVertex.reserve(vertexCount);
    auto place = [&](const GlMesh::Range& range) {
        for (uint32_t k = range.first; k < range.first + range.count; ++k) {
            uint32_t& slot = bufferVertex_[indexStaging_[k]];
            if (slot != kUnplaced) continue;
            slot = static_cast<uint32_t>(gpu.meshVertex.size());
            gpu.meshVertex.push_back(indexStaging_[k]);
        }
    };
    for (size_t s = 0; s < gpu.subMeshes.size(); ++s) {
        // A chunked sub-mesh's vertices chunk by chunk: each chunk's draw spans its own.
        if (s < gpu.chunks.size())
            for (const GlMesh::Chunk& chunk : gpu.chunks[s]) place(chunk.range);
        for (const auto* set : {&gpu.depthLevels[s], &gpu.levels[s]})
            for (auto level = set->rbegin(); level != set->rend(); ++level) place(level->range);
        place(gpu.subMeshes[s]);
    }
    for (uint32_t v = 0; v < vertexCount; ++v)  // in no list: at the end, never drawn
        if (bufferVertex_[v] == kUnplaced) {
            bufferVertex_[v] = static_cast<uint32_t>(gpu.meshVertex.size());
            gpu.meshVertex.push_back(v);
        }
    for (uint32_t& index : indexStaging_) index = bufferVertex_[index];
}

const GlMesh* GlMeshCache::Adopt(const Mesh& mesh, GlMesh&& gpu, int frame) {
    GlMesh& entry = meshes_[mesh.GetInstanceID()];
    Release(entry);
    entry = std::move(gpu);
    entry.version = mesh.version();
    entry.topologyVersion = mesh.topologyVersion();
    entry.lastUsedFrame = frame;
    refused_.erase(mesh.GetInstanceID());
    return &entry;
}

const GlMesh* GlMeshCache::Peek(const Mesh& mesh) const {
    auto found = meshes_.find(mesh.GetInstanceID());
    return found != meshes_.end() && found->second.version == mesh.version() ? &found->second
                                                                             : nullptr;
}

const GlMesh* GlMeshCache::PeekTopology(const Mesh& mesh) const {
    auto found = meshes_.find(mesh.GetInstanceID());
    return found != meshes_.end() && found->second.topologyVersion == mesh.topologyVersion() &&
                   found->second.vertexCount == mesh.vertexCount()
               ? &found->second
               : nullptr;
}

// Does not upload anything; a mesh without a GPU copy is left for Get.
void GlMeshCache::Touch(const Mesh& mesh, int frame) {
    auto found = meshes_.find(mesh.GetInstanceID());
    if (found != meshes_.end()) found->second.lastUsedFrame = frame;
}

void GlMeshCache::Evict(int frame, int maxAge) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // With frame 100 and maxAge 3, an entry last used in frame 97 stays and one from 96 goes.
        if (frame - it->second.lastUsedFrame > maxAge) {
            Release(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
