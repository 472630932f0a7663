/*
 * Carries the view camera on a nested rig that follows a car. The root moves to a target point and
 * turns with the car, a yaw pivot and a pitch pivot inside it add the player's orbit, and a holder
 * at the end sets the preset's distance. Initialize binds the car and the camera, FixedUpdate
 * measures the speed change, and LateUpdate then runs the steps in order. A preset change glides
 * in a coroutine that takes over the obstacle and push step while it runs. Both paths start from
 * localCameraPos_, the holder's place before shake, push and obstacles.
 */
#include "game/presentation/CameraController.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/Spawn.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/components/Camera.h"
#include "game/presentation/CameraCarState.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/CarControllerInput.h"
#include "game/vehicle/MathExtentions.h"
#include "game/vehicle/Settings.h"
#include "game/vehicle/VehicleController.h"

namespace Vexa {

using engine::Mathf;
using engine::Quat;
using engine::Vec3;

namespace {

// FindOrSpawnCamera searches by this tag and also puts it on a camera it makes, so a later search
// can find that camera.
constexpr const char* kMainCameraTag = "MainCamera";
// The obstacle ray starts this far out from the pivot (the car's own centre).
constexpr float kRayStartOffset = 0.2f;

}  // namespace

// An out-of-range value is pulled to the nearest bound for this run; the stored preference itself
// is left as it was.
int CameraController::ReadStoredSensetivity() {
    const int stored = engine::Prefs::GetInt(kSensetivityKey, kDefaultSensetivity);
    const int value = Mathf::Clamp(stored, kMinSensetivity, kMaxSensetivity);
    if (value != stored)
        engine::Log::Warning("Stored \"{}\" {} is outside {}..{}; {} is used", kSensetivityKey,
                             stored, kMinSensetivity, kMaxSensetivity, value);
    return value;
}

void CameraController::Reflect(engine::TypeBuilder<CameraController>& t) {
    using C = CameraController;
    t.Field("UserControl", &C::UserControl)
        .Field("CameraPresets", &C::CameraPresets)
        .Field("HorizontalRotation", &C::HorizontalRotation)
        .Field("VerticalRotation", &C::VerticalRotation)
        .Field("CameraParentTransform", &C::CameraParentTransform)
        .Field("MainCamera", &C::MainCamera)
        .Field("ChangeCameraSpeed", &C::ChangeCameraSpeed)
        .Field("DellayAfterMouseMove", &C::DellayAfterMouseMove)
        .Field("ObstacleMask", &C::ObstacleMask)
        .Field("DistanceToObstacle", &C::DistanceToObstacle)
        .Field("CameraRectSize", &C::CameraRectSize)
        .Field("CameraRectPosP1", &C::CameraRectPosP1)
        .Field("CameraRectPosP2", &C::CameraRectPosP2)
        .Field("PlayerIndex", &C::PlayerIndex)
        .Method("SetNextCamera", &C::SetNextCamera);
}

// Player 1 gets "CameraIndex1", so two players keep separate choices. Reading and saving both go
// through here and must agree on the key.
std::string CameraController::CameraIndexKey(int playerIndex) {
    return "CameraIndex" + std::to_string(playerIndex);
}

// Null stands for "no preset": the index is -1 when the list is empty. The pointer leads into the
// CameraPresets vector, so it must not be kept across a change to that list.
const CameraPreset* CameraController::ActivePreset() const {
    if (activePresetIndex_ < 0 || activePresetIndex_ >= static_cast<int>(CameraPresets.size()))
        return nullptr;
    return &CameraPresets[activePresetIndex_];
}

// --- Creation and first frame ---

void CameraController::Awake() {
    // The pivots come first because UpdateActiveCamera(true) below writes to them without a null
    // test.
    EnsurePivots();
    if (!UserControl) {
        // The rig usually sits in the player object next to the input.
        UserControl = GetComponentInParent<CarControllerInput>(true);
        if (!UserControl)
            UserControl =
                transform()->root()->gameObject()->GetComponentInChildren<CarControllerInput>(true);
    }
    // The negated test also catches NaN, which a plain "<= 0" would let through.
    if (!(ChangeCameraSpeed > 0.0f))
        engine::Log::Warning(
            "CameraController '{}': ChangeCameraSpeed {} is not positive; preset "
            "changes jump at once",
            gameObject()->name, ChangeCameraSpeed);
    if (DistanceToObstacle < 0.0f) {
        // A negative gap would put the camera behind the surface it was kept from.
        engine::Log::Warning("CameraController '{}': DistanceToObstacle {} is negative; 0 is used",
                             gameObject()->name, DistanceToObstacle);
        DistanceToObstacle = 0.0f;
    }
    if (CameraPresets.empty())
        engine::Log::Error(
            "CameraController '{}' has no camera presets; the camera only follows "
            "the car",
            gameObject()->name);
    // Init runs on the presets before UpdateActiveCamera asks one of them for its position and
    // rotation.
    for (CameraPreset& preset : CameraPresets) preset.Init();
    // Preset 0 is a starting value; Initialize replaces it with the player's stored choice once a
    // car is bound.
    activePresetIndex_ = CameraPresets.empty() ? -1 : 0;
    UpdateActiveCamera(true);
    Sensetivity = ReadStoredSensetivity();
}

// The input is remembered in subscribedInput_, so OnDestroy leaves the same input it joined even
// if UserControl has been pointed elsewhere since.
void CameraController::Start() {
    InitializePlayer::Start();
    if (CarControllerInput* input = UserControl.Get()) {
        input->OnChangeViewAction.Add([this] { SetNextCamera(); }, this);
        subscribedInput_ = input;
    }
}

void CameraController::OnDestroy() {
    UnsubscribeCar();
    if (CarControllerInput* input = subscribedInput_.Get())
        input->OnChangeViewAction.RemoveOwner(this);
    subscribedInput_ = nullptr;
}

void CameraController::EnsurePivots() {
    // A rig missing a pivot would have nothing to turn; make the missing ones in place.
    auto ensure = [this](engine::Ref<engine::Transform>& pivot, const char* name,
                         engine::Transform* parent) {
        // A pivot that is already set keeps its place in the hierarchy; its parent is not checked.
        if (pivot) return;
        engine::Log::Warning("CameraController '{}': {} is not set; one is made",
                             gameObject()->name, name);
        pivot = engine::GameObject::Create(name, parent)->transform();
    };
    // The order matters, as each pivot made here is the parent of the next. Yaw sits outside
    // pitch, so the pitch axis turns with the yaw and orbiting does not roll the view.
    ensure(HorizontalRotation, "HorizontalRotation", transform());
    ensure(VerticalRotation, "VerticalRotation", HorizontalRotation.Get());
    ensure(CameraParentTransform, "CameraParentTransform", VerticalRotation.Get());
}

// --- Binding ---

bool CameraController::Initialize(VehicleController* vehicle) {
    // This precedes the base call, which may change the car; the handlers must come off the car
    // they were added to.
    UnsubscribeCar();
    // When the base refuses the vehicle or Car() is null, the camera setup is skipped and the
    // base's own state is returned.
    if (!InitializePlayer::Initialize(vehicle) || !Car()) return IsInitialized();
    CarController* car = Car();

    // A bind mid-frame must not reuse a target point of the previous car.
    currentFrame_ = -1;
    SubscribeCar();

    orbit_.TargetHorizontalRotation = 0.0f;
    HorizontalRotation->SetLocalRotation(Quat::Identity());
    orbit_.TargetVerticalRotation = 0.0f;
    VerticalRotation->SetLocalRotation(Quat::Identity());

    // The rig is placed at once, without a blend, so the view does not sweep across the world from
    // the previous car.
    transform()->SetPositionAndRotation(TargetPoint(), car->transform()->rotation());

    FindOrSpawnCamera();
    if (engine::Camera* cam = MainCamera.Get()) {
        // Taken before LateUpdate starts blending the field of view, so that Uninitialize can put
        // the camera's own value back.
        preInitializedFOV_ = cam->fieldOfView;
        hasPreInitializedFOV_ = true;
    }
    // The speed change is measured on this car from now on (the previous car's last speed
    // would read as a sudden stop or start).
    carSpeedDelta_ = 0.0f;
    prevCarSpeed_ = car->CurrentSpeed();

    // The index must be in place before the snap below. If the stored preset is first-person and
    // this car has no anchor, UpdateActiveCamera moves on to one that fits, and that choice is
    // saved in its turn.
    activePresetIndex_ = ReadStoredPresetIndex();
    UpdateActiveCamera(true);
    return IsInitialized();
}

void CameraController::Uninitialize() {
    UnsubscribeCar();
    if (engine::Camera* cam = MainCamera.Get(); cam && hasPreInitializedFOV_)
        cam->fieldOfView = preInitializedFOV_;
    InitializePlayer::Uninitialize();
}

// Needs a bound car. A hitched trailer changes the size the camera is fitted to, hence a new glide
// on that event.
void CameraController::SubscribeCar() {
    CarController* car = Car();
    car->OnConnectTrailer.Add([this] { SoftMoveCamera(); }, this);
    car->AfterResetVehicleAction.Add([this] { OnResetCar(); }, this);
    subscribedCar_ = car;
}

// Works on subscribedCar_ rather than Car(), which may already be another car. A second call finds
// null and does nothing.
void CameraController::UnsubscribeCar() {
    if (CarController* car = subscribedCar_.Get()) {
        car->OnConnectTrailer.RemoveOwner(this);
        car->AfterResetVehicleAction.RemoveOwner(this);
    }
    subscribedCar_ = nullptr;
}

int CameraController::ReadStoredPresetIndex() const {
    if (CameraPresets.empty()) return -1;
    const std::string key = CameraIndexKey(PlayerIndex);
    const int stored = engine::Prefs::GetInt(key, 0);
    const int count = static_cast<int>(CameraPresets.size());
    // A bad index falls back to 0 instead of being clamped: with 3 presets, a stored 5 gives
    // preset 0, not 2.
    if (stored < 0 || stored >= count) {
        engine::Log::Warning("Stored \"{}\" {} is not a camera preset (0..{}); preset 0 is used",
                             key, stored, count - 1);
        return 0;
    }
    return stored;
}

// Tries the assigned camera, the engine's main camera, a tagged one, the template and finally a
// plain new object, so MainCamera is set by the time it is attached to the holder.
void CameraController::FindOrSpawnCamera() {
    if (!MainCamera) MainCamera = engine::Camera::main();
    if (!MainCamera) {
        for (engine::Camera* cam : engine::FindObjectsOfType<engine::Camera>(true)) {
            if (cam->CompareTag(kMainCameraTag)) {
                MainCamera = cam;
                break;
            }
        }
    }
    if (!MainCamera) {
        engine::Template* tpl = B::ResourcesSettings()->RovoMainCamera.Get();
        engine::GameObject* go = tpl ? engine::Instantiate(tpl) : nullptr;
        // Covers both a missing template and an instantiation that returned nothing.
        if (!go) {
            engine::Log::Error(
                "No main camera in the scene and no camera template "
                "(ResourcesSettings.RovoMainCamera); a plain camera is made");
            go = engine::GameObject::Create("Main Camera");
        }
        engine::Camera* cam = go->GetComponentInChildren<engine::Camera>(true);
        if (!cam) {
            engine::Log::Error("Camera template '{}' holds no Camera; one is added", go->name);
            cam = go->AddComponent<engine::Camera>();
        }
        // The Camera may sit in a child of the template. The search above tests the camera's own
        // object, so that one needs the tag as well as the root.
        go->tag = kMainCameraTag;
        cam->gameObject()->tag = kMainCameraTag;
        MainCamera = cam;
    }
    engine::Transform* camera = MainCamera->transform();
    // A camera taken from an inactive object is the one that renders from now on.
    if (!camera->gameObject()->activeSelf()) camera->gameObject()->SetActive(true);
    // With a zero local pose the camera sits exactly on the holder, and the other methods need to
    // move only the holder.
    camera->SetParent(CameraParentTransform.Get(), false);
    camera->SetLocalPosition(Vec3::Zero());
    camera->SetLocalRotation(Quat::Identity());
}

// --- Presets ---

bool CameraController::PresetUsable(const CameraPreset& preset) const {
    // A first-person preset needs the vehicle's anchor. Without a vehicle any preset passes, which
    // lets Awake apply preset 0 before a car is bound.
    const VehicleController* vehicle = Vehicle();
    return !preset.IsFirstPerson || !vehicle || vehicle->FirstPersonCameraPos;
}

float CameraController::CurrentTargetSize() const {
    if (const CarController* car = Car()) return CameraCarState::TargetSize(*car);
    if (const VehicleController* vehicle = Vehicle()) return vehicle->Size();
    return 0.0f;
}

// With true, the holder snaps to the active preset; with false, the preset is only checked and the
// glide does the moving. A preset that does not fit is skipped through SetNextCamera, which comes
// back here until one fits. With a chase view at 0 and 2, first-person at 1 and no anchor,
// stepping on from 0 ends at 2. After such a skip the view glides even if a snap was asked for.
void CameraController::UpdateActiveCamera(bool fastCameraRotation) {
    const CameraPreset* preset = ActivePreset();
    if (!preset) return;
    if (!PresetUsable(*preset)) {
        bool anyUsable = false;
        for (const CameraPreset& p : CameraPresets) anyUsable = anyUsable || PresetUsable(p);
        if (anyUsable) {
            SetNextCamera();
            return;
        }
        // Skipping would go round for ever: keep this view, seen from the car's centre.
        if (!reportedNoUsablePreset_)
            engine::Log::Error(
                "No camera preset fits '{}': every preset is first-person and the "
                "car has no FirstPersonCameraPos",
                Vehicle()->gameObject()->name);
        // Limits the error to one message per rig, since this point is reached again on later
        // preset changes and resets.
        reportedNoUsablePreset_ = true;
    }
    if (!fastCameraRotation) return;

    if (preset->EnableRotation) {
        orbit_.TargetHorizontalRotation = 0.0f;
        orbit_.TargetVerticalRotation = 0.0f;
        HorizontalRotation->SetLocalRotation(Quat::Identity());
        VerticalRotation->SetLocalRotation(Quat::Identity());
    }
    engine::Transform* holder = CameraParentTransform.Get();
    // In first person the target point is the anchor itself, so the holder rests on the pivot and
    // needs no ray length of its own.
    if (preset->IsFirstPerson) {
        holder->SetLocalPosition(Vec3::Zero());
        holder->SetLocalRotation(Quat::Identity());
        rayDistance_ = 0.0f;
        localCameraPos_ = Vec3::Zero();
    } else {
        const float size = CurrentTargetSize();
        localCameraPos_ = preset->GetLocalPosition(size);
        holder->SetLocalPosition(localCameraPos_);
        holder->SetLocalRotation(preset->GetLocalRotation(size));
        // The obstacle gap is not included here; CheckObstacles takes the larger of this value and
        // the real distance plus the gap.
        rayDistance_ = localCameraPos_.Magnitude();
    }
}

void CameraController::SetNextCamera() {
    if (CameraPresets.empty()) return;
    // The upper bound passed is the last index: with three presets, stepping on from 2 returns to
    // 0.
    activePresetIndex_ = MathExtentions::Repeat(activePresetIndex_ + 1, 0,
                                                static_cast<int>(CameraPresets.size()) - 1);
    // The yaw and the head offset belong to first person. The third-person branch of LateUpdate
    // does not touch the pivot's local position, so an offset left here would shift the next view
    // sideways.
    limitedHorizontalRotation_ = 0.0f;
    HorizontalRotation->SetLocalPosition(Vec3::Zero());
    engine::Prefs::SetInt(CameraIndexKey(PlayerIndex), activePresetIndex_);
    SoftMoveCamera(true);
}

// UpdateActiveCamera(false) may switch presets and start a glide of its own, so the running glide
// is stopped after it, not before. Two glides at once would both write the holder.
void CameraController::SoftMoveCamera(bool needCheckObstacles) {
    UpdateActiveCamera(false);
    if (softMove_.IsRunning()) StopCoroutine(softMove_);
    // Clearing the handle matters when no new glide starts: LateUpdate leaves out its obstacle
    // step while this one reports running.
    softMove_ = {};
    // An unbound (inactive) rig is placed by the next Initialize instead.
    if (isActiveAndEnabled()) softMove_ = StartCoroutine(DoSoftMoveCamera(needCheckObstacles));
}

// Moves the holder from its present local pose to the preset's, covering a share of the remaining
// way each frame. The targets are read once, before the first wait; a preset change or a new
// trailer starts a fresh glide instead.
engine::Routine CameraController::DoSoftMoveCamera(bool needCheckObstacles) {
    const CameraPreset* preset = ActivePreset();
    if (!preset) co_return;
    const float size = CurrentTargetSize();
    const Vec3 targetPos = preset->GetLocalPosition(size);
    const Quat targetRot = preset->GetLocalRotation(size);
    // The glide keeps its own pose from here on. Reading the holder back each frame would pick up
    // the shake, push and obstacle shifts made after each step, and they would add up.
    Vec3 pos = CameraParentTransform->localPosition();
    Quat rot = CameraParentTransform->localRotation();
    for (;;) {
        // By the end of the frame LateUpdate has moved the rig, so the obstacle ray starts from
        // this frame's pivot.
        co_await engine::WaitForEndOfFrame{};
        // Fetched again after each wait, because the holder may have been destroyed in the
        // meantime.
        engine::Transform* holder = CameraParentTransform.Get();
        if (!holder) co_return;
        // |dot|: q and -q are the same rotation, and the blend may settle on either sign.
        if ((pos - targetPos).SqrMagnitude() < 1e-10f &&
            Mathf::Abs(Quat::Dot(rot, targetRot)) > 0.999999f) {
            // Here the position is within 0.00001 units of the target and the rotation within
            // about 0.16 degrees.
            rayDistance_ = pos.Magnitude() + DistanceToObstacle;
            co_return;
        }
        // At a speed of 5 and a frame of 0.02 s, t is 0.1, a tenth of the remaining way. The clamp
        // keeps a long frame from overshooting, and a speed that is not positive lands in one
        // step.
        const float t = ChangeCameraSpeed > 0.0f
                            ? Mathf::Clamp01(engine::Time::deltaTime() * ChangeCameraSpeed)
                            : 1.0f;
        const Vec3 next = pos + (targetPos - pos) * t;
        // Far from the rig (a long car with a trailer) the steps round to nothing before the
        // end test is met; a stalled glide lands on its target instead of running for ever.
        const bool stalled = t > 0.0f && next.x == pos.x && next.y == pos.y && next.z == pos.z;
        pos = stalled ? targetPos : next;
        rot = Quat::Lerp(rot, targetRot, t);
        holder->SetLocalPosition(pos);
        holder->SetLocalRotation(rot);
        // Must be set before CheckObstacles, which builds the free camera place from it.
        localCameraPos_ = pos;
        rayDistance_ = pos.Magnitude() + DistanceToObstacle;
        // A camera held by an obstacle gets no push, which would move it off the spot just found.
        // When no check is asked for, the ray is not cast and the push applies directly.
        if (!(needCheckObstacles && CheckObstacles())) ApplyGForce();
    }
}

// --- Car events ---

void CameraController::OnResetCar() {
    currentFrame_ = -1;  // the car has just jumped
    transform()->SetPosition(TargetPoint());
    const CameraPreset* preset = ActivePreset();
    // While TimerAfterMouseMove is above zero the orbit stays as the player left it; the snap
    // would turn both angles back to zero.
    if (preset && preset->EnableRotation && orbit_.TimerAfterMouseMove <= 0.0f)
        UpdateActiveCamera(true);
}

// The point is worked out once per frame and shared by later calls in that frame, so code that
// moves or changes the car must first set currentFrame_ to -1. Without a vehicle or its body the
// rig's own position is returned uncached, and placing the rig there leaves it where it is.
engine::Vec3 CameraController::TargetPoint() {
    if (currentFrame_ == engine::Time::frameCount()) return targetPoint_;
    const VehicleController* vehicle = Vehicle();
    if (!vehicle || !vehicle->RB()) return transform()->position();
    const CameraPreset* preset = ActivePreset();
    if (preset && preset->IsFirstPerson && vehicle->FirstPersonCameraPos)
        targetPoint_ = vehicle->FirstPersonCameraPos->position();
    else
        targetPoint_ = vehicle->transform()->TransformPoint(vehicle->Bounds().center);
    currentFrame_ = engine::Time::frameCount();
    return targetPoint_;
}

// --- Steps ---

void CameraController::FixedUpdate() {
    // Measuring in the fixed step makes each speed difference span the same time, whatever the
    // frame rate.
    const CarController* car = Car();
    const CameraPreset* preset = ActivePreset();
    if (!car || !preset) return;
    const float speed = car->CurrentSpeed();
    carSpeedDelta_ =
        CameraRigMath::SpeedDeltaStep(carSpeedDelta_, speed, prevCarSpeed_, preset->GForceLerp);
    prevCarSpeed_ = speed;
}

void CameraController::LateUpdate() {
    CarController* car = Car();
    if (!car) return;
    const CameraPreset* preset = ActivePreset();
    // Without a preset there are no blend rates or angles to use, so the rig follows in position
    // alone.
    if (!preset) {
        transform()->SetPosition(TargetPoint());
        return;
    }
    // One reading serves all the steps below, so heading, speed and ground state belong to the
    // same moment.
    const CameraCarState state = CameraCarState::Read(*car);
    const float dt = engine::Time::deltaTime();
    const float unscaledDt = engine::Time::unscaledDeltaTime();

    // 1. Orbit input.
    engine::Vec2 viewDelta = engine::Vec2::Zero();
    // A preset that forbids rotation still goes through UpdateOrbit, but with a zero view
    // movement.
    if (preset->EnableRotation) {
        if (const CarControllerInput* input = UserControl.Get()) {
            viewDelta = input->ViewDelta();
            manualRotation_ = input->ManualCameraRotation();
        }
    }
    CameraRigMath::UpdateOrbit(orbit_, *preset, manualRotation_, viewDelta, Sensetivity,
                               DellayAfterMouseMove, state, dt);

    // 2. The rig turns toward the car's heading, the surface or the flight path.
    const Quat rigRotation = transform()->rotation();
    const Quat rigTarget = CameraRigMath::RigRotationTarget(*preset, state, rigRotation);
    // Scaled time is used here, so the rig stops turning when time stops, unlike the pivots below.
    transform()->SetRotation(Quat::Lerp(rigRotation, rigTarget, preset->SetRotationSpeed * dt));

    // 3. Orbit pivots (unscaled time: they keep turning in slow motion).
    const float pivotBlend = Mathf::Clamp01(unscaledDt * preset->SetRotationSpeed);
    if (preset->IsFirstPerson) {
        // A negative limit would hand Clamp its bounds in reverse order.
        const float limit = Mathf::Max(preset->LookingBackLimitAngle, 0.0f);
        // The angle is blended as a number, not as a rotation. Looking from 120 to -120 degrees
        // then passes through 0, the front, while the shortest rotation would swing round behind
        // the driver's head.
        limitedHorizontalRotation_ =
            Mathf::Lerp(limitedHorizontalRotation_,
                        Mathf::Clamp(orbit_.TargetHorizontalRotation, -limit, limit), pivotBlend);
        HorizontalRotation->SetLocalRotation(
            Quat::AngleAxis(limitedHorizontalRotation_, Vec3::Up()));
        HorizontalRotation->SetLocalPosition(CameraRigMath::FirstPersonHeadOffset(
            limitedHorizontalRotation_, preset->LookingBackXOffset, limit));
    } else {
        HorizontalRotation->SetLocalRotation(
            Quat::Lerp(HorizontalRotation->localRotation(),
                       Quat::Euler(0.0f, orbit_.TargetHorizontalRotation, 0.0f), pivotBlend));
    }
    VerticalRotation->SetLocalRotation(
        Quat::Lerp(VerticalRotation->localRotation(),
                   Quat::Euler(orbit_.TargetVerticalRotation, 0.0f, 0.0f), pivotBlend));

    // 4. Follow the target point, looking ahead with speed.
    const float speedFactor = CameraRigMath::SpeedFactor(state.speed);
    // This is a copy, so the look-ahead added below does not alter the cached point. The rig must
    // be moved before step 6, which casts its ray from the rig's position.
    Vec3 position = TargetPoint();
    if (preset->VelocityMultiplier > 0.0f)
        position += state.forward * (preset->VelocityMultiplier * speedFactor);
    transform()->SetPosition(position);

    // 5. Field of view.
    if (engine::Camera* cam = MainCamera.Get()) {
        const float target = CameraRigMath::FovTarget(*preset, state, speedFactor);
        const float fov =
            Mathf::Lerp(cam->fieldOfView, target, Mathf::Clamp01(preset->ChangeFovSpeed * dt));
        // Designer values past the projection's range would break the view.
        cam->fieldOfView = Mathf::Clamp(fov, 1.0f, 179.0f);
    }

    // 6. Obstacles and the acceleration push (the soft move does them itself).
    if (!softMove_.IsRunning()) {
        // On a miss CheckObstacles puts the holder back at its base place, so the push is added
        // once per frame and does not build up.
        if (!CheckObstacles()) ApplyGForce();
    }

    // 7. Speed shake.
    UpdateEffects();
}

// Returns true when an obstacle decided the holder's place. Otherwise it puts the holder at its
// base place plus shake, without the push, and returns false so the caller can add it.
bool CameraController::CheckObstacles() {
    engine::Transform* holder = CameraParentTransform.Get();
    const CameraPreset* preset = ActivePreset();
    if (preset && preset->CheckObstacles) {
        const Vec3 pivot = transform()->position();
        // Where the camera goes when nothing is in the way: its preset place with the shake
        // and the acceleration push that ApplyGForce adds next. Aiming there (not at the
        // holder) keeps the direction when the holder was pushed onto the pivot, and a ray
        // reaching that far keeps a camera pushed back under acceleration out of the wall.
        Vec3 free = localCameraPos_ + currentShakeCameraPos_;
        // The same offset ApplyGForce will add, in the same local space, so the ray tests the
        // place the camera will really take.
        free.z += CameraRigMath::GForceZOffset(*preset, carSpeedDelta_);
        engine::Transform* parent = holder->parent();
        const Vec3 desired = parent ? parent->TransformPoint(free) : holder->position();
        const Vec3 toCamera = desired - pivot;
        const float distance = toCamera.Magnitude();
        // The ray extends past the camera by the gap. With the camera 5 from the pivot, a gap of
        // 0.3 and rayDistance_ 5, the length is 5.3 - 0.2 = 5.1, which from its start at 0.2 ends
        // 5.3 out. A wall just behind the camera therefore counts.
        const float rayLength =
            Mathf::Max(rayDistance_, distance + DistanceToObstacle) - kRayStartOffset;
        // At almost zero distance there is no direction to divide out, as in first person without
        // shake or push.
        if (distance > 1e-5f && rayLength > 0.0f) {
            const Vec3 d = toCamera / distance;
            const CarController* car = Car();
            const int count = engine::Physics::RaycastNonAlloc(
                pivot + d * kRayStartOffset, d, hits_, rayLength, ObstacleMask,
                engine::QueryTriggerInteraction::Ignore, car ? car->RB() : nullptr);
            const engine::RaycastHit* nearest = nullptr;
            for (int i = 0; i < count; ++i) {
                const engine::RaycastHit& h = hits_[i];
                // Moving bodies and cars do not push the camera.
                if (!h.collider || h.collider->isTrigger() || h.collider->attachedRigidbody())
                    continue;
                // The nearest hit is picked by hand, so the order in which hits are returned does
                // not matter.
                if (!nearest || h.distance < nearest->distance) nearest = &h;
            }
            if (nearest) {
                hit_ = *nearest;
                // Hit distances count from the ray's start, so the offset is added back. A hit at
                // 2.0 is 2.2 from the pivot and, with a gap of 0.3, puts the camera at 1.9. A hit
                // at 0.05 is only 0.25 out; stepping back 0.3 would pass behind the pivot, so the
                // pivot itself is used.
                const float fromPivot = kRayStartOffset + nearest->distance;
                holder->SetPosition(fromPivot > DistanceToObstacle
                                        ? nearest->point - d * DistanceToObstacle
                                        : pivot);
                return true;
            }
        }
    }
    hit_ = engine::RaycastHit{};
    holder->SetLocalPosition(localCameraPos_ + currentShakeCameraPos_);
    return false;
}

// Adds to the holder's present z, so the holder must have been freshly placed in the same step;
// calling this twice would push twice.
void CameraController::ApplyGForce() {
    const CameraPreset* preset = ActivePreset();
    if (!preset || !preset->EnableGForceOffset) return;
    engine::Transform* holder = CameraParentTransform.Get();
    Vec3 local = holder->localPosition();
    local.z += CameraRigMath::GForceZOffset(*preset, carSpeedDelta_);
    holder->SetLocalPosition(local);
}

// Runs last in LateUpdate, so the new shake offset takes effect at the next CheckObstacles call.
void CameraController::UpdateEffects() {
    const CameraPreset* preset = ActivePreset();
    const CarController* car = Car();
    if (!preset || !car) return;
    CameraRigMath::UpdateShake(*preset, car->CurrentSpeed(), engine::Time::deltaTime(),
                               currentShakeCameraPos_, targetShakeCameraPos_);
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::CameraController)
