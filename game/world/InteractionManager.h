#pragma once
// InteractionManager: casts a short ray from the camera each frame, lights the crosshair when
// it points at something usable, shows the use button, routes the E key, and shows the
// progress of a hold.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/vehicle/SceneInstance.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine
class Interactable;
class TimeInterction;

class InteractionManager : public engine::Behaviour {
    ENGINE_TYPE(InteractionManager, engine::Behaviour)

public:
    static inline Vexa::SceneInstance<InteractionManager, Vexa::InstanceRule::KeepLast> Instance;
    static constexpr int kIgnoredLayer = 1;  // the ray passes through layer 1

    float _interactionDistance = 1.65f;
    engine::Ref<engine::GameObject> _interactionBtn;
    engine::Ref<engine::Image> _crosshairImg;
    engine::Ref<engine::Image> _interactionProgressBar;
    engine::Ref<engine::Text> _interactionProgressText;
    engine::Ref<engine::Transform> mainCam;
    bool enableInteractions = true;

    void Awake() override;
    void OnDestroy() override { Instance.Release(this); }
    void Update() override;

    // The use button (phones) does what E does.
    void OnClick_Interact();
    void StartTimeInteraction(TimeInterction* hold);
    void StopTimeInteraction();

    Interactable* Aimed() const { return interactable.Get(); }
    TimeInterction* Holding() const { return timeInteraction.Get(); }
    // "3 sec" with 3.4 s left.
    static std::string TimeLeftText(float secondsLeft);

private:
    void Aim(Interactable* target);
    engine::Ref<Interactable> interactable;
    engine::Ref<TimeInterction> timeInteraction;
    engine::Color startCrosshairColor;
    engine::Color canInteractCrosshairColor;
    bool usePressed_ = false;
};
