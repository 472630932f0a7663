#pragma once
// TrailRenderer: a ribbon behind a moving object. While `emitting`, RenderModule records the
// object's position each frame once it has moved `minVertexDistance` from the last point;
// every point is dropped `time` seconds (game time) after it was recorded.
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/data/Particle.h"

namespace engine {

class TrailRenderer final : public Renderer {
    ENGINE_TYPE(TrailRenderer, Renderer)

    TrailRenderer();
    ~TrailRenderer() override;

    float time = 5.0f;
    bool emitting = true;
    float minVertexDistance = 0.1f;
    float startWidth = 1.0f;  // at the newest point
    float endWidth = 1.0f;    // at the oldest
    Color startColor = Color::White();
    Color endColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
    bool autodestruct = false;  // destroy the object once the trail has run out

    void Clear();
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vec3 GetPosition(int index) const;  // zero (and logged) out of range
    std::span<const TrailPoint> points() const { return points_; }
    void AddPosition(Vec3 position);

    Bounds bounds() const override;

    // Ages the points and records the current position (RenderModule, once a frame).
    void Record(float now);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<TrailPoint> points_;
    float now_ = 0.0f;
    bool hadPoints_ = false;
};

}  // namespace engine
