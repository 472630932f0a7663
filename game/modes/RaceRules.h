#pragma once
// The race's rules on plain numbers, so they can be checked without a scene: which waypoints
// are checkpoints, how checkpoint passes count laps, how the field is ranked and which grid
// slots the cars take.
#include <string>
#include <vector>

#include "engine/math/Vec3.h"

namespace RaceRules {

// Waypoint 0 is a checkpoint; a later waypoint is one when it lies more than `spacing`
// metres (straight line) from the most recent checkpoint.
std::vector<int> ChooseCheckpoints(const std::vector<engine::Vec3>& waypoints,
                                   float spacing = 75.0f);

// The player's progress through the checkpoints of a race of `laps` laps round
// `checkpoints` checkpoints. A lap counts when checkpoint 0 is passed after all checkpoints
// of the lap; the first pass of checkpoint 0 after the start does not count.
struct PlayerProgress {
    int checkpoints = 0;
    int laps = 1;
    int lastProgress = 0;  // index of the next checkpoint to pass (== checkpoints after the last)
    int lapsMade = 0;
    bool onLapCheckpoint = false;
    bool finished = false;

    // A report of checkpoint `index`; true when it finished the race.
    bool Pass(int index);
    // The checkpoint to head for next.
    int NextCheckpoint() const;
    int Score() const;
};

// An opponent counts its lap at its last checkpoint.
struct OpponentProgress {
    int lastProgress = 0;
    int lapsMade = 0;
    void Pass(int index, int checkpoints);
    int Score(int checkpoints) const { return lastProgress + checkpoints * lapsMade; }
};

// A car in the ranking: its progress score and where it is.
struct Standing {
    int score = 0;
    int lastProgress = 0;
    engine::Vec3 position;
};
// 1 + the opponents ahead: more progress, or the same progress and nearer their reference
// checkpoint (the one after the one they must pass next).
int PlayerPlace(const Standing& player, const std::vector<Standing>& opponents,
                const std::vector<engine::Vec3>& checkpoints);

// Opponents that get a grid slot, and the player's slot (-1 when there is none).
struct GridPlan {
    int opponents = 0;
    int playerSlot = -1;
    bool limited = false;  // more opponents wanted than slots
};
GridPlan PlanGrid(int spawnPoints, int enemyCount);

// "TrackBestTime" + level + "L" + laps.
std::string BestTimeKey(int level, int laps);

// minutes:seconds,hundredths (fullValue), else seconds:hundredths under a minute and
// minutes:seconds above. Negative and non-finite times read as 0.
std::string TimeToString(float time, bool fullValue);

}  // namespace RaceRules
