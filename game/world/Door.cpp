/*
 * Runs a door as a two-pose toggle driven by one coroutine. Awake records the closed and open
 * poses, Start fills in missing sounds, and OpenDoor or ShutDoor starts Motion, which blends
 * between the poses and flips isOpened at its end. While a motion runs, further requests are
 * dropped, not queued. Listeners hear of a start through onStartOpenDoor, which LinkedDoor uses to
 * pass the request on, and of an unlocking through onFirstOpen.
 */
#include "game/world/Door.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/audio/SFXPlayer.h"
#include "game/audio/SoundsManager.h"

void Interactable::Reflect(engine::TypeBuilder<Interactable>& t) {
    t.Field("IsInteractable", &Interactable::IsInteractable);
}

void Door::Reflect(engine::TypeBuilder<Door>& t) {
    t.Field("_unlocked", &Door::_unlocked)
        .Field("_openClip", &Door::_openClip)
        .Field("_shutClip", &Door::_shutClip)
        .Field("_doorTransform", &Door::_doorTransform)
        .Field("_openStateTransform", &Door::_openStateTransform)
        .Field("_openDuration", &Door::_openDuration)
        .Field("_shutDuration", &Door::_shutDuration)
        .Field("_openOnStart", &Door::_openOnStart)
        .Method("OpenDoor", &Door::OpenDoor)
        .Method("ShutDoor", &Door::ShutDoor)
        .Method("SetLocked", &Door::SetLocked);
}

void Door::Awake() {
    sfxPlayer = GetComponent<SFXPlayer>();
    if (!sfxPlayer) {
        SFXPlayer* player = gameObject()->AddComponent<SFXPlayer>();
        player->volume = 0.5f;
        sfxPlayer = player;
    }
    // Both poses are read once, here. A marker parented under the door therefore does not shift
    // the goal as the door moves, and moving the marker later has no effect.
    if (!_doorTransform) _doorTransform = transform();
    startRotation = _doorTransform->rotation();
    startPosition = _doorTransform->position();
    if (_openStateTransform) {
        openRotation = _openStateTransform->rotation();
        openPosition = _openStateTransform->position();
    } else {
        // With equal poses a use still plays sounds, raises events and flips isOpened; the door
        // just stays where it is.
        engine::Log::Warning("Door '{}' has no open pose; it cannot move", gameObject()->name);
        openRotation = startRotation;
        openPosition = startPosition;
    }
    StartCoroutine(CloseOnNextFrame());
}

// The wait puts the reset and the optional opening after Awake has returned.
engine::Routine Door::CloseOnNextFrame() {
    co_await engine::NextFrame{};
    _doorTransform->SetRotation(startRotation);
    if (_openOnStart) OpenDoor();
}

void Door::Start() {
    SoundsManager* sounds = SoundsManager::Instance.Get();
    if (!_openClip && sounds) _openClip = sounds->DoorOpenClip;
    if (!_shutClip && sounds) _shutClip = sounds->DoorShutClip;
}

void Door::Interact() {
    if (IsInteractable) OpenDoor();
}

void Door::OpenDoor() {
    // Unlocking does not use up the call: the same use goes on to open the door. A door locked
    // again by SetLocked raises onFirstOpen at its next unlocking too, so the event can come more
    // than once.
    if (!_unlocked && !isOpened) {
        _unlocked = true;
        onFirstOpen.Invoke();
        SoundsManager* sounds = SoundsManager::Instance.Get();
        PlayClip(sounds ? sounds->DoorUnlockClip.Get() : nullptr, "unlock");
    }
    if (motion_.IsRunning()) return;
    // The handle is stored before the event goes out. When two doors are linked to each other, the
    // call coming back finds this motion running and returns, which ends the loop.
    motion_ = StartCoroutine(Motion(_openDuration));
    // The flag tells which method ran, not which way the door moves: using an open door also sends
    // false.
    onStartOpenDoor.Invoke(false);
    PlayClip(_openClip.Get(), "open");
}

void Door::ShutDoor() {
    if (motion_.IsRunning()) return;
    motion_ = StartCoroutine(Motion(_shutDuration));
    onStartOpenDoor.Invoke(true);
    PlayClip(_shutClip.Get(), "shut");
}

// An open door is set moving to its closed pose first; the lock flag does not stop a motion under
// way.
void Door::SetLocked() {
    if (isOpened) OpenDoor();
    _unlocked = false;
}

void Door::PlayClip(engine::AudioClip* clip, const char* what) {
    if (!clip) {
        engine::Log::Info("Door '{}': no {} sound", gameObject()->name, what);
        return;
    }
    if (sfxPlayer) sfxPlayer->PlayOnce(clip);
}

// The direction comes from isOpened as it stands at the start, and duration sets the pace: 0.1 s
// into a 0.5 s motion p is 0.2.
engine::Routine Door::Motion(float duration) {
    const engine::Quat fromRot = isOpened ? openRotation : startRotation;
    const engine::Quat toRot = isOpened ? startRotation : openRotation;
    const engine::Vec3 fromPos = isOpened ? openPosition : startPosition;
    const engine::Vec3 toPos = isOpened ? startPosition : openPosition;
    const float begun = engine::Time::time();
    for (;;) {
        // A motion of no length is done at once (no 0/0 pose).
        const float p = duration > 0.0f ? (engine::Time::time() - begun) / duration : 1.0f;
        _doorTransform->SetRotation(engine::Quat::Slerp(fromRot, toRot, p));
        _doorTransform->SetPosition(engine::Vec3::Lerp(fromPos, toPos, p));
        if (p >= 1.0f) break;
        co_await engine::NextFrame{};
    }
    // Flipped after the last pose, so IsOpen keeps giving the old state during the motion.
    isOpened = !isOpened;
}

void LinkedDoor::Reflect(engine::TypeBuilder<LinkedDoor>& t) {
    t.Field("linkedDoor", &LinkedDoor::linkedDoor).Field("myDoor", &LinkedDoor::myDoor);
}

void LinkedDoor::OnEnable() {
    if (!myDoor) myDoor = GetComponent<Door>();
    if (!myDoor) return;
    // Registered with this as owner so that OnDisable can remove it; the lambda holds a raw this
    // and must not outlive the component. Changing myDoor while enabled would leave the listener
    // on the former door.
    myDoor->onStartOpenDoor.Add(
        [this](bool shut) {
            Door* other = linkedDoor.Get();
            if (!other) return;
            if (shut)
                other->ShutDoor();
            else
                other->OpenDoor();
        },
        this);
}

void LinkedDoor::OnDisable() {
    if (myDoor) myDoor->onStartOpenDoor.RemoveOwner(this);
}

void DoorFirstOpenEvent::Reflect(engine::TypeBuilder<DoorFirstOpenEvent>& t) {
    t.Field("_triggerEvent", &DoorFirstOpenEvent::_triggerEvent)
        .Field("myDoor", &DoorFirstOpenEvent::myDoor);
}

void DoorFirstOpenEvent::OnEnable() {
    if (!myDoor) myDoor = GetComponent<Door>();
    // The same owner pairing as in LinkedDoor: added on enable, removed on disable, so enabling
    // again does not fire the designer event twice.
    if (myDoor) myDoor->onFirstOpen.Add([this] { _triggerEvent.Invoke(); }, this);
}

void DoorFirstOpenEvent::OnDisable() {
    if (myDoor) myDoor->onFirstOpen.RemoveOwner(this);
}

ENGINE_REGISTER(Interactable)
ENGINE_REGISTER(Door)
ENGINE_REGISTER(LinkedDoor)
ENGINE_REGISTER(DoorFirstOpenEvent)
