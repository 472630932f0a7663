#include "engine/render/mesh/CarKit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/render/data/Mesh.h"
#include "engine/render/mesh/CarSkin.h"
#include "engine/render/mesh/MeshBuilder.h"

namespace engine {
namespace {

using namespace carskin;

constexpr float kPanelThickness = 0.02f;
constexpr float kGlassThickness = 0.005f;
constexpr float kLampRaise = 0.012f;

// Positions closer than 0.01 mm are one vertex: merges the centre seam, the tips and the
// cabin rows that collapse over the hood and trunk.
uint64_t WeldKey(const Vec3& p) {
    auto q = [](float v) {
        return static_cast<uint64_t>(std::llround(static_cast<double>(v) * 1e5) + (1LL << 20)) &
               ((1ULL << 21) - 1);
    };
    return (q(p.x) << 42) | (q(p.y) << 21) | q(p.z);
}

using NormalMap = std::unordered_map<uint64_t, Vec3>;

// Splits a skin cell into triangles (corner indices). Cells bent by the arch rounding can be
// slightly concave: the split follows the diagonal that keeps both halves facing the way the
// cell faces, and a half that still faces the other way is dropped.
int SplitCell(const Vec3 q[4], int out[2][3]) {
    const Vec3 facing = Vec3::Cross(q[2] - q[0], q[3] - q[1]);
    auto agrees = [&](int a, int b, int c) {
        return Vec3::Dot(Vec3::Cross(q[b] - q[a], q[c] - q[a]), facing) >= 0.0f;
    };
    auto put = [&](int k, int a, int b, int c) {
        out[k][0] = a;
        out[k][1] = b;
        out[k][2] = c;
    };
    if (agrees(0, 1, 2) && agrees(0, 2, 3)) {
        put(0, 0, 1, 2);
        put(1, 0, 2, 3);
        return 2;
    }
    int count = 0;
    if (agrees(1, 2, 3)) put(count++, 1, 2, 3);
    if (agrees(1, 3, 0)) put(count++, 1, 3, 0);
    return count;
}

// Smooth normals over the whole skin, so a panel and the body around it shade alike.
NormalMap SkinNormals(const Skin& skin) {
    NormalMap sums;
    Vec3 q[4];
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i + 1 < skin.stations(); ++i) {
            for (int j = 0; j < kTop; ++j) {
                if (skin.owner[skin.CellIndex(side, i, j)] == kCut) continue;
                skin.CellCorners(side, i, j, q);
                int tris[2][3];
                const int count = SplitCell(q, tris);
                for (int k = 0; k < count; ++k) {
                    const Vec3 a = q[tris[k][0]], b = q[tris[k][1]], c = q[tris[k][2]];
                    const Vec3 n = Vec3::Cross(b - a, c - a);
                    for (const Vec3& p : {a, b, c}) sums[WeldKey(p)] += n;
                }
            }
        }
    }
    for (auto& [key, n] : sums) {
        const float len = n.Magnitude();
        n = len > 1e-12f ? n / len : Vec3::Up();
    }
    return sums;
}

// One part's cells as a welded surface.
struct Patch {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<uint32_t> triangles;
    std::unordered_map<uint64_t, uint32_t> index;

    uint32_t Vertex(const Vec3& p, const NormalMap& normals) {
        const uint64_t key = WeldKey(p);
        auto it = index.find(key);
        if (it != index.end()) return it->second;
        const uint32_t id = static_cast<uint32_t>(positions.size());
        index.emplace(key, id);
        positions.push_back(p);
        auto n = normals.find(key);
        this->normals.push_back(n != normals.end() ? n->second : Vec3::Up());
        // Planar-ish mapping: u along the car, v up; paint has no texture, glass a faint one.
        uv.push_back(Vec2(p.z * 0.5f, p.y * 0.5f + p.x * 0.25f));
        return id;
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        if (a == b || b == c || a == c) return;
        const Vec3 n = Vec3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        if (n.SqrMagnitude() < 1e-14f) return;
        triangles.insert(triangles.end(), {a, b, c});
    }
    bool empty() const { return triangles.empty(); }
    Bounds bounds() const {
        Bounds b;
        if (positions.empty()) return b;
        Vec3 lo = positions[0], hi = positions[0];
        for (const Vec3& p : positions) {
            lo = Vec3::Min(lo, p);
            hi = Vec3::Max(hi, p);
        }
        b.SetMinMax(lo, hi);
        return b;
    }
};

