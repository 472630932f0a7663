// Surface records by type, the ground-entity cache, terrain surface lookups and the bake.
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/vehicle/GroundDetection.h"
#include "game/vehicle/ObjectGroundEntity.h"
#include "game/vehicle/TerrainGroundEntity.h"
#include "game/vehicle/TerrainPaintMap.h"

namespace {

using Vexa::GroundConfig;
using Vexa::GroundDetection;
using Vexa::GroundType;

// Sets the three fields the tests look at and leaves the rest of the record at its defaults.
GroundConfig Config(GroundType type, float stiffness, const char* caption = "") {
    GroundConfig c;
    c.Caption = caption;
    c.GroundType = type;
    c.WheelStiffness = stiffness;
    return c;
}

// Holds a fresh runtime and log capture for each test, so message counts start at zero and no
// detection is left over from the test before.
class GroundDetectionTest : public ::testing::Test {
protected:
    GroundDetection* MakeDetection(std::vector<GroundConfig> configs,
                                   GroundType defaultType = GroundType::Asphalt) {
        // The records and the default type are filled in between BeginLoading and FinishLoading,
        // so the component has them by the time loading completes. Setting them after
        // FinishLoading would be too late for anything it builds from them at start-up.
        rt.BeginLoading();
        auto* go = engine::GameObject::Create("GroundDetection");
        auto* gd = go->AddComponent<GroundDetection>();
        gd->Configs = std::move(configs);
        gd->DefaultGroundType = defaultType;
        rt.FinishLoading({go});
        return gd;
    }

    // Members are destroyed in reverse order, so the capture ends before the runtime is torn down.
    engine::Runtime rt;
    engine::LogCapture log;
};

// Sand is given twice: the 0.6 record is kept, and the 0.3 one is dropped with a single error. The
// order of Configs therefore decides which one counts.
TEST_F(GroundDetectionTest, FirstRecordOfATypeWinsAndDuplicatesAreLogged) {
    MakeDetection({Config(GroundType::Asphalt, 1.0f), Config(GroundType::Sand, 0.6f, "first"),
                   Config(GroundType::Sand, 0.3f, "second")});
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Has duplicate type configs"), 1);
    EXPECT_EQ(GroundDetection::GetGroundConfig(GroundType::Sand)->Caption, "first");
}

TEST_F(GroundDetectionTest, TypesWithoutRecordAnswerTheDefault) {
    MakeDetection({Config(GroundType::Asphalt, 1.0f), Config(GroundType::Ice, 0.2f)});
    auto* go = engine::GameObject::Create("Snowfield");
    auto* entity = go->AddComponent<Vexa::ObjectGroundEntity>();
    entity->GroundType = GroundType::Snow;
    // Compares pointers: the entity hands out the default record itself, not a copy with equal
    // values. Snow has no record here, so the asphalt stiffness of 1.0 applies, while Ice keeps
    // its own 0.2.
    EXPECT_EQ(entity->GetGroundConfig({}), GroundDetection::GetDefaultGroundConfig());
    EXPECT_FLOAT_EQ(entity->GetGroundConfig({})->WheelStiffness, 1.0f);
    EXPECT_FLOAT_EQ(GroundDetection::GetGroundConfig(GroundType::Ice)->WheelStiffness, 0.2f);
}

// The lookup remembers its first answer per object, and "no entity" is an answer too. Code that
// adds a ground entity at run time must do so before the object is first looked up.
TEST_F(GroundDetectionTest, EntityLookupIsCachedAlsoWhenThereIsNone) {
    MakeDetection({Config(GroundType::Asphalt, 1.0f)});
    auto* bare = engine::GameObject::Create("Rock");
    EXPECT_EQ(GroundDetection::GetGroundEntity(bare), nullptr);
    // An entity added later is not seen: the first answer is kept.
    bare->AddComponent<Vexa::ObjectGroundEntity>();
    EXPECT_EQ(GroundDetection::GetGroundEntity(bare), nullptr);

    auto* road = engine::GameObject::Create("Road");
    auto* entity = road->AddComponent<Vexa::ObjectGroundEntity>();
    EXPECT_EQ(GroundDetection::GetGroundEntity(road), entity);
    // Components on children are not the object's entity.
    auto* parent = engine::GameObject::Create("Parent");
    engine::GameObject::Create("Child", parent->transform())
        ->AddComponent<Vexa::ObjectGroundEntity>();
    EXPECT_EQ(GroundDetection::GetGroundEntity(parent), nullptr);
}

// Without a detection in the scene, a config request still returns a usable pointer, to a record
// with stiffness 0, while an entity request returns null. Each of the two calls logs its own
// error, hence the count of 2.
TEST_F(GroundDetectionTest, SceneWithoutDetectionLogsAndAnswersEmpty) {
    const GroundConfig* config = GroundDetection::GetGroundConfig(GroundType::Asphalt);
    ASSERT_NE(config, nullptr);
    EXPECT_FLOAT_EQ(config->WheelStiffness, 0.0f);
    EXPECT_EQ(GroundDetection::GetGroundEntity(engine::GameObject::Create("X")), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Scene without GroundDetection"), 2);
}

// Unlike a request for a given type, a request for the default record creates the missing
// detection. The template comes from the content folder, so the root has to be set first. The
// second request finds the one already made and the message count stays at 1.
TEST_F(GroundDetectionTest, DefaultRequestMakesOneFromTheTemplate) {
    engine::Assets::SetContentRoot(CARSANDBOX_CONTENT_DIR);
    const GroundConfig* config = GroundDetection::GetDefaultGroundConfig();
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "GroundDetection has been created"), 1);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->GroundType, GroundType::Asphalt);
    EXPECT_GT(config->WheelStiffness, 0.0f);
    GroundDetection::GetDefaultGroundConfig();
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "GroundDetection has been created"), 1);
}

