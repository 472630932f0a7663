/*
 * Turns the dimensions a collider describes into a Bullet shape and, for all but meshes and height
 * fields, the volume and per-mass inertia that go with it. Each call fills the one ShapeData given
 * to the builder, and a call that rejects its input returns before touching it. Scale is applied
 * to the dimensions here, except for height fields, which ignore it. Triangle meshes on a dynamic
 * body are passed on to the hull path, and large hulls are thinned first. Mesh and height data are
 * copied into the same ShapeData, because Bullet keeps pointers to them for as long as the shape
 * is used.
 */
#include "engine/physics/bullet/Shapes.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/math/Mathf.h"
#include "engine/physics/bullet/Convert.h"

namespace engine::phys {
namespace {
// Lower limit for half extents and radii, so that a zero size or zero scale still gives a positive
// volume and inertia; Capsule divides by its volume.
constexpr float kMinSize = 1e-4f;

float MaxAbs(const Vec3& v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}
Vec3 Abs(const Vec3& v) {
    return Vec3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
}

// Meshes up to this many vertices get their exact hull; bigger ones (damaged car bodies) are
// first cut down to their extreme points along kHullDirections fixed directions. Every such
// point is a vertex of the true hull, so the result lies just inside it, and the rebuild
// stays well under a millisecond.
constexpr size_t kExactHullLimit = 256;
constexpr int kHullDirections = 192;

// Unit vectors spread evenly over a sphere: equal steps in Y, each turned by a fixed angle around
// Y. The first has y = 1 - 1/192, about 0.995, and lies about 0.102 off the axis. Built once, on
// first use.
const std::vector<btVector3>& HullDirections() {
    static const std::vector<btVector3> dirs = [] {
        std::vector<btVector3> d;
        const float golden = 2.39996323f;  // radians between successive points
        for (int i = 0; i < kHullDirections; ++i) {
            const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / kHullDirections;
            const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
            d.emplace_back(std::cos(golden * i) * r, y, std::sin(golden * i) * r);
        }
        return d;
    }();
    return dirs;
}

// Scans all points once per direction and keeps the one lying farthest along it. The input must
// not be empty, since index 0 is the starting choice.
std::vector<btVector3> ExtremePoints(const std::vector<btVector3>& pts) {
    std::vector<int> picked;
    picked.reserve(kHullDirections);
    for (const btVector3& d : HullDirections()) {
        int best = 0;
        float bestDot = -BT_LARGE_FLOAT;
        for (size_t i = 0; i < pts.size(); ++i) {
            const float v = pts[i].x() * d.x() + pts[i].y() * d.y() + pts[i].z() * d.z();
            // The strict comparison lets the first of equal points win, so repeated vertices lead
            // to the same index.
            if (v > bestDot) {
                bestDot = v;
                best = static_cast<int>(i);
            }
        }
        picked.push_back(best);
    }
    // Neighbouring directions often pick the same vertex; sorting lets unique drop the repeats and
    // leaves the points in input order.
    std::sort(picked.begin(), picked.end());
    picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
    std::vector<btVector3> out;
    out.reserve(picked.size());
    for (int i : picked) out.push_back(pts[static_cast<size_t>(i)]);
    return out;
}

// Box-like inertia per unit mass of an AABB with the given half extents.
btVector3 BoxInertia(const btVector3& h) {
    // h holds half sides, so 4 * h * h is the square of a full side. Half extents of 1 give (4 +
    // 4) / 12, about 0.667 on each axis.
    const float x2 = 4 * h.x() * h.x(), y2 = 4 * h.y() * h.y(), z2 = 4 * h.z() * h.z();
    return btVector3((y2 + z2) / 12.0f, (x2 + z2) / 12.0f, (x2 + y2) / 12.0f);
}
}  // namespace

void BulletShapeBuilder::Box(const Vec3& halfExtents) {
    Vec3 s = Abs(scale_);
    // Signs are dropped from size and scale alike. Half extents of 0.5 with scale (2, 1, 1) give
    // (1, 0.5, 0.5) and a volume of 2.
    btVector3 h(std::max(std::fabs(halfExtents.x) * s.x, kMinSize),
                std::max(std::fabs(halfExtents.y) * s.y, kMinSize),
                std::max(std::fabs(halfExtents.z) * s.z, kMinSize));
    // btBoxShape keeps its margin inside the box and shrinks it for thin boxes.
    auto box = std::make_unique<btBoxShape>(h);
    out_.kind = ShapeKind::Box;
    out_.halfExtents = h;
    out_.volume = 8.0f * h.x() * h.y() * h.z();
    out_.inertiaPerMass = BoxInertia(h);
    out_.shape = std::move(box);
}

void BulletShapeBuilder::Sphere(float radius) {
    // A sphere can't be stretched, so the largest scale axis counts: radius 0.5 with scale (1, 3,
    // 2) becomes 1.5.
    float r = std::max(std::fabs(radius) * MaxAbs(scale_), kMinSize);
    out_.kind = ShapeKind::Sphere;
    out_.radius = r;
    out_.volume = 4.0f / 3.0f * Mathf::PI * r * r * r;
    float i = 0.4f * r * r;
    out_.inertiaPerMass = btVector3(i, i, i);
    out_.shape = std::make_unique<btSphereShape>(r);
}

void BulletShapeBuilder::Capsule(float radius, float height, int direction) {
    // The axis is used below as an index into vectors, so it has to stay within 0 to 2.
    direction = std::clamp(direction, 0, 2);
    Vec3 s = Abs(scale_);
    // The radius follows the larger scale of the two axes across the capsule, while the length
    // follows the scale of its own axis.
    float radial = direction == 0   ? std::max(s.y, s.z)
                   : direction == 1 ? std::max(s.x, s.z)
                                    : std::max(s.x, s.y);
    float r = std::max(std::fabs(radius) * radial, kMinSize);
    float len = std::fabs(height) * s[direction];
    // Bullet wants the length without the caps. Radius 0.5 and height 2 leave a straight part of
    // 1; a height below two radii leaves 0, which makes a sphere.
    float straight = std::max(0.0f, len - 2.0f * r);
    out_.kind = ShapeKind::Capsule;
    out_.radius = r;
    out_.halfHeight = 0.5f * straight;
    out_.axis = direction;
    if (direction == 0)
        out_.shape = std::make_unique<btCapsuleShapeX>(r, straight);
    else if (direction == 1)
        out_.shape = std::make_unique<btCapsuleShape>(r, straight);
    else
        out_.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
    // Cylinder plus two hemispheres.
    const float vc = Mathf::PI * r * r * straight;
    const float vs = 4.0f / 3.0f * Mathf::PI * r * r * r;
    out_.volume = vc + vs;
    // Shares of the mass in the cylinder and in the two caps, at uniform density.
    const float mc = vc / out_.volume, ms = vs / out_.volume;
    const float along = mc * 0.5f * r * r + ms * 0.4f * r * r;
    // Caps are shifted from the sphere's centre to the ends of the straight part, which adds the
    // last two terms. With no straight part, both results shrink to the 0.4 * r * r of a sphere.
    const float across =
        mc * (straight * straight / 12.0f + r * r / 4.0f) +
        ms * (0.4f * r * r + straight * straight / 4.0f + 3.0f * straight * r / 8.0f);
    btVector3 in(across, across, across);
    in[direction] = along;
    out_.inertiaPerMass = in;
}

void BulletShapeBuilder::ConvexHull(const std::vector<Vec3>& points) {
    if (points.empty()) return;
    std::vector<btVector3> pts;
    pts.reserve(points.size());
    for (const Vec3& p : points) pts.push_back(ToBt(Vec3::Scale(p, scale_)));
    const bool exact = pts.size() <= kExactHullLimit;
    if (!exact) pts = ExtremePoints(pts);
    // btVector3 carries a fourth padding float, so the stride has to be its full size. Bullet
    // copies the points, and the local vector may go away afterwards.
    auto hull = std::make_unique<btConvexHullShape>(&pts[0].x(), static_cast<int>(pts.size()),
                                                    static_cast<int>(sizeof(btVector3)));
    // Drops points inside the hull; a thinned set already consists of extreme points.
    if (exact) hull->optimizeConvexHull();
    hull->setMargin(kHullMargin);
    // The cached bounds include the margin, so they are refreshed after it changes. Through the
    // margin, even a flat set of points gets some volume below.
    hull->recalcLocalAabb();
    btVector3 lo, hi;
    hull->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 h = (hi - lo) * 0.5f;
    // The hull sits somewhere in its AABB; use that box for volume and inertia (Bullet does
    // the same), centred on the box.
    out_.kind = ShapeKind::Hull;
    out_.volume = std::max(8.0f * h.x() * h.y() * h.z(), 0.0f);
    out_.inertiaPerMass = BoxInertia(h);
    out_.halfExtents = h;
    // The points need not surround the collider's origin, so the centre is recorded for the mass
    // properties.
    out_.centroid = (lo + hi) * 0.5f;
    out_.shape = std::move(hull);
}

void BulletShapeBuilder::TriangleMesh(const std::vector<Vec3>& vertices,
                                      const std::vector<uint32_t>& triangles) {
    // Bullet's BVH mesh shape is meant for bodies that don't move dynamically, so a dynamic body
    // gets the convex hull of the vertices and the triangles are ignored.
    if (dynamic_) {
        ConvexHull(vertices);
        return;
    }
    if (vertices.empty() || triangles.size() < 3) return;
    out_.vertexData.resize(vertices.size() * 3);
    for (size_t i = 0; i < vertices.size(); ++i) {
        Vec3 p = Vec3::Scale(vertices[i], scale_);
        out_.vertexData[i * 3] = p.x;
        out_.vertexData[i * 3 + 1] = p.y;
        out_.vertexData[i * 3 + 2] = p.z;
    }
    // Bullet reads the indices as int. Both buffers must be complete before their addresses are
    // handed over, and must not be resized while the shape exists.
    out_.indexData.assign(triangles.begin(), triangles.end());
    out_.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(triangles.size() / 3), out_.indexData.data(), 3 * sizeof(int),
        static_cast<int>(vertices.size()), out_.vertexData.data(), 3 * sizeof(btScalar));
    out_.kind = ShapeKind::Mesh;
    out_.shape = std::make_unique<btBvhTriangleMeshShape>(out_.meshInterface.get(), true, true);
}

