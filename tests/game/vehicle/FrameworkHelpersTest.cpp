// The framework's small helpers and its settings accessor.
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/vehicle/MathExtentions.h"
#include "game/vehicle/Settings.h"
#include "game/vehicle/TransformExtensions.h"
#include "game/vehicle/VectorExtentions.h"

namespace {

using Vexa::MathExtentions;

// Both ends belong to the range, so 0 to 2 holds three values: 7 is two turns of 3 plus 1, and -7
// needs three turns added to land on 2. With a minimum above 0 the wrap is still by the range's
// length: 6 in [3, 5] goes back to 3, and 2 goes up to 5.
TEST(MathExtentions, RepeatWrapsIndicesIntoTheRange) {
    struct Case {
        int value, min, max, expected;
    };
    const Case cases[] = {
        {3, 0, 2, 0},
        {-1, 0, 2, 2},
        {7, 0, 2, 1},
        {2, 0, 2, 2},
        {-7, 0, 2, 2},
        {5, 3, 5, 5},
        {6, 3, 5, 3},
        {2, 3, 5, 5},
        // A far-off value lands where whole turns would put it.
        {1000001, 0, 3, 1},
        // An empty range answers its minimum instead of looping.
        {4, 2, 1, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MathExtentions::Repeat(c.value, c.min, c.max), c.expected)
            << c.value << " in [" << c.min << ", " << c.max << "]";
}

// Clamp limits to 0..1, while AbsClamp drops the sign first, so -3 becomes 1 and not 0. ToInt
// rounds to the nearest whole number on both sides of zero; a plain cast would give 2 and -2 here.
TEST(MathExtentions, ClampsAndRounding) {
    EXPECT_FLOAT_EQ(MathExtentions::Clamp(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(MathExtentions::Clamp(-0.5f), 0.0f);
    EXPECT_FLOAT_EQ(MathExtentions::AbsClamp(-0.4f), 0.4f);
    EXPECT_FLOAT_EQ(MathExtentions::AbsClamp(-3.0f), 1.0f);
    EXPECT_EQ(MathExtentions::ToInt(2.6f), 3);
    EXPECT_EQ(MathExtentions::ToInt(-2.6f), -3);
    EXPECT_EQ(Vexa::VectorExtentions::ZeroHeight({1, 2, 3}), engine::Vec3(1, 0, 3));
}

TEST(TransformExtensions, AncestorsAndTopmostComponent) {
    engine::Runtime rt;
    auto* root = engine::GameObject::Create("Root");
    auto* mid = engine::GameObject::Create("Mid", root->transform());
    auto* leaf = engine::GameObject::Create("Leaf", mid->transform());
    // The child comes first, the possible ancestor second. The match reaches past the direct
    // parent, and a transform does not count as its own ancestor.
    EXPECT_TRUE(Vexa::TransformExtensions::CheckParent(leaf->transform(), root->transform()));
    EXPECT_FALSE(Vexa::TransformExtensions::CheckParent(leaf->transform(), leaf->transform()));
    EXPECT_FALSE(Vexa::TransformExtensions::CheckParent(root->transform(), leaf->transform()));

    auto* midMarker = mid->AddComponent<engine::Behaviour>();
    EXPECT_EQ(
        Vexa::TransformExtensions::GetTopmostParentComponent<engine::Behaviour>(leaf->transform()),
        midMarker);
    // The same query now has two candidates, and the one nearest the root wins over the nearer one
    // on Mid. The earlier answer is not kept.
    auto* rootMarker = root->AddComponent<engine::Behaviour>();
    EXPECT_EQ(
        Vexa::TransformExtensions::GetTopmostParentComponent<engine::Behaviour>(leaf->transform()),
        rootMarker);
}

TEST(Settings, ContentAssetsLoad) {
    // The content root is shared state that outlives a test, so a test that reads assets sets it
    // first.
    engine::Assets::SetContentRoot(CARSANDBOX_CONTENT_DIR);
    Vexa::GameSettings* game = Vexa::B::GameSettings();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->EnumMeasurementSystem, Vexa::MeasurementSystem::KM);
    EXPECT_EQ(static_cast<int>(game->LayerForAiDetection), 2);  // "Ignore Raycast"
    EXPECT_FALSE(game->AvailableVehicles.empty());
    ASSERT_NE(Vexa::B::ResourcesSettings(), nullptr);
    EXPECT_NE(Vexa::B::ResourcesSettings()->DefaultGroundDetection.Get(), nullptr);
}

TEST(Settings, MissingRootAssetGivesDefaultsAndOneError) {
    engine::LogCapture log;
    // Settings loaded by an earlier test would otherwise still answer, and the missing folder
    // would go unnoticed.
    engine::Assets::UnloadAll();
    engine::Assets::SetContentRoot(CARSANDBOX_TEST_DATA_DIR "/no-such-content");
    Vexa::GameSettings* first = Vexa::B::GameSettings();
    Vexa::GameSettings* second = Vexa::B::GameSettings();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->EnumMeasurementSystem, Vexa::MeasurementSystem::KM);
    EXPECT_NE(Vexa::B::ResourcesSettings(), nullptr);
    // Three requests were made above, two for the game settings and one for the resources
    // settings, yet the error is logged once.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "built-in defaults are used"), 1);
    // Drops the defaults and points back at the real content, so that tests which run later do not
    // inherit the missing folder.
    engine::Assets::UnloadAll();
    engine::Assets::SetContentRoot(CARSANDBOX_CONTENT_DIR);
    EXPECT_NE(Vexa::B::GameSettings(), first);  // the content's asset again
}

}  // namespace
