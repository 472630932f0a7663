#pragma once
// GameController: the scene singleton of every level. On the first frame it collects the
// start positions and the cars, picks or spawns the player's car, binds the player object
// to it and initialises the mode managers the scene holds; afterwards it switches the player
// between cars, re-binds the player when another system hands it a car, hides and shows the
// managers' HUDs, restarts the scene and changes the time scale.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/vehicle/Singleton.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace Vexa {

class CarController;
class InitializePlayer;
class PlayerCarUtils;
class PlayerRunReport;
class VehicleController;

class GameController : public Singleton<GameController> {
    ENGINE_TYPE(GameController, Vexa::Singleton<GameController>)
    GameController();
    ~GameController() override;

    // --- Designer fields ---
    float GlobalDeformMultiplier = 1.0f;      // on every found car's deformation strength
    bool SearchForBotCars = false;            // keep AI and police cars selectable
    engine::Ref<engine::Text> TimeScaleText;  // shown while the time scale is not 1
    std::vector<engine::Ref<engine::Transform>> StartPositions;  // or the "Respawn" objects
    std::vector<engine::Ref<CarController>> AllCars;             // in selection order
    engine::Ref<CarController> _startCar;                        // preferred starting car
    bool m_SplitScreen = false;  // stored only: the game never splits the screen

    // --- State ---
    InitializePlayer* Player1() const { return player1_.Get(); }
    InitializePlayer* Player2() const { return player2_.Get(); }  // never created
    CarController* PlayerCar1() const { return playerCar1_.Get(); }
    CarController* PlayerCar2() const { return playerCar2_.Get(); }  // never set
    std::vector<engine::Ref<VehicleController>> AllVehicles;
    engine::Ref<PlayerCarUtils> lastPlayerUtils;

    static bool SplitScreen() { return false; }

    // --- Operations ---
    // Re-binds player 1 to PlayerCar1; with `reinitializeManagers` the mode managers too.
    void UpdateSelectedCars(bool reinitializeManagers);
    // PlayerCar1 = newCar, then a full re-bind (the car selection screen browses with it).
    void UpdateSelectedCars(CarController* newCar);
    // Binds `player` (spawned from the platform's player template when null) to `car`.
    InitializePlayer* UpdateSelectedCar(InitializePlayer* player, CarController* car);
    void InitializeManagers();
    // The car selector hands over the car it spawned.
    void SetNewPlayerCar(CarController* newCar);
    void HideAnyManager();
    void ShowAnyManager();
    void SetNextCar();
    void RestartScene();
    // Time scale += delta, kept in [0.1, 2].
    void ChangeTimeScale(float delta);

    // --- Engine steps ---
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void AwakeSingleton() override;

private:
    // Step 9 of the first frame when the scene has no car at all.
    CarController* SpawnFirstAvailableCar();

    engine::Ref<InitializePlayer> player1_;
    engine::Ref<InitializePlayer> player2_;
    engine::Ref<CarController> playerCar1_;
    engine::Ref<CarController> playerCar2_;
    std::unique_ptr<PlayerRunReport> report_;
};

}  // namespace Vexa
