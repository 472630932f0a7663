/*
 * Runs one vehicle lamp: its lit or dark material, its optional light object, its animator flags,
 * and its breaking and repair with the glass. InitLight finds the renderer and glass once, on
 * first use. Switch changes the state directly or through the Fade coroutine, while the glass's
 * health events call DoDeath and RestoreObject. All these paths draw through Show, which uses
 * shared materials for steady states and a per-renderer emission override while fading.
 */
#include "game/presentation/LightObject.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/components/Animator.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/data/Material.h"
#include "engine/render/data/MaterialPropertyBlock.h"
#include "engine/render/data/Shader.h"
#include "game/damage/DamageableObject.h"
#include "game/presentation/LampMaterials.h"
#include "game/vehicle/VehicleController.h"

namespace Vexa {

using engine::Color;

void LightObject::Reflect(engine::TypeBuilder<LightObject>& t) {
    t.Field("CarLightType", &LightObject::CarLightType)
        .Field("LightGO", &LightObject::LightGO)
        .Field("OnLightMaterial", &LightObject::OnLightMaterial)
        .Field("IsSoftSwitch", &LightObject::IsSoftSwitch)
        .Field("OnSwitchSpeed", &LightObject::OnSwitchSpeed)
        .Field("OffSwitchSpeed", &LightObject::OffSwitchSpeed)
        .Field("Intensity", &LightObject::Intensity)
        .Field("EnableOnStart", &LightObject::EnableOnStart)
        .Field("GlassRenderer", &LightObject::GlassRenderer)
        .Field("GlassName", &LightObject::GlassName);
}

namespace {

const Color kDark(0.0f, 0.0f, 0.0f, 1.0f);

// Depth-first search that includes the root; the first object with the name wins, so names should
// be unique on a vehicle.
engine::Transform* FindByName(engine::Transform* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->gameObject()->name == name) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (engine::Transform* t = FindByName(root->GetChild(i), name)) return t;
    return nullptr;
}

}  // namespace

// A lamp without a glass part can be broken only through DoDeath.
bool LightObject::IsDead() const {
    return broken_ || (glass_ && glass_->IsDead());
}

void LightObject::InitLight() {
    // Set before the work, so later calls from Start, Switch or DoDeath return at once even if
    // nothing was found.
    if (inited_) return;
    inited_ = true;
    renderer_ = GlassRenderer.Get();
    engine::Transform* glassObject = nullptr;
    if (!GlassName.empty()) {
        VehicleController* vehicle = GetComponentInParent<VehicleController>(true);
        engine::Transform* root = vehicle ? vehicle->transform() : transform()->root();
        glassObject = FindByName(root, GlassName);
        if (!glassObject)
            engine::Log::Warning("[{}] LightObject: no glass object '{}' on the vehicle",
                                 gameObject()->name, GlassName);
    }
    // The renderer is chosen in order: the assigned one, the named glass object's, then the one on
    // this object.
    if (!renderer_ && glassObject)
        renderer_ = glassObject->gameObject()->GetComponent<engine::MeshRenderer>();
    if (!renderer_) renderer_ = GetComponent<engine::MeshRenderer>();
    // The unlit look is taken before the lamp changes anything; switching off and repair return to
    // it.
    if (renderer_) glassMaterial_ = renderer_->sharedMaterial();
    animator_ = GetComponent<engine::Animator>();
    if (glassObject)
        if (auto* glass = glassObject->gameObject()->GetComponent<DamageableObject>())
            BindGlass(glass);
}

// Moves the health subscriptions to another glass; null only unsubscribes, as OnDestroy does. The
// handlers capture this, so they must be removed before the lamp goes, and the owner tag makes
// that possible.
void LightObject::BindGlass(DamageableObject* glass) {
    if (glass_) {
        glass_->OnChangeHealthAction.RemoveOwner(this);
        glass_->OnDeathAction.RemoveOwner(this);
    }
    glass_ = glass;
    if (!glass) return;
    glass->OnDeathAction.Add([this] { DoDeath(); }, this);
    // Health can move both ways, so this handler breaks the lamp at death and restores it on
    // repair. A death may arrive through both events; broken_ makes the second call do nothing.
    glass->OnChangeHealthAction.Add(
        [this](float) {
            if (!glass_) return;
            if (glass_->IsDead() && !broken_)
                DoDeath();
            else if (!glass_->IsDead() && broken_)
                RestoreObject();
        },
        this);
}

