/*
 * Builds cars and players for the tests and steps them frame by frame. CarOptions is turned into a
 * JSON tree, from which World has the scene serializer create the car, while players are
 * instantiated from templates. A test changes a device, then runs frames so that the input module
 * passes the change on to the player's input. Input state, template settings, the current player
 * and the platform flag are global, so World resets them at the start, and the templates and
 * platform flag get their old values back at the end.
 */
#pragma once
// A small headless world for the player binding and the GameController: a runtime with the
// input module (devices are driven directly), stand-in cars without wheels, and the real
// player template from content. Cars are kinematic, so nothing moves unless a test moves it.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneSerializer.h"
#include "engine/core/Spawn.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputMap.h"
#include "engine/input/InputModule.h"
#include "game/services/PlatformDetector.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/CarControllerInput.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/Settings.h"

namespace playertest {

// What a test may vary about a car. The factory functions below each change a few fields and leave
// the others at their defaults, a plain car at the origin facing yaw 0.
struct CarOptions {
    std::string extraComponent;  // e.g. "PositioningAIControl", "PoliceCarLogic"
    bool damage = false;         // add a VehicleDamageController
    engine::Vec3 position = engine::Vec3::Zero();
    float yaw = 0.0f;

    static CarOptions With(std::string component, bool damage = false) {
        CarOptions o;
        o.extraComponent = std::move(component);
        o.damage = damage;
        return o;
    }
    static CarOptions Damageable() { return With("", true); }
    static CarOptions At(engine::Vec3 position, float yaw) {
        CarOptions o;
        o.position = position;
        o.yaw = yaw;
        return o;
    }
};

// Describes a car in the form the scene serializer reads. The COM value 2 in CarController refers
// to the child with id 2, so the two numbers must change together. Yaw goes into the middle
// rotation value: 90 gives {0, 90, 0}.
inline nlohmann::json CarTree(const std::string& name, const CarOptions& o = {}) {
    using nlohmann::json;
    json components =
        json::array({{{"type", "Rigidbody"}, {"mass", 1200}, {"isKinematic", true}},
                     {{"type", "CarController"},
                      {"COM", 2},
                      {"Gearbox", {{"GearsRatio", {3.5, 2.2, 1.5}}, {"MainRatio", 3.4}}}}});
    // Optional parts are added only on request and come before CarLighting in the list.
    if (!o.extraComponent.empty()) components.push_back({{"type", o.extraComponent}});
    if (o.damage) components.push_back({{"type", "VehicleDamageController"}});
    components.push_back({{"type", "CarLighting"}});
    return {
        {"name", name},
        {"id", 1},
        {"transform",
         {{"position", {o.position.x, o.position.y, o.position.z}}, {"rotation", {0, o.yaw, 0}}}},
        {"components", components},
        {"children", json::array({{{"name", "COM"}, {"id", 2}}})}};
}

// Switches the platform the game believes it runs on; restored when it goes.
struct PlatformOverride {
    // Detection runs first, so the saved value is the one in force before the change. Overrides in
    // nested scopes unwind in reverse order, each putting back what it found.
    explicit PlatformOverride(bool mobile) {
        PlatformDetector::Initialize();
        was_ = PlatformDetector::isMobileDevice;
        PlatformDetector::isMobileDevice = mobile;
    }
    ~PlatformOverride() { PlatformDetector::isMobileDevice = was_; }
    bool was_;
};

class World {
public:
    // The old templates are remembered before they are replaced, because the settings outlive this
    // object. The input map is set after Reset, so that the reset cannot discard it. Instance is
    // cleared so that no player of an earlier test is taken for the current one.
    World() {
        engine::Log::SetEcho(false);
        engine::Input::Reset();
        engine::Input::SetMap(engine::InputMap::LoadOrDefaults(engine::InputMap::DefaultPath()));
        rt.AddModule(std::make_unique<engine::InputModule>());
        auto* resources = Vexa::B::ResourcesSettings();
        savedTemplate_ = resources->PlayerControllerTemplate.Get();
        savedMobileTemplate_ = resources->PlayerControllerTemplate_ForMobile.Get();
        resources->PlayerControllerTemplate = engine::Assets::LoadTemplate("PlayerController");
        resources->PlayerControllerTemplate_ForMobile =
            engine::Assets::LoadTemplate("PlayerController_ForMobile");
        Vexa::PlayerController::Instance = nullptr;
    }
    // This body runs before the members are destroyed, so the runtime still exists while the
    // settings and input are put back.
    ~World() {
        auto* resources = Vexa::B::ResourcesSettings();
        resources->PlayerControllerTemplate = savedTemplate_;
        resources->PlayerControllerTemplate_ForMobile = savedMobileTemplate_;
        engine::Input::Reset();
    }

    // Returns null when the tree cannot be built. The car belongs to the world, so callers do not
    // delete it.
    Vexa::CarController* MakeCar(const std::string& name, const CarOptions& o = {}) {
        engine::GameObject* go = engine::SceneSerializer::Build(CarTree(name, o), nullptr, name);
        return go ? go->GetComponent<Vexa::CarController>() : nullptr;
    }
    Vexa::PlayerController* MakePlayer(const char* templateName = "PlayerController") {
        engine::GameObject* go = engine::Instantiate(engine::Assets::LoadTemplate(templateName));
        return go ? go->GetComponent<Vexa::PlayerController>() : nullptr;
    }
    static Vexa::CarControllerInput* InputOf(Vexa::PlayerController* p) {
        return p->GetComponentInChildren<Vexa::CarControllerInput>(true);
    }

    engine::InputDevices& devices() { return engine::Input::devices(); }
    // With the default step of 0.02 s, Frames(5) covers 0.1 s.
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) rt.Frame(dt);
    }
    // Presses or releases a key in the next frame.
    void Key(engine::KeyCode key, bool down) {
        // The device changes first and the frame then picks it up. The key stays down in later
        // frames until it is released by another call.
        devices().SetKey(key, down);
        Frames(1);
    }
    // Takes two frames. On return the frame of the press has passed, so a query that is true only
    // in that frame already answers false.
    void Tap(engine::KeyCode key) {
        Key(key, true);
        Key(key, false);
    }

    // Public so that a test can add further modules, such as the interface module, before it
    // builds its objects.
    engine::Runtime rt;

private:
    // What the shared settings held before this world, kept for the destructor to put back.
    engine::Template* savedTemplate_ = nullptr;
    engine::Template* savedMobileTemplate_ = nullptr;
};

// The key after W: the engine's key list cannot name X yet.
inline constexpr engine::KeyCode kKeyX =
    static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::W) + 1);

}  // namespace playertest
