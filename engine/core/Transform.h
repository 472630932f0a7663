#pragma once
// Transform: position, rotation and scale of a GameObject and its place in the hierarchy.
// World values are derived from the parent chain on demand, so they are always current.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
    ENGINE_TYPE(Transform, Component)

    // --- World pose ---
    Vec3 position() const;
    void SetPosition(const Vec3& p);
    Quat rotation() const;
    void SetRotation(const Quat& q);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(const Vec3& e) { SetRotation(Quat::Euler(e)); }
    Vec3 lossyScale() const;

    // --- Local pose ---
    const Vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p);
    const Quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q);
    const Vec3& localScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(Quat::Euler(e)); }

    // --- Axes ---
    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    void SetForward(const Vec3& f) { SetRotation(Quat::LookRotation(f)); }
    void SetUp(const Vec3& u) { SetRotation(Quat::FromToRotation(Vec3::Up(), u)); }
    void SetRight(const Vec3& r) { SetRotation(Quat::FromToRotation(Vec3::Right(), r)); }

    // --- Conversions ---
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 TransformVector(const Vec3& v) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 InverseTransformDirection(const Vec3& d) const { return Quat::Inverse(rotation()) * d; }
    Vec3 InverseTransformVector(const Vec3& v) const;
    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

    // --- Motion helpers ---
    void Translate(const Vec3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vec3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vec3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void LookAt(const Vec3& target, const Vec3& worldUp = Vec3::Up());
    void LookAt(const Transform& target, const Vec3& worldUp = Vec3::Up()) {
        LookAt(target.position(), worldUp);
    }

    // --- Hierarchy ---
    Transform* parent() const { return parent_; }
    Transform* root() const;
    // Keeps the world pose when `worldPositionStays`, else keeps the local values.
    // Refuses (logged) to parent under itself or a descendant, or across scenes.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // Direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;  // true for itself too

    // Increases whenever this transform or one of its parents changes (pose or parent), so
    // systems that mirror transforms (physics, rendering) can tell cheaply what moved.
    uint64_t WorldStamp() const;

private:
    friend class GameObject;
    friend class Scene;
    friend class Runtime;
    void Touch();
    void DetachFromParent();

    Vec3 localPosition_ = Vec3::Zero();
    Quat localRotation_ = Quat::Identity();
    Vec3 localScale_ = Vec3::One();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t stamp_ = 0;
};

}  // namespace engine
