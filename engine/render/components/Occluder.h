#pragma once
// Occluder: marks solid boxes of an object (a block of buildings) that hide what is behind
// them, so the renderer can leave out what they hide. The boxes are given in the object's
// own space by centre and full size; they must lie inside what the object draws opaque (a
// box bigger than the walls around it would hide things that show). They hide only while a
// renderer on the same object is enabled and in view.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace engine {

class Occluder final : public Behaviour {
    ENGINE_TYPE(Occluder, Behaviour)

    Occluder();
    ~Occluder() override;

    std::vector<Vec3> centers;
    std::vector<Vec3> sizes;  // one per centre; extra entries of either list are ignored

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