template <class Pick>
Patch CollectPatch(const Skin& skin, const NormalMap& normals, Pick pick) {
    Patch patch;
    Vec3 q[4];
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i + 1 < skin.stations(); ++i) {
            for (int j = 0; j < kTop; ++j) {
                if (!pick(skin.CellIndex(side, i, j))) continue;
                skin.CellCorners(side, i, j, q);
                uint32_t v[4];
                for (int k = 0; k < 4; ++k) v[k] = patch.Vertex(q[k], normals);
                int tris[2][3];
                const int count = SplitCell(q, tris);
                for (int k = 0; k < count; ++k)
                    patch.Triangle(v[tris[k][0]], v[tris[k][1]], v[tris[k][2]]);
            }
        }
    }
    return patch;
}

// The patch as a thin solid: the outside at `outerOffset` along the normals, the inside at
// `innerOffset` facing in, and walls joining them along the open edges.
void EmitShell(MeshBuilder& b, const Patch& patch, float outerOffset, float innerOffset,
               int outerSub, int innerSub) {
    const size_t n = patch.positions.size();
    std::vector<uint32_t> outer(n), inner(n);
    for (size_t k = 0; k < n; ++k) {
        const Vec3& p = patch.positions[k];
        const Vec3& nrm = patch.normals[k];
        outer[k] = b.Vertex(p + nrm * outerOffset, nrm, patch.uv[k]);
        inner[k] = b.Vertex(p + nrm * innerOffset, -nrm, patch.uv[k]);
    }
    const auto& t = patch.triangles;
    b.SetSubMesh(outerSub);
    for (size_t k = 0; k + 2 < t.size(); k += 3)
        b.Triangle(outer[t[k]], outer[t[k + 1]], outer[t[k + 2]]);
    b.SetSubMesh(innerSub);
    for (size_t k = 0; k + 2 < t.size(); k += 3)
        b.Triangle(inner[t[k]], inner[t[k + 2]], inner[t[k + 1]]);

    // Open edges are used by one triangle only; a wall runs against that triangle's direction.
    std::unordered_map<uint64_t, int> edgeUse;
    auto edgeKey = [](uint32_t a, uint32_t c) {
        return (static_cast<uint64_t>(std::min(a, c)) << 32) | std::max(a, c);
    };
    for (size_t k = 0; k + 2 < t.size(); k += 3)
        for (int e = 0; e < 3; ++e) ++edgeUse[edgeKey(t[k + e], t[k + (e + 1) % 3])];
    // The edges belong with the inside (door jambs, the rims of openings). A rim is one strip:
    // neighbouring wall quads share their vertices (normals averaged), so the strip can be
    // simplified along its length like the rest of the skin.
    struct Wall {
        uint32_t a, c;
    };
    std::vector<Wall> walls;
    std::unordered_map<uint32_t, Vec3> rimNormal;  // patch vertex -> sum of its walls' normals
    for (size_t k = 0; k + 2 < t.size(); k += 3) {
        for (int e = 0; e < 3; ++e) {
            const uint32_t a = t[k + e], c = t[k + (e + 1) % 3];
            if (edgeUse[edgeKey(a, c)] != 1) continue;
            const Vec3 pa = b.Position(outer[a]), pc = b.Position(outer[c]);
            const Vec3 qa = b.Position(inner[a]);
            Vec3 wn = Vec3::Cross(pa - pc, qa - pc);
            const float len = wn.Magnitude();
            if (len < 1e-10f) continue;
            wn = wn / len;
            walls.push_back({a, c});
            rimNormal[a] += wn;
            rimNormal[c] += wn;
        }
    }
    std::unordered_map<uint32_t, std::pair<uint32_t, uint32_t>> rim;  // outer, inner wall vertex
    auto rimVertices = [&](uint32_t v) {
        auto [it, added] = rim.try_emplace(v);
        if (added) {
            const Vec3 sum = rimNormal[v];
            const Vec3 n = sum.Magnitude() > 1e-6f ? sum.Normalized() : patch.normals[v];
            it->second = {b.Vertex(b.Position(outer[v]), n), b.Vertex(b.Position(inner[v]), n)};
        }
        return it->second;
    };
    b.SetSubMesh(innerSub);
    for (const Wall& w : walls) {
        const auto [oa, ia] = rimVertices(w.a);
        const auto [oc, ic] = rimVertices(w.c);
        b.Triangle(oc, oa, ia);
        b.Triangle(oc, ia, ic);
    }
}

