// The type registry's names, and enum fields read by name in a file that includes no names of
// its own. This file deliberately registers two types that share the short name "Twin".
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneSerializer.h"
#include "engine/physics/PhysicsTypes.h"
#include "test_components.h"

using namespace engine;
using nlohmann::json;

namespace regtest {
namespace left {
// The two twins differ in their default side, 1 here and 2 in the other, and the loading test uses
// 5 and 7, so a value read from JSON can't be mistaken for a default.
class Twin : public Behaviour {
    ENGINE_TYPE(Twin, Behaviour)
    int side = 1;
};
}  // namespace left
namespace right {
class Twin : public Behaviour {
    ENGINE_TYPE(Twin, Behaviour)
    int side = 2;
};
}  // namespace right

// Enum fields whose names live in the enums' own headers; nothing here declares names.
class Moody : public Behaviour {
    ENGINE_TYPE(Moody, Behaviour)
    coretest::Partner::Mood mood = coretest::Partner::Mood::Calm;
    // Starts at None so that a read that silently did nothing would fail the check for
    // Extrapolate.
    RigidbodyInterpolation smoothing = RigidbodyInterpolation::None;
    RigidbodyConstraints frozen = RigidbodyConstraints::None;  // flags: written as a number
};
}  // namespace regtest

// Inside the parameter list Twin already means the class named before ::Reflect, so each
// definition gets the builder of its own twin although the short names match.
void regtest::left::Twin::Reflect(TypeBuilder<Twin>& t) {
    t.Field("side", &Twin::side);
}
void regtest::right::Twin::Reflect(TypeBuilder<Twin>& t) {
    t.Field("side", &Twin::side);
}
void regtest::Moody::Reflect(TypeBuilder<Moody>& t) {
    t.Field("mood", &Moody::mood)
        .Field("smoothing", &Moody::smoothing)
        .Field("frozen", &Moody::frozen);
}
// Registration is per program, not per test: every test linked into this binary sees both twins,
// and the clash test counts on them being the only pair that shares a short name.
ENGINE_REGISTER(regtest::left::Twin)
ENGINE_REGISTER(regtest::right::Twin)
ENGINE_REGISTER(regtest::Moody)

namespace {

// Covers both directions: the names a type carries, and the lookup from a name to the very same
// type object, compared by address. An unknown name gives null.
TEST(TypeRegistry, TypesAreRegisteredUnderQualifiedNamesAndFoundByUniqueShortOnes) {
    EXPECT_EQ(Transform::StaticType().qualifiedName, "engine::Transform");
    EXPECT_EQ(Transform::StaticType().name, "Transform");
    EXPECT_EQ(coretest::Partner::StaticType().qualifiedName, "coretest::Partner");
    EXPECT_EQ(regtest::left::Twin::StaticType().qualifiedName, "regtest::left::Twin");
    EXPECT_EQ(regtest::left::Twin::StaticType().name, "Twin");

    EXPECT_EQ(TypeRegistry::Find("Partner"), &coretest::Partner::StaticType());
    EXPECT_EQ(TypeRegistry::Find("coretest::Partner"), &coretest::Partner::StaticType());
    EXPECT_EQ(TypeRegistry::Find("engine::Transform"), &Transform::StaticType());
    EXPECT_EQ(TypeRegistry::Find("regtest::right::Twin"), &regtest::right::Twin::StaticType());
    EXPECT_EQ(TypeRegistry::Find("NoSuchType"), nullptr);

    // The name written to files is the short one while it is unique, and the qualified one as soon
    // as another type shares it.
    EXPECT_EQ(TypeRegistry::FileName(coretest::Partner::StaticType()), "Partner");
    EXPECT_EQ(TypeRegistry::FileName(regtest::left::Twin::StaticType()), "regtest::left::Twin");
}

// Adding any other pair of types with equal short names to this test program makes the size check
// fail, even if they live in a different source file.
TEST(TypeRegistry, TwoTypesWithOneShortNameAreReportedNamingBoth) {
    const auto clashes = TypeRegistry::NameClashes();
    ASSERT_EQ(clashes.size(), 1u) << "only this file's twins may share a short name";
    EXPECT_NE(clashes[0].find("regtest::left::Twin"), std::string::npos) << clashes[0];
    EXPECT_NE(clashes[0].find("regtest::right::Twin"), std::string::npos) << clashes[0];

    LogCapture log;
    // The return value is the number of clashes, and the error is logged once for the pair rather
    // than once for each twin.
    EXPECT_EQ(TypeRegistry::CheckNames(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "regtest::right::Twin"), 1);

    // Emptied so that the count below covers only what the lookup itself logs, not the report from
    // CheckNames.
    log.Clear();
    EXPECT_EQ(TypeRegistry::Find("Twin"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "'Twin' is ambiguous"), 1);
}

// A component whose type name is ambiguous is skipped with an error, while the object and its
// other components still load. Here the entry with side 5 is dropped and the one with side 7
// survives.
TEST(TypeRegistry, AFileNamingASharedShortNameGetsAClearErrorAndFullNamesLoad) {
    Runtime rt;
    LogCapture log;
    GameObject* go = SceneSerializer::Build(
        json::parse(R"({"name": "Pair", "components": [{"type": "Twin", "side": 5},
                          {"type": "regtest::right::Twin", "side": 7}]})"),
        nullptr, "twins");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<regtest::left::Twin>(), nullptr);
    auto* right = go->GetComponent<regtest::right::Twin>();
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->side, 7);
    EXPECT_TRUE(log.Contains("'Twin' is ambiguous"));
    EXPECT_TRUE(log.Contains("regtest::left::Twin"));

    // Saved under the name that reads back.
    json saved = SceneSerializer::SaveTree(*go);
    // Index 0 is the right twin because the ambiguous entry left nothing behind. Writing the short
    // name here would make the saved object unreadable.
    EXPECT_EQ(saved["components"][0]["type"], "regtest::right::Twin");
}

