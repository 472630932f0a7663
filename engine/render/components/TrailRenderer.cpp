/*
 * Keeps a time-stamped list of positions behind a moving object, from which a ribbon can be drawn.
 * Record does a frame's work in a fixed order: drop expired points, append the current position,
 * then decide whether the object has to go. Enabling and disabling add the trail to RenderWorld's
 * list and take it out again.
 */
#include "engine/render/components/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/render/components/RenderWorld.h"

namespace engine {

ENGINE_REGISTER(TrailRenderer)

void TrailRenderer::Reflect(TypeBuilder<TrailRenderer>& t) {
    t.Field("time", &TrailRenderer::time)
        .Field("emitting", &TrailRenderer::emitting)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("autodestruct", &TrailRenderer::autodestruct);
}

TrailRenderer::TrailRenderer() = default;
// Removes the pointer here too, so the list keeps no dangling entry if OnDisable did not run
// first.
TrailRenderer::~TrailRenderer() {
    RenderWorld::Remove(RenderWorld::trails(), this);
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    RenderWorld::Add(RenderWorld::trails(), this);
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    RenderWorld::Remove(RenderWorld::trails(), this);
}

// hadPoints_ stays set, so an autodestruct trail that is not emitting is destroyed at the next
// Record.
void TrailRenderer::Clear() {
    points_.clear();
}

Vec3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Error("TrailRenderer '{}': no position {} (count {})", name, index, positionCount());
        return Vec3::Zero();
    }
    return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::AddPosition(Vec3 position) {
    points_.push_back({position, Time::time()});
}

Bounds TrailRenderer::bounds() const {
    Bounds b(transform() ? transform()->position() : Vec3::Zero(), Vec3::Zero());
    for (const TrailPoint& p : points_) b.Encapsulate(p.position);
    b.Expand(std::max(startWidth, endWidth));
    return b;
}

void TrailRenderer::Record(float now) {
    now_ = now;
    const float life = std::max(time, 0.0f);
    // The comparison is strict: with a life of 5, a point from time 2 survives at 7 and goes just
    // after.
    points_.erase(std::remove_if(points_.begin(), points_.end(),
                                 [&](const TrailPoint& p) { return now - p.time > life; }),
                  points_.end());
    if (emitting && transform()) {
        const Vec3 here = transform()->position();
        // Compares squared distances, which saves a square root: 0.1 becomes 0.01.
        const float minSq = minVertexDistance * minVertexDistance;
        if (points_.empty() || (here - points_.back().position).SqrMagnitude() >= minSq)
            points_.push_back({here, now});
    }
    if (!points_.empty()) hadPoints_ = true;
    // hadPoints_ spares a trail that has not started yet.
    if (autodestruct && hadPoints_ && points_.empty() && gameObject())
        Object::Destroy(gameObject());
}

}  // namespace engine
