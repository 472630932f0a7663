#pragma once
// Base of everything the engine owns and hands out by reference: game objects, components
// and assets. Each object carries a lifeline that handles (Ref<T>) share, so a handle reads
// null once the object is gone, even from a static list that outlives its scene.
#include <memory>
#include <string>

namespace engine {

class Object;
class TypeInfo;

struct Lifeline {
    Object* object = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const { return StaticType(); }

    int GetInstanceID() const { return instanceId_; }
    // True until the object is actually destroyed (a pending Destroy still reads alive until
    // the end of the frame).
    bool IsAlive() const { return lifeline_->object != nullptr; }
    // True once Destroy has been called on the object (or its owner).
    bool IsDestroying() const { return destroying_; }

    const std::shared_ptr<Lifeline>& GetLifeline() const { return lifeline_; }

    // Destroy at the end of the frame, or after `delay` seconds of scaled time. Game objects
    // take their components and children with them; a component leaves its object.
    static void Destroy(Object* object, float delay = 0.0f);
    // Destroy now. For tools and tests; game code uses Destroy.
    static void DestroyImmediate(Object* object);

protected:
    // Called by the owner just before the object is deleted; cuts every handle.
    void MarkDead() { lifeline_->object = nullptr; }
    friend class ObjectLifetime;

private:
    int instanceId_;
    bool destroying_ = false;
    std::shared_ptr<Lifeline> lifeline_;
};

// Implemented by whoever owns objects (the scene runtime); Object::Destroy forwards here.
class ObjectLifetime {
public:
    virtual ~ObjectLifetime() = default;
    virtual void ScheduleDestroy(Object* object, float delay) = 0;
    virtual void DestroyNow(Object* object) = 0;

    static void Install(ObjectLifetime* lifetime);
    static ObjectLifetime* Current();

protected:
    static void SetDestroying(Object* object) { object->destroying_ = true; }
    static void Kill(Object* object) { object->MarkDead(); }
};

}  // namespace engine
