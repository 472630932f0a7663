// The road car's lamps: indicators and hazard lights, brake and reverse lamps, the soft switch,
// lamps that break and come back with their glass, a trailer's lighting down the chain, and
// what a lamp draws with (shared materials at rest, its own override only while fading).
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Spawn.h"
#include "engine/core/Time.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/data/Material.h"
#include "engine/render/data/MaterialPropertyBlock.h"
#include "engine/render/data/Shader.h"
#include "game/damage/DamageableObject.h"
#include "tests/game/presentation/PresentationRig.h"

namespace presentationtest {
namespace {

using Vexa::CarLightType;
using Vexa::TurnsStates;

class CarLights : public PresentationRig {
protected:
    void SetUp() override {
        ASSERT_NE(Spawn(), nullptr);
        ASSERT_NE(lights, nullptr);
        lights->OnSetActiveLight.Add([this](CarLightType t, bool on) {
            events.push_back({t, on});
        });
        Step();
    }
    // The recorder goes before the world does.
    void TearDown() override {
        if (lights) lights->OnSetActiveLight.Clear();
    }
    bool Lit(const char* name) { return Lamp(name)->LightIsOn(); }
    // What a lamp's renderer draws with: its material as overridden by its block.
    struct Drawn {
        engine::Material* material;
        bool overridden;
        engine::Color color;
        engine::Color emission;
    };
    static Drawn DrawnBy(const Vexa::LightObject* lamp) {
        const engine::MeshRenderer* r = lamp->Renderer();
        const engine::MaterialPropertyBlock* block = r->propertyBlock();
        return {r->sharedMaterial(), block != nullptr,
                engine::ResolveColor(r->sharedMaterial(), block,
                                     engine::Shader::PropertyToID("_Color")),
                engine::ResolveColor(r->sharedMaterial(), block,
                                     engine::Shader::PropertyToID("_EmissionColor"))};
    }
    struct Event {
        CarLightType type;
        bool on;
    };
    std::vector<Event> events;
};

TEST_F(CarLights, LampsAreCollectedByGroup) {
    EXPECT_EQ(lights->MainLights.size(), 2u);
    EXPECT_EQ(lights->BrakeLights.size(), 2u);
    EXPECT_EQ(lights->ReverseLights.size(), 2u);
    EXPECT_EQ(lights->LeftTurnLights.size(), 2u);
    EXPECT_EQ(lights->RightTurnLights.size(), 2u);
    // The headlights light the car's own lamp glass.
    ASSERT_NE(Lamp("Head L")->Renderer(), nullptr);
    EXPECT_EQ(Lamp("Head L")->Renderer()->gameObject()->name, "head_lamp_l");
}

TEST_F(CarLights, IndicatorsToggleSwitchAndHazardsBlinkTogether) {
    lights->TurnsEnable(TurnsStates::Left);
    EXPECT_EQ(lights->CurrentTurnsState(), TurnsStates::Left);
    EXPECT_TRUE(Lit("Indicator FL"));
    EXPECT_FALSE(Lit("Indicator FR"));
    lights->TurnsEnable(TurnsStates::Left);  // a second press: off
    EXPECT_EQ(lights->CurrentTurnsState(), TurnsStates::Off);
    EXPECT_FALSE(Lit("Indicator FL"));
    lights->TurnsEnable(TurnsStates::Left);
    lights->TurnsEnable(TurnsStates::Right);  // right while left blinks: right
    EXPECT_EQ(lights->CurrentTurnsState(), TurnsStates::Right);
    EXPECT_FALSE(Lit("Indicator FL"));
    EXPECT_TRUE(Lit("Indicator RR"));

    lights->TurnsEnable(TurnsStates::Alarm);
    // On for half a second, off for half a second, left and right together.
    const float t0 = engine::Time::time();
    struct Probe {
        float at;
        bool on;
    } probes[] = {{0.25f, true}, {0.75f, false}, {1.25f, true}, {1.75f, false}};
    for (const Probe& p : probes) {
        RunUntil([&] { return engine::Time::time() - t0 >= p.at; }, 3.0f);
        for (const char* lamp : {"Indicator FL", "Indicator FR", "Indicator RL", "Indicator RR"})
            EXPECT_EQ(Lit(lamp), p.on) << lamp << " at " << p.at;
    }
    // Off while blinking: the blink stops, the state is Off, and no event says so.
    events.clear();
    lights->TurnsEnable(TurnsStates::Off);
    EXPECT_EQ(lights->CurrentTurnsState(), TurnsStates::Off);
    EXPECT_TRUE(events.empty());
    Run(1.2f);
    EXPECT_FALSE(Lit("Indicator FL"));
    lights->TurnsEnable(TurnsStates::Off);
    EXPECT_TRUE(events.empty());
}

TEST_F(CarLights, BrakeAndReverseLampsFollowTheCar) {
    driver->acceleration = 1.0f;
    Run(2.0f);
    EXPECT_FALSE(Lit("Brake L"));
    driver->acceleration = 0.0f;
    driver->brakeReverse = 1.0f;
    Run(0.3f);
    EXPECT_TRUE(lights->InBrake());
    EXPECT_TRUE(Lit("Brake L"));
    EXPECT_TRUE(Lit("Brake R"));
    EXPECT_GT(Lamp("Brake L")->EmissionColor().r, 1.0f);  // faded in to the lit colour
    driver->brakeReverse = 0.0f;
    Run(0.2f);
    EXPECT_FALSE(Lit("Brake L"));

    car->SetCurrentGear(-1);
    EXPECT_TRUE(Lit("Reverse L"));
    EXPECT_TRUE(Lit("Reverse R"));
    car->SetCurrentGear(1);
    EXPECT_FALSE(Lit("Reverse L"));
}

TEST_F(CarLights, SoftHeadlightsFadeInATenthAndOutInAHalfSecond) {
    Vexa::LightObject* head = Lamp("Head L");
    ASSERT_TRUE(head->IsSoftSwitch);
    lights->SwitchMainLights();
    EXPECT_TRUE(lights->MainLightsIsOn());
    EXPECT_TRUE(head->IsFading());
    Run(0.05f);
    EXPECT_GT(head->EmissionColor().r, 0.2f);
    EXPECT_LT(head->EmissionColor().r, 1.8f);
    Run(0.07f);
    EXPECT_FALSE(head->IsFading());
    EXPECT_NEAR(head->EmissionColor().r, head->Intensity, 1e-4f);
    EXPECT_TRUE(head->LightGO->activeSelf());

    lights->SwitchMainLights();
    EXPECT_FALSE(head->LightGO->activeSelf());  // the light source goes at once
    Run(0.4f);
    EXPECT_TRUE(head->IsFading());
    Run(0.15f);
    EXPECT_FALSE(head->IsFading());
    EXPECT_FLOAT_EQ(head->EmissionColor().r, 0.0f);

    head->Switch();  // forced: no fade
    EXPECT_FALSE(head->IsFading());
    EXPECT_NEAR(head->EmissionColor().r, head->Intensity, 1e-4f);
}

TEST_F(CarLights, ABrokenLampStaysDarkUntilItsGlassIsRestored) {
    // The glass of the left brake lamp as a damageable part.
    auto* glass = engine::GameObject::Find("brake_lamp_l")->AddComponent<Vexa::DamageableObject>();
    Vexa::LightObject* lamp = Lamp("Brake L");
    lamp->BindGlass(glass);
    glass->SetDamage(1000.0f);
    EXPECT_TRUE(lamp->IsDead());
    lights->SetActiveBrake(true);
    EXPECT_FALSE(lamp->LightIsOn());
    EXPECT_TRUE(Lit("Brake R"));
    EXPECT_FALSE(lamp->LightGO->activeSelf());
    Run(0.2f);
    EXPECT_FLOAT_EQ(lamp->EmissionColor().r, 0.0f);

    lights->SetActiveBrake(false);
    glass->RestoreObject();
    EXPECT_FALSE(lamp->IsDead());
    // The soft lamp gets its fade material's look back (dark), not the plain glass.
    const Drawn restored = DrawnBy(lamp);
    EXPECT_EQ(restored.color, lamp->OnLightMaterial->color());
    EXPECT_EQ(restored.emission.r + restored.emission.g + restored.emission.b, 0.0f);
    lights->SetActiveBrake(true);
    EXPECT_TRUE(lamp->LightIsOn());
}

// Lamps at rest draw with a material shared by every lamp of their kind in the same state (so a
// car's lamps can be drawn with the rest of it), and look as the lamp says: soft lamps keep their
// lit glass and only glow, hard lamps swap between the plain and the lit material.
TEST_F(CarLights, LampsAtRestShareOneMaterialPerLookWithoutOverrides) {
    Vexa::CarController* first = car;
    SpawnCar({6.0f, 0.0f, 0.0f});
    Vexa::CarController* second = car;
    Step();
    struct Case {
        const char* lamp;
        bool on;
    };
    const Case cases[] = {{"Head L", false},      {"Head L", true},       {"Brake R", false},
                          {"Brake R", true},      {"Reverse L", false},   {"Reverse L", true},
                          {"Indicator FL", true}, {"Indicator FL", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lamp) + (c.on ? " lit" : " dark"));
        Drawn drawn[2];
        int i = 0;
        for (Vexa::CarController* each : {first, second}) {
            car = each;
            Vexa::LightObject* lamp = Lamp(c.lamp);
            lamp->Switch(c.on, false);
            Run(0.6f);  // past every fade
            ASSERT_EQ(lamp->LightIsOn(), c.on);
            EXPECT_FALSE(lamp->IsFading());
            drawn[i] = DrawnBy(lamp);
            const engine::Material* lit = lamp->OnLightMaterial.Get();
            const engine::Color glow = lamp->EmissionColor();
            EXPECT_FALSE(drawn[i].overridden);
            EXPECT_EQ(drawn[i].emission.r, glow.r);
            EXPECT_EQ(drawn[i].emission.g, glow.g);
            EXPECT_EQ(drawn[i].emission.b, glow.b);
            if (lamp->IsSoftSwitch) {
                EXPECT_EQ(drawn[i].color, lit->color());
                EXPECT_EQ(glow.r > 0.0f, c.on);
            } else {
                EXPECT_EQ(drawn[i].material == lit, c.on);
                EXPECT_EQ(glow, c.on ? lit->emissionColor() : engine::Color(0, 0, 0, 1));
            }
            ++i;
        }
        EXPECT_EQ(drawn[0].material, drawn[1].material);
    }
}

// While a soft lamp fades, its own override carries the in-between glow; once at rest it is gone.
TEST_F(CarLights, AFadingLampAloneCarriesAnOverrideUntilItSettles) {
    Vexa::LightObject* brake = Lamp("Brake L");
    lights->SetActiveBrake(true);
    Step();
    ASSERT_TRUE(brake->IsFading());
    const Drawn fading = DrawnBy(brake);
    EXPECT_TRUE(fading.overridden);
    EXPECT_EQ(fading.material, brake->OnLightMaterial.Get());
    EXPECT_EQ(fading.emission.r, brake->EmissionColor().r);
    EXPECT_GT(fading.emission.r, 0.0f);
    EXPECT_LT(fading.emission.r, brake->Intensity * brake->OnLightMaterial->emissionColor().r);
    Run(0.2f);
    EXPECT_FALSE(brake->IsFading());
    EXPECT_FALSE(DrawnBy(brake).overridden);
    EXPECT_NEAR(DrawnBy(brake).emission.r, brake->Intensity, 1e-4f);
}

TEST_F(CarLights, ATrailersLightingRepeatsEveryCommandAndAChainLoopEnds) {
    engine::GameObject* other =
        engine::Instantiate(engine::Assets::LoadTemplate("car_road"), engine::Vec3(10, 0, 0), {});
    auto* trailerLights = other->GetComponentInChildren<Vexa::CarLighting>();
    ASSERT_NE(trailerLights, nullptr);
    Step();
    lights->AdditionalLighting = trailerLights;
    trailerLights->AdditionalLighting = lights;  // a loop must not hang the commands
    lights->SetActiveBrake(true);
    for (auto& lamp : trailerLights->BrakeLights) EXPECT_TRUE(lamp->LightIsOn());
    lights->TurnsEnable(TurnsStates::Alarm);
    EXPECT_EQ(trailerLights->CurrentTurnsState(), TurnsStates::Alarm);
    lights->SwithOffAllLights();
    EXPECT_EQ(trailerLights->CurrentTurnsState(), TurnsStates::Off);
    for (auto& lamp : trailerLights->BrakeLights) EXPECT_FALSE(lamp->LightIsOn());
}

}  // namespace
}  // namespace presentationtest
