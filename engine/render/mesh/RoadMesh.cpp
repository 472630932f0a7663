/*
 * Turns a list of path points into a textured ribbon mesh. Near-duplicate points are dropped
 * first, then a row of vertices is placed at each remaining point, square to the averaged
 * direction there, and neighbouring rows are joined with quads. The running distance and the last
 * usable sideways vector carry over from row to row, so rows must be built in path order.
 */
#include "engine/render/mesh/RoadMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/data/Mesh.h"
#include "engine/render/mesh/MeshBuilder.h"

namespace engine {

std::shared_ptr<Mesh> BuildRoad(const RoadOptions& options) {
    // Drop repeated points: they have no direction.
    std::vector<Vec3> pts;
    // The comparison is with the last point kept, so points within 0.0001 units of it are skipped
    // until the path has moved far enough.
    for (const Vec3& p : options.path)
        if (pts.empty() || (p - pts.back()).SqrMagnitude() > 1e-8f) pts.push_back(p);
    const bool loop = options.closedLoop && pts.size() >= 3;
    // A circuit whose last point repeats its first would otherwise get a closing segment without
    // length.
    if (loop && (pts.front() - pts.back()).SqrMagnitude() <= 1e-8f) pts.pop_back();
    MeshBuilder b;
    if (pts.size() < 2) {
        Log::Error("Road mesh needs at least two distinct path points, got {}", pts.size());
        return b.Build("Road");
    }
    const int across = std::max(options.acrossSegments, 1);
    const float halfWidth = 0.5f * std::max(options.width, 0.0f);
    const float uvLength = options.uvLength > 1e-4f ? options.uvLength : 1.0f;
    const Vec3 worldUp =
        options.up.Normalized().SqrMagnitude() > 0.5f ? options.up.Normalized() : Vec3::Up();
    const size_t n = pts.size();
    const size_t rows = loop ? n + 1 : n;  // a loop repeats its first row with the final v
    const uint32_t stride = static_cast<uint32_t>(across + 1);

    float distance = 0.0f;
    Vec3 lastRight = Vec3::Right();
    for (size_t i = 0; i < rows; ++i) {
        const size_t k = i % n;
        const Vec3 p = pts[k];
        // Measured along the centre line, so a whole row shares one v: points 4 apart with
        // uvLength 8 step v by 0.5.
        if (i > 0) distance += Vec3::Distance(p, pts[(i - 1) % n]);
        const Vec3 prev = (k == 0 && !loop) ? p : pts[(k + n - 1) % n];
        const Vec3 next = (k == n - 1 && !loop) ? p : pts[(k + 1) % n];
        const Vec3 inDir = (p - prev).Normalized();
        const Vec3 outDir = (next - p).Normalized();
        Vec3 tangent = (inDir + outDir).Normalized();
        // The incoming and outgoing directions cancel where the path doubles straight back, and
        // the outgoing one then decides.
        if (tangent.SqrMagnitude() < 0.5f) tangent = outDir.SqrMagnitude() > 0.5f ? outDir : inDir;
        // Left-handed: Cross(up, forward) is the right-hand side.
        Vec3 right = Vec3::Cross(worldUp, tangent).Normalized();
        if (right.SqrMagnitude() < 0.5f) right = lastRight;  // path going straight up
        lastRight = right;
        // Mitre: keep the road its full width through bends (limited at hairpins).
        float mitre = 1.0f;
        if (inDir.SqrMagnitude() > 0.5f && outDir.SqrMagnitude() > 0.5f) {
            const Vec3 segRight = Vec3::Cross(worldUp, outDir).Normalized();
            const float c = Vec3::Dot(right, segRight);
            // On a flat path c is the cosine of half the turn. A 90 degree bend gives about 0.707
            // and a stretch of 1.41; from 120 degrees on the stretch stays at 2.
            mitre = c > 0.5f ? 1.0f / c : 2.0f;
        }
        const Vec3 normal = Vec3::Cross(tangent, right).Normalized();
        for (int j = 0; j <= across; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(across);
            b.Vertex(p + right * ((u * 2.0f - 1.0f) * halfWidth * mitre), normal,
                     Vec2(u, distance / uvLength));
        }
    }
    for (size_t i = 0; i + 1 < rows; ++i) {
        for (int j = 0; j < across; ++j) {
            const uint32_t a = static_cast<uint32_t>(i) * stride + static_cast<uint32_t>(j);
            b.QuadFacing(a, a + 1, a + 1 + stride, a + stride, b.Normal(a) + b.Normal(a + stride));
        }
    }
    return b.Build("Road");
}

}  // namespace engine
