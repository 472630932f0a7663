/*
 * Both click handlers are exposed by name through Reflect and load a scene by build index: the
 * active scene's own for a restart, 0 for the way back.
 */
#include "game/modes/FinishedButtons.h"

#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

void FinishedButtons::Reflect(engine::TypeBuilder<FinishedButtons>& t) {
    t.Method("OnClick_Restart", &FinishedButtons::OnClick_Restart)
        .Method("OnClick_Back", &FinishedButtons::OnClick_Back);
}

void FinishedButtons::OnClick_Restart() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
}

void FinishedButtons::OnClick_Back() {
    engine::SceneManager::LoadScene(0);
}

ENGINE_REGISTER(FinishedButtons)