// Goes through a whole component first, from JSON to fields and back, then calls FieldIO directly
// for the cases a scene file would not show as plainly.
TEST(EnumFields, ReadAndWriteByNameWithoutANamesHeaderOfTheirOwn) {
    Runtime rt;
    LogCapture log;
    GameObject* go = SceneSerializer::Build(
        json::parse(R"({"name": "M", "components": [{"type": "Moody", "mood": "Angry",
                          "smoothing": "Extrapolate", "frozen": 6}]})"),
        nullptr, "moody");
    ASSERT_NE(go, nullptr);
    auto* m = go->GetComponent<regtest::Moody>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->mood, coretest::Partner::Mood::Angry);
    EXPECT_EQ(m->smoothing, RigidbodyInterpolation::Extrapolate);
    // The number is taken as a set of flags: 6 is the two position bits together, and it must be
    // saved as 6 again, not as a name.
    EXPECT_EQ(m->frozen,
              RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionY);
    // Has to come before the unknown name further down, which is read while the same capture is
    // still listening.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    json saved = SceneSerializer::SaveTree(*go)["components"][0];
    EXPECT_EQ(saved["mood"], "Angry");
    EXPECT_EQ(saved["smoothing"], "Extrapolate");
    EXPECT_EQ(saved["frozen"], 6);

    // Numbers still read; an unknown name keeps the value and says so.
    SaveContext save;
    EXPECT_EQ(FieldIO<RigidbodyInterpolation>::Write(RigidbodyInterpolation::Interpolate, save),
              "Interpolate");
    LoadContext load;
    RigidbodyInterpolation v = RigidbodyInterpolation::None;
    // Starting from None, the number 2 must select Extrapolate, so reordering the enum's values
    // would change what numeric files mean.
    FieldIO<RigidbodyInterpolation>::Read(v, json(2), load);
    EXPECT_EQ(v, RigidbodyInterpolation::Extrapolate);
    // v still holds Extrapolate from the read above, so the next check shows that a failed read
    // neither resets the value to None nor alters it.
    FieldIO<RigidbodyInterpolation>::Read(v, json("Sideways"), load);
    EXPECT_EQ(v, RigidbodyInterpolation::Extrapolate);
    EXPECT_TRUE(log.Contains("unknown enum value \"Sideways\""));
}

}  // namespace
