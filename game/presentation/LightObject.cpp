#include "game/presentation/LightObject.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/components/Animator.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/data/Material.h"
#include "engine/render/data/MaterialPropertyBlock.h"
#include "game/damage/DamageableObject.h"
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

engine::Transform* FindByName(engine::Transform* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->gameObject()->name == name) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (engine::Transform* t = FindByName(root->GetChild(i), name)) return t;
    return nullptr;
}

}  // namespace

bool LightObject::IsDead() const {
    return broken_ || (glass_ && glass_->IsDead());
}

void LightObject::InitLight() {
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
    if (!renderer_ && glassObject)
        renderer_ = glassObject->gameObject()->GetComponent<engine::MeshRenderer>();
    if (!renderer_) renderer_ = GetComponent<engine::MeshRenderer>();
    if (renderer_) glassMaterial_ = renderer_->sharedMaterial();
    animator_ = GetComponent<engine::Animator>();
    if (glassObject)
        if (auto* glass = glassObject->gameObject()->GetComponent<DamageableObject>())
            BindGlass(glass);
}

void LightObject::BindGlass(DamageableObject* glass) {
    if (glass_) {
        glass_->OnChangeHealthAction.RemoveOwner(this);
        glass_->OnDeathAction.RemoveOwner(this);
    }
    glass_ = glass;
    if (!glass) return;
    glass->OnDeathAction.Add([this] { DoDeath(); }, this);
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

void LightObject::TryInitSoftSwitch() {
    if (!IsSoftSwitch) return;
    InitLight();
    if (!renderer_ || !OnLightMaterial) return;
    materialForSoftSwitch_ = OnLightMaterial.Get();
    SetGlassMaterial(OnLightMaterial.Get());
    SetEmission(lightIsOn_ ? LitTint() * Intensity : Color(0.0f, 0.0f, 0.0f, 1.0f));
}

void LightObject::Start() {
    InitLight();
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
    if (e.r + e.g + e.b <= 0.0f) return Color(1.0f, 1.0f, 1.0f, 1.0f);
    return Color(e.r, e.g, e.b, 1.0f);
}

void LightObject::SetEmission(Color c) {
    emission_ = c;
    if (!renderer_) return;
    engine::MaterialPropertyBlock block;
    renderer_->GetPropertyBlock(block);
    block.SetColor("_EmissionColor", c);
    renderer_->SetPropertyBlock(block);
}

void LightObject::SetGlassMaterial(engine::Material* material) {
    if (renderer_ && material && renderer_->sharedMaterial() != material)
        renderer_->SetSharedMaterial(material);
}

void LightObject::SetLightGO(bool active) {
    if (LightGO) LightGO->SetActive(active);
}

void LightObject::Switch(bool value, bool forceSwitch) {
    InitLight();
    value = value && !IsDead();
    if (value == lightIsOn_) return;
    lightIsOn_ = value;
    if (renderer_) {
        if (IsSoftSwitch) {
            if (fade_) StopCoroutine(fade_);
            if (materialForSoftSwitch_) fade_ = StartCoroutine(Fade(value, forceSwitch));
        } else if (!IsDead()) {
            SetGlassMaterial(value ? OnLightMaterial.Get() : glassMaterial_.Get());
            SetEmission(value && OnLightMaterial ? OnLightMaterial->emissionColor()
                                                 : Color(0.0f, 0.0f, 0.0f, 1.0f));
            SetLightGO(value);
        }
    } else if (!IsDead()) {
        SetLightGO(value);
    }
    if (animator_ && !IsDead()) animator_->SetBool("LightIsOn", lightIsOn_);
}

engine::Routine LightObject::Fade(bool value, bool forceSwitch) {
    const Color tint = LitTint();
    const Color from = value ? Color(0.0f, 0.0f, 0.0f, Intensity) : emission_;
    const Color to =
        value ? Color(tint.r * Intensity, tint.g * Intensity, tint.b * Intensity, Intensity)
              : Color(0.0f, 0.0f, 0.0f, 1.0f);
    const float speed = value ? OnSwitchSpeed : OffSwitchSpeed;
    if (!value) SetLightGO(false);
    if (!forceSwitch) {
        float t = 0.0f;
        while (t < 1.0f) {
            SetEmission(Color::Lerp(from, to, t));
            t += speed * engine::Time::deltaTime();
            co_await engine::NextFrame{};
        }
    }
    if (value) SetLightGO(true);
    SetEmission(to);
}

void LightObject::DoDeath() {
    InitLight();
    if (broken_) return;
    broken_ = true;
    if (fade_) StopCoroutine(fade_);
    // Dark: no emission, and the lit material taken off unless the glass put its own on.
    SetEmission(Color(0.0f, 0.0f, 0.0f, 1.0f));
    if (renderer_ && OnLightMaterial && renderer_->sharedMaterial() == OnLightMaterial.Get() &&
        !materialForSoftSwitch_)
        SetGlassMaterial(glassMaterial_.Get());
    lightIsOn_ = false;
    if (animator_) animator_->SetBool("IsBroken", true);
    SetLightGO(false);
}

void LightObject::RestoreObject() {
    if (!broken_) return;
    broken_ = false;
    // A soft-switch lamp gets back the material its fade works on, others the plain glass.
    SetGlassMaterial(materialForSoftSwitch_ ? materialForSoftSwitch_.Get() : glassMaterial_.Get());
    if (animator_) animator_->SetBool("IsBroken", false);
    SetLightGO(lightIsOn_);
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::LightObject)
