#pragma once
// Height field: a square grid of `resolution` x `resolution` samples spanning size.x by size.z
// from the object's origin along +X and +Z. heights[z * resolution + x] in 0..1 is scaled by
// size.y. The transform's scale is not applied (terrains are sized by `size`).
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class TerrainCollider final : public Collider {
    ENGINE_TYPE(TerrainCollider, Collider)
    // Refused (logged, previous data kept) when resolution < 2, the heights count is not
    // resolution^2, a height is not finite or a size is not positive.
    bool SetHeights(int resolution, const Vec3& size, const std::vector<float>& heights);
    int resolution() const { return resolution_; }
    const Vec3& size() const { return size_; }
    const std::vector<float>& heights() const { return heights_; }

protected:
    void BuildShape(phys::ShapeBuilder& builder) const override;

private:
    int GetResolution() const { return resolution_; }
    void SetResolutionField(int r) { resolution_ = r; }
    Vec3 GetSize() const { return size_; }
    void SetSizeField(Vec3 s) { size_ = s; }
    std::vector<float> GetHeights() const { return heights_; }
    void SetHeightsField(std::vector<float> h);

    int resolution_ = 2;
    Vec3 size_ = Vec3(1.0f, 1.0f, 1.0f);
    std::vector<float> heights_ = std::vector<float>(4, 0.0f);
};

}  // namespace engine