TEST_F(GroundDetectionTest, SecondDetectionRemovesItself) {
    auto* first = MakeDetection({Config(GroundType::Asphalt, 1.0f)});
    MakeDetection({Config(GroundType::Asphalt, 0.5f)});
    // The surplus detection is looked for after a frame has run. The first one stays the instance,
    // with its stiffness of 1.0 in force.
    rt.Frame(0.02f);
    EXPECT_EQ(GroundDetection::Instance.Get(), first);
    EXPECT_EQ(engine::FindObjectsOfType<GroundDetection>().size(), 1u);
}

// Adds a terrain whose paint layers are mapped to ground types; the detection itself still has to
// be made by the test.
class TerrainGroundTest : public GroundDetectionTest {
protected:
    Vexa::TerrainGroundEntity* MakeTerrain(engine::Vec3 position) {
        rt.BeginLoading();
        auto* go = engine::GameObject::Create("Terrain");
        go->transform()->SetPosition(position);
        auto* terrain = go->AddComponent<Vexa::TerrainGroundEntity>();
        // Each entry has a name, a paint layer and a ground type. Layer 1 is listed twice on
        // purpose, so that Ground is kept and Snow is refused, and layer 0 is left out to exercise
        // the fallback.
        terrain->GroundConfigs = {{"grass", 1, GroundType::Ground},
                                  {"sand", 2, GroundType::Sand},
                                  {"again", 1, GroundType::Snow}};
        rt.FinishLoading({go});
        return terrain;
    }
};

