/*
 * Settles which car the player drives and rebuilds what depends on that choice. Start gathers
 * start positions and cars, then either leaves the choice to the car selector or picks, or if need
 * be spawns, a car itself. Later changes come through SetNewPlayerCar, SetNextCar or the
 * UpdateSelectedCars overload taking a car; these set playerCar1_ first and then run one chain:
 * bind the player object, recheck the break screen, initialise the managers. AllCars is the shared
 * list that Start fills and SetNextCar walks. A run report follows the current car from
 * AwakeSingleton until OnDestroy.
 */
#include "game/vehicle/GameController.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Spawn.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/platform/AmbientTraffic.h"
#include "engine/platform/Application.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/widgets/Text.h"
#include "game/ExecutionOrder.h"
#include "game/ai/Autopilot.h"
#include "game/ai/PositioningAIControl.h"
#include "game/damage/CarBreakScreen.h"
#include "game/damage/VehicleDamageController.h"
#include "game/flow/AdsManager.h"
#include "game/garage/CarSelectScreen.h"
#include "game/garage/CarSelector.h"
#include "game/modes/CarDemolitionScore.h"
#include "game/modes/PlayerStunt.h"
#include "game/modes/PoliceCarLogic.h"
#include "game/modes/RaceController.h"
#include "game/presentation/CarSpeedVFX.h"
#include "game/presentation/VehicleSFX.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/GameSettings.h"
#include "game/vehicle/InitializePlayer.h"
#include "game/vehicle/MathExtentions.h"
#include "game/vehicle/ModeManagers.h"
#include "game/vehicle/PlayerCarUtils.h"
#include "game/vehicle/PlayerRunReport.h"
#include "game/vehicle/Settings.h"
#include "game/vehicle/VehicleController.h"

namespace Vexa {

void GameController::Reflect(engine::TypeBuilder<GameController>& t) {
    ReflectSingleton(t);
    // "PlayerCar1" maps to the private playerCar1_, so a car set through reflection makes Start
    // skip its own pick.
    t.Field("GlobalDeformMultiplier", &GameController::GlobalDeformMultiplier)
        .Field("SearchForBotCars", &GameController::SearchForBotCars)
        .Field("TimeScaleText", &GameController::TimeScaleText)
        .Field("StartPositions", &GameController::StartPositions)
        .Field("AllCars", &GameController::AllCars)
        .Field("_startCar", &GameController::_startCar)
        .Field("m_SplitScreen", &GameController::m_SplitScreen)
        .Field("PlayerCar1", &GameController::playerCar1_)
        .Method("SetNextCar", &GameController::SetNextCar)
        .Method("RestartScene", &GameController::RestartScene)
        .Method("ChangeTimeScale", &GameController::ChangeTimeScale)
        .Method("HideAnyManager", &GameController::HideAnyManager)
        .Method("ShowAnyManager", &GameController::ShowAnyManager)
        .ExecutionOrder(order::kGameController);
}

// Defaulted here and not in the header because the unique_ptr to PlayerRunReport needs the
// complete type, which the header only forward-declares.
GameController::GameController() = default;
GameController::~GameController() = default;

void GameController::AwakeSingleton() {
    report_ = std::make_unique<PlayerRunReport>();
}

void GameController::OnDestroy() {
    report_.reset();
}

namespace {

// Either component is enough to mark a bot. The car must not be null.
bool IsBot(const CarController* car) {
    return car->GetComponent<PositioningAIControl>() || car->GetComponent<PoliceCarLogic>();
}

template <class T>
bool Contains(const std::vector<engine::Ref<T>>& list, const T* item) {
    // Compares by object identity, so two cars spawned from one template count as different
    // entries.
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.Get() == item; });
}

