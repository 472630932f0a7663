#pragma once
// Store features the game does not offer (favourite, invite, share, shortcut, web store
// check): their buttons remove themselves at creation.
#include "engine/core/Component.h"

#define FLOW_UNOFFERED_FEATURE(Name)         \
    class Name : public engine::Behaviour {  \
        ENGINE_TYPE(Name, engine::Behaviour) \
        void Awake() override;               \
    };

FLOW_UNOFFERED_FEATURE(FavGameBtn)
FLOW_UNOFFERED_FEATURE(InviteFriendsBtn)
FLOW_UNOFFERED_FEATURE(ShareGameBtn)
FLOW_UNOFFERED_FEATURE(ShortCutBtn)
FLOW_UNOFFERED_FEATURE(WebStoreCheck)

#undef FLOW_UNOFFERED_FEATURE
