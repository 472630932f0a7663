#pragma once
// CarStateUI: the driving panel of the player's car: speed, gear, the revolution needle and
// arc tinted by the rev band, the turbo needle and boost bar when the car has them, warning
// icons for the handbrake, ABS and traction control, and a top view of the car whose wheels
// and engine are tinted by their health.
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "game/presentation/HudMath.h"
#include "game/vehicle/InitializePlayer.h"

namespace engine {
class GameObject;
class Graphic;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Vexa {

class DamageableObject;

class CarStateUI : public InitializePlayer {
    ENGINE_TYPE(CarStateUI, Vexa::InitializePlayer)

    float UpdateSpeedTime = 0.0f;
    engine::Ref<engine::Text> CurrentSpeedText;
    engine::Ref<engine::Text> CurrentGearText;
    engine::Ref<engine::Text> MeasurementUnits;
    engine::Ref<engine::Image> GearCircleImage;
    engine::Ref<engine::Graphic> ArrowImage;
    engine::Ref<engine::Transform> ArrowRotateTransform;
    float ZeroRpmArrowAngle = 0.0f;
    float MaxRpmArrowAnle = 0.0f;
    engine::Ref<engine::Image> FillTachometrImage;
    float ZeroRpmFill = 0.0f;
    float MaxRpmFill = 0.0f;
    engine::Color LowRpmColor = engine::Color::White();
    engine::Color MediumRpmColor = engine::Color::Yellow();
    engine::Color HighRpmColor = engine::Color::Red();
    float ChangeColorSpeed = 10.0f;
    engine::Ref<engine::GameObject> TurboStateGO;
    engine::Ref<engine::Transform> TurboArrowTransform;
    float ZeroTurboAngle = 0.0f;
    float MaxTurboAngle = -90.0f;
    engine::Ref<engine::GameObject> BoostStateGO;
    engine::Ref<engine::Image> BoostFillImage;
    float ZeroBoostFillAmount = 0.0f;
    float MaxBoostFillAmount = 1.0f;
    engine::Ref<engine::Graphic> ABSIcon;
    engine::Ref<engine::Graphic> TCSIcon;
    engine::Ref<engine::Graphic> HandbrakeIcon;
    engine::Ref<engine::Image> WheelImageRef;
    engine::Ref<engine::Image> EngineImage;
    engine::Color FullHPPartColor = engine::Color::White();
    engine::Color HightHPPartColor = engine::Color::Yellow();
    engine::Color LowHPPartColor = engine::Color(1.0f, 0.5f, 0.0f, 1.0f);
    engine::Color DeadPartColor = engine::Color::Red();
    float MaxLocalDistanceBetweenWheels = 20.0f;

    bool Initialize(VehicleController* vehicle) override;
    void Uninitialize() override;

    RpmState CurrentRpmState() const { return currentRpmState_; }
    float RPMPercent() const { return rpmPercent_; }
    const std::vector<engine::Ref<engine::Image>>& WheelImages() const { return wheelImages_; }
    // How many colour blends were started (each band change starts one).
    int ColorBlendsStarted() const { return colorBlendsStarted_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Tint(DamageableObject* part, engine::Image* image);
    void Watch(DamageableObject* part, engine::Image* image);
    void Unwatch();
    engine::Routine BlendColor(engine::Color target);

    int currentGear_ = 0;
    bool showedChangeGear_ = false;
    float updateSpeedTimer_ = 0.0f;
    float rpmPercent_ = 0.0f;
    RpmState currentRpmState_ = RpmState::Low;
    engine::RoutineHandle colorBlend_;
    int colorBlendsStarted_ = 0;
    std::vector<engine::Ref<engine::Image>> wheelImages_;
    std::map<DamageableObject*, engine::Ref<DamageableObject>> actionsDict_;
};

}  // namespace Vexa