// Arched liners over the wheels, so the wheel wells are not open into the body.
void EmitWheelWells(MeshBuilder& b, const Skin& skin, int sub) {
    const CarKitOptions& o = skin.options;
    const Layout& l = skin.layout;
    const float r = l.archRadius;
    const float low = Mathf::Clamp((o.groundClearance - o.wheelRadius) / r, -1.0f, 1.0f);
    const float a0 = std::asin(low), a1 = Mathf::PI - a0;
    const int segments = 16;
    b.SetSubMesh(sub);
    for (float axle : {l.zFrontAxle, l.zRearAxle}) {
        for (float sx : {1.0f, -1.0f}) {
            const float x0 = sx * l.wellInnerX, x1 = sx * 0.5f * o.width * 0.985f;
            const uint32_t base = static_cast<uint32_t>(b.vertexCount());
            for (int k = 0; k <= segments; ++k) {
                const float a = a0 + (a1 - a0) * static_cast<float>(k) / segments;
                const Vec3 towardsAxle(0.0f, -std::sin(a), -std::cos(a));
                const float y = o.wheelRadius + r * std::sin(a), z = axle + r * std::cos(a);
                b.Vertex(Vec3(x0, y, z), towardsAxle);
                b.Vertex(Vec3(x1, y, z), towardsAxle);
            }
            for (int k = 0; k < segments; ++k) {
                const uint32_t p = base + static_cast<uint32_t>(2 * k);
                b.QuadFacing(p, p + 1, p + 3, p + 2, b.Normal(p) + b.Normal(p + 2));
            }
        }
    }
}

CarPart FinishPart(std::string name, MeshBuilder& b, Vec3 pivot, Vec3 hinge = Vec3(),
                   std::string parent = "") {
    b.Translate(-pivot);
    CarPart part;
    part.name = std::move(name);
    part.mesh = b.Build(part.name);
    part.pivot = pivot;
    part.hingeAxis = hinge;
    part.parent = std::move(parent);
    return part;
}

CarPart SkinPart(std::string name, const Patch& patch, float innerOffset, bool paintedInside,
                 Vec3 pivot, Vec3 hinge = Vec3(), std::string parent = "") {
    MeshBuilder b(paintedInside ? 2 : 1);
    EmitShell(b, patch, 0.0f, innerOffset, 0, paintedInside ? 1 : 0);
    return FinishPart(std::move(name), b, pivot, hinge, std::move(parent));
}

}  // namespace

std::vector<const CarPart*> CarKit::parts() const {
    std::vector<const CarPart*> all = {&body, &hood, &trunk, &frontBumper, &rearBumper};
    for (const auto& d : doors) all.push_back(&d);
    all.push_back(&windshield);
    all.push_back(&rearWindow);
    for (const auto& w : sideWindows) all.push_back(&w);
    for (const auto& l : headLamps) all.push_back(&l);
    for (const auto& l : brakeLamps) all.push_back(&l);
    return all;
}

const CarPart* CarKit::Find(std::string_view name) const {
    for (const CarPart* p : parts())
        if (p->name == name) return p;
    return nullptr;
}

