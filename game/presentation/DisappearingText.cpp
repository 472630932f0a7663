/*
 * Fades a label's alpha over DisappearTime and then destroys its object, started by the trigger
 * event that Action selects.
 */
#include "game/presentation/DisappearingText.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/widgets/Text.h"

void DisappearingText::Reflect(engine::TypeBuilder<DisappearingText>& t) {
    t.Field("Text", &DisappearingText::Text)
        .Field("DisappearTime", &DisappearingText::DisappearTime)
        .Field("Action", &DisappearingText::Action);
}

void DisappearingText::OnTriggerEnter(engine::Collider&) {
    if (Action == DisappearAction::Enter) StartFade();
}

void DisappearingText::OnTriggerExit(engine::Collider&) {
    if (Action == DisappearAction::Exit) StartFade();
}

void DisappearingText::StartFade() {
    // A second trigger during the fade must not restart it, and an inactive or disabled component
    // starts no coroutine.
    if (fade_.IsRunning() || !gameObject()->activeInHierarchy() || !enabled()) return;
    fade_ = StartCoroutine(Fade());
}

engine::Routine DisappearingText::Fade() {
    float timer = DisappearTime;
    for (;;) {
        // A DisappearTime of zero or less ends here on the first pass, so the label goes without a
        // fade.
        if (timer <= 0.0f) {
            if (Text) engine::Object::Destroy(Text->gameObject());
            co_return;
        }
        timer -= engine::Time::deltaTime();
        if (Text && DisappearTime > 0.0f) Text->color.a = timer / DisappearTime;
        co_await engine::NextFrame{};
    }
}

ENGINE_REGISTER(DisappearingText)
