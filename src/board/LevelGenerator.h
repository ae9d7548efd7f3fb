#pragma once
// Making levels: the editor's randomize rule (free spots at a minimum distance) and the
// design rules of a whole set (three gentle teaching levels, then rising difficulty).
#include "board/LevelRecord.h"

#include <cstdint>
#include <string>

namespace lv {

class GameSettings;

struct RandomizeOptions {
    bool sizes[3] = {true, true, true};
    bool rims[3] = {true, true, true};
};

// Adds up to `wanted` colour-7 spheres on free spots of the record; returns how many
// were placed. Spheres and obstacles already there take part in the spacing.
uint32_t randomizeSpheres(LevelRecord& level, uint32_t wanted, const RandomizeOptions& options);

// What a record is for in the adventure, from the level lists of the settings.
struct LevelPlan {
    enum Kind { Tutorial, General, Extra } kind = General;
    uint32_t step = 0;    // lesson number, or position among the general levels
    uint32_t steps = 1;   // number of general levels
    std::u16string theme; // an extra list's prefix: a gem, a bonus kind or an upgrade
};

// The points the lessons name: the click lesson's three spheres and the three-hit
// obstacle demonstration (an obstacle and the three spheres whose chain damages it).
struct LessonPoints {
    bool hasTraining = false;
    float training[3][2] = {};
    bool hasObstacle3 = false;
    float obstacle3[2] = {};
    float obstacle3Spheres[3][2] = {};
};
// Reads "TrainingSphere%u", "Obstacle3" and "Obstacle3Sphere%u" from the settings.
LessonPoints readLessonPoints(const GameSettings& settings);

// The general level that first shows a three-hit obstacle (it carries the demonstration).
uint32_t firstObstacleStep(uint32_t steps);

// One record of the set, drawn with the process generator; each step of `easier` takes
// some difficulty off (a level the bot could not win is redrawn so).
LevelRecord designLevel(const LevelPlan& plan, const LessonPoints& points, uint32_t easier = 0);

} // namespace lv
