/*
 * Finds what the camera points at, then passes key or button presses on to it. Each Update reads
 * the press, refreshes the progress display of a running hold, casts the ray, lets Aim update the
 * crosshair and notify targets, and finally calls Interact. A hold is started and stopped from
 * outside through StartTimeInteraction and StopTimeInteraction; Update only reads its progress.
 * The widget references are optional, and each is tested before use.
 */
#include "game/world/InteractionManager.h"

#include <string>

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "game/world/Interactable.h"
#include "game/world/TimeInterction.h"

void InteractionManager::Reflect(engine::TypeBuilder<InteractionManager>& t) {
    t.Field("_interactionDistance", &InteractionManager::_interactionDistance)
        .Field("_interactionBtn", &InteractionManager::_interactionBtn)
        .Field("_crosshairImg", &InteractionManager::_crosshairImg)
        .Field("_interactionProgressBar", &InteractionManager::_interactionProgressBar)
        .Field("_interactionProgressText", &InteractionManager::_interactionProgressText)
        .Field("mainCam", &InteractionManager::mainCam)
        .Field("enableInteractions", &InteractionManager::enableInteractions)
        .Method("OnClick_Interact", &InteractionManager::OnClick_Interact);
}

void InteractionManager::Awake() {
    Instance.Claim(this);
    if (_crosshairImg) {
        startCrosshairColor = _crosshairImg->color;
        canInteractCrosshairColor = startCrosshairColor;
        // The highlight is the crosshair's own starting colour at full opacity, so it has to be
        // derived before Aim first recolours the image.
        canInteractCrosshairColor.a = 1.0f;
    }
    if (_interactionProgressBar) _interactionProgressBar->gameObject()->SetActive(false);
    if (_interactionBtn) _interactionBtn->SetActive(false);
}

std::string InteractionManager::TimeLeftText(float secondsLeft) {
    // The cast drops the fraction, so 0.9 s left reads "0 sec".
    return std::to_string(static_cast<int>(secondsLeft)) + " sec";
}

void InteractionManager::OnClick_Interact() {
    // Only a flag is set here; the next Update treats it like the key, so both take the same path.
    usePressed_ = true;
}

void InteractionManager::Update() {
    const bool pressed = usePressed_ || engine::Input::GetKeyDown(engine::KeyCode::E);
    // Cleared before the enabled check, so a button press made while interactions are off is
    // dropped rather than fired later.
    usePressed_ = false;
    if (!enableInteractions) return;
    if (TimeInterction* hold = timeInteraction.Get()) {
        if (_interactionProgressBar) _interactionProgressBar->fillAmount = hold->progress;
        if (_interactionProgressText)
            _interactionProgressText->text = TimeLeftText(hold->GetTimeLeft());
    }
    Interactable* found = nullptr;
    if (engine::Transform* cam = mainCam.Get()) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(cam->position(), cam->forward(), hit, _interactionDistance,
                                     ~(1 << kIgnoredLayer)) &&
            hit.collider) {
            // Climbs from the collider that was hit towards the root and stops at the nearest
            // Interactable, so the collider may sit on a child object.
            for (engine::Transform* t = hit.collider->transform(); t && !found; t = t->parent())
                found = t->gameObject()->GetComponent<Interactable>();
        }
    }
    // Aim comes before Interact, so a new target gets OnCrosshairEnter before it is used.
    Aim(found);
    if (found && pressed) found->Interact();
}

void InteractionManager::Aim(Interactable* target) {
    if (_crosshairImg) {
        _crosshairImg->transform()->SetLocalScale(engine::Vec3::One() * (target ? 1.25f : 1.0f));
        _crosshairImg->color = target ? canInteractCrosshairColor : startCrosshairColor;
    }
    if (_interactionBtn) _interactionBtn->SetActive(target != nullptr);
    Interactable* previous = interactable.Get();
    // The widgets above are set on every call, but enter and exit fire only when the target
    // changes.
    if (previous == target) return;
    if (previous) previous->OnCrosshairExit();
    if (target) target->OnCrosshairEnter();
    // Stored last, so Aimed() still returns the previous target while the two callbacks run.
    interactable = target;
}

void InteractionManager::StartTimeInteraction(TimeInterction* hold) {
    timeInteraction = hold;
    if (_interactionProgressBar) _interactionProgressBar->gameObject()->SetActive(true);
}

void InteractionManager::StopTimeInteraction() {
    timeInteraction = nullptr;
    if (_interactionProgressBar) _interactionProgressBar->gameObject()->SetActive(false);
}

ENGINE_REGISTER(InteractionManager)