// Whether spawning the template gives a car: its root names a CarController (or a type
// derived from it) among its components.
bool TemplateIsCar(const engine::Template* tpl) {
    // Reads the template's JSON, so nothing has to be spawned to find out. Entries without a
    // string "type" and types the registry does not know are skipped rather than treated as
    // errors.
    const auto& tree = tpl->tree();
    auto it = tree.find("components");
    if (it == tree.end() || !it->is_array()) return false;
    for (const auto& component : *it) {
        auto type = component.find("type");
        if (type == component.end() || !type->is_string()) continue;
        const engine::TypeInfo* info = engine::TypeRegistry::Find(type->get<std::string>());
        if (info && info->IsA(CarController::StaticType())) return true;
    }
    return false;
}

}  // namespace

// --- First frame ---

void GameController::Start() {
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);  // the level is being played
    if (TimeScaleText) TimeScaleText->gameObject()->SetActive(false);

    // Unset entries go first, so a list holding only empty slots also falls back to the "Respawn"
    // objects, and SpawnFirstAvailableCar can use front() without a null check.
    std::erase_if(StartPositions, [](const auto& t) { return !t; });
    if (StartPositions.empty()) {
        for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Respawn"))
            StartPositions.emplace_back(go->transform());
    }
    std::erase_if(AllCars, [](const auto& c) { return !c; });

    if (CarSelector::Instance) {
        // The selector brings the player's car; the cars placed in the level can still be
        // taken over with the next-car key.
        engine::Log::Info("NotSearching for cars - CarSelector exists");
        // No player is bound on this path; that waits until a car is handed over through
        // SetNewPlayerCar. Bots stay out of the list whatever SearchForBotCars says.
        for (CarController* car : engine::FindObjectsOfType<CarController>())
            if (!IsBot(car) && !Contains(AllCars, car)) AllCars.emplace_back(car);
        return;
    }

    AllVehicles.clear();
    for (VehicleController* v : engine::FindObjectsOfType<VehicleController>())
        AllVehicles.emplace_back(v);
    std::vector<CarController*> cars = engine::FindObjectsOfType<CarController>();

    CarController* candidate = nullptr;
    for (size_t i = 0; i < cars.size(); ++i) {
        CarController* car = cars[i];
        auto* damage = car->GetComponent<VehicleDamageController>();
        // Multiplies the car's own value, so differences between cars survive. With a global
        // factor of 2, a bot's strength doubles, while a non-bot car in a race ends at 2 * 0.75 =
        // 1.5 times its value.
        if (damage) damage->DeformMultiplier *= GlobalDeformMultiplier;
        if (IsBot(car)) {
            if (!SearchForBotCars) {
                cars.erase(cars.begin() + static_cast<std::ptrdiff_t>(i));
                // Steps back so the car that slid into slot i is not skipped. At i = 0 the
                // unsigned index wraps round and the loop's ++i brings it back to 0.
                --i;
            }
            // A bot kept in the list can be selected later but never becomes the candidate.
            continue;
        }
        // The last non-bot car wins, unless _startCar is met, which then sticks. For cars A, B, C
        // the candidate is C without a _startCar, and B when _startCar is B.
        if (!(_startCar && candidate == _startCar.Get())) candidate = car;
        if (damage && RaceController::Instance) damage->DeformMultiplier *= 0.75f;
    }
    // Designer entries keep their place at the front; found cars are appended once each, which
    // sets the order SetNextCar steps through.
    for (CarController* car : cars)
        if (!Contains(AllCars, car)) AllCars.emplace_back(car);

    if (!playerCar1_) {
        if (!AllCars.empty()) {
            // Without a candidate the first listed car is taken, which can be a bot when
            // SearchForBotCars kept it.
            playerCar1_ = candidate ? candidate : AllCars.front().Get();
        } else if (CarController* spawned = SpawnFirstAvailableCar()) {
            playerCar1_ = spawned;
            // The scene scan ran before this car existed, so it is added to both lists by hand.
            AllVehicles.emplace_back(spawned);
            AllCars.emplace_back(spawned);
        } else {
            engine::Log::Error(
                "GameController: no car in the scene and no car template in "
                "GameSettings.AvailableVehicles; the player has nothing to drive");
            return;
        }
    }
    UpdateSelectedCars(true);
}

