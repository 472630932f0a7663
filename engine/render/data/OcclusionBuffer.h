#pragma once
// OcclusionBuffer: a small depth image of the big solid boxes in front of a perspective camera
// (a town's buildings), drawn on the CPU once per frame, that says which boxes of other things
// are hidden behind them and need not be drawn.
//
// It errs only towards drawing: a box counts as hiding a cell of the image only where it
// covers the whole cell, at its farthest depth within the cell, and a face cut by the near
// plane keeps just its part in front. Something is hidden only when every cell its
// screen rectangle touches is covered nearer than its nearest corner; anything reaching behind
// the near plane is always drawn.
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"

namespace engine {

class OcclusionBuffer {
public:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 128;

    // Starts over for a camera at `eye` seeing through `viewProjection` (a perspective
    // projection to GL clip space), with nothing hidden.
    void Begin(const Mat4& viewProjection, Vec3 eye, float nearPlane);
    // Adds solid boxes given by centre and full size in the space `localToWorld` maps from.
    void AddBoxes(const Mat4& localToWorld, const Vec3* centers, const Vec3* sizes, int count);
    // False when all of `box` (in the space `localToClip` maps to clip space from) is hidden.
    bool MaybeVisible(const Mat4& localToClip, const Bounds& box) const;
    bool MaybeVisible(const Bounds& worldBox) const {
        return MaybeVisible(viewProjection_, worldBox);
    }

    const Mat4& viewProjection() const { return viewProjection_; }
    int coveredCells() const;  // cells some box covers, for tests and statistics

private:
    struct Point {
        float x, y, w;  // cell coordinates, and the depth in front of the camera
    };
    // Marks the cells the flat convex polygon covers whole, each at the polygon's farthest
    // depth within the cell (where nearer than what the cell holds).
    void FillPolygon(const Point* p, int n);

    // kWidth * kHeight inverse depths (1 / w), bottom row first; 0 where nothing is.
    std::vector<float> depth_;
    Mat4 viewProjection_;
    Vec3 eye_;
    float near_ = 0.3f;
};

}  // namespace engine
