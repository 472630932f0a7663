#pragma once
// Door: a part that swings or slides between its closed pose and the pose of an "open state"
// marker. Using it opens a shut door and shuts an open one; a locked door unlocks on its first
// use. LinkedDoor: a second door that follows the first both ways. DoorFirstOpenEvent: a
// designer event raised when the door is first unlocked.
#include "engine/core/BoundEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "game/world/Interactable.h"

namespace engine {
class AudioClip;
class Transform;
}  // namespace engine
class SFXPlayer;

class Door : public Interactable {
    ENGINE_TYPE(Door, Interactable)

public:
    bool _unlocked = true;
    engine::Ref<engine::AudioClip> _openClip;
    engine::Ref<engine::AudioClip> _shutClip;
    engine::Ref<engine::Transform> _doorTransform;
    engine::Ref<engine::Transform> _openStateTransform;
    float _openDuration = 0.5f;
    float _shutDuration = 0.2f;
    bool _openOnStart = false;

    engine::Action<bool> onStartOpenDoor;  // false: a use starts, true: a shut starts
    engine::Action<> onFirstOpen;

    void Awake() override;
    void Start() override;

    void OpenDoor();
    void ShutDoor();
    void SetLocked();
    void Interact() override;

    bool IsOpen() const { return isOpened; }
    bool IsMoving() const { return motion_.IsRunning(); }
    bool IsLocked() const { return !_unlocked; }

private:
    engine::Routine Motion(float duration);
    engine::Routine CloseOnNextFrame();
    void PlayClip(engine::AudioClip* clip, const char* what);
    engine::RoutineHandle motion_;
    bool isOpened = false;
    engine::Quat startRotation, openRotation;
    engine::Vec3 startPosition, openPosition;
    engine::Ref<SFXPlayer> sfxPlayer;
};

class LinkedDoor : public engine::Behaviour {
    ENGINE_TYPE(LinkedDoor, engine::Behaviour)

public:
    engine::Ref<Door> linkedDoor;
    engine::Ref<Door> myDoor;

    void OnEnable() override;
    void OnDisable() override;
};

class DoorFirstOpenEvent : public engine::Behaviour {
    ENGINE_TYPE(DoorFirstOpenEvent, engine::Behaviour)

public:
    engine::BoundEvent _triggerEvent;
    engine::Ref<Door> myDoor;

    void OnEnable() override;
    void OnDisable() override;
};
