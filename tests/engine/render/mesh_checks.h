#pragma once
// Topology checks for the builder tests: closedness and winding are judged on the mesh with
// vertices at the same position merged (builders split vertices at creases and uv seams).
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/render/data/Mesh.h"

namespace engine::test {

struct Topology {
    int triangles = 0;
    int openEdges = 0;            // undirected edges used by one triangle
    int overusedEdges = 0;        // used by three or more
    int misorientedEdges = 0;     // used twice but in the same direction
    double signedVolume = 0.0;    // > 0 when faces point out (Cross(b - a, c - a) outward)
    int normalsAgainstFaces = 0;  // triangle corners whose vertex normal opposes the face

    bool closed() const { return openEdges == 0 && overusedEdges == 0; }
    bool consistent() const { return misorientedEdges == 0; }
};

inline std::tuple<long long, long long, long long> WeldKey(const Vec3& p) {
    return {std::llround(p.x * 1e5), std::llround(p.y * 1e5), std::llround(p.z * 1e5)};
}

// subMesh < 0 checks every sub-mesh together.
inline Topology Analyse(const Mesh& mesh, int subMesh = -1) {
    const auto& v = mesh.vertices();
    std::map<std::tuple<long long, long long, long long>, int> ids;
    std::vector<int> weld(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        weld[i] = ids.emplace(WeldKey(v[i]), static_cast<int>(ids.size())).first->second;

    Topology t;
    std::map<std::pair<int, int>, int> directed;
    auto visit = [&](const std::vector<uint32_t>& tris) {
        for (size_t k = 0; k + 2 < tris.size(); k += 3) {
            const uint32_t c[3] = {tris[k], tris[k + 1], tris[k + 2]};
            ++t.triangles;
            const Vec3 face = Vec3::Cross(v[c[1]] - v[c[0]], v[c[2]] - v[c[0]]);
            t.signedVolume += Vec3::Dot(v[c[0]], Vec3::Cross(v[c[1]], v[c[2]])) / 6.0;
            if (!mesh.normals().empty())
                for (uint32_t i : c)
                    if (Vec3::Dot(mesh.normals()[i], face) < 0.0f) ++t.normalsAgainstFaces;
            for (int e = 0; e < 3; ++e) ++directed[{weld[c[e]], weld[c[(e + 1) % 3]]}];
        }
    };
    if (subMesh >= 0)
        visit(mesh.GetTriangles(subMesh));
    else
        for (int s = 0; s < mesh.subMeshCount(); ++s) visit(mesh.GetTriangles(s));

    // Per undirected edge: how often it runs low -> high and high -> low.
    std::map<std::pair<int, int>, std::pair<int, int>> uses;
    for (const auto& [edge, count] : directed) {
        if (edge.first < edge.second)
            uses[edge].first += count;
        else
            uses[{edge.second, edge.first}].second += count;
    }
    for (const auto& [edge, use] : uses) {
        const int total = use.first + use.second;
        if (total == 1)
            ++t.openEdges;
        else if (total > 2)
            ++t.overusedEdges;
        else if (use.first != 1)
            ++t.misorientedEdges;  // both uses run the same way
    }
    return t;
}

}  // namespace engine::test
