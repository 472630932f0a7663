// Health, death and restore of damageable parts, the per-pass damage collector, movable
// parts and the dashboard needles.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/data/Mesh.h"
#include "game/damage/DamageableObject.h"
#include "game/damage/DamageableObjectData.h"
#include "game/damage/DashboardInsideCar.h"
#include "game/damage/MoveableDO.h"

namespace {

using engine::Vec3;
using Vexa::DamageableObject;

// Counts the deaths a part shows.
class CountingPart : public DamageableObject {
public:
    int deathHooks = 0;
    void DoDeath() override { ++deathHooks; }
};

// Parts built through Make report into the fixture: health changes are appended to changes as they
// arrive and death notifications raise deaths, so a test can check how often something was
// announced.
class DamageableObjectTest : public ::testing::Test {
protected:
    // Builds a part through the loading path and subscribes after FinishLoading, so anything
    // announced during creation is not recorded. The template argument lets a test use a subclass
    // such as CountingPart.
    template <class T = DamageableObject>
    T* Make(float health = 100.0f) {
        // Health is a designer field: it is in place before the creation step runs.
        rt.BeginLoading();
        auto* go = engine::GameObject::Create("Part");
        T* part = go->AddComponent<T>();
        part->Health = health;
        rt.FinishLoading({go});
        part->OnChangeHealthAction.Add([this](float change) { changes.push_back(change); });
        part->OnDeathAction.Add([this] { ++deaths; });
        return part;
    }

