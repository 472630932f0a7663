// The run report refuses a section name twice; components of one execution order run in an
// order that does not depend on which a file lists first.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/RunReport.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneSerializer.h"

using namespace engine;

namespace ordertest {

std::vector<std::string>& Updates() {
    static std::vector<std::string> u;
    return u;
}

// Two types of the same order, declared (and registered) with the later name first.
class Zebra : public Behaviour {
    ENGINE_TYPE(Zebra, Behaviour)
    void Update() override { Updates().push_back("Zebra " + gameObject()->name); }
};
class Aardvark : public Behaviour {
    ENGINE_TYPE(Aardvark, Behaviour)
    void Update() override { Updates().push_back("Aardvark " + gameObject()->name); }
};

}  // namespace ordertest

void ordertest::Zebra::Reflect(TypeBuilder<Zebra>& t) {
    t.ExecutionOrder(-40);
}
void ordertest::Aardvark::Reflect(TypeBuilder<Aardvark>& t) {
    t.ExecutionOrder(-40);
}
ENGINE_REGISTER(ordertest::Zebra)
ENGINE_REGISTER(ordertest::Aardvark)

namespace {

TEST(ExecutionOrder, TypesOfOneOrderRunByQualifiedNameWhateverTheFileOrder) {
    for (bool zebraFirst : {true, false}) {
        Runtime rt;
        const char* first = zebraFirst ? "Zebra" : "Aardvark";
        const char* second = zebraFirst ? "Aardvark" : "Zebra";
        nlohmann::json scene = {
            {"objects",
             {{{"name", "one"}, {"components", {{{"type", first}}, {{"type", second}}}}},
              {{"name", "two"}, {"components", {{{"type", first}}}}},
              {{"name", "three"}, {"components", {{{"type", second}}}}}}}};
        ASSERT_TRUE(SceneSerializer::BuildScene(scene, "order"));
        ordertest::Updates().clear();
        rt.Frame(1.0f / 60.0f);
        // Aardvarks before zebras; within a type, in the order the objects were made.
        const std::vector<std::string> expected =
            zebraFirst ? std::vector<std::string>{"Aardvark one", "Aardvark three", "Zebra one",
                                                  "Zebra two"}
                       : std::vector<std::string>{"Aardvark one", "Aardvark two", "Zebra one",
                                                  "Zebra three"};
        EXPECT_EQ(ordertest::Updates(), expected)
            << (zebraFirst ? "zebra first" : "aardvark first");
    }
}

TEST(RunReport, ASectionNameTakenTwiceIsAnErrorInStrictModeAndAWarningOtherwise) {
    std::vector<std::string> heard;
    auto previous = RunReport::SetStrict([&](std::string_view m) { heard.emplace_back(m); });
    LogCapture log;
    const int a = RunReport::AddSection("twice", [](nlohmann::json& out) { out = 1; });
    EXPECT_TRUE(heard.empty());
    const int b = RunReport::AddSection("twice", [](nlohmann::json& out) { out = 2; });
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NE(heard[0].find("'twice'"), std::string::npos) << heard[0];
    EXPECT_EQ(log.Count(LogLevel::Error, "'twice'"), 1);

    // Outside strict mode: a warning, and the newer section is the one written.
    RunReport::SetStrict({});
    const int c = RunReport::AddSection("twice", [](nlohmann::json& out) { out = 3; });
    EXPECT_EQ(log.Count(LogLevel::Warning, "'twice'"), 1);
    EXPECT_EQ(heard.size(), 1u);
    nlohmann::json report;
    RunReport::Fill(report);
    EXPECT_EQ(report["twice"], 3);

    // Removed first, a section can be added again without complaint.
    RunReport::SetStrict([&](std::string_view m) { heard.emplace_back(m); });
    RunReport::RemoveSection(c);
    const int d = RunReport::AddSection("twice", [](nlohmann::json& out) { out = 4; });
    EXPECT_EQ(heard.size(), 1u);
    for (int id : {a, b, d}) RunReport::RemoveSection(id);
    RunReport::SetStrict(std::move(previous));
}

}  // namespace

TEST(RunReport, DottedNamesShareOneHeading) {
    const int race =
        RunReport::AddSection("modes.race", [](nlohmann::json& out) { out["lap"] = 2; });
    const int drift =
        RunReport::AddSection("modes.drift", [](nlohmann::json& out) { out["score"] = 7; });
    nlohmann::json report;
    RunReport::Fill(report);
    EXPECT_EQ(report["modes"]["race"]["lap"], 2);
    EXPECT_EQ(report["modes"]["drift"]["score"], 7);
    EXPECT_FALSE(report.contains("modes.race"));
    for (int id : {race, drift}) RunReport::RemoveSection(id);
}
