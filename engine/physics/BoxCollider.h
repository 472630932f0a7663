#pragma once
// Box of `size` (full edge lengths) around `center`.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
    ENGINE_TYPE(BoxCollider, Collider)
    const Vec3& size() const { return size_; }
    // Negative or non-finite sizes are logged and refused.
    void SetSize(Vec3 size);

protected:
    void BuildShape(phys::ShapeBuilder& builder) const override;

private:
    Vec3 GetSizeValue() const { return size_; }
    Vec3 size_ = Vec3::One();
};

}  // namespace engine