// Prepares the material that fades work on and shows the present state with it. Until this has
// succeeded, Switch on a soft lamp starts no fade, but lightIsOn_ is still recorded and is picked
// up here.
void LightObject::TryInitSoftSwitch() {
    if (!IsSoftSwitch) return;
    InitLight();
    if (!renderer_ || !OnLightMaterial) return;
    materialForSoftSwitch_ = OnLightMaterial.Get();
    Show(OnLightMaterial.Get(), lightIsOn_ ? LitEmission() : kDark, false);
}

void LightObject::Start() {
    InitLight();
    // Switch ignores a request for the state it already has, so the opposite is set first to make
    // the initial state apply.
    lightIsOn_ = !EnableOnStart;
    Switch(EnableOnStart, true);
}

void LightObject::OnDestroy() {
    BindGlass(nullptr);
}

Color LightObject::LitTint() const {
    // The lit material's own emission gives the lamp its colour (red brake lights); white
    // when it has none.
    const Color e = OnLightMaterial ? OnLightMaterial->emissionColor() : Color();
    // Also covers a missing lit material, so Intensity has a colour to scale.
    if (e.r + e.g + e.b <= 0.0f) return Color(1.0f, 1.0f, 1.0f, 1.0f);
    return Color(e.r, e.g, e.b, 1.0f);
}

Color LightObject::LitEmission() const {
    const Color tint = LitTint();
    // A red tint (1, 0, 0) at Intensity 2 gives emission (2, 0, 0), with Intensity in alpha too.
    return Color(tint.r * Intensity, tint.g * Intensity, tint.b * Intensity, Intensity);
}

// Returns the material beneath the lamp's own variant. If other code has since put a different
// material on the renderer, that one is returned instead, so its look is kept.
engine::Material* LightObject::ShownBase() const {
    engine::Material* current = renderer_ ? renderer_->sharedMaterial() : nullptr;
    return current && current == shown_.Get() && shownBase_ ? shownBase_.Get() : current;
}

// Puts base on the renderer with the given emission; a null base keeps the one in use. emission_
// is stored even without a renderer, since a later fade or repair reads it.
void LightObject::Show(engine::Material* base, Color emission, bool fading) {
    emission_ = emission;
    if (!renderer_) return;
    if (!base) base = ShownBase();
    // A fade has a new colour each frame, and a shared copy for each would fill the variant list,
    // so fading draws base with an override instead.
    std::shared_ptr<engine::Material> variant =
        base && !fading ? LampMaterialWithEmission(*base, emission) : nullptr;
    engine::Material* drawn = variant ? variant.get() : base;
    if (drawn && renderer_->sharedMaterial() != drawn) {
        if (variant)
            renderer_->SetSharedMaterial(std::move(variant));
        else
            renderer_->SetSharedMaterial(drawn);
    }
    // Both are remembered so that ShownBase can tell the lamp's variant from a material set
    // elsewhere.
    shown_ = drawn;
    shownBase_ = base;
    // Without any material the override is all there is to show the emission with.
    SetEmissionOverride(fading || !base, emission);
}

void LightObject::SetEmissionOverride(bool on, Color emission) {
    static const int kEmission = engine::Shader::PropertyToID("_EmissionColor");
    engine::MaterialPropertyBlock block;
    // Start from the renderer's present block, so that setting the emission leaves its other
    // overrides in place.
    renderer_->GetPropertyBlock(block);
    if (on) {
        block.SetColor(kEmission, emission);
        renderer_->SetPropertyBlock(block);
        return;
    }
    // Nothing to take off, so the renderer's block is left alone.
    if (!block.HasProperty(kEmission)) return;
    // Whatever else the block holds stays.
    engine::MaterialPropertyBlock rest;
    // The block is rebuilt without the emission, each value copied by its kind; a new property
    // kind needs its own case here or it would be lost.
    for (const engine::ShaderPropertyValue& v : block.properties().values()) {
        if (v.id == kEmission) continue;
        switch (v.kind) {
            case engine::PropertyKind::Float:
                rest.SetFloat(v.id, v.number);
                break;
            case engine::PropertyKind::Int:
                rest.SetInt(v.id, v.integer);
                break;
            case engine::PropertyKind::Color:
                rest.SetColor(v.id, Color(v.vector.x, v.vector.y, v.vector.z, v.vector.w));
                break;
            case engine::PropertyKind::Vector:
                rest.SetVector(v.id, v.vector);
                break;
            case engine::PropertyKind::Texture:
                rest.SetTexture(v.id, v.texture);
                break;
        }
    }
    renderer_->SetPropertyBlock(rest);
}

