#include "engine/render/data/OcclusionBuffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Vec4.h"

namespace engine {
namespace {

constexpr float kEmpty = 0.0f;  // nothing there: the inverse depth of infinitely far

float Axis(Vec3 v, int k) {
    return k == 0 ? v.x : (k == 1 ? v.y : v.z);
}

// The corner of a box on the + side of each axis whose bit is set in `bits` (x 1, y 2, z 4).
Vec3 Corner(Vec3 center, Vec3 half, int bits) {
    return {center.x + ((bits & 1) ? half.x : -half.x), center.y + ((bits & 2) ? half.y : -half.y),
            center.z + ((bits & 4) ? half.z : -half.z)};
}

}  // namespace

void OcclusionBuffer::Begin(const Mat4& viewProjection, Vec3 eye, float nearPlane) {
    viewProjection_ = viewProjection;
    eye_ = eye;
    near_ = std::max(nearPlane, 1e-3f);
    depth_.assign(size_t(kWidth) * kHeight, kEmpty);
}

int OcclusionBuffer::coveredCells() const {
    return static_cast<int>(
        std::count_if(depth_.begin(), depth_.end(), [](float d) { return d != kEmpty; }));
}

void OcclusionBuffer::AddBoxes(const Mat4& localToWorld, const Vec3* centers, const Vec3* sizes,
                               int count) {
    if (depth_.empty()) return;
    const Mat4 toClip = viewProjection_ * localToWorld;
    const Vec3 eye = localToWorld.Inverse().MultiplyPoint3x4(eye_);
    for (int b = 0; b < count; ++b) {
        const Vec3 c = centers[b], half = sizes[b] * 0.5f;
        if (!(half.x > 0.0f && half.y > 0.0f && half.z > 0.0f)) continue;
        Vec4 clip[8];
        for (int i = 0; i < 8; ++i) clip[i] = toClip * Vec4(Corner(c, half, i), 1.0f);
        // The faces turned towards the eye: together they cover all the box hides.
        for (int k = 0; k < 3; ++k) {
            const float e = Axis(eye, k), lo = Axis(c, k) - Axis(half, k),
                        hi = Axis(c, k) + Axis(half, k);
            if (e >= lo && e <= hi) continue;  // level with both faces of this axis
            const int side = e > hi ? (1 << k) : 0;
            const int u = 1 << ((k + 1) % 3), v = 1 << ((k + 2) % 3);
            const int quad[4] = {side, side | u, side | u | v, side | v};
            // Cut by the near plane: at most five corners are left.
            Vec4 in[4], out[5];
            for (int i = 0; i < 4; ++i) in[i] = clip[quad[i]];
            int n = 0;
            for (int i = 0; i < 4; ++i) {
                const Vec4 a = in[i], bq = in[(i + 1) % 4];
                const bool aIn = a.w >= near_, bIn = bq.w >= near_;
                if (aIn) out[n++] = a;
                if (aIn != bIn) {
                    const float t = (near_ - a.w) / (bq.w - a.w);
                    out[n++] = Vec4(a.x + (bq.x - a.x) * t, a.y + (bq.y - a.y) * t,
                                    a.z + (bq.z - a.z) * t, near_);
                }
            }
            if (n < 3) continue;
            Point p[5];
            for (int i = 0; i < n; ++i) {
                p[i].x = (out[i].x / out[i].w * 0.5f + 0.5f) * float(kWidth);
                p[i].y = (out[i].y / out[i].w * 0.5f + 0.5f) * float(kHeight);
                p[i].w = out[i].w;
            }
            FillPolygon(p, n);
        }
    }
}

void OcclusionBuffer::FillPolygon(const Point* p, int n) {
    float area = 0.0f;
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 0; i < n; ++i) {
        const Point a = p[i], b = p[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
        x0 = std::min(x0, a.x), x1 = std::max(x1, a.x);
        y0 = std::min(y0, a.y), y1 = std::max(y1, a.y);
    }
    if (std::fabs(area) < 1e-6f) return;
    const float sign = area > 0.0f ? 1.0f : -1.0f;
    // The inverse depth is linear across the screen on a flat face: a x + b y + c, fitted to
    // the widest triangle of corners. A cell takes the least it has anywhere (at a corner of
    // the cell), never less than the face's least.
    int bi = 1;
    float best = 0.0f;
    for (int i = 1; i + 1 < n; ++i) {
        const float t = std::fabs((p[i].x - p[0].x) * (p[i + 1].y - p[0].y) -
                                  (p[i + 1].x - p[0].x) * (p[i].y - p[0].y));
        if (t > best) best = t, bi = i;
    }
    const Point q0 = p[0], q1 = p[bi], q2 = p[bi + 1];
    const float det = (q1.x - q0.x) * (q2.y - q0.y) - (q2.x - q0.x) * (q1.y - q0.y);
    if (std::fabs(det) < 1e-6f) return;
    const float i0 = 1.0f / q0.w, i1 = 1.0f / q1.w, i2 = 1.0f / q2.w;
    const float da = ((i1 - i0) * (q2.y - q0.y) - (i2 - i0) * (q1.y - q0.y)) / det;
    const float db = ((i2 - i0) * (q1.x - q0.x) - (i1 - i0) * (q2.x - q0.x)) / det;
    const float dc = i0 - da * q0.x - db * q0.y;
    const float cellSpread = 0.5f * (std::fabs(da) + std::fabs(db));
    float least = i0;
    for (int i = 0; i < n; ++i) least = std::min(least, 1.0f / p[i].w);
    // Edge i: a x + b y + c >= 0 inside. A cell (a unit square about its centre) lies wholly
    // inside when its centre is at least half its extent along the edge's normal inside,
    // and a little more, so rounding never takes in a cell the polygon does not cover.
    struct Edge {
        float a, b, c;
    } edges[5];
    for (int i = 0; i < n; ++i) {
        const Point q = p[i], r = p[(i + 1) % n];
        Edge& e = edges[i];
        e.a = sign * (q.y - r.y);
        e.b = sign * (r.x - q.x);
        e.c = -(e.a * q.x + e.b * q.y);
        e.c -= (0.5f * (std::fabs(e.a) + std::fabs(e.b))) * 1.001f + 1e-4f;
    }
    const int row0 = std::max(0, int(std::floor(y0))), row1 = std::min(kHeight - 1, int(y1));
    const int colMin = std::max(0, int(std::floor(x0))), colMax = std::min(kWidth - 1, int(x1));
    for (int y = row0; y <= row1; ++y) {
        const float yc = float(y) + 0.5f;
        float lo = float(colMin), hi = float(colMax);
        for (int i = 0; i < n && lo <= hi; ++i) {
            const Edge& e = edges[i];
            const float r = e.b * yc + e.c;
            if (e.a > 0.0f) {
                lo = std::max(lo, std::ceil(-r / e.a - 0.5f));
            } else if (e.a < 0.0f) {
                hi = std::min(hi, std::floor(-r / e.a - 0.5f));
            } else if (r < 0.0f) {
                hi = lo - 1.0f;
            }
        }
        if (lo > hi) continue;
        float* row = &depth_[size_t(y) * kWidth];
        const float rowStart = db * yc + dc - cellSpread;
        for (int x = int(lo); x <= int(hi); ++x) {
            // A thousandth farther again, for rounding.
            const float inverse = std::max(rowStart + da * (float(x) + 0.5f), least) * 0.999f;
            row[x] = std::max(row[x], inverse);
        }
    }
}

bool OcclusionBuffer::MaybeVisible(const Mat4& localToClip, const Bounds& box) const {
    if (depth_.empty()) return true;
    constexpr float kFar = std::numeric_limits<float>::infinity();
    float x0 = kFar, y0 = kFar, x1 = -kFar, y1 = -kFar, nearest = kFar;
    for (int i = 0; i < 8; ++i) {
        const Vec4 q = localToClip * Vec4(Corner(box.center, box.extents, i), 1.0f);
        if (!(q.w >= near_)) return true;  // reaches behind the near plane
        const float x = (q.x / q.w * 0.5f + 0.5f) * float(kWidth);
        const float y = (q.y / q.w * 0.5f + 0.5f) * float(kHeight);
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
        nearest = std::min(nearest, q.w);
    }
    // Every cell the rectangle touches, each hidden only by something strictly nearer (with a
    // margin for rounding: a box never hides itself).
    const int cx0 = std::max(0, int(std::floor(x0))),
              cx1 = std::min(kWidth - 1, int(std::floor(x1)));
    const int cy0 = std::max(0, int(std::floor(y0))),
              cy1 = std::min(kHeight - 1, int(std::floor(y1)));
    if (cx0 > cx1 || cy0 > cy1) return true;  // off the image: for the frustum test to say
    const float limit = 1.0001f / nearest;
    for (int y = cy0; y <= cy1; ++y) {
        const float* row = &depth_[size_t(y) * kWidth];
        for (int x = cx0; x <= cx1; ++x)
            if (!(row[x] > limit)) return true;
    }
    return false;
}

}  // namespace engine
