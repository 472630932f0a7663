/*
 * Stores only the local pose and derives world values by recursing through parent_, so moving a
 * parent needs no pass over its children. World setters convert their input into the parent's
 * space and hand it to the local setters, which store it and take a fresh stamp through Touch().
 * SetParent() keeps both directions of the tree, parent_ and children_, in step and moves whole
 * subtrees between scenes when needed. A transform without a parent is listed among its scene's
 * roots instead.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
// Shared by all transforms, so a new stamp is larger than every earlier one. Starting at 1 leaves
// 0 for a transform that was never touched.
std::atomic<uint64_t> gStamp{1};

Vec3 Mul(const Vec3& a, const Vec3& b) {
    return Vec3(a.x * b.x, a.y * b.y, a.z * b.z);
}
// A zero scale axis has no inverse; answering 0 instead of infinity lets SetPosition() under a
// flattened parent still pass the finite check.
Vec3 SafeDiv(const Vec3& a, const Vec3& s) {
    auto d = [](float v, float by) { return by == 0.0f ? 0.0f : v / by; };
    return Vec3(d(a.x, s.x), d(a.y, s.y), d(a.z, s.z));
}
}  // namespace

void Transform::Reflect(TypeBuilder<Transform>&) {}
ENGINE_REGISTER(Transform)

void Transform::Touch() {
    stamp_ = gStamp++;
}

// Takes the newest stamp on the chain: own stamp 5 under a parent stamped 9 gives 9. Moving a
// parent therefore shows in its descendants without writing to them.
uint64_t Transform::WorldStamp() const {
    uint64_t s = stamp_;
    for (const Transform* p = parent_; p; p = p->parent_) s = std::max(s, p->stamp_);
    return s;
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quat& q) {
    SetLocalRotation(parent_ ? Quat::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

// Multiplies scales axis by axis and ignores rotation, so under a rotated, unevenly scaled parent
// it only approximates the true stretch; localToWorldMatrix() keeps the shear.
Vec3 Transform::lossyScale() const {
    return parent_ ? Mul(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetLocalPosition(const Vec3& p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
        Log::Error("Transform '{}': refused a non-finite position",
                   gameObject() ? gameObject()->name : name);
        return;
    }
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(const Quat& q) {
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w)) {
        Log::Error("Transform '{}': refused a non-finite rotation",
                   gameObject() ? gameObject()->name : name);
        return;
    }
    // Normalised on each write, so repeated small rotations do not build up drift in the
    // quaternion's length.
    localRotation_ = q.Normalized();
    Touch();
}

void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    Touch();
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
    Vec3 local = localRotation_ * Mul(localScale_, p) + localPosition_;
    return parent_ ? parent_->TransformPoint(local) : local;
}

// Applies scale and rotation but no translation; TransformDirection() leaves out scale as well.
Vec3 Transform::TransformVector(const Vec3& v) const {
    Vec3 local = localRotation_ * Mul(localScale_, v);
    return parent_ ? parent_->TransformVector(local) : local;
}

// Undoes the chain from the root down, then this transform's offset, rotation and scale, the
// reverse order of TransformPoint(). Unrotated at x = 10 with scale 2, world 14 gives (14 - 10) /
// 2 = 2.
Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    return SafeDiv(Quat::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vec3 Transform::InverseTransformVector(const Vec3& v) const {
    Vec3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
    return SafeDiv(Quat::Inverse(localRotation_) * inParent, localScale_);
}

Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

void Transform::Translate(const Vec3& delta, Space relativeTo) {
    // Self turns the delta by the world rotation without scaling it, so its length stays in world
    // units.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& eulers, Space relativeTo) {
    Quat q = Quat::Euler(eulers);
    // Multiplying on the right turns about the object's own axes; on the left, about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vec3& axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * Quat::AngleAxis(degrees, axis));
    else
        SetRotation(Quat::AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat q = Quat::AngleAxis(degrees, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 dir = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, worldUp));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform '{}': child index {} out of range ({} children)", gameObject()->name,
                   index, childCount());
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Leaves the transform in neither a parent's children nor the scene's roots; the caller must link
// it again.
void Transform::DetachFromParent() {
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    } else if (gameObject() && gameObject()->scene()) {
        gameObject()->scene()->RemoveRoot(this);
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle would make each walk up parent_ endless.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("SetParent: '{}' cannot become a child of itself or its descendant",
                   gameObject()->name);
        return;
    }
    GameObject* go = gameObject();
    if (newParent && newParent->gameObject()->scene() != go->scene()) {
        // Moving across scenes (into or out of the kept-across-loads scene) moves ownership.
        Scene* from = go->scene();
        Scene* to = newParent->gameObject()->scene();
        // World values come from the parent chain, so they are read before the link is cut.
        Vec3 p = position();
        Quat r = rotation();
        Vec3 s = lossyScale();
        DetachFromParent();
        // Each object of the subtree changes owner separately. RemoveRoot() follows Adopt()
        // because these objects hang below newParent and must not be listed as roots.
        go->VisitDepthFirst(true, [&](const GameObject* g) {
            auto owned = from->Release(const_cast<GameObject*>(g));
            to->Adopt(std::move(owned));
            to->RemoveRoot(g->transform());
            return true;
        });
        parent_ = newParent;
        newParent->children_.push_back(this);
        if (worldPositionStays) {
            SetRotation(r);
            SetPosition(p);
            localScale_ = SafeDiv(s, newParent->lossyScale());
        }
        Touch();
        if (Runtime* rt = Runtime::Current(); rt && !rt->isLoading()) rt->OnActiveChanged(go);
        return;
    }
    Vec3 p = position();
    Quat r = rotation();
    Vec3 s = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (newParent)
        newParent->children_.push_back(this);
    else if (go->scene())
        go->scene()->AddRoot(this);
    if (worldPositionStays) {
        // Needs parent_ already set, since the world setters convert against the new parent.
        SetRotation(r);
        SetPosition(p);
        // World scale 6 under a parent of scale 2 becomes local 3. Written directly, so the
        // Touch() below covers it.
        localScale_ = newParent ? SafeDiv(s, newParent->lossyScale()) : s;
    }
    Touch();
    // A new parent can change whether the object counts as active, so the runtime is told, except
    // during loading.
    if (Runtime* rt = Runtime::Current(); rt && !rt->isLoading()) rt->OnActiveChanged(go);
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    if (parent_)
        list = &parent_->children_;
    else if (gameObject() && gameObject()->scene())
        list = &gameObject()->scene()->roots();
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>* list = nullptr;
    if (parent_)
        list = &parent_->children_;
    else if (gameObject() && gameObject()->scene())
        list = &gameObject()->scene()->roots_;
    if (!list) return;
    std::erase(*list, this);
    // Clamped after the erase: with four siblings three remain, so SetAsLastSibling()'s huge index
    // becomes 3, the end.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, this);
}

// Descends one name per pass and takes the first child that matches, without backtracking to a
// later namesake. An empty path gives null, and "a/" finds the same child as "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

}  // namespace engine
