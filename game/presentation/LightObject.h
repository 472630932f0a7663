#pragma once
// LightObject: one lamp of a car (headlight, brake, reverse or indicator). A lit lamp shows a
// lit material or fades its emission, switches an optional light source and drives an
// optional animator; a lamp whose glass is broken stays dark until the glass is restored.
//
// The lamp lights the glass mesh of the car named by GlassName (or GlassRenderer) and
// breaks with that glass: it follows the health of the DamageableObject on the glass object
// (death: dark and unlit; restore: back as it was switched).
//
// A lamp at rest shows a material shared by every lamp of its kind in the same state (see
// LampMaterials.h), so it draws together with the rest of its car; only while a soft switch
// fades does its renderer carry its own emission override.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "game/presentation/CarLightTypes.h"

namespace engine {
class Animator;
class Material;
class MeshRenderer;
}  // namespace engine

namespace Vexa {

class DamageableObject;

class LightObject : public engine::Behaviour {
    ENGINE_TYPE(LightObject, engine::Behaviour)

    Vexa::CarLightType CarLightType = Vexa::CarLightType::Main;
    engine::Ref<engine::GameObject> LightGO;  // optional light source, active only while lit
    engine::Ref<engine::Material> OnLightMaterial;
    bool IsSoftSwitch = false;
    float OnSwitchSpeed = 10.0f;
    float OffSwitchSpeed = 2.0f;
    float Intensity = 2.0f;
    bool EnableOnStart = false;
    // The glass: a renderer set here, else the renderer on the vehicle's object of this name.
    engine::Ref<engine::MeshRenderer> GlassRenderer;
    std::string GlassName;

    bool LightIsOn() const { return lightIsOn_; }
    bool IsDead() const;
    // The emission colour the lamp shows now.
    engine::Color EmissionColor() const { return emission_; }
    engine::MeshRenderer* Renderer() const { return renderer_.Get(); }
    bool IsFading() const { return fade_.IsRunning(); }

    void InitLight();
    void TryInitSoftSwitch();
    void Switch(bool value, bool forceSwitch);
    void Switch() { Switch(!lightIsOn_, true); }
    // Binds the lamp to the glass it breaks with (done from GlassName at set-up).
    void BindGlass(DamageableObject* glass);
    void DoDeath();
    void RestoreObject();

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Fade(bool value, bool forceSwitch);
    // Shows `base` (null: what the lamp shows now) glowing with `emission`: fading, through the
    // renderer's own override; at rest, as the shared material for that look.
    void Show(engine::Material* base, engine::Color emission, bool fading);
    // The material the lamp's look is made from: what Show was last given, unless something
    // else (a broken glass) has put its own material on since.
    engine::Material* ShownBase() const;
    void SetEmissionOverride(bool on, engine::Color emission);
    void SetLightGO(bool active);
    engine::Color LitTint() const;
    engine::Color LitEmission() const;

    bool inited_ = false;
    bool lightIsOn_ = false;
    bool broken_ = false;
    engine::Ref<engine::MeshRenderer> renderer_;
    engine::Ref<engine::Material> glassMaterial_;          // the intact glass
    engine::Ref<engine::Material> materialForSoftSwitch_;  // set once the soft switch is ready
    engine::Ref<engine::Material> shown_;                  // what Show put on the renderer
    engine::Ref<engine::Material> shownBase_;              // and the material it is made from
    engine::Ref<engine::Animator> animator_;
    engine::Ref<DamageableObject> glass_;
    engine::Color emission_ = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    engine::RoutineHandle fade_;
};

}  // namespace Vexa
