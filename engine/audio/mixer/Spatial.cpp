/*
 * Turns a source position and a listener pose into an attenuation, a pan and two channel gains.
 * Spatialize gets the distance gain from LogRolloff, then mixes the positional results with their
 * centred 2D values by the blend.
 */
#include "engine/audio/mixer/Spatial.h"

#include <algorithm>
#include <cmath>

namespace engine {

float LogRolloff(float distance, float minDistance, float maxDistance) {
    // Without the floor, a minimum distance of 0 would silence the source at any distance.
    const float minD = std::isfinite(minDistance) ? std::max(minDistance, 1e-4f) : 1.0f;
    const float maxD = std::isfinite(maxDistance) ? std::max(maxDistance, minD) : minD;
    if (!(distance > minD)) return 1.0f;  // also NaN
    // With limits 1 and 500, distance 4 gives 0.25 and distance 1000 stays at 0.002.
    return minD / std::min(distance, maxD);
}

SpatialGains Spatialize(const Vec3& sourcePosition, float spatialBlend, float minDistance,
                        float maxDistance, const ListenerPose& listener) {
    SpatialGains g;
    const float blend = std::isfinite(spatialBlend) ? std::clamp(spatialBlend, 0.0f, 1.0f) : 0.0f;
    if (blend <= 0.0f) return g;

    const Vec3 d = sourcePosition - listener.position;
    const float distance = d.Magnitude();
    const float rolloff = LogRolloff(distance, minDistance, maxDistance);
    g.attenuation = (1.0f - blend) + blend * rolloff;

    Vec3 local = Vec3::Forward();
    // A source on top of the listener has no direction, so it stays centred.
    if (distance > 1e-5f) {
        const Vec3 u = d / distance;
        local =
            Vec3(Vec3::Dot(u, listener.right.Normalized()), Vec3::Dot(u, listener.up.Normalized()),
                 Vec3::Dot(u, listener.forward.Normalized()));
    }
    g.localDirection = Vec3::Lerp(Vec3::Forward(), local, blend).Normalized();
    // Straight behind at blend 0.5, the lerp cancels to zero.
    if (g.localDirection.SqrMagnitude() < 0.5f) g.localDirection = Vec3::Forward();
    g.pan = std::clamp(blend * local.x, -1.0f, 1.0f);
    // Balance law: the near side stays at full level, the far side fades out.
    g.left = std::min(1.0f, 1.0f - g.pan);
    // Pan 0.5 gives left 0.5 and right 1.
    g.right = std::min(1.0f, 1.0f + g.pan);
    return g;
}

}  // namespace engine
