/*
 * Gives scene tests a fresh runtime and known global render settings, so that no test sees what
 * another one left behind. Helpers create game objects and return the component a test works with,
 * and rt.Frame then moves the scene on, after which module->view() shows what would be drawn.
 */
#pragma once
// A runtime with the render module and helpers to place cameras and cubes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderView.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/QualitySettings.h"
#include "engine/render/components/RenderModule.h"
#include "engine/render/components/RenderSettings.h"
#include "engine/render/data/Material.h"
#include "engine/render/mesh/Primitives.h"

namespace engine::test {

class RenderSceneTest : public ::testing::Test {
protected:
    RenderSceneTest() {
        // Surface size and settings are set through static calls and outlive a single test, so
        // each fixture puts them back before its module is added.
        RenderSurface::SetSize(1280, 720);
        RenderSettings::Reset();
        QualitySettings::ResetToDefaults();
        module = static_cast<RenderModule*>(rt.AddModule(std::make_unique<RenderModule>()));
    }

    Camera* MakeCamera(Vec3 position, Vec3 euler, std::string tag = "MainCamera") {
        GameObject* go = GameObject::Create("Camera");
        go->tag = std::move(tag);
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }

    MeshRenderer* MakeCube(Vec3 position, std::string name = "Cube") {
        GameObject* go = GameObject::Create(std::move(name));
        go->transform()->SetPosition(position);
        // Every cube gets its own newly built box, so editing one mesh leaves the others alone.
        go->AddComponent<MeshFilter>()->SetSharedMesh(BuildBox({}));
        return go->AddComponent<MeshRenderer>();
    }

    void Frame() { rt.Frame(1.0f / 60.0f); }

    Runtime rt;
    // Not owned here: the unique_ptr went to rt, and this pointer is for access only.
    RenderModule* module = nullptr;
};

}  // namespace engine::test
