/*
 * Decides once, in Awake, whether an object may stay on the current platform, from
 * PlatformDetector's answers and the object's own flags. A refused object is deactivated, or
 * scaled to zero, which keeps it active.
 */
#include "game/flow/HideOnPlatform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "game/services/PlatformDetector.h"

void HideOnPlatform::Reflect(engine::TypeBuilder<HideOnPlatform>& t) {
    t.Field("AvailableInEditor", &HideOnPlatform::AvailableInEditor)
        .Field("AvailableOnDesktop", &HideOnPlatform::AvailableOnDesktop)
        .Field("AvailableOnAndroid", &HideOnPlatform::AvailableOnAndroid)
        .Field("AvailableOnIOS", &HideOnPlatform::AvailableOnIOS)
        .Field("HideWithScale", &HideOnPlatform::HideWithScale);
}

bool HideOnPlatform::Allowed() const {
    const bool mobile = PlatformDetector::IsMobile();
    const bool ios = PlatformDetector::IsIOSMobile();
    // A mobile device that is not iOS counts as Android here, so with mobile true and ios false
    // only AvailableOnAndroid decides.
    return (!mobile && AvailableOnDesktop) || (ios && AvailableOnIOS) ||
           (mobile && !ios && AvailableOnAndroid);
}

void HideOnPlatform::Awake() {
    if (!Allowed()) Hide();
}

void HideOnPlatform::Hide() {
    if (HideWithScale)
        transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
    else
        gameObject()->SetActive(false);
}

ENGINE_REGISTER(HideOnPlatform)
