#include "engine/render/gl/LightSelection.h"

#include <algorithm>

#include "engine/render/RenderView.h"

namespace engine {
namespace {

float Brightness(const ViewLight& l) {
    return l.intensity * (0.299f * l.color.r + 0.587f * l.color.g + 0.114f * l.color.b);
}

bool LitLayer(const ViewLight& l, int layer) {
    return layer < 0 || layer > 31 || (l.cullingMask & (1 << layer)) != 0;
}

}  // namespace

int FindMainLight(std::span<const ViewLight> lights) {
    int best = -1;
    float bestBrightness = 0.0f;
    for (size_t i = 0; i < lights.size(); ++i) {
        if (lights[i].type != LightType::Directional) continue;
        const float b = Brightness(lights[i]);
        if (best < 0 || b > bestBrightness) best = static_cast<int>(i), bestBrightness = b;
    }
    return best;
}

int SelectLights(std::span<const ViewLight> lights, int mainLight, const Bounds& bounds, int layer,
                 int* out, int maxCount) {
    struct Scored {
        int index;
        float score;
    };
    Scored best[16];
    const int keep = std::min(maxCount, 16);
    int count = 0;
    for (size_t i = 0; i < lights.size(); ++i) {
        if (static_cast<int>(i) == mainLight) continue;
        const ViewLight& l = lights[i];
        if (!LitLayer(l, layer)) continue;
        float score = Brightness(l);
        if (score <= 0.0f) continue;
        if (l.type != LightType::Directional) {
            const float d2 = bounds.SqrDistance(l.position);
            if (d2 >= l.range * l.range) continue;
            score /= 1.0f + d2;
        } else {
            score *= 1e6f;  // a directional light reaches everything
        }
        // Insert into the short sorted list, dropping the weakest when full.
        int at = count;
        while (at > 0 && best[at - 1].score < score) --at;
        if (at >= keep) continue;
        const int last = std::min(count, keep - 1);
        for (int j = last; j > at; --j) best[j] = best[j - 1];
        best[at] = {static_cast<int>(i), score};
        count = std::min(count + 1, keep);
    }
    for (int j = 0; j < count; ++j) out[j] = best[j].index;
    return count;
}

}  // namespace engine
