// The driving panel bound to the road car (figures, gear, bands, the car diagram and its
// tints) and the car's wheel effects (skid trails drawn, released, reused and reset).
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Spawn.h"
#include "engine/core/Time.h"
#include "engine/render/components/TrailRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "game/presentation/CarStateUI.h"
#include "game/presentation/HudMath.h"
#include "game/vehicle/Wheel.h"
#include "tests/game/presentation/PresentationRig.h"

namespace presentationtest {
namespace {

class CarPanel : public PresentationRig {
protected:
    void SetUp() override {
        ASSERT_NE(Spawn(), nullptr);
        engine::GameObject* go = engine::Instantiate(engine::Assets::LoadTemplate("CarStateUI"));
        ASSERT_NE(go, nullptr);
        ui = go->GetComponent<Vexa::CarStateUI>();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(ui->Initialize(car));
    }
    Vexa::CarStateUI* ui = nullptr;
};

TEST_F(CarPanel, FiguresFollowTheCarAndTheGearChangeShowsNeutralOnce) {
    EXPECT_FALSE(ui->TurboStateGO->activeSelf());  // the road car has neither
    EXPECT_FALSE(ui->BoostStateGO->activeSelf());
    driver->acceleration = 1.0f;
    bool sawChange = false;
    for (int i = 0; i < 600; ++i) {
        Step();
        EXPECT_EQ(ui->CurrentSpeedText->text, Vexa::HudMath::SpeedText(car->SpeedInHour()));
        if (car->InChangeGear()) {
            EXPECT_EQ(ui->CurrentGearText->text, "- ");
            sawChange = true;
        } else {
            EXPECT_EQ(ui->CurrentGearText->text, Vexa::HudMath::GearText(car->CurrentGear()));
        }
    }
    EXPECT_TRUE(sawChange);
    EXPECT_GT(ui->RPMPercent(), 0.3f);
    EXPECT_GT(ui->FillTachometrImage->fillAmount, ui->ZeroRpmFill);
    // The bands changed on the way up, each change starting one blend.
    EXPECT_GE(ui->ColorBlendsStarted(), 2);

    // Brake to a stop and hold the pedal: the box goes to reverse, the panel shows "-1".
    driver->acceleration = 0.0f;
    driver->brakeReverse = 1.0f;
    RunUntil([&] { return car->CurrentGear() < 0 && !car->InChangeGear(); }, 10.0f);
    ASSERT_LT(car->CurrentGear(), 0);
    Step();
    EXPECT_EQ(ui->CurrentGearText->text, "-1");
}

TEST_F(CarPanel, TheDiagramPlacesAndTintsTheWheels) {
    ASSERT_EQ(ui->WheelImages().size(), car->Wheels.size());
    std::vector<engine::Vec3> positions;
    for (auto& w : car->Wheels) positions.push_back(w->LocalPositionOnAwake());
    const auto layout = Vexa::HudMath::DiagramLayout(positions, ui->MaxLocalDistanceBetweenWheels);
    for (size_t i = 0; i < layout.size(); ++i) {
        const auto* rt = ui->WheelImages()[i]->GetComponent<engine::RectTransform>();
        EXPECT_NEAR(rt->anchoredPosition.x, layout[i].x, 1e-4f);
        EXPECT_NEAR(rt->anchoredPosition.y, layout[i].y, 1e-4f);
        EXPECT_EQ(ui->WheelImages()[i]->color, ui->FullHPPartColor);
    }
    EXPECT_FALSE(ui->WheelImageRef->gameObject()->activeSelf());

    Vexa::Wheel* wheel = car->Wheels[0].Get();
    wheel->SetDamage(wheel->InitHealth() * 0.5f);
    const engine::Color half = engine::Color::Lerp(ui->LowHPPartColor, ui->HightHPPartColor, 0.5f);
    const engine::Color shown = ui->WheelImages()[0]->color;
    EXPECT_NEAR(shown.r, half.r, 1e-4f);
    EXPECT_NEAR(shown.g, half.g, 1e-4f);
    wheel->Kill();
    EXPECT_EQ(ui->WheelImages()[0]->color, ui->DeadPartColor);
    wheel->RestoreObject();
    EXPECT_EQ(ui->WheelImages()[0]->color, ui->FullHPPartColor);

    // Unbound: the marks go and the wheels no longer call the panel.
    ui->Uninitialize();
    EXPECT_TRUE(ui->WheelImages().empty());
    wheel->SetDamage(10.0f);
}

class CarEffects : public PresentationRig {
protected:
    void SetUp() override {
        ASSERT_NE(Spawn(), nullptr);
        ASSERT_NE(vfx, nullptr);
    }
    int Drawing() {
        int n = 0;
        for (auto& w : car->Wheels)
            if (vfx->ActiveTrail(w.Get())) ++n;
        return n;
    }
};

TEST_F(CarEffects, SlippingTyresDrawTrailsThatStayThenAreReused) {
    EXPECT_FALSE(vfx->TrailRef->gameObject()->activeSelf());
    driver->acceleration = 1.0f;
    Run(3.0f);
    // A handbrake turn: the rear tyres slide and draw at once.
    driver->acceleration = 0.0f;
    driver->handBrake = true;
    driver->horizontal = 1.0f;
    RunUntil([&] { return Drawing() > 0; }, 2.0f);
    ASSERT_GT(Drawing(), 0);
    Run(0.5f);
    engine::TrailRenderer* trail = nullptr;
    for (auto& w : car->Wheels)
        if (auto* t = vfx->ActiveTrail(w.Get())) trail = t;
    ASSERT_NE(trail, nullptr);
    EXPECT_GT(trail->positionCount(), 2);

    // Reset: every trail is let go; it stays where it was drawn for its lifetime, then is free.
    car->ResetVehicle();
    EXPECT_EQ(Drawing(), 0);
    EXPECT_EQ(trail->transform()->parent(), vfx->ParentForEffects());
    EXPECT_TRUE(trail->gameObject()->activeSelf());
    driver->handBrake = false;
    driver->horizontal = 0.0f;
    Run(trail->time + 0.2f);
    EXPECT_FALSE(trail->gameObject()->activeSelf());
    EXPECT_GT(vfx->FreeTrailCount(), 0);
    // The next trail reuses a free one.
    const int free = vfx->FreeTrailCount();
    engine::TrailRenderer* again = vfx->GetTrail({});
    EXPECT_EQ(vfx->FreeTrailCount(), free - 1);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_EQ(again->positionCount(), 0);
}

TEST_F(CarEffects, ADeadWheelDrawsNoTrail) {
    for (auto& w : car->Wheels) w->Kill();
    driver->acceleration = 1.0f;
    driver->handBrake = true;
    driver->horizontal = 1.0f;
    Run(2.0f);
    EXPECT_EQ(Drawing(), 0);
}

}  // namespace
}  // namespace presentationtest
