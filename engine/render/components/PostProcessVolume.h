#pragma once
// PostProcessVolume: how strongly the post-processing look applies. Global volumes apply
// everywhere; the strongest weight among enabled global volumes reaches the backend
// (RenderView::environment.postProcessWeight). Local volumes (isGlobal false) have no effect
// yet: nothing in the game places one.
#include "engine/core/Component.h"

namespace engine {

class PostProcessVolume final : public Behaviour {
    ENGINE_TYPE(PostProcessVolume, Behaviour)

    PostProcessVolume();
    ~PostProcessVolume() override;

    float weight = 1.0f;  // 0..1 (clamped when read)
    bool isGlobal = true;
    float priority = 0.0f;

    void OnEnable() override;
    void OnDisable() override;

    // Weight of the post-processing look now: the strongest enabled global volume.
    static float CurrentWeight();
};

}  // namespace engine
