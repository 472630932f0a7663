/*
 * Drives a police car's light materials, two coloured lights and siren from one looping routine,
 * Flash. StartSpecialSignals launches it; StopSpecialSignals ends it and puts everything in the
 * off state. Until Start has run, a request is only remembered in startAsked_, and Start carries
 * it out.
 */
#include "game/modes/PoliceSignals.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/data/Material.h"

void PoliceSignals::Reflect(engine::TypeBuilder<PoliceSignals>& t) {
    t.Field("light1", &PoliceSignals::light1)
        .Field("light2", &PoliceSignals::light2)
        .Field("lightsOff", &PoliceSignals::lightsOff)
        .Field("lightsA", &PoliceSignals::lightsA)
        .Field("lightsB", &PoliceSignals::lightsB)
        .Field("lightRed", &PoliceSignals::lightRed)
        .Field("lightBlue", &PoliceSignals::lightBlue)
        .Field("alarmMain", &PoliceSignals::alarmMain)
        .Field("alarmAS", &PoliceSignals::alarmAS)
        .Field("_fireAtStart", &PoliceSignals::_fireAtStart)
        .Field("lgihtsSwitchDelay", &PoliceSignals::lgihtsSwitchDelay);
}

void PoliceSignals::Start() {
    // A look, not an outcome: the phase length comes from the presentation stream.
    lgihtsSwitchDelay = engine::Random::Presentation().Range(0.9f, 1.1f);
    // Set before the start below, which would otherwise only be remembered again.
    setUp_ = true;
    // Read before the stop below, which clears startAsked_.
    const bool start = _fireAtStart || startAsked_;
    StopSpecialSignals();
    if (start) StartSpecialSignals();
}

void PoliceSignals::StartSpecialSignals() {
    if (!setUp_) {
        startAsked_ = true;
        return;
    }
    // A repeated start begins again at phase 1 instead of running two loops.
    if (flashing_) StopCoroutine(flashing_);
    flashing_ = StartCoroutine(Flash());
}

void PoliceSignals::StopSpecialSignals() {
    // A stop before the set-up also cancels a remembered start.
    startAsked_ = false;
    // The loop never ends by itself, so it is stopped before the lights are reset; its next phase
    // would overwrite them.
    if (flashing_) StopCoroutine(flashing_);
    flashing_ = {};
    phase_ = 0;
    if (light1) light1->SetSharedMaterial(lightsOff.Get());
    if (light2) light2->SetSharedMaterial(lightsOff.Get());
    if (lightRed) lightRed->SetEnabled(false);
    if (lightBlue) lightBlue->SetEnabled(false);
    if (alarmAS) alarmAS->Stop();
}

engine::Routine PoliceSignals::Flash() {
    if (alarmAS) {
        alarmAS->SetClip(alarmMain.Get());
        // Without a clip the siren stays silent and the lights still flash.
        if (alarmMain) alarmAS->Play();
    }
    if (lightRed) lightRed->SetEnabled(true);
    if (lightBlue) lightBlue->SetEnabled(true);
    for (;;) {
        phase_ = 1;
        if (light1) light1->SetSharedMaterial(lightsA.Get());
        if (light2) light2->SetSharedMaterial(lightsB.Get());
        if (lightRed) lightRed->intensity = 1.0f, lightRed->range = 5.0f;
        if (lightBlue) lightBlue->intensity = 0.1f, lightBlue->range = 0.1f;
        co_await engine::WaitForSeconds{lgihtsSwitchDelay};
        phase_ = 2;
        // The red light is dimmed, not switched off, so both lights stay enabled until the stop.
        if (lightRed) lightRed->intensity = 0.1f, lightRed->range = 0.1f;
        if (lightBlue) lightBlue->intensity = 1.5f, lightBlue->range = 5.0f;
        co_await engine::WaitForSeconds{lgihtsSwitchDelay};
    }
}

ENGINE_REGISTER(PoliceSignals)
