/*
 * Holds a car's tuning state: a wheel model index, height, roll and size steps per axle, and
 * paintable parts grouped by type. A saved string is parsed into those fields, the wheels are
 * mounted from them, and colours follow once the groups have been rebuilt. Changing the wheel
 * model changes which parts the car has, so each change is followed a frame later by
 * RefreshCategories, which also updates an open tuning screen. SetupForTuning and ExitTuning are a
 * pair that park the car and put it back with its saved pose and constraints.
 */
#include "game/garage/CarTuning.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/garage/TunableObject.h"
#include "game/garage/TuningManager.h"
#include "game/garage/TuningString.h"
#include "game/garage/WheelTuner.h"
#include "game/vehicle/CarController.h"

// Only authored and tunable values are exposed here; the part groups are rebuilt from the car's
// children.
void CarTuning::Reflect(engine::TypeBuilder<CarTuning>& t) {
    t.Field("CameraOffsetFactor", &CarTuning::CameraOffsetFactor)
        .Field("Wheels", &CarTuning::Wheels)
        .Field("wheelsID", &CarTuning::wheelsID)
        .Field("frontWheelH", &CarTuning::frontWheelH)
        .Field("rearWheelH", &CarTuning::rearWheelH)
        .Field("minWheelH", &CarTuning::minWheelH)
        .Field("maxWheelH", &CarTuning::maxWheelH)
        .Field("frontWheelSize", &CarTuning::frontWheelSize)
        .Field("rearWheelSize", &CarTuning::rearWheelSize)
        .Field("minWheelSize", &CarTuning::minWheelSize)
        .Field("maxWheelSize", &CarTuning::maxWheelSize)
        .Field("frontWheelRoll", &CarTuning::frontWheelRoll)
        .Field("rearWheelRoll", &CarTuning::rearWheelRoll)
        .Field("maxWheelRoll", &CarTuning::maxWheelRoll)
        .Field("wheelsSwitchFrom", &CarTuning::wheelsSwitchFrom);
}

ENGINE_REGISTER(CarTuning)

namespace {

// Steps are divided by 10 in single precision.
float Lerp(float min, float max, int step) {
    // Step 0 gives min and step 10 gives max: from 0.2 to 0.6, step 5 gives 0.4. The step is not
    // clamped, so 12 would give 0.68, beyond max.
    return min + (static_cast<float>(step) / 10.0f) * (max - min);
}

}  // namespace

// --- The tuning string ---

void CarTuning::LoadFromStr(const std::string& saveStr) {
    // A string under two characters leaves the present tuning untouched.
    if (saveStr.size() < 2) {
        engine::Log::Warning("Cannot load from string too short:{}", saveStr);
        return;
    }
    StartCoroutine(LoadRoutine(saveStr));
}

// Takes the string by value, because the routine goes on after LoadFromStr and its caller's
// argument are gone.
engine::Routine CarTuning::LoadRoutine(std::string saveStr) {
    const TuningString::Parsed parsed = TuningString::Parse(saveStr);
    // The order of these pointers is the field order of the string and must match the list given
    // to Format in TuningToString, or saved values come back in the wrong fields.
    int* const fields[TuningString::kWheelFields] = {
        &wheelsID,      &frontWheelH,    &rearWheelH,   &frontWheelRoll,
        &rearWheelRoll, &frontWheelSize, &rearWheelSize};
    // Only fields that were read are replaced. If three were read, the wheel model and both
    // heights change while rolls and sizes keep their values.
    for (int i = 0; i < parsed.wheelFieldsRead; ++i) *fields[i] = parsed.wheels[i];
    // The saved index may be higher than the number of models this car has.
    wheelsID = std::clamp(wheelsID, 0, MaxWheelsID());
    if (!parsed.complete)
        engine::Log::Warning("Tuning string \"{}\" stops early: {}", saveStr, parsed.fault);
    // With nothing read there is nothing to mount, and the warning has been given above.
    if (parsed.wheelFieldsRead == 0) co_return;

    // The wheels show what was read, so what the car writes next matches what it shows.
    if (startWheelsID == -1) startWheelsID = wheelsID;
    // With the start index set above, a later InitialzieWheels returns at once and does not mount
    // the wheels a second time.
    MountWheels();
    // Colours are applied only when the wheel fields were complete.
    if (parsed.wheelFieldsRead < TuningString::kWheelFields) co_return;

    // Colours must wait for this: the groups are thrown away and rebuilt here, and parts on the
    // newly mounted wheels are only then in them.
    co_await StartCoroutine(RefreshCategories());
    // A colour for a part type this car lacks is skipped.
    for (const TuningString::ColorEntry& entry : parsed.colors)
        if (TuningCategory* category =
                GetExistantCategoryByType(static_cast<::TuningType>(entry.type)))
            category->SetNewColor(entry.color);
}