TEST_F(TerrainGroundTest, CellIndexAndSurfaceFromTheBakedGrid) {
    MakeDetection({Config(GroundType::Asphalt, 1.0f), Config(GroundType::Ground, 0.8f),
                   Config(GroundType::Sand, 0.6f)});
    auto* terrain = MakeTerrain({0, 0, 0});
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "[TerrainGroundDetection.GroundConfigs] The value [1] is already in the "
                        "dictionary"),
              1);

    // 512 x 512 paint map over 1000 x 1000: (10, y, 3) is cell 5, 1 -> index 2561.
    Vexa::TerrainPaintMap paint;
    paint.size = {1000, 50, 1000};
    paint.resolution = 512;
    paint.layers = 3;
    paint.weights.assign(512 * 512 * 3, 0.0f);
    // The weights lie in one flat array, ordered by x, then y, then layer. Cell (5, 1) is cell
    // 2561, so its three weights start at 7683. Cells not set here keep weight 0 in all layers.
    auto set = [&](int x, int y, std::initializer_list<float> w) {
        int l = 0;
        for (float v : w) paint.weights[(static_cast<size_t>(x) * 512 + y) * 3 + l++] = v;
    };
    set(5, 1, {0.1f, 0.2f, 0.7f});  // sand
    set(5, 2, {0.0f, 0.5f, 0.5f});  // a tie: the lower layer (grass)
    set(6, 1, {0.9f, 0.1f, 0.0f});  // layer 0 has no entry
    // The bake keeps one number per cell, the layer with the greatest weight. A later layer has to
    // be strictly greater to win, so a tie goes to the lower one and a cell without any paint gets
    // layer 0.
    ASSERT_TRUE(terrain->CacheDominantTextures(paint));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Dominant textures cached"), 1);
    EXPECT_EQ(terrain->DominateTextures[2561], 2);
    EXPECT_EQ(terrain->DominateTextures[5 * 512 + 2], 1);
    EXPECT_EQ(terrain->DominateTextures[0], 0);  // all weights 0

    struct Case {
        engine::Vec3 point;
        GroundType type;
    };
    // A cell is 1000 / 512 = 1.95 units wide, so z = 4.5 falls in cell 2 and x = 12 in cell 6. x =
    // 1000.5 would be cell 512, one past the last. z = 5000 would be cell 2560, and 5 * 512 + 2560
    // is still inside the flat array, so the two axes must be checked separately and not just the
    // final index.
    const Case cases[] = {
        {{10, 0, 3}, GroundType::Sand},
        {{10, 0, 4.5f}, GroundType::Ground},
        {{12, 0, 3}, GroundType::Asphalt},     // layer without entry: DefaultType
        {{-0.5f, 0, 3}, GroundType::Asphalt},  // off the grid on the low side
        {{1000.5f, 0, 3}, GroundType::Asphalt},
        {{10, 0, 5000}, GroundType::Asphalt},  // off the grid far out
    };
    for (const Case& c : cases)
        EXPECT_EQ(terrain->GetGroundType(c.point), c.type) << c.point.x << ", " << c.point.z;
    // Goes the whole way: point to cell, cell to layer 2, layer to Sand, and Sand to its record in
    // the detection.
    EXPECT_FLOAT_EQ(terrain->GetGroundConfig({10, 0, 3})->WheelStiffness, 0.6f);
}

TEST_F(TerrainGroundTest, UnbakedOrMalformedGridAnswersTheDefault) {
    MakeDetection({Config(GroundType::Asphalt, 1.0f)});
    auto* terrain = MakeTerrain({100, 0, 100});
    // Nothing has been baked yet, so the grid is empty and the lookup must not index into it.
    EXPECT_EQ(terrain->GetGroundType({110, 0, 110}), GroundType::Asphalt);
    Vexa::TerrainPaintMap bad;
    bad.resolution = 4;
    bad.layers = 2;
    bad.size = {10, 1, 10};
    // A 4 x 4 map with 2 layers needs 32 weights and gets 5. The bake has to refuse it before
    // reading, and it leaves the grid empty and not half filled.
    bad.weights.resize(5);
    EXPECT_FALSE(terrain->CacheDominantTextures(bad));
    EXPECT_TRUE(terrain->DominateTextures.empty());
}

}  // namespace
