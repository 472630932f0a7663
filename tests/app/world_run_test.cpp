// Scripted runs through the world's objects: in the yard a car at 40 km/h bursts a blast
// barrel that throws the bodies round it, and the free camera's gun fells the crash-test
// dummies; in the city the forecourt's barrels go up, a car snaps the boulevard's keep-right
// sign and the bus runs its stop; the stunt park's cannon lands a car on its slope and its catapult
// throws one onto its landing hill; every level carries the world's services and its free camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/app/run_helpers.h"

namespace apptest {
namespace {

const std::string kTimelines = std::string(CARSANDBOX_CONTENT_DIR) + "/timelines/";

nlohmann::json RunWorld(const std::string& name, const std::string& scene, double seconds,
                        const std::string& timeline, const std::string& extra = "") {
    auto dir = FreshDir(name);
    const auto report = dir / "report.json";
    std::string args = "--headless --scene " + scene + " --seconds " + std::to_string(seconds) +
                       " --report " + report.string() + " --data-dir " + (dir / "d").string() +
                       extra;
    if (!timeline.empty()) args += " --input " + kTimelines + timeline;
    auto r = RunGame(args);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    auto j = ReadJson(report);
    EXPECT_EQ(j["logs"]["error"], 0) << r.output;
    EXPECT_EQ(j["logs"]["warning"], 0) << r.output;
    return j;
}

// A launcher in the report by its name (the report lists them by kind, then scene order).
nlohmann::json Launcher(const nlohmann::json& report, const std::string& name) {
    for (const auto& l : report["world"]["launchers"])
        if (l["name"] == name) return l;
    ADD_FAILURE() << "no launcher " << name << " in " << report["world"]["launchers"].dump();
    return nlohmann::json::object();
}

// West from the start through three bushes and a hedge at a row of barrels, at 40 km/h; the
// blast throws the car and snaps the jointed lamp post beside the row; the chaos run is paid
// once it ends.
TEST(WorldRun, ACarAtFortyBurstsABarrelThatThrowsTheBodiesRoundIt) {
    const auto j = RunWorld("barrels", "yard", 14, "yard_barrels.json");
    double before = -1;
    bool thrownUp = false;
    for (const auto& s : j["samples"]) {
        const double t = s["time"];
        if (t <= 4.01) before = s["speed_kmh"];  // the last sample before the row
        if (t > 4.4 && s["position"][1].get<double>() > 2.0) thrownUp = true;
    }
    EXPECT_GT(before, 36.0);
    EXPECT_LT(before, 46.0);
    const auto& world = j["world"];
    EXPECT_EQ(world["barrels"]["count"], 4);
    EXPECT_GE(world["barrels"]["burst"], 1);
    // The car, the barrel itself, its neighbours and the post within the blast.
    EXPECT_GE(world["barrels"]["bodies_thrown"], 3);
    EXPECT_TRUE(thrownUp) << "the car is thrown off the ground";
    EXPECT_EQ(world["bushes"]["flattened"], 3);
    EXPECT_EQ(world["bushes"]["broken"], 1);
    EXPECT_EQ(world["props"]["count"], 1);
    EXPECT_EQ(world["props"]["snapped"], 1);
    EXPECT_GT(j["modes"]["chaos"]["score"].get<int>(), 15) << "three bushes and the post";
}

// In the city the car rolls up the forecourt's dropped kerb, flattens two bushes and a hedge on
// the pavement, snaps the jointed post at about 45 km/h and runs into the barrels behind it: they
// go up one after another and throw the car. The city's chaos HUD counts the points (the bushes,
// the post near the car, the car's damage) while the chaos runs.
TEST(WorldRun, InTheCityACarThroughTheForecourtBurstsItsBarrels) {
    const auto j = RunWorld("city_barrels", "city", 14, "city_barrels.json");
    double before = -1, peak = 0;
    for (const auto& s : j["samples"]) {
        const double y = s["position"][1];
        // The last sample before the post and barrels, on the way in (the blast throws the car
        // back over this line).
        if (peak <= 2.0 && s["position"][2].get<double>() < -24.0) before = s["speed_kmh"];
        peak = std::max(peak, y);
    }
    EXPECT_GT(before, 36.0);
    EXPECT_LT(before, 50.0);
    EXPECT_GT(peak, 2.0) << "the car is thrown off the ground";
    const auto& world = j["world"];
    EXPECT_EQ(world["barrels"]["count"], 3);
    EXPECT_GE(world["barrels"]["burst"], 1);
    EXPECT_GE(world["barrels"]["bodies_thrown"], 3);
    EXPECT_EQ(world["bushes"]["flattened"], 2);
    EXPECT_EQ(world["bushes"]["broken"], 1);
    // The forecourt's post, the boulevard's lamps and signs, the bus stop sign and the fence.
    EXPECT_EQ(world["props"]["count"], 18);
    EXPECT_GE(world["props"]["snapped"], 1);
    const auto& views = j["ui"]["views"];
    EXPECT_NE(std::find(views.begin(), views.end(), "Current chaos"), views.end()) << views;
    const std::string points = j["ui"]["texts"].value("ChaosManager/Current chaos/Score", "0");
    EXPECT_GE(std::stoi(points), 10) << "at least the two bushes";
}

// Up the start street and over the first junction, the car drifts left onto the boulevard's
// median nose at about 35 km/h: the keep-right sign snaps off its pole and the first bushes on
// the median are flattened, for chaos points.
TEST(WorldRun, OnTheBoulevardACarOverTheMedianNoseSnapsTheSignAndFlattensBushes) {
    const auto j = RunWorld("city_boulevard", "city", 15, "city_boulevard.json");
    const auto& world = j["world"];
    EXPECT_EQ(world["props"]["snapped"], 1) << "the keep-right sign";
    EXPECT_EQ(world["bushes"]["flattened"], 2);
    EXPECT_EQ(world["barrels"]["burst"], 0);
    const std::string points = j["ui"]["texts"].value("ChaosManager/Current chaos/Score", "0");
    EXPECT_GE(std::stoi(points), 10) << "at least the two bushes";
    bool onTheNose = false;
    for (const auto& s : j["samples"]) {
        const double x = s["position"][0], z = s["position"][2];
        if (std::fabs(x) < 1.5 && z > 22.0 && z < 34.0) onTheNose = true;
    }
    EXPECT_TRUE(onTheNose) << "the car crossed the median's south end";
}

// The bus at its stop on the boulevard opens its doors and folds its stop signs out 3 s into
// the level, and shuts them 8 s later; nothing else in the city moves it.
TEST(WorldRun, TheCityBusOpensItsDoorsAtItsStopAndShutsThemAgain) {
    struct Case {
        double seconds;
        const char* state;
        double doorOpen;
    };
    for (const Case c : {Case{5.0, "open", 1.0}, Case{12.5, "shut", 0.0}}) {
        SCOPED_TRACE(c.seconds);
        const auto j = RunWorld("bus_" + std::to_string(static_cast<int>(c.seconds * 10)), "city",
                                c.seconds, "");
        const auto& buses = j["world"]["buses"];
        ASSERT_EQ(buses.size(), 1u) << buses.dump();
        EXPECT_EQ(buses[0]["name"], "Bus");
        EXPECT_EQ(buses[0]["state"], c.state);
        EXPECT_EQ(buses[0]["stops"], 1);
        EXPECT_DOUBLE_EQ(buses[0]["door_open_fraction"].get<double>(), c.doorOpen);
        EXPECT_EQ(j["world"]["props"]["snapped"], 0) << "nothing snaps by itself";
    }
}

TEST(WorldRun, TheCannonShootsAStoppedCarOntoItsLandingSlope) {
    // The cradle is west of the start; the car stops in it by 5 s and is shot 4 s after it
    // came in. The landing slope runs from 50 m to 69 m past the cradle (x -68 to -87).
    const auto j = RunWorld("cannon", "stunt_park", 11.5, "stunt_cannon.json");
    double peak = 0, landedX = 0, shotAt = -1;
    bool stoppedInCradle = false;
    for (const auto& s : j["samples"]) {
        const double t = s["time"], x = s["position"][0], y = s["position"][1];
        if (t >= 5.0 && t <= 7.5 && s["speed_kmh"].get<double>() < 5 && x < -15 && x > -22)
            stoppedInCradle = true;
        if (shotAt < 0 && s["speed_kmh"].get<double>() > 60) shotAt = t;
        peak = std::max(peak, y);
        if (peak > 5 && landedX == 0 && y < 2.6) landedX = x;
        EXPECT_TRUE(s["upright"].get<bool>()) << t;
    }
    EXPECT_TRUE(stoppedInCradle);
    EXPECT_GE(shotAt, 7.5) << "not before four seconds in the cradle";
    EXPECT_LE(shotAt, 8.5);
    EXPECT_GT(peak, 8.0);
    EXPECT_LT(landedX, -68.0) << "past the top of the slope";
    EXPECT_GT(landedX, -87.0) << "before its foot";
    const auto cannon = Launcher(j, "Car cannon");
    EXPECT_EQ(cannon["launches"], 1);
    EXPECT_EQ(cannon["state"], "idle") << "back and ready by 11.5 s";
    EXPECT_NEAR(cannon["last_speed_mps"].get<double>(), 25.5, 0.1);
}

// The same run on: the landed car rolls into the shield across the run-out, which kicks it up
// at 79 m/s (and 90 m/s on toward the park) and pays its stunt run.
TEST(WorldRun, TheShieldKicksTheLandedCarUpAndPaysItsStuntRun) {
    const auto j = RunWorld("shield", "stunt_park", 13, "stunt_cannon.json");
    const auto shield = Launcher(j, "Bouncy shield");
    EXPECT_EQ(shield["launches"], 1);
    EXPECT_NEAR(shield["last_speed_mps"].get<double>(), std::hypot(79.05, 35.0 * (1.75 + 1 / 1.2)),
                0.5);
    double climb = 0;
    for (const auto& s : j["samples"])
        if (s["time"].get<double>() > 11.9) climb = std::max(climb, s["position"][1].get<double>());
    EXPECT_GT(climb, 50.0);
    EXPECT_GT(j["modes"]["stunt"]["paid"].get<int>(), 0);
}

// East of the start: the car stops in the catapult's cup; four seconds later the arm swings up
// and flings it toward the point above the landing hill (its top runs from x 53.5 to 59.5 and
// its far face down to the ground at x 82), where it comes down.
TEST(WorldRun, TheCatapultThrowsACarInItsCupOntoTheLandingHill) {
    const auto j = RunWorld("catapult", "stunt_park", 12, "stunt_catapult.json");
    double peak = 0, thrownAt = -1, landedX = 0, landedY = 0;
    bool stoppedInCup = false;
    for (const auto& s : j["samples"]) {
        const double t = s["time"], x = s["position"][0], y = s["position"][1];
        if (t >= 5.0 && t <= 7.5 && s["speed_kmh"].get<double>() < 5 && x > 15 && x < 21)
            stoppedInCup = true;
        if (thrownAt < 0 && y > 1.0) thrownAt = t;
        peak = std::max(peak, y);
        if (peak > 8 && landedX == 0 && y < 4.5) {
            landedX = x;
            landedY = y;
        }
        EXPECT_TRUE(s["upright"].get<bool>()) << t;
    }
    EXPECT_TRUE(stoppedInCup);
    EXPECT_GE(thrownAt, 7.5) << "not before four seconds in the cup";
    EXPECT_LE(thrownAt, 8.5);
    EXPECT_GT(peak, 10.0);
    EXPECT_GT(landedX, 53.5) << "on the top or the far face, past the climb";
    EXPECT_LT(landedX, 82.0) << "before the foot of its far face";
    EXPECT_GT(landedY, 1.5) << "on the hill, not the flat beyond it";
    const auto catapult = Launcher(j, "Catapult");
    EXPECT_EQ(catapult["launches"], 1);
    EXPECT_EQ(catapult["state"], "idle") << "swung back by 12 s";
    // The push is 38.9 m (cup to target) in 1 s at size 0.625, 24.3 m/s; it lets go at
    // 0.45 x 0.625 of that push plus its lift.
    EXPECT_NEAR(catapult["last_speed_mps"].get<double>(), 7.2, 0.3);
}

TEST(WorldRun, TheFreeCamerasGunFellsTheDummies) {
    const auto j = RunWorld("gun", "yard", 9, "yard_gun.json");
    const auto& cam = j["free_camera"];
    EXPECT_TRUE(cam["active"].get<bool>());
    EXPECT_EQ(cam["switches"], 1);
    EXPECT_GT(cam["position_m"][2].get<double>(), 0.0) << "flown on from the start at z -45";
    EXPECT_EQ(cam["fov_deg"], 75.0);
    const auto& world = j["world"];
    EXPECT_GE(world["shots"], 4) << "three taps and a held trigger";
    int felled = 0;
    for (const auto& r : world["ragdolls"]) felled += r["broken"].get<bool>();
    EXPECT_EQ(world["ragdolls"].size(), 6u);
    EXPECT_GE(felled, 2);
}

// U, a step to the garage's doors 2 m ahead, E opens both (locked until then), a flight
// through the shed to the gate's panel, E and four seconds aimed open the gate, U drives on.
TEST(WorldRun, TheFreeCameraOpensTheGarageAndHoldsTheGateOpen) {
    auto doorsAt = [](double seconds) {
        const auto j = RunWorld("garage_" + std::to_string(static_cast<int>(seconds * 10)), "city",
                                seconds, "city_garage.json");
        return j;
    };
    const auto before = doorsAt(2.4);
    for (const auto& d : before["world"]["doors"]) {
        EXPECT_FALSE(d["open"].get<bool>()) << d;
        if (d["name"] != "Gate leaf") {
            EXPECT_TRUE(d["locked"].get<bool>()) << d;
        }
    }
    const auto holding = doorsAt(7.0);
    for (const auto& d : holding["world"]["doors"])
        EXPECT_EQ(d["open"].get<bool>(), d["name"] != "Gate leaf") << d;
    ASSERT_EQ(holding["world"]["holds"].size(), 1u);
    const double p = holding["world"]["holds"][0]["progress"];
    EXPECT_GT(p, 0.3) << "held since 5.2 s";
    EXPECT_LT(p, 0.6);
    EXPECT_TRUE(holding["free_camera"]["active"].get<bool>());

    const auto end = doorsAt(16.5);
    for (const auto& d : end["world"]["doors"]) {
        EXPECT_TRUE(d["open"].get<bool>()) << d;
        EXPECT_FALSE(d["locked"].get<bool>()) << d;
    }
    EXPECT_TRUE(end["world"]["holds"].empty()) << "a finished hold is used up";
    EXPECT_FALSE(end["free_camera"]["active"].get<bool>());
    EXPECT_EQ(end["free_camera"]["switches"], 2);
    const auto& last = end["samples"].back();
    EXPECT_GT(last["speed_kmh"].get<double>(), 30.0) << "driving on";
    EXPECT_GT(last["position"][2].get<double>(), -80.0) << "from the start at z -100";
}

// On a phone: the free camera button, a finger on the move stick, four presses of Fire, and
// the button again back to the car.
TEST(WorldRun, OnAPhoneTheButtonsFlyTheCameraAndFireTheGun) {
    const auto j = RunWorld("gun_touch", "yard", 9, "yard_gun_touch.json", " --platform mobile");
    EXPECT_FALSE(j["free_camera"]["active"].get<bool>());
    EXPECT_EQ(j["free_camera"]["switches"], 2);
    EXPECT_EQ(j["world"]["shots"], 4);
    int felled = 0;
    for (const auto& r : j["world"]["ragdolls"]) felled += r["broken"].get<bool>();
    EXPECT_GE(felled, 2);
}

TEST(WorldRun, DummiesAndBarrelsStandStillUntouched) {
    const auto j = RunWorld("still", "yard", 6, "");
    for (const auto& r : j["world"]["ragdolls"]) EXPECT_FALSE(r["broken"].get<bool>()) << r;
    EXPECT_EQ(j["world"]["barrels"]["burst"], 0);
    EXPECT_EQ(j["world"]["props"]["snapped"], 0);
    EXPECT_EQ(j["world"]["bushes"]["flattened"], 0);
    EXPECT_EQ(j["world"]["violence_level"], 3);
    EXPECT_FALSE(j["free_camera"]["active"].get<bool>());
}

TEST(WorldRun, EveryLevelCarriesTheServicesAndItsFreeCamera) {
    const char* timeline =
        "[{\"t\": 0.5, \"key\": \"U\", \"down\": true},"
        " {\"t\": 0.6, \"key\": \"U\", \"down\": false}]";
    auto dir = FreshDir("every_level");
    WriteFile(dir / "u.json", timeline);
    for (const char* scene : {"testdrive", "circuit", "oval", "drift_arena", "stunt_park", "race",
                              "city", "test_track"}) {
        const auto report = dir / (std::string(scene) + ".json");
        auto r = RunGame(std::string("--headless --scene ") + scene + " --seconds 1.5 --input " +
                         (dir / "u.json").string() + " --report " + report.string() +
                         " --data-dir " + (dir / scene).string());
        ASSERT_EQ(r.exitCode, 0) << scene << r.output;
        const auto j = ReadJson(report);
        EXPECT_EQ(j["logs"]["error"], 0) << scene << r.output;
        ASSERT_TRUE(j["free_camera"].is_object()) << scene;
        EXPECT_TRUE(j["free_camera"]["active"].get<bool>()) << scene << r.output;
        EXPECT_EQ(j["world"]["violence_level"], 3) << scene;
    }
}

}  // namespace
}  // namespace apptest