// Builds the groups first if nobody has, as otherwise a car saved early would lose its colours.
// Colour entries follow the order of the groups.
std::string CarTuning::TuningToString() {
    InitializeTuning();
    std::vector<std::string> entries;
    entries.reserve(tuningCategories.size());
    for (const TuningCategory& category : tuningCategories) entries.push_back(category.SaveStr());
    return TuningString::Format({wheelsID, frontWheelH, rearWheelH, frontWheelRoll, rearWheelRoll,
                                 frontWheelSize, rearWheelSize},
                                entries);
}

// --- Part groups ---

void CarTuning::InitializeTuning() {
    // Builds the groups on first use only; after a change of parts, ForceInitialize has to be
    // called directly.
    if (inited) return;
    inited = true;
    ForceInitialize();
}

void CarTuning::ForceInitialize() {
    // Starts from nothing, so pointers to earlier groups are no longer valid after this call.
    tuningCategories.clear();
    // Own components first, then the children depth first; switched-off or departing wheel
    // models are not part of the car any more.
    for (TunableObject* object : GetComponentsInChildren<TunableObject>()) {
        if (object->gameObject()->IsDestroying()) continue;
        GetOrAddTuningCategoryByType(object->TuningType).TunableObjects.push_back(object);
    }
}

// A new type is added at the end, so groups stand in the order in which their first part was met.
TuningCategory& CarTuning::GetOrAddTuningCategoryByType(::TuningType type) {
    if (TuningCategory* found = GetExistantCategoryByType(type)) return *found;
    tuningCategories.push_back(TuningCategory{type, {}});
    return tuningCategories.back();
}

// Null when the car has no part of this type; unlike the method above, it does not add a group.
TuningCategory* CarTuning::GetExistantCategoryByType(::TuningType type) {
    for (TuningCategory& category : tuningCategories)
        if (category.TuningType == type) return &category;
    return nullptr;
}

bool CarTuning::HasCategoryByType(::TuningType type) {
    return GetExistantCategoryByType(type) != nullptr;
}

// Works on the groups as they stand and does nothing before they have been built.
void CarTuning::ApplyDefaultColor() {
    for (const TuningCategory& category : tuningCategories) category.ApplyDefaultColor();
}

// --- Wheels ---

float CarTuning::GetFrontWheelH() const {
    return Lerp(minWheelH, maxWheelH, frontWheelH);
}
float CarTuning::GetRearWheelH() const {
    return Lerp(minWheelH, maxWheelH, rearWheelH);
}
float CarTuning::GetFrontWheelSize() const {
    return Lerp(minWheelSize, maxWheelSize, frontWheelSize);
}
float CarTuning::GetRearWheelSize() const {
    return Lerp(minWheelSize, maxWheelSize, rearWheelSize);
}
// Roll has no minimum, so step 0 is upright and step 10 the full maxWheelRoll: with a maximum of
// 8, step 5 gives 4.
float CarTuning::GetFrontWheelRoll() const {
    return maxWheelRoll * (static_cast<float>(frontWheelRoll) / 10.0f);
}
float CarTuning::GetRearWheelRoll() const {
    return maxWheelRoll * (static_cast<float>(rearWheelRoll) / 10.0f);
}

