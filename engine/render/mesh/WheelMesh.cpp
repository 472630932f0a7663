#include "engine/render/mesh/WheelMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/data/Mesh.h"
#include "engine/render/mesh/MeshBuilder.h"

namespace engine {
namespace {

using Profile = std::vector<MeshBuilder::ProfilePoint>;

// Appends a smooth polyline to a profile; normals are perpendicular to the local direction and
// point away from `inside` (the profiles here are convex around that point).
void AppendSmooth(Profile& out, const std::vector<Vec2>& points, Vec2 inside) {
    for (size_t k = 0; k < points.size(); ++k) {
        const Vec2 prev = points[k == 0 ? 0 : k - 1];
        const Vec2 next = points[std::min(k + 1, points.size() - 1)];
        Vec2 n = Vec2::Perpendicular(next - prev).Normalized();
        if (Vec2::Dot(n, points[k] - inside) < 0.0f) n = -n;
        out.push_back({points[k], n});
    }
}

// Closed rectangle profile with sharp corners (each corner repeated with both side normals).
Profile RectProfile(float x0, float x1, float r0, float r1) {
    const Vec2 corners[4] = {{x0, r0}, {x1, r0}, {x1, r1}, {x0, r1}};
    const Vec2 sideNormals[4] = {{0.0f, -1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}};
    Profile p;
    for (int i = 0; i < 4; ++i) {
        p.push_back({corners[i], sideNormals[(i + 3) % 4]});
        p.push_back({corners[i], sideNormals[i]});
    }
    return p;
}

void BuildTyre(MeshBuilder& b, const WheelOptions& o, float w2) {
    const float R = o.radius, rr = o.rimRadius;
    const float shoulder = std::min(0.35f * w2 * 2.0f, 0.4f * (R - rr));
    std::vector<Vec2> outer;
    // Bead to bead over the outside: sidewall, rounded shoulder, tread, shoulder, sidewall.
    const int side = 3, arc = 4;
    for (int k = 0; k <= side; ++k) {
        const float t = static_cast<float>(k) / side;
        const float bulge = 0.1f * w2 * std::sin(t * Mathf::PI);  // sidewall bulge
        outer.push_back(
            {0.9f * w2 + 0.1f * w2 * t + bulge * (1.0f - t), rr + t * (R - shoulder - rr)});
    }
    for (int k = 1; k <= arc; ++k) {
        const float a = 0.5f * Mathf::PI * static_cast<float>(k) / arc;
        outer.push_back(
            {w2 - shoulder + shoulder * std::cos(a), R - shoulder + shoulder * std::sin(a)});
    }
    for (int k = 0; k <= arc; ++k) {
        const float a = 0.5f * Mathf::PI + 0.5f * Mathf::PI * static_cast<float>(k) / arc;
        const Vec2 p{-(w2 - shoulder) + shoulder * std::cos(a),
                     R - shoulder + shoulder * std::sin(a)};
        if (k > 0 || p.x < outer.back().x - 1e-5f) outer.push_back(p);
    }
    for (int k = 1; k <= side; ++k) {
        const float t = 1.0f - static_cast<float>(k) / side;
        const float bulge = 0.1f * w2 * std::sin(t * Mathf::PI);
        outer.push_back(
            {-(0.9f * w2 + 0.1f * w2 * t + bulge * (1.0f - t)), rr + t * (R - shoulder - rr)});
    }
    Profile profile;
    AppendSmooth(profile, outer, Vec2(0.0f, 0.5f * (R + rr)));
    // Bead seat: the band the rim hides, facing the axle; sharp edges at both beads.
    profile.push_back({outer.back(), {0.0f, -1.0f}});
    profile.push_back({outer.front(), {0.0f, -1.0f}});
    b.SetSubMesh(kWheelTyre);
    b.RevolveX(profile, o.segments, true, 8.0f);
}

// Thin annulus at x between radii r0 < r1, both faces, only the angular sectors `keep` says.
template <class Keep>
void AnnulusBothSides(MeshBuilder& b, float x, float r0, float r1, int segments, int rings,
                      Keep keep) {
    for (float side : {1.0f, -1.0f}) {
        const Vec3 n(side, 0.0f, 0.0f);
        const uint32_t base = static_cast<uint32_t>(b.vertexCount());
        const uint32_t stride = static_cast<uint32_t>(segments + 1);
        for (int k = 0; k <= rings; ++k) {
            const float r = r0 + (r1 - r0) * static_cast<float>(k) / static_cast<float>(rings);
            for (int j = 0; j <= segments; ++j) {
                const float a = 2.0f * Mathf::PI * static_cast<float>(j) / segments;
                b.Vertex(
                    Vec3(x, r * std::cos(a), r * std::sin(a)), n,
                    Vec2(0.5f + 0.5f * std::cos(a) * r / r1, 0.5f + 0.5f * std::sin(a) * r / r1));
            }
        }
        for (int k = 0; k < rings; ++k) {
            for (int j = 0; j < segments; ++j) {
                const float mid = 2.0f * Mathf::PI * (static_cast<float>(j) + 0.5f) / segments;
                if (!keep(mid)) continue;
                const uint32_t p =
                    base + static_cast<uint32_t>(k) * stride + static_cast<uint32_t>(j);
                b.QuadFacing(p, p + stride, p + stride + 1, p + 1, n);
            }
        }
    }
}

void BuildRim(MeshBuilder& b, const WheelOptions& o, float w2) {
    const float rr = o.rimRadius;
    const int n = o.segments;
    b.SetSubMesh(kWheelRim);
    // Barrel, seen from outside (under the tyre) and from inside (through the spokes).
    for (float side : {1.0f, -1.0f}) {
        Profile barrel = {{{-0.88f * w2, 0.985f * rr}, {0.0f, side}},
                          {{0.88f * w2, 0.985f * rr}, {0.0f, side}}};
        b.RevolveX(barrel, n, false);
    }
    // Lip: a flat ring just outside the tyre bead on the show side.
    const float faceX = 0.55f * w2;
    AnnulusBothSides(b, 0.9f * w2, 0.93f * rr, 1.05f * rr, n, 1, [](float) { return true; });
    // Face: an outer ring, spokes, and the hub.
    AnnulusBothSides(b, faceX, 0.86f * rr, 0.985f * rr, n, 1, [](float) { return true; });
    const int spokes = std::max(o.spokes, 0);
    const float sector = spokes > 0 ? 2.0f * Mathf::PI / static_cast<float>(spokes) : 1.0f;
    AnnulusBothSides(b, faceX, 0.3f * rr, 0.86f * rr, n, 3, [&](float a) {
        if (spokes == 0) return true;
        const float local = std::fmod(a + 0.5f * sector, sector) - 0.5f * sector;
        return std::fabs(local) < 0.2f * sector;
    });
    // Hub: a short closed drum standing slightly proud of the face.
    b.RevolveX(RectProfile(faceX - 0.1f * w2, faceX + 0.12f * w2, 0.0f, 0.3f * rr), n, true);
    // The ring between the face and the barrel at the show side.
    Profile step = {{{faceX, 0.985f * rr}, {0.0f, 1.0f}}, {{0.9f * w2, 0.985f * rr}, {0.0f, 1.0f}}};
    b.RevolveX(step, n, false);
}

void BuildDisk(MeshBuilder& b, const WheelOptions& o, float w2) {
    if (!o.brakeDisk) return;
    const float rr = o.rimRadius;
    const float x = -0.2f * w2, half = std::min(0.015f, 0.1f * w2);
    b.SetSubMesh(kWheelDisk);
    b.RevolveX(RectProfile(x - half, x + half, 0.32f * rr, 0.8f * rr), o.segments, true);
}

}  // namespace

std::shared_ptr<Mesh> BuildWheel(const WheelOptions& options) {
    WheelOptions o = options;
    o.segments = std::max(o.segments, 8);
    o.radius = std::max(o.radius, 0.01f);
    o.rimRadius = Mathf::Clamp(o.rimRadius, 0.1f * o.radius, 0.95f * o.radius);
    o.width = std::max(o.width, 0.01f);
    const float w2 = 0.5f * o.width;
    MeshBuilder b(3);
    BuildTyre(b, o, w2);
    BuildRim(b, o, w2);
    BuildDisk(b, o, w2);
    return b.Build("Wheel");
}

}  // namespace engine
