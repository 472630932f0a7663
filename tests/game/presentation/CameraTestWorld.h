#pragma once
// A small headless world for the vehicle camera: the runtime with the physics module, stored
// settings in a scratch folder, box-bodied cars of a chosen length that float without gravity
// (a test sets their velocity), and a camera rig built from a tree with the presets a test
// needs.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneSerializer.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/components/Camera.h"
#include "game/presentation/CameraController.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/Settings.h"

namespace cameratest {

using nlohmann::json;

// Stored settings live in a fresh folder for each test.
class PrefsSandbox {
public:
    PrefsSandbox() {
        static int counter = 0;
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("camera_prefs_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
        std::filesystem::remove_all(dir_);
        engine::Prefs::Open(dir_);
        engine::Prefs::DeleteAll();
    }
    ~PrefsSandbox() {
        engine::Prefs::DeleteAll();
        engine::Prefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path dir_;
};

struct CarShape {
    float length = 4.5f;  // the car's Size (its longest side)
    bool firstPersonPos = true;
    engine::Vec3 firstPersonLocal = {-0.37f, 1.1f, 0.0f};
    engine::Vec3 position = {0.0f, 1.0f, 0.0f};
    bool trailerHitch = false;  // a hitch at the tail that takes trailers on the "Trigger" layer
};

// A car whose body is one box of 2 x 1.5 x length; no wheels, no gravity.
inline json CarTree(const CarShape& s) {
    json components = json::array(
        {{{"type", "Rigidbody"}, {"mass", 1200}, {"useGravity", false}, {"sleepThreshold", 0}},
         {{"type", "CarController"},
          {"COM", 2},
          {"Gearbox", {{"GearsRatio", {3.5, 2.2, 1.5}}, {"MainRatio", 3.4}}}}});
    if (s.firstPersonPos) components[1]["FirstPersonCameraPos"] = 4;
    json children =
        json::array({{{"name", "COM"}, {"id", 2}},
                     {{"name", "Body"},
                      {"id", 3},
                      {"layer", "Vehicle"},
                      {"components",
                       {{{"type", "MeshFilter"},
                         {"mesh", {{"builder", "box"}, {"size", {2.0, 1.5, s.length}}}}},
                        {{"type", "MeshRenderer"}},
                        {{"type", "BoxCollider"}, {"size", {2.0, 1.5, s.length}}}}}}});
    if (s.firstPersonPos)
        children.push_back(
            {{"name", "FirstPersonCameraPos"},
             {"id", 4},
             {"transform",
              {{"position", {s.firstPersonLocal.x, s.firstPersonLocal.y, s.firstPersonLocal.z}}}}});
    if (s.trailerHitch) {
        components[1]["TrailerConnectorMask"] = {"Trigger"};
        components[1]["TrailerConnectorPosition"] = 5;
        children.push_back({{"name", "Hitch"},
                            {"id", 5},
                            {"transform", {{"position", {0.0, 0.0, -s.length / 2 - 0.5}}}}});
    }
    return {{"name", "TestCar"},
            {"id", 1},
            {"layer", "Vehicle"},
            {"transform", {{"position", {s.position.x, s.position.y, s.position.z}}}},
            {"components", components},
            {"children", children}};
}

// A chase preset on marker pair 30/31 (Min pose (0, 2, -5) for size 5, Max (0, 9, -26) for
// size 40) or 32/33 (Min (0, 3, -8), Max (0, 12, -34)).
inline json ChasePreset(const std::string& name, int minMarker = 30, int maxMarker = 31) {
    return {{"PresetName", name},
            {"CheckObstacles", true},
            {"EnableRotation", true},
            {"MinCameraLocalPosition", minMarker},
            {"MaxCameraLocalPosition", maxMarker}};
}
inline json FirstPersonPreset(const std::string& name) {
    return {{"PresetName", name}, {"IsFirstPerson", true}, {"EnableRotation", true}};
}

// The rig: CameraController > HorizontalRotation > VerticalRotation > holder, with two pairs
// of markers next to the holder (presets may share a pair).
inline json RigTree(const json& presets, const json& extraFields = json::object()) {
    json controller = {
        {"type", "CameraController"},  {"id", 21},
        {"HorizontalRotation", 22},    {"VerticalRotation", 23},
        {"CameraParentTransform", 24}, {"ObstacleMask", {"Default", "Ground", "Prop"}},
        {"CameraPresets", presets}};
    for (auto& [key, value] : extraFields.items()) controller[key] = value;
    json markers =
        json::array({{{"name", "Min"},
                      {"id", 30},
                      {"transform", {{"position", {0, 2, -5}}, {"rotation", {10, 0, 0}}}}},
                     {{"name", "Max"},
                      {"id", 31},
                      {"transform", {{"position", {0, 9, -26}}, {"rotation", {20, 0, 0}}}}},
                     {{"name", "FarMin"},
                      {"id", 32},
                      {"transform", {{"position", {0, 3, -8}}, {"rotation", {12, 0, 0}}}}},
                     {{"name", "FarMax"},
                      {"id", 33},
                      {"transform", {{"position", {0, 12, -34}}, {"rotation", {16, 0, 0}}}}}});
    json vertical = {{"name", "VerticalRotation"},
                     {"id", 23},
                     {"children", json::array({{{"name", "CameraParentTransform"}, {"id", 24}}})}};
    for (const auto& m : markers) vertical["children"].push_back(m);
    return {{"name", "CameraRig"},
            {"id", 20},
            {"components", json::array({controller})},
            {"children", json::array({{{"name", "HorizontalRotation"},
                                       {"id", 22},
                                       {"children", json::array({vertical})}}})}};
}

class World {
public:
    World() {
        engine::Log::SetEcho(false);
        engine::Assets::SetContentRoot(CARSANDBOX_CONTENT_DIR);
        engine::Layers::LoadTable(std::string(CARSANDBOX_CONTENT_DIR) + "/layers.json");
        engine::Time::SetFixedDeltaTime(engine::Time::kDefaultFixedDeltaTime);
        rt.AddModule(std::make_unique<engine::PhysicsModule>());
        Vexa::CameraController::Sensetivity = 4;
    }

    Vexa::CarController* MakeCar(const CarShape& shape = {}) {
        engine::GameObject* go = engine::SceneSerializer::Build(CarTree(shape), nullptr, "car");
        return go ? go->GetComponent<Vexa::CarController>() : nullptr;
    }
    Vexa::CameraController* MakeRig(const json& presets, const json& extraFields = json::object()) {
        engine::GameObject* go =
            engine::SceneSerializer::Build(RigTree(presets, extraFields), nullptr, "rig");
        return go ? go->GetComponent<Vexa::CameraController>() : nullptr;
    }
    // A camera tagged "MainCamera" for the rig to take, so no template is needed.
    engine::Camera* MakeMainCamera(float fov = 60.0f) {
        auto* go = engine::GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        auto* cam = go->AddComponent<engine::Camera>();
        cam->fieldOfView = fov;
        return cam;
    }

    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) rt.Frame(dt);
    }

    PrefsSandbox prefs;
    engine::Runtime rt;
};

// The camera holder of a rig.
inline engine::Transform* Holder(Vexa::CameraController* rig) {
    return rig->CameraParentTransform.Get();
}

}  // namespace cameratest