void LightObject::SetLightGO(bool active) {
    if (LightGO) LightGO->SetActive(active);
}

void LightObject::Switch(bool value, bool forceSwitch) {
    InitLight();
    // A dead lamp turns every request into off, so it cannot be lit until it is restored.
    value = value && !IsDead();
    if (value == lightIsOn_) return;
    lightIsOn_ = value;
    if (renderer_) {
        if (IsSoftSwitch) {
            // A running fade would go on writing its own emission, so it is stopped before the
            // opposite one starts.
            if (fade_) StopCoroutine(fade_);
            if (materialForSoftSwitch_) fade_ = StartCoroutine(Fade(value, forceSwitch));
        } else if (!IsDead()) {
            // A hard switch swaps the material itself: the lit one with its own emission, unscaled
            // by Intensity, or the plain glass shown dark.
            Show(value ? OnLightMaterial.Get() : glassMaterial_.Get(),
                 value && OnLightMaterial ? OnLightMaterial->emissionColor() : kDark, false);
            SetLightGO(value);
        }
    } else if (!IsDead()) {
        SetLightGO(value);
    }
    if (animator_ && !IsDead()) animator_->SetBool("LightIsOn", lightIsOn_);
}

// Steps from one emission to the other at speed per second, so a speed of 2 takes about half a
// second. forceSwitch skips the steps and goes straight to the end state.
engine::Routine LightObject::Fade(bool value, bool forceSwitch) {
    // Switching off starts from the emission now shown, so interrupting a fade-in causes no jump
    // to full brightness.
    const Color from = value ? Color(0.0f, 0.0f, 0.0f, Intensity) : emission_;
    const Color to = value ? LitEmission() : kDark;
    const float speed = value ? OnSwitchSpeed : OffSwitchSpeed;
    // The light object goes off before the glow fades, and comes on only after the glow has risen.
    if (!value) SetLightGO(false);
    if (!forceSwitch) {
        float t = 0.0f;
        while (t < 1.0f) {
            Show(materialForSoftSwitch_.Get(), Color::Lerp(from, to, t), true);
            t += speed * engine::Time::deltaTime();
            co_await engine::NextFrame{};
        }
    }
    if (value) SetLightGO(true);
    // The loop ends before drawing t = 1, so the exact end colour is set here, and the fade's
    // override gives way to a shared material.
    Show(materialForSoftSwitch_.Get(), to, false);
}

void LightObject::DoDeath() {
    InitLight();
    if (broken_) return;
    broken_ = true;
    // A fade left running would light the broken lamp again.
    if (fade_) StopCoroutine(fade_);
    // Dark: no emission, and the lit material taken off unless the glass put its own on.
    engine::Material* base = ShownBase();
    // A soft-switch lamp keeps its fade material and only loses the glow.
    if (OnLightMaterial && base == OnLightMaterial.Get() && !materialForSoftSwitch_)
        base = glassMaterial_.Get();
    Show(base, kDark, false);
    lightIsOn_ = false;
    if (animator_) animator_->SetBool("IsBroken", true);
    SetLightGO(false);
}

// DoDeath left emission_ dark and lightIsOn_ false, so a repaired lamp comes back off and needs a
// new Switch call to light.
void LightObject::RestoreObject() {
    if (!broken_) return;
    broken_ = false;
    // A soft-switch lamp gets back the material its fade works on, others the plain glass.
    Show(materialForSoftSwitch_ ? materialForSoftSwitch_.Get() : glassMaterial_.Get(), emission_,
         false);
    if (animator_) animator_->SetBool("IsBroken", false);
    SetLightGO(lightIsOn_);
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::LightObject)
