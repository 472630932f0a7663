/*
 * Finds the object on the other side of a collision, trying the body before the collider since the
 * collider may sit on a different object, and reads contacts by index with a bounds check.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

GameObject* Collision::gameObject() const {
    if (Rigidbody* rb = rigidbody_.Get()) return rb->gameObject();
    if (Collider* c = collider_.Get()) return c->gameObject();
    return nullptr;
}

Transform* Collision::transform() const {
    GameObject* go = gameObject();
    return go ? go->transform() : nullptr;
}

const ContactPoint& Collision::GetContact(int index) const {
    // Static because the function returns a reference, which must outlive the call.
    static const ContactPoint none;
    if (index < 0 || index >= contactCount()) {
        Log::Error("Collision.GetContact({}): {} contacts", index, contactCount());
        return none;
    }
    return contacts_[static_cast<size_t>(index)];
}

}  // namespace engine
