#include <gtest/gtest.h>

#include <string>

#include "run_helpers.h"

using namespace apptest;

namespace {

// The shipped pause timeline in the test drive: Escape at about 50 km/h freezes the game two
// frames later (the car stands, the sound is muted), the menu's gravity slider dragged to its
// end and the quality stepped down, then Continue: the car drives on under the new settings,
// and a second run on the same data folder starts with them. A phone's first start is at
// quality 0 with the short view.
TEST(SettingsRun, PauseAtSpeedChangeSettingsContinueAndKeepThem) {
    const auto dir = FreshDir("settings");
    const std::string timeline =
        std::string(CARSANDBOX_CONTENT_DIR) + "/timelines/settings_pause.json";
    auto run = [&](const std::string& name, double seconds, const std::string& extra) {
        const auto report = dir / (name + ".json");
        auto r = RunGame("--headless --scene testdrive --seconds " + std::to_string(seconds) +
                         " --report " + report.string() + " " + extra);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return ReadJson(report);
    };
    const std::string data = " --data-dir " + (dir / "d").string();
    const std::string input = " --input " + timeline;

    // Escape at 4.5 s of real time. Game time stops two frames later and stays stopped.
    const auto paused = run("paused", 4.8, data + input);
    const auto pausedLater =
        run("paused_later", 6.3, " --data-dir " + (dir / "p").string() + input);
    ASSERT_TRUE(paused.contains("settings")) << paused.dump();
    const auto& menu = paused["settings"]["menu"];
    EXPECT_EQ(menu["open"], true);
    EXPECT_EQ(menu["time_scale"], 0.0);
    EXPECT_EQ(menu["buttons"], nlohmann::json({"Main menu", "Tuning"}));
    EXPECT_NEAR(paused["time"].get<double>(), 4.5 + 2.0 / 60.0, 1e-3) << "frozen two frames on";
    EXPECT_GT(paused["samples"].back()["speed_kmh"].get<double>(), 45.0);
    EXPECT_EQ(paused["settings"]["volume"], 0.0) << "muted for the pause";
    EXPECT_EQ(pausedLater["time"], paused["time"]);
    EXPECT_EQ(pausedLater["samples"].back()["position"], paused["samples"].back()["position"])
        << "the car stands while the menu is open";
    EXPECT_EQ(pausedLater["settings"]["gravity_m_s2"], -16.0);

    const auto after = run("after", 9.0, data + input);
    const auto& s = after["settings"];
    EXPECT_EQ(s["menu"]["open"], false);
    EXPECT_EQ(s["menu"]["time_scale"], 1.0);
    EXPECT_EQ(s["gravity_m_s2"], -16.0);
    EXPECT_EQ(s["quality_level"], 0);
    EXPECT_EQ(s["far_clip_m"], 500.0);
    EXPECT_EQ(s["post_processing"], false);
    EXPECT_GT(s["volume"].get<double>(), 0.0);
    EXPECT_GT(after["samples"].back()["position"][2].get<double>(),
              paused["samples"].back()["position"][2].get<double>() + 20.0)
        << "the car drove on after Continue";

    const auto again = run("again", 2.0, data);
    EXPECT_EQ(again["settings"]["gravity_m_s2"], -16.0);
    EXPECT_EQ(again["settings"]["quality_level"], 0);
    EXPECT_EQ(again["settings"]["far_clip_m"], 500.0);

    const auto phone = run("phone", 2.0, " --platform mobile --data-dir " + (dir / "m").string());
    EXPECT_EQ(phone["settings"]["quality_level"], 0);
    EXPECT_EQ(phone["settings"]["far_clip_m"], 400.0);
    EXPECT_EQ(phone["prefs"]["Quality"], 0);
}

}  // namespace

namespace {

// Every level of the build list has one pause menu: Escape opens it and closes it again. A race
// cannot pause before its start, so there the start button comes first.
TEST(SettingsRun, EveryLevelPausesAndContinuesWithEscape) {
    const auto dir = FreshDir("every_level");
    const auto build = ReadJson(std::string(CARSANDBOX_CONTENT_DIR) + "/build.json");
    const std::string plain = R"([{"t": 1.0, "key": "Escape", "down": true},
                                  {"t": 1.05, "key": "Escape", "down": false},
                                  {"t": 2.0, "key": "Escape", "down": true},
                                  {"t": 2.05, "key": "Escape", "down": false}])";
    const std::string race =
        R"([{"t": 1.0, "click": "RaceController/Race canvas/Before race/Panel/Start"},
                                 {"t": 6.0, "key": "Escape", "down": true},
                                 {"t": 6.05, "key": "Escape", "down": false},
                                 {"t": 7.0, "key": "Escape", "down": true},
                                 {"t": 7.05, "key": "Escape", "down": false}])";
    WriteFile(dir / "plain.json", plain);
    WriteFile(dir / "race.json", race);
    for (const auto& scene : build["scenes"]) {
        const std::string name = scene.get<std::string>();
        SCOPED_TRACE(name);
        const bool isRace = name == "race";
        const auto report = dir / (name + ".json");
        auto r = RunGame("--headless --scene " + name + " --seconds " + (isRace ? "7.5" : "2.5") +
                         " --input " + (dir / (isRace ? "race.json" : "plain.json")).string() +
                         " --data-dir " + (dir / name).string() + " --report " + report.string());
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const auto run = ReadJson(report);
        const auto& menu = run["settings"]["menu"];
        ASSERT_TRUE(menu.is_object()) << "no pause menu in " << name;
        EXPECT_EQ(menu["times_opened"], 1);
        EXPECT_EQ(menu["open"], false);
        EXPECT_EQ(menu["time_scale"], 1.0);
    }
}

}  // namespace

namespace {

// The menu scene's Settings button opens the same settings, without the level's buttons.
TEST(SettingsRun, TheMenuSceneSettingsButtonOpensTheSettingsAlone) {
    const auto dir = FreshDir("menu_settings");
    WriteFile(dir / "click.json",
              R"([{"t": 1.0, "click": "Menu UI/Navigation/Top bar/Settings"}])");
    const auto report = dir / "menu.json";
    auto r =
        RunGame("--headless --scene menu --seconds 2 --input " + (dir / "click.json").string() +
                " --data-dir " + (dir / "d").string() + " --report " + report.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto run = ReadJson(report);
    const auto& menu = run["settings"]["menu"];
    EXPECT_EQ(menu["open"], true);
    EXPECT_EQ(menu["buttons"], nlohmann::json::array());
}

}  // namespace