// Tries the templates in list order and returns the first that yields a car, placed at the first
// start position if there is one. Templates are checked before spawning, so one that is not a car
// leaves no object in the scene. Returns null when none fits.
CarController* GameController::SpawnFirstAvailableCar() {
    for (const auto& tpl : B::GameSettings()->AvailableVehicles) {
        if (!tpl || !TemplateIsCar(tpl.Get())) continue;
        engine::GameObject* go = nullptr;
        if (!StartPositions.empty()) {
            const engine::Transform* start = StartPositions.front().Get();
            go = engine::Instantiate(tpl.Get(), start->position(), start->rotation());
        } else {
            go = engine::Instantiate(tpl.Get());
        }
        if (CarController* car = go ? go->GetComponent<CarController>() : nullptr) return car;
    }
    return nullptr;
}

// --- Binding ---

void GameController::UpdateSelectedCars(bool reinitializeManagers) {
    // The existing player object is passed in and reused; a new one is spawned only when there is
    // none or it is being destroyed. The binding comes first, so the break screen and the managers
    // run against the new car.
    player1_ = UpdateSelectedCar(player1_.Get(), playerCar1_.Get());
    if (CarBreakScreen::Instance) CarBreakScreen::Instance->RecheckCarBreakState();
    if (reinitializeManagers) InitializeManagers();
}

// Unlike SetNewPlayerCar, this does not add the car to AllCars. If it is not listed, SetNextCar
// goes on from the first entry.
void GameController::UpdateSelectedCars(CarController* newCar) {
    playerCar1_ = newCar;
    UpdateSelectedCars(true);
}

// Returns the player object even when Initialize fails; null means only that no player could be
// created.
InitializePlayer* GameController::UpdateSelectedCar(InitializePlayer* player, CarController* car) {
    // A player whose binding failed is on its way out; it does not count.
    if (player && player->gameObject()->IsDestroying()) player = nullptr;
    if (!player) {
        ResourcesSettings* resources = B::ResourcesSettings();
        const bool mobile = GameSettings::IsMobilePlatform();
        engine::Template* tpl = mobile ? resources->PlayerControllerTemplate_ForMobile.Get()
                                       : resources->PlayerControllerTemplate.Get();
        if (!tpl) {
            engine::Log::Error(
                "GameController: no player template ({}) in the resource settings",
                mobile ? "PlayerControllerTemplate_ForMobile" : "PlayerControllerTemplate");
            return nullptr;
        }
        engine::GameObject* go = engine::Instantiate(tpl);
        player = go ? go->GetComponent<InitializePlayer>() : nullptr;
        if (!player) {
            engine::Log::Error("GameController: player template '{}' has no player component",
                               tpl->name);
            // The template produced an object without the needed component; it is destroyed so
            // that failed attempts do not pile up in the scene.
            if (go) engine::Object::Destroy(go);
            return nullptr;
        }
    }
    Autopilot::TakeOver(car);  // before binding, so the input leaves the AI in charge
    // The car's name is read only after a successful binding, as Initialize refuses a null
    // vehicle.
    if (player->Initialize(car)) {
        const std::string& carName = car->gameObject()->name;
        player->gameObject()->name = "PlayerController_" + carName;
        engine::Log::Info("Player for {} is initialized", carName);
    }
    return player;
}

void GameController::InitializeManagers() {
    ModeManagers::InitializeAll();

    CarController* car = playerCar1_.Get();
    // Without a car the speed effect keeps its former target, whereas the traffic below is given
    // null.
    if (CarSpeedVFX::Instance && car) CarSpeedVFX::Instance->SetPlayer(car->RB());
    // The former car's utilities are switched off before the reference moves on; afterwards
    // nothing here could reach them.
    if (lastPlayerUtils) lastPlayerUtils->DisableAll();
    lastPlayerUtils = car ? car->gameObject()->AddComponent<PlayerCarUtils>() : nullptr;
    // The ambient traffic keeps its cars round the player and out of the camera's sight.
    if (engine::AmbientTraffic* traffic = engine::AmbientTraffic::Instance()) {
        traffic->SetPlayer(car ? car->transform() : nullptr);
        if (engine::Camera* camera = engine::Camera::main())
            traffic->SetViewer(camera->transform());
    }
}

