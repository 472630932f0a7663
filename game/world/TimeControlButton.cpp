/*
 * Passes button clicks on to the current time manager, looking it up at each click so that a click
 * does nothing when there is none.
 */
#include "game/world/TimeControlButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/world/TimeManager.h"

void TimeControlButton::Reflect(engine::TypeBuilder<TimeControlButton>& t) {
    t.Method("OnClick_FreezeTimeScale", &TimeControlButton::OnClick_FreezeTimeScale)
        .Method("OnClick_ChangeSpeedTimeScale", &TimeControlButton::OnClick_ChangeSpeedTimeScale);
}

void TimeControlButton::Start() {
    // Checked in Start because the manager claims Instance in its own Awake.
    if (!TimeManager::Instance) engine::Object::Destroy(gameObject());
}

void TimeControlButton::OnClick_FreezeTimeScale() {
    if (TimeManager* manager = TimeManager::Instance.Get()) manager->SwitchFreezeTimeScale();
}

void TimeControlButton::OnClick_ChangeSpeedTimeScale() {
    if (TimeManager* manager = TimeManager::Instance.Get()) manager->SwitchTimeScale();
}

ENGINE_REGISTER(TimeControlButton)