// Like the five setters below, it stores the step first, because the getter computes the real
// value from the stored field, then passes that to the wheels of its own axle. The step is stored
// unclamped.
void CarTuning::FrontWheelSetHigh(int step) {
    frontWheelH = step;
    for (const auto& w : Wheels)
        if (w && w->IsFrontWheel) w->SetHeight(GetFrontWheelH());
}
void CarTuning::RearWheelSetHigh(int step) {
    rearWheelH = step;
    for (const auto& w : Wheels)
        if (w && !w->IsFrontWheel) w->SetHeight(GetRearWheelH());
}
void CarTuning::FrontWheelSetRoll(int step) {
    frontWheelRoll = step;
    for (const auto& w : Wheels)
        if (w && w->IsFrontWheel) w->SetRoll(GetFrontWheelRoll());
}
void CarTuning::RearWheelSetRoll(int step) {
    rearWheelRoll = step;
    for (const auto& w : Wheels)
        if (w && !w->IsFrontWheel) w->SetRoll(GetRearWheelRoll());
}
void CarTuning::FrontWheelSetSize(int step) {
    frontWheelSize = step;
    for (const auto& w : Wheels)
        if (w && w->IsFrontWheel) w->SetSize(GetFrontWheelSize());
}
void CarTuning::RearWheelSetSize(int step) {
    rearWheelSize = step;
    for (const auto& w : Wheels)
        if (w && !w->IsFrontWheel) w->SetSize(GetRearWheelSize());
}

// Brings one wheel in line with the steps of its axle, which IsFrontWheel selects.
void CarTuning::ApplyAxleSteps(WheelTuner& wheel) const {
    const bool front = wheel.IsFrontWheel;
    wheel.SetHeight(front ? GetFrontWheelH() : GetRearWheelH());
    wheel.SetRoll(front ? GetFrontWheelRoll() : GetRearWheelRoll());
    wheel.SetSize(front ? GetFrontWheelSize() : GetRearWheelSize());
}

// The model goes on first and the axle steps after it, so they act on the wheel now mounted. Empty
// entries are skipped.
void CarTuning::MountWheels() {
    for (const auto& w : Wheels) {
        if (!w) continue;
        w->InitializeWheel(wheelsID);
        ApplyAxleSteps(*w);
    }
}

// The first wheel's model count stands for the whole car. Never below 0, even with no models, so
// the clamps that use it keep a valid range.
int CarTuning::MaxWheelsID() const {
    if (Wheels.empty() || !Wheels.front()) return 0;
    return std::max(Wheels.front()->SkinCount() - 1, 0);
}

// A start index of -1 means the wheels have not been mounted yet, so the work is done once,
// whether Start, a wheel change or a loaded string comes first.
void CarTuning::InitialzieWheels() {
    if (startWheelsID != -1) return;
    wheelsID = std::clamp(wheelsID, 0, MaxWheelsID());
    startWheelsID = wheelsID;
    MountWheels();
    // Comes after mounting, because the wheel models can bring tunable parts of their own.
    ForceInitialize();
    inited = true;
}

// The category is remembered for the refresh a frame later, which selects it again on the tuning
// screen.
void CarTuning::NextWheels(::TuningType from) {
    wheelsSwitchFrom = from;
    InitialzieWheels();
    // Stops at the last model and does not wrap: with a highest index of 4, going on from 4 stays
    // at 4.
    wheelsID = std::min(wheelsID + 1, MaxWheelsID());
    for (const auto& w : Wheels)
        if (w) w->InitializeWheel(wheelsID);
    StartCategoryRefresh();
}

void CarTuning::PrevWheels(::TuningType from) {
    wheelsSwitchFrom = from;
    InitialzieWheels();
    // Stops at 0 in the same way.
    wheelsID = std::max(wheelsID - 1, 0);
    for (const auto& w : Wheels)
        if (w) w->InitializeWheel(wheelsID);
    StartCategoryRefresh();
}

void CarTuning::StartCategoryRefresh() {
    StartCoroutine(RefreshCategories());
}

// The frame's wait lets the wheel swap finish before the parts are collected. LoadRoutine awaits
// this routine, while the wheel buttons just start it.
engine::Routine CarTuning::RefreshCategories() {
    co_await engine::NextFrame{};
    ForceInitialize();
    // Keeps a later InitializeTuning from building the same groups again.
    inited = true;
    // The open tuning screen, when it is tuning this car, follows the new groups.
    TuningManager* screen = TuningManager::Instance.Get();
    // Another car's screen must not react when this car's wheels change, for instance while its
    // saved tuning loads.
    if (screen && TuningManager::IsTuning && screen->carTuning.Get() == this) {
        screen->SelectNewCategory(wheelsSwitchFrom);
        screen->UpdateTuningCategories();
        screen->UpdateApplyButton();
    }
}

