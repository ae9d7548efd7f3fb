/*
 * Builds level records from random draws and from lesson points read out of the settings.
 * designLevel hands tutorial plans to tutorialLevel and otherwise derives colours, times,
 * obstacles and sphere counts from the level's progress through the set. Lesson spheres go in
 * first, randomizeSpheres fills the free spots around what is already there, and keepLinesClear
 * then drops random spheres that stand on a lesson's line. Steps that store sphere slots come
 * last, because dropping spheres renumbers them.
 */
#include "board/LevelGenerator.h"

#include "board/BoardTypes.h"
#include "data/GameSettings.h"
#include "platform/Random.h"

#include <algorithm>
#include <vector>

namespace lv {

namespace {

// The caller's r already contains the required gap, so two items must be both radii plus that gap
// apart. Squared distances avoid the root, and a spot at exactly the reach counts as free.
bool spotTaken(const LevelRecord& level, float x, float y, float r) {
    for (const BallRecord& b : level.spheres) {
        float dx = b.x - x, dy = b.y - y, reach = r + ballRadius(b.size);
        if (dx * dx + dy * dy < reach * reach)
            return true;
    }
    auto near = [&](float ox, float oy) {
        float dx = ox - x, dy = oy - y, reach = r + kBarrierRadius;
        return dx * dx + dy * dy < reach * reach;
    };
    for (const ObstacleRecord& o : level.obstacles)
        if (near(o.x, o.y))
            return true;
    for (const PointRecord& p : level.invObstacles)
        if (near(p.x, p.y))
            return true;
    return false;
}

} // namespace

uint32_t randomizeSpheres(LevelRecord& level, uint32_t wanted, const RandomizeOptions& options) {
    uint32_t sizes[3], nSizes = 0, rims[3], nRims = 0;
    for (uint32_t i = 0; i < 3; ++i) {
        if (options.sizes[i])
            sizes[nSizes++] = i;
        if (options.rims[i])
            rims[nRims++] = i;
    }
    // The draws below take a remainder by nSizes and nRims, so neither may be zero.
    if (!nSizes || !nRims || !wanted)
        return 0;
    const float d = float(setting(Setting::MinRandomizeDistance));
    uint32_t placed = 0, misses = 0, tries = 0;
    // A failed try also uses up one of the wanted spheres, so fewer may be placed. Ten failures in
    // a row mean the board is practically full and end the search early.
    while (misses < 10 && tries < wanted) {
        bool found = false;
        BallRecord b;
        // Each sphere gets up to 5 size draws with 30 positions each; a new draw may bring a
        // smaller size that still fits.
        for (int s = 0; s < 5 && !found; ++s) {
            uint32_t size = sizes[randomU32() % nSizes];
            float r = ballRadius(size) + d;
            for (int k = 0; k < 30 && !found; ++k) {
                // Separate statements fix the order of the draws, so a seed gives the same level
                // again: the first serves y, the second x.
                uint32_t u = randomU32();
                uint32_t v = randomU32();
                // Centres fall on whole pixels, x from 27 to 622 and y from 27 to 572.
                float x = float(27 + v % 596), y = float(27 + u % 546);
                if (!spotTaken(level, x, y, r)) {
                    found = true;
                    b.x = x;
                    b.y = y;
                    b.size = size;
                }
            }
        }
        if (found) {
            b.colour = kRandomColour;
            b.rim = rims[randomU32() % nRims];
            level.spheres.push_back(b);
            ++placed;
            misses = 0;
        } else {
            ++misses;
        }
        ++tries;
    }
    return placed;
}

// A group's flag is set only if each of its keys exists and yields two numbers. The chain stops at
// the first failure, so points may be partly filled while their flag is false; check the flag
// before using them.
LessonPoints readLessonPoints(const GameSettings& settings) {
    LessonPoints p;
    auto pair = [&](const std::u16string& key, float out[2]) {
        const std::u16string* text = settings.getText(key);
        return text && scanFloats(*text, out, 2) == 2;
    };
    p.hasTraining = pair(u"TrainingSphere1", p.training[0]) && pair(u"TrainingSphere2", p.training[1]) &&
                    pair(u"TrainingSphere3", p.training[2]);
    p.hasObstacle3 = pair(u"Obstacle3", p.obstacle3) && pair(u"Obstacle3Sphere1", p.obstacle3Spheres[0]) &&
                     pair(u"Obstacle3Sphere2", p.obstacle3Spheres[1]) &&
                     pair(u"Obstacle3Sphere3", p.obstacle3Spheres[2]);
    return p;
}

namespace {

// Obstacles rise over the general levels: none at first, up to seven at the end.
uint32_t obstaclesAt(float t) {
    // Truncation keeps early levels empty: t = 0.1 gives 0, 0.5 gives 3 and 1 gives 7.
    return uint32_t(t * 7.0f);
}

float progress(const LevelPlan& plan) {
    // The last step maps to 1: of 11 steps, step 5 gives 0.5. A set of one level counts as its
    // end, which also avoids a division by zero.
    return plan.steps > 1 ? float(plan.step) / float(plan.steps - 1) : 1.0f;
}

// Spheres of one fixed colour on given points: the lessons point at them.
void placeLessonSpheres(LevelRecord& r, const float (*points)[2], uint32_t n, uint32_t colour, uint32_t rim) {
    for (uint32_t i = 0; i < n; ++i) {
        BallRecord b;
        b.x = points[i][0];
        b.y = points[i][1];
        b.size = BallMedium;
        b.colour = colour;
        b.rim = rim;
        r.spheres.push_back(b);
    }
}

// Random spheres must not stand on the line a lesson draws between its spheres.
void keepLinesClear(LevelRecord& r, const float (*points)[2], uint32_t n, uint32_t keep) {
    const float clearance = float(setting(Setting::LineWidth)) / 2.0f + 4.0f;
    auto nearSegment = [&](const BallRecord& b, const float* a, const float* c) {
        const float dx = c[0] - a[0], dy = c[1] - a[1];
        const float len2 = dx * dx + dy * dy;
        // t is the foot of the perpendicular as a fraction of the segment. Clamping it measures to
        // the nearer end beyond the segment, and two equal points act as a single point.
        float t = len2 > 0 ? ((b.x - a[0]) * dx + (b.y - a[1]) * dy) / len2 : 0.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        const float px = a[0] + t * dx - b.x, py = a[1] + t * dy - b.y;
        const float reach = ballRadius(b.size) + clearance;
        return px * px + py * py < reach * reach;
    };
    // The first keep spheres are the lesson's own; they sit on the line's corners and would
    // otherwise be dropped.
    std::vector<BallRecord> kept(r.spheres.begin(), r.spheres.begin() + keep);
    for (size_t i = keep; i < r.spheres.size(); ++i) {
        bool blocks = false;
        // The points form an open chain: three of them give two segments, with none from the last
        // back to the first.
        for (uint32_t k = 0; k + 1 < n && !blocks; ++k)
            blocks = nearSegment(r.spheres[i], points[k], points[k + 1]);
        if (!blocks)
            kept.push_back(r.spheres[i]);
    }
    // Later spheres move to lower slots here, so frozen marks and bonus tags may only be made
    // afterwards.
    r.spheres = std::move(kept);
}

LevelRecord tutorialLevel(const LevelPlan& plan, const LessonPoints& points) {
    LevelRecord r;
    // No random bonuses while the lessons run.
    r.bonusIntervalMin = r.bonusIntervalMax = 30;
    r.colourCount = 3 + plan.step / 2;
    r.time = 300;
    RandomizeOptions opt;
    opt.sizes[2] = false;
    if (plan.step == 0) {
        // The click lesson: gold rims to clear, nothing else to explain yet.
        opt.rims[0] = false;
        uint32_t fixed = 0;
        if (points.hasTraining) {
            placeLessonSpheres(r, points.training, 3, 0, RimGold);
            fixed = 3;
        }
        randomizeSpheres(r, 16, opt);
        if (points.hasTraining)
            keepLinesClear(r, points.training, 3, fixed);
        return r;
    }
    opt.rims[1] = false; // silver rims from the second lesson on
    randomizeSpheres(r, 14 + 4 * plan.step, opt);
    return r;
}

// Extra levels show off what was just unlocked, at a middling difficulty.
void applyTheme(LevelRecord& r, const std::u16string& theme) {
    static const char16_t* const kBonusNames[BonusKindCount] = {u"ColorSpread", u"Explosion", u"Time",
                                                                u"Boost",       u"Unfreeze",  u"MagicSphere"};
    static const char16_t* const kGems[] = {u"Ruby", u"Sapphire", u"Emerald", u"Diamond"};
    int bonus = -1;
    for (uint32_t k = 0; k < BonusKindCount; ++k)
        if (theme == kBonusNames[k])
            bonus = int(k);
    if (theme == u"UpgradedExplosion")
        bonus = BonusExplosion;
    if (theme == u"UpgradedColorSpread")
        bonus = BonusColorSpread;
    for (uint32_t g = 0; g < 4; ++g) {
        if (theme == kGems[g]) {
            // Long chains pay gems: fewer colours, more spheres of each.
            r.colourCount = 3 + (g >= 2 ? 1u : 0u);
            return;
        }
    }
    if (bonus < 0)
        return;
    for (uint32_t& w : r.bonusWeights)
        w = 2;
    // The featured kind holds 30 of a total weight of 40.
    r.bonusWeights[bonus] = 30;
    r.bonusIntervalMin = 12;
    r.bonusIntervalMax = 20;
    // A few spheres carry the bonus from the start.
    for (uint32_t slot = 2; slot < r.spheres.size() && r.bonuses.size() < 4; slot += 7)
        r.bonuses.push_back(BonusTag::make(slot, uint32_t(bonus), 0));
    if (bonus == BonusUnfreeze && r.freezeTime == 0)
        r.freezeTime = 30;
}

} // namespace

// Uses the same formulas as designLevel, so the demonstration falls on the level that gets the
// first obstacle. Of 11 steps, step 1 gives 0.7, cut to 0, and step 2 gives 1.4, cut to 1, so the
// answer is 2. With no steps it returns 0.
uint32_t firstObstacleStep(uint32_t steps) {
    for (uint32_t s = 0; s < steps; ++s) {
        LevelPlan plan;
        plan.step = s;
        plan.steps = steps;
        if (obstaclesAt(progress(plan)) > 0)
            return s;
    }
    return steps;
}

LevelRecord designLevel(const LevelPlan& plan, const LessonPoints& points, uint32_t easier) {
    if (plan.kind == LevelPlan::Tutorial)
        return tutorialLevel(plan, points);
    LevelRecord r;
    r.bonusIntervalMin = 30;
    r.bonusIntervalMax = 30;
    RandomizeOptions opt;
    const float t = plan.kind == LevelPlan::Extra ? 0.35f : progress(plan); // 0 .. 1 over the set
    // Only hard falls with easier; t stays, and with it the obstacles, walls and frozen spheres.
    // At t = 0.5 one step of easier gives 0.35: 4 colours instead of 5, 37 spheres asked for
    // instead of 40, and 20 seconds more.
    float hard = std::max(0.0f, t - 0.15f * float(easier));
    r.colourCount = std::min<uint32_t>(6, 4 + uint32_t(hard * 2.5f));
    r.time = uint32_t(300.0f - 120.0f * t) + 20u * easier;
    r.freezeTime = t < 0.25f ? 0u : uint32_t(50.0f - 25.0f * t);
    if (plan.kind == LevelPlan::Extra || plan.step >= 2) {
        r.bonusIntervalMin = 25;
        r.bonusIntervalMax = 40;
    }
    uint32_t fixed = 0;
    const bool demo =
        plan.kind == LevelPlan::General && points.hasObstacle3 && plan.step == firstObstacleStep(plan.steps);
    if (demo) {
        // The first three-hit obstacle comes with the spheres whose chain shows how to break it.
        r.obstacles.push_back(ObstacleRecord{points.obstacle3[0], points.obstacle3[1], 0u});
        placeLessonSpheres(r, points.obstacle3Spheres, 3, 0, RimSilver);
        fixed = 3;
    }
    uint32_t obstacles = plan.kind == LevelPlan::Extra ? 2 : obstaclesAt(t);
    if (plan.theme == u"UpgradedExplosion")
        obstacles = 6;
    // The demonstration obstacle counts towards the total, so the loop starts behind it. Indices 2
    // and 5 become the five-hit type.
    for (uint32_t i = uint32_t(r.obstacles.size()); i < obstacles; ++i) {
        ObstacleRecord o;
        o.x = float(60 + randomU32() % 530);
        o.y = float(60 + randomU32() % 480);
        o.word = i % 3 == 2 ? 1u : 0u;
        r.obstacles.push_back(o);
    }
    uint32_t walls = uint32_t(t * 3.0f);
    // Braces evaluate from left to right, so x is drawn before y on every compiler.
    for (uint32_t i = 0; i < walls; ++i)
        r.invObstacles.push_back(PointRecord{float(80 + randomU32() % 490), float(80 + randomU32() % 440)});
    // Gold rims appear later; the share of plain spheres falls.
    opt.rims[1] = t > 0.3f;
    randomizeSpheres(r, 30 + uint32_t(hard * 20.0f), opt);
    if (demo)
        keepLinesClear(r, points.obstacle3Spheres, 3, fixed);
    // Lesson spheres keep their rims. Only a rimless sphere costs a draw, and at hard = 1 a
    // quarter of them turn silver on average.
    for (size_t i = fixed; i < r.spheres.size(); ++i) {
        BallRecord& b = r.spheres[i];
        if (b.rim == RimNone && randomU32() % 100 < uint32_t(hard * 25.0f))
            b.rim = RimSilver;
    }
    if (t > 0.5f)
        for (uint32_t i = fixed; i < r.spheres.size(); i += 9)
            r.frozen.push_back(i);
    // The theme comes last because it overrides the colours and bonus intervals set above.
    if (plan.kind == LevelPlan::Extra)
        applyTheme(r, plan.theme);
    return r;
}

} // namespace lv
