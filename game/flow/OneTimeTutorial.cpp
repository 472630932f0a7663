/*
 * Removes a tutorial at Start when its done key exists; FinishTutorial writes that key and then
 * removes the object. Tutorials with the same TutorialName share one key.
 */
#include "game/flow/OneTimeTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflect.h"

void OneTimeTutorial::Reflect(engine::TypeBuilder<OneTimeTutorial>& t) {
    t.Field("TutorialName", &OneTimeTutorial::TutorialName)
        .Method("FinishTutorial", &OneTimeTutorial::FinishTutorial);
}

void OneTimeTutorial::Start() {
    if (engine::Prefs::HasKey(DoneKey())) engine::Object::Destroy(gameObject());
}

void OneTimeTutorial::FinishTutorial() {
    engine::Prefs::SetString(DoneKey(), "");
    engine::Object::Destroy(gameObject());
}

ENGINE_REGISTER(OneTimeTutorial)
