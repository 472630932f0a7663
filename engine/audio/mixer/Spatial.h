#pragma once
// How a source is heard from the listener: distance attenuation and stereo pan. Shared by
// the software mixer and the OpenAL output so both backends agree on loudness.
#include "engine/math/Vec3.h"

namespace engine {

struct ListenerPose {
    Vec3 position;
    Vec3 right = Vec3::Right();
    Vec3 up = Vec3::Up();
    Vec3 forward = Vec3::Forward();
};

// Logarithmic (inverse-distance) rolloff: full volume within minDistance, then
// minDistance / distance, no further quieter beyond maxDistance.
float LogRolloff(float distance, float minDistance, float maxDistance);

struct SpatialGains {
    float attenuation = 1.0f;  // distance gain, blended by spatialBlend
    float pan = 0.0f;          // -1 left .. 1 right, blended by spatialBlend
    float left = 1.0f;         // channel gains from the pan (1 at the centre)
    float right = 1.0f;
    Vec3 localDirection = Vec3::Forward();  // unit direction in the listener's frame, blended
};

// spatialBlend 0 is a plain 2D sound (no attenuation, centred); 1 is fully positional.
SpatialGains Spatialize(const Vec3& sourcePosition, float spatialBlend, float minDistance,
                        float maxDistance, const ListenerPose& listener);

}  // namespace engine