    engine::Runtime rt;
    std::vector<float> changes;
    int deaths = 0;
};

TEST_F(DamageableObjectTest, CreationTakesInitialHealth) {
    auto* part = Make(80.0f);
    EXPECT_TRUE(part->IsInited());
    EXPECT_FLOAT_EQ(part->InitHealth(), 80.0f);
    EXPECT_FLOAT_EQ(part->HealthPercent(), 1.0f);
    part->Health = 10.0f;
    part->InitDamageObject();  // a second initialisation keeps the first initial health
    EXPECT_FLOAT_EQ(part->InitHealth(), 80.0f);
}

// Each row starts from a new part with 100 health. With MaxDamage 25 a hit of 60 is cut to 25,
// which leaves 75 and reports -25. A hit that takes nothing still sends one report of 0.
TEST_F(DamageableObjectTest, SetDamageClampsAndReports) {
    struct Case {
        float maxDamage, damage, health, change;
    };
    const Case cases[] = {
        {1e30f, 30.0f, 70.0f, -30.0f},  // plain damage
        {1e30f, -5.0f, 100.0f, 0.0f},   // negative applies 0, still reported
        {25.0f, 60.0f, 75.0f, -25.0f},  // never more than MaxDamage
        {1e30f, 0.0f, 100.0f, 0.0f},
    };
    for (const Case& c : cases) {
        changes.clear();
        auto* part = Make();
        part->MaxDamage = c.maxDamage;
        part->SetDamage(c.damage);
        EXPECT_FLOAT_EQ(part->Health, c.health) << c.damage;
        ASSERT_EQ(changes.size(), 1u) << c.damage;
        EXPECT_FLOAT_EQ(changes[0], c.change) << c.damage;
        EXPECT_FALSE(part->IsDead());
    }
}

// Health of exactly zero is enough to die: 100 - 100. Once dead, further damage and Kill cause no
// health report, no second notification and no second DoDeath.
TEST_F(DamageableObjectTest, DeathAtExactlyZeroRunsOnceAndDeadObjectsIgnoreDamage) {
    auto* part = Make<CountingPart>();
    part->SetDamage(100.0f);
    EXPECT_TRUE(part->IsDead());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(part->deathHooks, 1);
    changes.clear();
    part->SetDamage(10.0f);
    part->Kill();
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(part->deathHooks, 1);
}

// Health itself is not clamped at the bottom: 100 - 150 is stored as -50, and only the percentage
// is held at 0. Code that reads Health directly must expect negative values.
TEST_F(DamageableObjectTest, HealthPercentStaysInRangeBelowZero) {
    auto* part = Make();
    part->SetDamage(150.0f);
    EXPECT_FLOAT_EQ(part->Health, -50.0f);
    EXPECT_FLOAT_EQ(part->HealthPercent(), 0.0f);
}

// Kill reports what was left as the change: 100 - 40 leaves 60, so listeners get -60, and they are
// called before Health is set to 0.
TEST_F(DamageableObjectTest, KillReportsRemainingHealthBeforeZero) {
    auto* part = Make<CountingPart>();
    part->SetDamage(40.0f);
    changes.clear();
    float healthSeen = -1.0f;
    part->OnChangeHealthAction.Add([&](float) { healthSeen = part->Health; });
    part->Kill();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(changes[0], -60.0f);
    EXPECT_FLOAT_EQ(healthSeen, 60.0f);  // listeners still read the old health
    EXPECT_FLOAT_EQ(part->Health, 0.0f);
    EXPECT_FLOAT_EQ(part->HealthPercent(), 0.0f);
    EXPECT_EQ(part->deathHooks, 1);
}

// A part at full health restores silently. After a hit of 30 the report is +30, from 70 back to
// 100.
TEST_F(DamageableObjectTest, RestoreRaisesTheDifferenceOnlyWhenThereIsOne) {
    auto* part = Make<CountingPart>();
    part->RestoreObject();
    EXPECT_TRUE(changes.empty());
    part->SetDamage(30.0f);
    changes.clear();
    part->RestoreObject();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(changes[0], 30.0f);
    EXPECT_FLOAT_EQ(part->HealthPercent(), 1.0f);
    // A dead object comes back and can die again.
    part->Kill();
    part->RestoreObject();
    EXPECT_FALSE(part->IsDead());
    // The hook count reaches 2 only if RestoreObject cleared the dead state, as Kill does nothing
    // on a part that is still dead.
    part->Kill();
    EXPECT_EQ(part->deathHooks, 2);
}

// A part whose initial health is 0 counts as dead from creation, with no hit needed.
TEST_F(DamageableObjectTest, ObjectCreatedWithoutHealthHasZeroPercent) {
    auto* part = Make(0.0f);
    EXPECT_TRUE(part->IsDead());
    EXPECT_FLOAT_EQ(part->HealthPercent(), 0.0f);  // not 0/0
    part->SetDamage(5.0f);
    EXPECT_FLOAT_EQ(part->HealthPercent(), 0.0f);
}

// Hits collected in one pass are not summed: 5, 12 and 7 cost the part 12, not 24. ApplyDamage
// also resets the collected value to 0, and the second call sends no report, although SetDamage(0)
// on a living part would send one.
TEST_F(DamageableObjectTest, CollectorAppliesTheLargestDamageOnce) {
    auto* part = Make();
    Vexa::DamageableObjectData data(part);
    for (float d : {5.0f, 12.0f, 7.0f}) data.TrySetMaxDamage(d);
    data.ApplyDamage();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(changes[0], -12.0f);
    data.ApplyDamage();
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(data.Damage, 0.0f);
}

// The centre is averaged per axis: x is (0+2+2+0)/4 = 1, y is (0+0+4+4)/4 = 2 and z is 2/4 = 0.5.
TEST_F(DamageableObjectTest, CentrePointIsTheMeanOfTheSharedMeshVertices) {
    auto* go = engine::GameObject::Create("Lamp");
    auto mesh = std::make_shared<engine::Mesh>("quad");
    mesh->SetVertices({{0, 0, 0}, {2, 0, 0}, {2, 4, 0}, {0, 4, 2}});
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    auto* part = go->AddComponent<DamageableObject>();
    EXPECT_EQ(part->LocalCenterPoint(), Vec3(1.0f, 2.0f, 0.5f));
    // Computed once: a later change of the mesh does not move it.
    mesh->SetVertices({{9, 9, 9}, {9, 9, 9}, {9, 9, 9}, {9, 9, 9}});
    EXPECT_EQ(part->CalculateLocalCenterPoint(), Vec3(1.0f, 2.0f, 0.5f));

    // Without a MeshFilter there are no vertices to average, and the centre falls back to the
    // origin.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<DamageableObject>();
    EXPECT_EQ(bare->LocalCenterPoint(), Vec3());
}

// Offsets are added in the parent's space: z goes 2.1 - 0.1 - 0.1 = 1.9. The parent stands at x =
// 5, so mixing up world and local positions would show in the result.
TEST_F(DamageableObjectTest, MoveableOffsetsAddUpAndRestoreReturnsToCreationPlace) {
    auto* parent = engine::GameObject::Create("Car");
    parent->transform()->SetPosition({5, 0, 0});
    auto* go = engine::GameObject::Create("Bumper", parent->transform());
    go->transform()->SetLocalPosition({0, 0.4f, 2.1f});
    auto* part = go->AddComponent<Vexa::MoveableDO>();
    part->MoveObject({0, 0, -0.1f});
    part->MoveObject({0.05f, 0, -0.1f});
    EXPECT_EQ(go->transform()->localPosition(), Vec3(0.05f, 0.4f, 1.9f));
    part->RestoreObject();
    EXPECT_EQ(go->transform()->localPosition(), Vec3(0, 0.4f, 2.1f));
}

// The value becomes a share of the maximum, held between 0 and 1, and is spread over the dial from
// 30 to 240 degrees: 140/280 = 0.5 gives 30 + 0.5 * 210 = 135.
TEST(DashboardNeedle, AnglesFollowTheDial) {
    struct Case {
        float value, maxValue, angle;
    };
    const Case cases[] = {
        {140.0f, 280.0f, 135.0f},  // half speed with the defaults
        {-10.0f, 280.0f, 30.0f},   // negative reads the minimum
        {400.0f, 280.0f, 240.0f},  // above the top stays at the top
        {50.0f, 0.0f, 30.0f},      // a dial without a maximum stays at the minimum
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Vexa::DashboardInsideCar::NeedleAngle(c.value, c.maxValue, 30.0f, 240.0f),
                        c.angle)
            << c.value << " of " << c.maxValue;
}

TEST_F(DamageableObjectTest, DashboardWithoutCarRemovesItself) {
    engine::LogCapture log;
    auto* go = engine::GameObject::Create("Dashboard");
    go->AddComponent<Vexa::DashboardInsideCar>();
    // Taken before the frame that destroys the object: the raw pointer cannot tell afterwards
    // whether its target still exists, but the Ref turns false.
    engine::Ref<engine::GameObject> ref(go);
    rt.Frame(0.02f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Car in parent not found"), 1);
    EXPECT_FALSE(ref);
}

}  // namespace