CarKit BuildCarKit(const CarKitOptions& options) {
    const Skin skin = BuildSkin(options);
    const CarKitOptions& o = skin.options;
    const NormalMap normals = SkinNormals(skin);
    auto ownedBy = [&](Owner who) {
        return CollectPatch(skin, normals, [&](size_t c) { return skin.owner[c] == who; });
    };
    CarKit kit;

    // Body: everything no other part took, plus the wheel-well liners inside.
    {
        const Patch patch = ownedBy(kBody);
        MeshBuilder b(2);
        EmitShell(b, patch, 0.0f, -kPanelThickness, 0, 1);
        EmitWheelWells(b, skin, 1);
        kit.body = FinishPart("body", b, Vec3());
    }

    // Hinged panels.
    {
        const Patch hood = ownedBy(kHood);
        const Bounds hb = hood.bounds();
        kit.hood = SkinPart("hood", hood, -kPanelThickness, true,
                            Vec3(0.0f, hb.Max().y, hb.Min().z), Vec3::Right());
        const Patch trunk = ownedBy(kTrunk);
        const Bounds tb = trunk.bounds();
        kit.trunk = SkinPart("trunk", trunk, -kPanelThickness, true,
                             Vec3(0.0f, tb.Max().y, tb.Max().z), Vec3::Right());
    }
    const char* doorNames[4] = {"door_fl", "door_fr", "door_rl", "door_rr"};
    const char* windowNames[4] = {"window_fl", "window_fr", "window_rl", "window_rr"};
    const Owner doorOwners[4] = {kDoorFL, kDoorFR, kDoorRL, kDoorRR};
    const Owner windowOwners[4] = {kWindowFL, kWindowFR, kWindowRL, kWindowRR};
    for (int d = 0; d < 4; ++d) {
        const Patch door = ownedBy(doorOwners[d]);
        const Bounds db = door.bounds();
        const bool left = d == kFrontLeft || d == kRearLeft;
        // Hinge on the front edge, on the outside of the door.
        const Vec3 hinge(left ? db.Min().x : db.Max().x, db.center.y, db.Max().z);
        kit.doors[static_cast<size_t>(d)] =
            SkinPart(doorNames[d], door, -kPanelThickness, true, hinge, Vec3::Up());
        // The door's window rides with the door: same pivot, parented to it.
        const Patch glass = ownedBy(windowOwners[d]);
        kit.sideWindows[static_cast<size_t>(d)] =
            SkinPart(windowNames[d], glass, -kGlassThickness, false, hinge, Vec3(), doorNames[d]);
    }

    // Loose parts pivot on their own centre.
    auto centred = [&](const char* name, Owner who, float inner, bool painted) {
        const Patch patch = ownedBy(who);
        return SkinPart(name, patch, inner, painted, patch.bounds().center);
    };
    kit.frontBumper = centred("front_bumper", kFrontBumper, -kPanelThickness, true);
    kit.rearBumper = centred("rear_bumper", kRearBumper, -kPanelThickness, true);
    kit.windshield = centred("windshield", kWindshield, -kGlassThickness, false);
    kit.rearWindow = centred("rear_window", kRearWindow, -kGlassThickness, false);

    // Lamps: lenses standing slightly proud of the body they sit on.
    const char* lampNames[kLampCount] = {"head_lamp_l", "head_lamp_r", "brake_lamp_l",
                                         "brake_lamp_r"};
    for (int k = 0; k < kLampCount; ++k) {
        const Patch lens = CollectPatch(skin, normals, [&](size_t c) { return skin.lamp[c] == k; });
        MeshBuilder b(1);
        EmitShell(b, lens, kLampRaise, 0.001f, 0, 0);
        CarPart part = FinishPart(lampNames[k], b, lens.bounds().center);
        if (k < 2)
            kit.headLamps[static_cast<size_t>(k)] = std::move(part);
        else
            kit.brakeLamps[static_cast<size_t>(k - 2)] = std::move(part);
    }

    const float hx = 0.5f * o.track, y = o.wheelRadius;
    kit.wheelCenters[kFrontLeft] = Vec3(-hx, y, skin.layout.zFrontAxle);
    kit.wheelCenters[kFrontRight] = Vec3(hx, y, skin.layout.zFrontAxle);
    kit.wheelCenters[kRearLeft] = Vec3(-hx, y, skin.layout.zRearAxle);
    kit.wheelCenters[kRearRight] = Vec3(hx, y, skin.layout.zRearAxle);
    return kit;
}

}  // namespace engine
