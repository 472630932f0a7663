/*
 * Works out race progress, ranking, grid slots and time texts from plain values, without touching
 * a scene. The chosen checkpoints set the count that both progress types run through. Their scores
 * then feed the ranking, where distance only breaks ties.
 */
#include "game/modes/RaceRules.h"

#include <fmt/format.h>
#include <cmath>
#include <limits>

namespace RaceRules {

std::vector<int> ChooseCheckpoints(const std::vector<engine::Vec3>& waypoints, float spacing) {
    std::vector<int> out;
    if (waypoints.empty()) return out;
    out.push_back(0);
    // Distance runs from the last chosen checkpoint, so short steps add up: on a straight with
    // waypoints 40 m apart and spacing 75, waypoints 0, 2 and 4 are chosen.
    for (int k = 1; k < static_cast<int>(waypoints.size()); ++k) {
        if (engine::Vec3::Distance(waypoints[k], waypoints[out.back()]) > spacing) out.push_back(k);
    }
    return out;
}

bool PlayerProgress::Pass(int index) {
    if (finished || checkpoints <= 0) return false;
    // The wrap waits for the next report, whichever index that carries. The flag keeps the score
    // level meanwhile: with 5 checkpoints it is 5 before the wrap, 5 after it, and 6 once
    // checkpoint 0 counts the lap.
    if (lastProgress == checkpoints) {
        lastProgress = 0;
        onLapCheckpoint = true;
    }
    if (index != lastProgress) return false;
    if (lastProgress == 0 && onLapCheckpoint) ++lapsMade;
    onLapCheckpoint = false;
    ++lastProgress;
    if (lapsMade == laps) finished = true;
    return finished;
}

int PlayerProgress::NextCheckpoint() const {
    return lastProgress < checkpoints ? lastProgress : 0;
}

int PlayerProgress::Score() const {
    return lastProgress + checkpoints * lapsMade + (onLapCheckpoint ? checkpoints : 0);
}

void OpponentProgress::Pass(int index, int checkpoints) {
    if (checkpoints <= 0 || index != lastProgress) return;
    ++lastProgress;
    if (lastProgress >= checkpoints) {
        ++lapsMade;
        lastProgress = 0;
    }
}

namespace {
float DistanceToReference(const Standing& s, const std::vector<engine::Vec3>& checkpoints) {
    if (checkpoints.empty()) return 0.0f;
    int ref = s.lastProgress + 1;
    // Past the last checkpoint the reference wraps round to checkpoint 0.
    if (ref >= static_cast<int>(checkpoints.size()) || ref < 0) ref = 0;
    return engine::Vec3::Distance(s.position, checkpoints[ref]);
}
}  // namespace

int PlayerPlace(const Standing& player, const std::vector<Standing>& opponents,
                const std::vector<engine::Vec3>& checkpoints) {
    const float mine = DistanceToReference(player, checkpoints);
    int place = 1;
    for (const Standing& o : opponents) {
        if (o.score > player.score ||
            (o.score == player.score && DistanceToReference(o, checkpoints) < mine))
            ++place;
    }
    return place;
}

GridPlan PlanGrid(int spawnPoints, int enemyCount) {
    GridPlan plan;
    if (spawnPoints <= 0) return plan;
    const int wanted = enemyCount < 0 ? 0 : enemyCount;
    plan.limited = spawnPoints - 1 < wanted;
    plan.opponents = plan.limited ? spawnPoints - 1 : wanted;
    // The player starts right behind the opponents. Six slots and 3 enemies give slot 3; four
    // slots and 5 enemies cut the opponents to 3, again leaving slot 3.
    plan.playerSlot = plan.limited ? spawnPoints - 1 : wanted;
    return plan;
}

std::string BestTimeKey(int level, int laps) {
    return fmt::format("TrackBestTime{}L{}", level, laps);
}

namespace {
std::string Two(int v) {
    return v <= 9 ? fmt::format("0{}", v) : fmt::format("{}", v);
}
}  // namespace

std::string TimeToString(float time, bool fullValue) {
    if (!std::isfinite(time) || time < 0.0f) time = 0.0f;
    // Hundreds of hours would not fit an int; nobody races that long.
    if (time > 1.0e7f) time = 1.0e7f;
    const int minutes = static_cast<int>(time / 60.0f);
    const int seconds = static_cast<int>(std::fmod(time, 60.0f));
    // Fractions are cut, not rounded: 75.5 seconds reads "01:15,50" in full and "01:15" short.
    const int hundredths = static_cast<int>(std::fmod(std::fmod(time, 1.0f) * 100.0f, 100.0f));
    if (fullValue) return Two(minutes) + ":" + Two(seconds) + "," + Two(hundredths);
    if (minutes <= 0) return Two(seconds) + ":" + Two(hundredths);
    return Two(minutes) + ":" + Two(seconds);
}

}  // namespace RaceRules
