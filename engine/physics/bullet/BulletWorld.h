#pragma once
// The Bullet objects of one scene's world and the callbacks that apply the engine's rules:
// which pairs collide (body types, layers, ignored pairs), how materials combine, and the
// angular speed limit inside the step.
#include <memory>

#include <btBulletDynamicsCommon.h>

namespace engine::phys {

class PhysicsWorld;
struct BodyState;
struct ColliderState;

// Decides which pairs of objects the broadphase keeps (see Filters.cpp for the rules).
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(PhysicsWorld& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

private:
    PhysicsWorld& world_;
};

// Bullet's discrete world with the speed limits applied between solving and integration, and
// sleeping bodies left alone before the collision pass (they have no motion to predict).
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void integrateTransforms(btScalar timeStep) override;
    void predictUnconstraintMotion(btScalar timeStep) override;
};

struct BulletWorld {
    explicit BulletWorld(PhysicsWorld& owner);
    ~BulletWorld();
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<DynamicsWorld> world;
    PairFilter filter;
};

// What a collision object stands for.
BodyState* BodyOfObject(const btCollisionObject* o);
ColliderState* ColliderOfObject(const btCollisionObject* o);
// The collider behind a contact or query result on object `o`; `childIndex` is the compound
// child index for bodies.
ColliderState* ColliderAt(const btCollisionObject* o, int childIndex);
// The compound child index of a wrapper chain (-1 when the object is not a compound).
int ChildIndexOf(const btCollisionObjectWrapper* leaf);
// Installs the global Bullet callbacks (once per process).
void InstallCallbacks();
// The world currently running a step or query (the callbacks consult its settings).
PhysicsWorld* ActiveWorld();
void SetActiveWorld(PhysicsWorld* w);

}  // namespace engine::phys
