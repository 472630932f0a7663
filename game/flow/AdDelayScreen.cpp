/*
 * Runs a 3-2-1 count on a canvas that stays hidden outside the count. ShowDelay starts the
 * coroutine and keeps its handle, which turns down a second start while one runs. The static
 * IsInCountDown is shared by all instances, so OnDestroy lowers it when the count is cut short.
 */
#include "game/flow/AdDelayScreen.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Text.h"

void AdDelayScreen::Reflect(engine::TypeBuilder<AdDelayScreen>& t) {
    t.Field("countDownT", &AdDelayScreen::countDownT)
        .Field("_canvas", &AdDelayScreen::_canvas)
        .Method("ShowDelay", &AdDelayScreen::ShowDelay);
}

void AdDelayScreen::Awake() {
    if (_canvas) _canvas->SetEnabled(false);
}

void AdDelayScreen::OnDestroy() {
    // A screen that goes mid count leaves nobody counting.
    if (countDown_.IsRunning()) IsInCountDown = false;
}

void AdDelayScreen::ShowDelay() {
    if (countDown_.IsRunning()) return;
    countDown_ = StartCoroutine(CountDown());
}

void AdDelayScreen::Show(const char* text) {
    if (countDownT) countDownT->text = text;
}

engine::Routine AdDelayScreen::CountDown() {
    IsInCountDown = true;
    if (_canvas) _canvas->SetEnabled(true);
    Show("3");
    // Real-time waits go on at time scale 0; three steps of 0.7 s make about 2.1 s.
    co_await engine::WaitForSecondsRealtime{kStepSeconds};
    Show("2");
    co_await engine::WaitForSecondsRealtime{kStepSeconds};
    Show("1");
    co_await engine::WaitForSecondsRealtime{kStepSeconds};
    if (_canvas) _canvas->SetEnabled(false);
    IsInCountDown = false;
    countDown_ = {};
}

ENGINE_REGISTER(AdDelayScreen)
