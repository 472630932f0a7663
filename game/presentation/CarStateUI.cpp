/*
 * Shows the state of the bound vehicle on the driving panel. Awake enrols the panel with a parent
 * player, Initialize binds it to a vehicle, Update refreshes the readouts, and Uninitialize undoes
 * the binding. Part health does not go through Update: Watch subscribes to each part and Tint
 * recolours its image when a callback fires. The vehicle need not be a car; without one, speed is
 * still shown while the car readouts are skipped.
 */
#include "game/presentation/CarStateUI.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Spawn.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "game/damage/CarBreakScreen.h"
#include "game/damage/DamageableObject.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/Wheel.h"

namespace Vexa {

using engine::Mathf;

void CarStateUI::Reflect(engine::TypeBuilder<CarStateUI>& t) {
    t.Field("UpdateSpeedTime", &CarStateUI::UpdateSpeedTime)
        .Field("CurrentSpeedText", &CarStateUI::CurrentSpeedText)
        .Field("CurrentGearText", &CarStateUI::CurrentGearText)
        .Field("MeasurementUnits", &CarStateUI::MeasurementUnits)
        .Field("GearCircleImage", &CarStateUI::GearCircleImage)
        .Field("ArrowImage", &CarStateUI::ArrowImage)
        .Field("ArrowRotateTransform", &CarStateUI::ArrowRotateTransform)
        .Field("ZeroRpmArrowAngle", &CarStateUI::ZeroRpmArrowAngle)
        .Field("MaxRpmArrowAnle", &CarStateUI::MaxRpmArrowAnle)
        .Field("FillTachometrImage", &CarStateUI::FillTachometrImage)
        .Field("ZeroRpmFill", &CarStateUI::ZeroRpmFill)
        .Field("MaxRpmFill", &CarStateUI::MaxRpmFill)
        .Field("LowRpmColor", &CarStateUI::LowRpmColor)
        .Field("MediumRpmColor", &CarStateUI::MediumRpmColor)
        .Field("HighRpmColor", &CarStateUI::HighRpmColor)
        .Field("ChangeColorSpeed", &CarStateUI::ChangeColorSpeed)
        .Field("TurboStateGO", &CarStateUI::TurboStateGO)
        .Field("TurboArrowTransform", &CarStateUI::TurboArrowTransform)
        .Field("ZeroTurboAngle", &CarStateUI::ZeroTurboAngle)
        .Field("MaxTurboAngle", &CarStateUI::MaxTurboAngle)
        .Field("BoostStateGO", &CarStateUI::BoostStateGO)
        .Field("BoostFillImage", &CarStateUI::BoostFillImage)
        .Field("ZeroBoostFillAmount", &CarStateUI::ZeroBoostFillAmount)
        .Field("MaxBoostFillAmount", &CarStateUI::MaxBoostFillAmount)
        .Field("ABSIcon", &CarStateUI::ABSIcon)
        .Field("TCSIcon", &CarStateUI::TCSIcon)
        .Field("HandbrakeIcon", &CarStateUI::HandbrakeIcon)
        .Field("WheelImageRef", &CarStateUI::WheelImageRef)
        .Field("EngineImage", &CarStateUI::EngineImage)
        .Field("FullHPPartColor", &CarStateUI::FullHPPartColor)
        .Field("HightHPPartColor", &CarStateUI::HightHPPartColor)
        .Field("LowHPPartColor", &CarStateUI::LowHPPartColor)
        .Field("DeadPartColor", &CarStateUI::DeadPartColor)
        .Field("MaxLocalDistanceBetweenWheels", &CarStateUI::MaxLocalDistanceBetweenWheels);
}

namespace {

void SetAlpha(engine::Graphic* g, float a) {
    if (g) g->color.a = a;
}

void SetText(engine::Text* t, const std::string& s) {
    if (t) t->text = s;
}

// Sets the local rotation outright instead of adding to it, so repeated calls with the same angle
// do not make a needle drift.
void Rotate(engine::Transform* t, float degrees) {
    if (t) t->SetLocalRotation(engine::Quat::AngleAxis(degrees, engine::Vec3(0.0f, 0.0f, 1.0f)));
}

}  // namespace

void CarStateUI::Awake() {
    // A panel below the player object joins the player's binding on its own, so the panel can
    // live in a template of its own.
    if (auto* player = GetComponentInParent<PlayerController>(true)) {
        auto& list = player->InitializeObjects;
        // The panel may already be in the list, and a second entry would have it handled twice.
        const bool listed = std::any_of(list.begin(), list.end(),
                                        [this](const auto& r) { return r.Get() == this; });
        if (!listed) list.push_back(this);
    }
}

void CarStateUI::OnDestroy() {
    Unwatch();
}

// Car() may be null here: the turbo and boost groups are then hidden, the engine mark is switched
// off, and the gear text is written for gear 0.
bool CarStateUI::Initialize(VehicleController* vehicle) {
    if (!InitializePlayer::Initialize(vehicle)) return false;
    CarController* car = Car();
    if (TurboStateGO) TurboStateGO->SetActive(car && car->Engine.EnableTurbo);
    if (BoostStateGO) BoostStateGO->SetActive(car && car->Engine.EnableBoost);

    if (engine::Image* ref = WheelImageRef.Get()) {
        // The template is switched on before it is copied so that the copies come out active, and
        // is hidden again after the loop.
        ref->gameObject()->SetActive(true);
        std::vector<engine::Vec3> positions;
        int i = 0;
        for (const engine::Ref<Wheel>& w : vehicle->Wheels) {
            if (!w) continue;
            engine::GameObject* copy =
                engine::Instantiate(ref->gameObject(), ref->transform()->parent());
            copy->name = ref->gameObject()->name + "_" + std::to_string(i++);
            auto* image = copy->GetComponent<engine::Image>();
            wheelImages_.push_back(image);
            Watch(w.Get(), image);
            // Positions and wheelImages_ grow together, with null wheels skipped in both, so
            // layout[k] below belongs to wheelImages_[k]. This needs wheelImages_ to be empty on
            // entry, which Uninitialize sees to.
            positions.push_back(w->LocalPositionOnAwake());
        }
        ref->gameObject()->SetActive(false);
        const auto layout = HudMath::DiagramLayout(positions, MaxLocalDistanceBetweenWheels);
        for (size_t k = 0; k < wheelImages_.size(); ++k)
            if (auto* rt = wheelImages_[k]->GetComponent<engine::RectTransform>())
                rt->anchoredPosition = layout[k];
    }
    if (engine::Image* engineMark = EngineImage.Get()) {
        DamageableObject* enginePart = car ? car->EngineDamageableObject.Get() : nullptr;
        engineMark->gameObject()->SetActive(enginePart != nullptr);
        if (enginePart) Watch(enginePart, engineMark);
    }
    SetAlpha(HandbrakeIcon.Get(), 0.0f);
    SetAlpha(ABSIcon.Get(), 0.0f);
    SetAlpha(TCSIcon.Get(), 0.0f);
    currentGear_ = 0;
    showedChangeGear_ = false;
    SetText(CurrentGearText.Get(), HudMath::GearText(car ? car->CurrentGear() : 0));
    // Remembers the gear just written, so Update leaves the text alone until the gear changes.
    if (car) currentGear_ = car->CurrentGear();
    // A zero timer makes the first Update write the speed at once.
    updateSpeedTimer_ = 0.0f;
    return true;
}

// The callbacks go first, so that no health change tries to tint an image that is being destroyed.
void CarStateUI::Uninitialize() {
    Unwatch();
    for (auto& image : wheelImages_)
        if (image) engine::Object::Destroy(image->gameObject());
    wheelImages_.clear();
    InitializePlayer::Uninitialize();
}

// Ties a part's health to an image. The callbacks hold references instead of raw pointers, and
// Tint returns early if either side is gone by the time they fire.
void CarStateUI::Watch(DamageableObject* part, engine::Image* image) {
    engine::Ref<engine::Image> imageRef(image);
    engine::Ref<DamageableObject> partRef(part);
    part->OnChangeHealthAction.Add(
        [this, partRef, imageRef](float) { Tint(partRef.Get(), imageRef.Get()); }, this);
    // A part killed outright reports its health change before its health reads zero.
    part->OnDeathAction.Add([this, partRef, imageRef] { Tint(partRef.Get(), imageRef.Get()); },
                            this);
    // The key only identifies the part; Unwatch goes through the stored reference, so a part
    // destroyed in the meantime is skipped.
    actionsDict_[part] = part;
    // Colours the image straight away, as the part may already be damaged when the panel is bound.
    Tint(part, image);
}

void CarStateUI::Unwatch() {
    for (auto& [key, part] : actionsDict_)
        if (DamageableObject* p = part.Get()) {
            p->OnChangeHealthAction.RemoveOwner(this);
            p->OnDeathAction.RemoveOwner(this);
        }
    actionsDict_.clear();
}

void CarStateUI::Tint(DamageableObject* part, engine::Image* image) {
    if (!part || !image) return;
    const float h = part->HealthPercent();
    image->color =
        HudMath::PartTint(h, FullHPPartColor, HightHPPartColor, LowHPPartColor, DeadPartColor);
    // A dead wheel counts as a breakdown just like a dead engine. Health change and death both
    // lead here, as does the first tint in Watch, so CarBrokeDown can be called more than once for
    // one part.
    if (h <= 0.0f && Car())
        if (CarBreakScreen* screen = CarBreakScreen::Instance.Get()) screen->CarBrokeDown();
}

void CarStateUI::Update() {
    if (!IsInitialized() || !Vehicle()) return;
    // The speed text is rewritten at intervals counted in unscaled time. With an interval of 0.1
    // and frames of 0.04, the timer runs 0.06, 0.02, -0.02 and the next frame writes again. At the
    // default of 0 each update writes.
    if (updateSpeedTimer_ <= 0.0f) {
        SetText(CurrentSpeedText.Get(), HudMath::SpeedText(Vehicle()->SpeedInHour()));
        updateSpeedTimer_ = UpdateSpeedTime;
    } else {
        updateSpeedTimer_ -= engine::Time::unscaledDeltaTime();
    }
    CarController* car = Car();
    if (!car) return;

    if (car->InChangeGear()) {
        if (!showedChangeGear_) {
            SetText(CurrentGearText.Get(), HudMath::NeutralGear);
            // Forgetting the gear forces a rewrite after the shift, even if the car returns to the
            // gear it left. From 2 to 3 the text goes to neutral, then 3 differs from 0 and is
            // written.
            currentGear_ = 0;
            showedChangeGear_ = true;
        }
    } else {
        showedChangeGear_ = false;
        if (car->CurrentGear() != currentGear_) {
            currentGear_ = car->CurrentGear();
            SetText(CurrentGearText.Get(), HudMath::GearText(currentGear_));
        }
    }

    const float dt = engine::Time::deltaTime();
    // Moves the needle value part of the way to the true fraction. At a frame of 0.02 the factor
    // is 0.3, so from 0.2 towards 0.6 it reaches 0.32. The clamp stops long frames from
    // overshooting.
    rpmPercent_ += (HudMath::RpmFraction(car->EngineRPM(), car->MaxRPM()) - rpmPercent_) *
                   Mathf::Clamp01(dt * 15.0f);
    const float p = Mathf::Clamp01(rpmPercent_);
    Rotate(ArrowRotateTransform.Get(),
           ZeroRpmArrowAngle + (MaxRpmArrowAnle - ZeroRpmArrowAngle) * p);
    if (FillTachometrImage)
        FillTachometrImage->fillAmount = ZeroRpmFill + p * (MaxRpmFill - ZeroRpmFill);

    const RpmState band = HudMath::RevBand(car->EngineRPM(), car->Engine.CutOffRPM);
    // A blend starts only when the band changes. The running one is stopped first, or two routines
    // would write the same colours in turn. Since the band begins as Low, the images keep their
    // own colours until the first change.
    if (band != currentRpmState_) {
        currentRpmState_ = band;
        if (colorBlend_) StopCoroutine(colorBlend_);
        const engine::Color target = band == RpmState::High     ? HighRpmColor
                                     : band == RpmState::Medium ? MediumRpmColor
                                                                : LowRpmColor;
        ++colorBlendsStarted_;
        colorBlend_ = StartCoroutine(BlendColor(target));
    }

    if (car->Engine.EnableTurbo)
        Rotate(TurboArrowTransform.Get(), ZeroTurboAngle + (MaxTurboAngle - ZeroTurboAngle) *
                                                               Mathf::Clamp01(car->CurrentTurbo()));
    if (car->Engine.EnableBoost && BoostFillImage) {
        const float full = car->Engine.BoostAmount;
        // A full amount of zero would divide by zero, so the bar then shows empty. With 4 left of
        // 10, the fraction is 0.4.
        const float b = full > 0.0f ? Mathf::Clamp01(car->BoostAmount() / full) : 0.0f;
        BoostFillImage->fillAmount =
            ZeroBoostFillAmount + b * (MaxBoostFillAmount - ZeroBoostFillAmount);
    }

    const float step = dt * 10.0f;
    // Icons light up at once but fade out at 10 alpha per second, so a brief activation stays
    // visible for about 0.1 seconds after it ends.
    auto icon = [step](engine::Graphic* g, bool on) {
        if (g) g->color.a = on ? 1.0f : Mathf::MoveTowards(g->color.a, 0.0f, step);
    };
    icon(HandbrakeIcon.Get(), car->InHandBrake());
    icon(ABSIcon.Get(), car->ABSIsActive());
    // The icon needs traction control to be set up on the car and to be cutting in, seen as a
    // multiplier below 1.
    icon(TCSIcon.Get(), car->Steer.TCS > 0.0f && car->TCSMultiplayer() < 1.0f);
}

engine::Routine CarStateUI::BlendColor(engine::Color target) {
    // Starts from the colour now on the gear text, so a blend that replaces an unfinished one goes
    // on without a jump. The two images take the same colour. Without a gear text, start equals
    // target and the images change at once.
    const engine::Color start = CurrentGearText ? CurrentGearText->color : target;
    auto apply = [this](engine::Color c) {
        if (CurrentGearText) CurrentGearText->color = c;
        if (GearCircleImage) GearCircleImage->color = c;
        if (ArrowImage) ArrowImage->color = c;
    };
    float t = 0.0f;
    while (t < 1.0f) {
        // The blend lasts 1 / ChangeColorSpeed seconds, 0.1 at the default of 10. The speed must
        // be above zero for the loop to end.
        t += engine::Time::deltaTime() * ChangeColorSpeed;
        apply(engine::Color::Lerp(start, target, Mathf::Clamp01(t)));
        co_await engine::NextFrame{};
    }
    apply(target);
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::CarStateUI)
