/*
 * Gives each listed class an empty reflection, an Awake that destroys its whole game object and a
 * registration; a name listed here also needs its class declared in the header.
 */
#include "game/flow/StoreFeatureButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

#define FLOW_UNOFFERED_FEATURE(Name)                  \
    void Name::Reflect(engine::TypeBuilder<Name>&) {} \
    void Name::Awake() {                              \
        engine::Object::Destroy(gameObject());        \
    }                                                 \
    ENGINE_REGISTER(Name)

FLOW_UNOFFERED_FEATURE(FavGameBtn)
FLOW_UNOFFERED_FEATURE(InviteFriendsBtn)
FLOW_UNOFFERED_FEATURE(ShareGameBtn)
FLOW_UNOFFERED_FEATURE(ShortCutBtn)
FLOW_UNOFFERED_FEATURE(WebStoreCheck)
