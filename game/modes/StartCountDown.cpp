/*
 * Runs one coroutine that stops game time, steps the label through the count on real time, then
 * restores the speed and destroys its object. OnDisable does the same release when the count is
 * cut short.
 */
#include "game/modes/StartCountDown.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/widgets/Text.h"
#include "game/world/TimeManager.h"

void StartCountDown::Reflect(engine::TypeBuilder<StartCountDown>& t) {
    t.Field("_countDownT", &StartCountDown::_countDownT);
}

void StartCountDown::Start() {
    StartCoroutine(Count());
}

void StartCountDown::Show(const char* text) {
    if (_countDownT) _countDownT->text = text;
}

void StartCountDown::SetScale(float scale) {
    // A TimeManager, when there is one, sets the scale; the engine is set directly only without
    // it.
    if (TimeManager* tm = TimeManager::Instance.Get())
        tm->ForceTimeScaleTo(scale);
    else
        engine::Time::SetTimeScale(scale);
}

engine::Routine StartCountDown::Count() {
    SetScale(0.0f);
    IsInCountDown = true;
    counting_ = true;
    Show("3");
    // Game time stands still at scale 0, so the waits must use real time.
    co_await engine::WaitForSecondsRealtime{1.2f};
    Show("2");
    co_await engine::WaitForSecondsRealtime{1.0f};
    Show("1");
    co_await engine::WaitForSecondsRealtime{1.0f};
    SetScale(1.0f);
    IsInCountDown = false;
    // Cleared before the object goes, so OnDisable then finds nothing to undo.
    counting_ = false;
    engine::Object::Destroy(gameObject());
}

void StartCountDown::OnDisable() {
    // Removed or switched off mid-count: the level must not stay frozen.
    if (!counting_) return;
    counting_ = false;
    IsInCountDown = false;
    SetScale(1.0f);
}

ENGINE_REGISTER(StartCountDown)