void GameController::SetNewPlayerCar(CarController* newCar) {
    // Listing the car lets SetNextCar find its position and step on from there. A null car is not
    // listed but still runs the full re-bind.
    if (newCar && !Contains(AllCars, newCar)) AllCars.emplace_back(newCar);
    playerCar1_ = newCar;
    UpdateSelectedCars(true);
}

void GameController::HideAnyManager() {
    ModeManagers::HideAll();
}

void GameController::ShowAnyManager() {
    ModeManagers::ShowAll();
}

// --- Switching cars, restart, time ---

void GameController::SetNextCar() {
    // The refusals come before any change, so a rejected switch leaves the current car as it was.
    // A selection screen that opens takes over the choice.
    if (AdsManager::IsInAd()) return;
    if (CarSelectScreen::Instance && CarSelectScreen::Instance->ShowCarSelectionScreen()) return;
    if (RaceController::Instance) {
        engine::Log::Info("Cannot change cars in Race mode");
        return;
    }
    // A car destroyed during the level must not be picked (the binding would fail and take
    // the player object with it).
    std::erase_if(AllCars, [](const auto& c) { return !c || c->IsDestroying(); });
    // Counted after the purge, so one live car beside a destroyed one means there is nothing to
    // switch to.
    if (AllCars.size() < 2) return;

    CarController* current = playerCar1_.Get();
    if (current) {
        // The old car gives up its player-only parts while it is still known as current; after
        // playerCar1_ changes, this method no longer has a way to them.
        if (VehicleSFX* sfx = current->VehicleSFX()) sfx->RemoveStudioListiner();
        if (auto* score = current->GetComponent<CarDemolitionScore>()) score->RemoveDamageSys();
        if (auto* stunt = current->GetComponent<PlayerStunt>()) engine::Object::Destroy(stunt);
    }
    int index = 0;
    if (current) {
        auto it = std::find_if(AllCars.begin(), AllCars.end(),
                               [&](const auto& c) { return c.Get() == current; });
        index = it == AllCars.end() ? -1 : static_cast<int>(it - AllCars.begin());
    }
    const int count = static_cast<int>(AllCars.size());
    // Wraps past the end: with 3 cars and the current one at index 2, Repeat(3, 0, 2) gives 0. A
    // current car missing from the list has index -1 and leads to 0; with no current car, the
    // second entry is taken.
    const int next = MathExtentions::Repeat(current ? index + 1 : 1, 0, count - 1);
    playerCar1_ = AllCars[static_cast<size_t>(next)].Get();
    UpdateSelectedCars(true);
}

void GameController::RestartScene() {
    const int index = engine::SceneManager::GetActiveScene().buildIndex();
    if (index >= 0)
        engine::SceneManager::LoadScene(index);
    else
        engine::SceneManager::ReloadActiveScene();  // a scene opened by path has no index
}

void GameController::ChangeTimeScale(float delta) {
    // Clamped after adding: 1.9 + 0.5 gives 2.0, and 0.3 - 0.5 gives 0.1, so the game can never be
    // stopped from here.
    const float scale = engine::Mathf::Clamp(engine::Time::timeScale() + delta, 0.1f, 2.0f);
    engine::Time::SetTimeScale(scale);
    if (!TimeScaleText) return;
    // Compared approximately because repeated float steps may not land exactly on 1. The scale is
    // already set by now, so a scene without the label still changes speed.
    TimeScaleText->gameObject()->SetActive(!engine::Mathf::Approximately(scale, 1.0f));
    TimeScaleText->text = fmt::format("Time scale: {}", scale);
}

// --- Run report ---

void GameController::FixedUpdate() {
    // Observe runs per physics step and Tick per frame. Both take the car anew, so a switch needs
    // no notice to the report; the check covers the time before AwakeSingleton and after
    // OnDestroy.
    if (report_) report_->Observe(playerCar1_.Get());
}

void GameController::Update() {
    if (report_) report_->Tick(playerCar1_.Get(), engine::Time::timeAsDouble());
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::GameController)
