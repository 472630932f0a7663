#pragma once
// Collision and trigger reports: after each step the touching collider pairs are compared with
// the previous step's and Enter / Stay / Exit go to both sides (the collider's object and its
// body's object). A collider leaving the world sends its Exits at once, while it still exists.
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Collision;
class GameObject;
}  // namespace engine

namespace engine::phys {

class PhysicsWorld;
struct ColliderState;

class ContactReports {
public:
    explicit ContactReports(PhysicsWorld& world) : world_(world) {}
    void Update(btDispatcher& dispatcher);
    void ColliderRemoved(ColliderState* c);
    void Clear() { touching_.clear(); }
    int pairCount() const { return static_cast<int>(touching_.size()); }

private:
    struct Key {
        ColliderState* a;
        ColliderState* b;
        bool operator==(const Key& o) const { return a == o.a && b == o.b; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.a) * 31u ^ std::hash<const void*>()(k.b);
        }
    };
    // Seen from `a`: the normal points into a, impulse is what a got.
    struct RawContact {
        btVector3 point;
        btVector3 normal;
        float separation;
        float impulse;
    };
    struct Pair {
        bool trigger = false;
        bool listened = false;  // someone on either side may want reports
        std::vector<RawContact> contacts;
    };
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        Key key;
        Ref<Collider> a, b;
        Pair pair;
    };

    void Dispatch(const Event& e);
    Collision Build(ColliderState* self, ColliderState* other, const Pair& pair, bool flip) const;
    void Deliver(ColliderState* receiver, Phase phase, const Collision* collision,
                 Collider* otherCollider) const;
    static bool Awake(const ColliderState* c);

    PhysicsWorld& world_;
    std::unordered_map<Key, Pair, KeyHash> touching_;
};

}  // namespace engine::phys