void BulletShapeBuilder::Heightfield(int resolution, const Vec3& size,
                                     const std::vector<float>& heights) {
    // At least two samples per side are needed, as the spacing below divides by resolution - 1.
    if (resolution < 2 || heights.size() != static_cast<size_t>(resolution) * resolution) return;
    out_.heightData = heights;
    auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
    // These bounds also set the shape's vertical offset: heights from 10 to 30 put its centre at
    // 20. Flat terrain gets a tiny range so that the bounds have some thickness.
    float minH = *lo, maxH = *hi;
    if (maxH - minH < 1e-4f) maxH = minH + 1e-4f;
    auto shape = std::make_unique<btHeightfieldTerrainShape>(
        resolution, resolution, out_.heightData.data(), minH, maxH, 1, false);
    // There is one gap fewer than there are samples: 5 samples over a size of 100 lie 25 apart.
    const float dx = size.x / static_cast<float>(resolution - 1);
    const float dz = size.z / static_cast<float>(resolution - 1);
    shape->setLocalScaling(btVector3(dx, 1.0f, dz));
    // Bullet centres the field on its bounds; the terrain grows from its corner.
    out_.offset = btTransform(btQuaternion::getIdentity(),
                              btVector3(size.x * 0.5f, (minH + maxH) * 0.5f, size.z * 0.5f));
    out_.kind = ShapeKind::Heightfield;
    // The scale is never read here, so SyncFromScene need not rebuild the field when it changes.
    out_.dependsOnScale = false;
    out_.shape = std::move(shape);
}

}  // namespace engine::phys