// Mounts the wheels unless a loaded string or a wheel change has already done so.
void CarTuning::Start() {
    InitialzieWheels();
}

// --- Parking ---

Vexa::CarController* CarTuning::FindCar() {
    // The car is looked up once and kept; while none is found, each call tries again.
    if (!car) car = GetComponent<Vexa::CarController>();
    return car.Get();
}

// Moves the car to the tuning spot, turned to no rotation, and remembers where it was. Without a
// rigid body only the transform is moved.
void CarTuning::SetupForTuning(const engine::Vec3& teleportToPos) {
    InitializeTuning();
    // FindCar fills the car field, so it has to be evaluated before car is used.
    engine::Rigidbody* rb = FindCar() ? car->RB() : GetComponent<engine::Rigidbody>();
    if (!rb) {
        engine::Log::Warning("CarTuning '{}' has no rigid body to park", gameObject()->name);
        carPosWas = transform()->position();
        carRotWas = transform()->rotation();
        transform()->SetPositionAndRotation(teleportToPos, engine::Quat::Identity());
        return;
    }
    // A second parking keeps the pose and constraints saved by the first.
    if (!parked_) {
        // Pose and constraints are read before anything below changes them, since ExitTuning
        // restores exactly these.
        carRotWas = rb->rotation();
        carPosWas = rb->position();
        constraintsWas_ = rb->constraints();
        parked_ = true;
    }
    // Holds the car in place sideways and lengthwise but leaves height free, so it can still rise
    // and sink on its wheels.
    rb->SetConstraints(engine::RigidbodyConstraints::FreezePositionX |
                       engine::RigidbodyConstraints::FreezePositionZ);
    // Speed and spin are cleared so the car does not carry its motion to the new spot.
    rb->SetVelocity(engine::Vec3::Zero());
    rb->SetAngularVelocity(engine::Vec3::Zero());
    rb->SetPosition(teleportToPos);
    rb->SetRotation(engine::Quat::Identity());
    // The transform is set along with the body, so code reading it right away sees the new pose.
    transform()->SetPositionAndRotation(teleportToPos, engine::Quat::Identity());
}

// Undoes SetupForTuning and relies on the values saved there, so it must not be called without it.
void CarTuning::ExitTuning() {
    engine::Rigidbody* rb = FindCar() ? car->RB() : GetComponent<engine::Rigidbody>();
    if (!rb) {
        transform()->SetPositionAndRotation(carPosWas, carRotWas);
        return;
    }
    rb->SetPosition(carPosWas);
    rb->SetRotation(carRotWas);
    rb->SetVelocity(engine::Vec3::Zero());
    rb->SetAngularVelocity(engine::Vec3::Zero());
    transform()->SetPositionAndRotation(carPosWas, carRotWas);
    // The constraints return last, once the pose is back and the car stands still.
    rb->SetConstraints(constraintsWas_);
    // Lets the next parking save a new pose.
    parked_ = false;
}

// --- Authoring ---

void CarTuning::DetectWheelsOrientation() {
    // The list is rebuilt from the children, inactive ones included, so entries set by hand are
    // replaced.
    Wheels.clear();
    for (WheelTuner* w : GetComponentsInChildren<WheelTuner>(true)) Wheels.push_back(w);
    if (Wheels.empty()) return;
    // Front is judged by world z, so the car must face along positive z when this runs.
    float maxZ = Wheels.front()->transform()->position().z;
    for (const auto& w : Wheels) maxZ = std::max(maxZ, w->transform()->position().z);
    for (const auto& w : Wheels) {
        engine::Transform* pivot = w->Pivot();
        // Right means a pivot with positive local x; a wheel without a pivot counts as left.
        w->IsRightWheel = pivot && pivot->localPosition().x > 0.0f;
        // A tenth of a unit of slack lets both front wheels pass: with the foremost at 1.40, one
        // at 1.38 reaches 1.48 and is front, while one at -1.30 is rear.
        w->IsFrontWheel = w->transform()->position().z + 0.1f > maxZ;
    }
}
