#include "board/LevelGenerator.h"

#include "board/BoardTypes.h"
#include "data/GameSettings.h"
#include "platform/Random.h"

#include <algorithm>

namespace lv {

namespace {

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
    if (!nSizes || !nRims || !wanted)
        return 0;
    const float d = float(setting(Setting::MinRandomizeDistance));
    uint32_t placed = 0, misses = 0, tries = 0;
    while (misses < 10 && tries < wanted) {
        bool found = false;
        BallRecord b;
        for (int s = 0; s < 5 && !found; ++s) {
            uint32_t size = sizes[randomU32() % nSizes];
            float r = ballRadius(size) + d;
            for (int k = 0; k < 30 && !found; ++k) {
                uint32_t u = randomU32();
                uint32_t v = randomU32();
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

LevelRecord designLevel(uint32_t index, uint32_t count, uint32_t easier) {
    LevelRecord r;
    r.bonusIntervalMin = 30;
    r.bonusIntervalMax = 30;
    RandomizeOptions opt;
    if (index < 3) {
        // Teaching levels: few colours, many plain spheres, rims to learn the goal.
        r.colourCount = 3 + index / 2;
        r.time = 300;
        opt.sizes[2] = false;
        opt.rims[1] = false;
        randomizeSpheres(r, 14 + 4 * index, opt);
        return r;
    }
    const float t = count > 4 ? float(index - 3) / float(count - 4) : 1.0f; // 0 .. 1 over the set
    float hard = std::max(0.0f, t - 0.15f * float(easier));
    r.colourCount = std::min<uint32_t>(6, 4 + uint32_t(hard * 2.5f));
    r.time = uint32_t(300.0f - 120.0f * t);
    r.freezeTime = t < 0.25f ? 0u : uint32_t(50.0f - 25.0f * t);
    if (index >= 5) {
        r.bonusIntervalMin = 25;
        r.bonusIntervalMax = 40;
    }
    uint32_t obstacles = uint32_t(t * 7.0f);
    for (uint32_t i = 0; i < obstacles; ++i) {
        ObstacleRecord o;
        o.x = float(60 + randomU32() % 530);
        o.y = float(60 + randomU32() % 480);
        o.word = i % 3 == 2 ? 1u : 0u;
        r.obstacles.push_back(o);
    }
    uint32_t walls = uint32_t(t * 3.0f);
    for (uint32_t i = 0; i < walls; ++i)
        r.invObstacles.push_back(PointRecord{float(80 + randomU32() % 490), float(80 + randomU32() % 440)});
    // Gold rims appear later; the share of plain spheres falls.
    opt.rims[1] = t > 0.3f;
    randomizeSpheres(r, 30 + uint32_t(hard * 20.0f), opt);
    for (BallRecord& b : r.spheres)
        if (b.rim == RimNone && randomU32() % 100 < uint32_t(hard * 25.0f))
            b.rim = RimSilver;
    if (t > 0.5f)
        for (uint32_t i = 0; i < r.spheres.size(); i += 9)
            r.frozen.push_back(i);
    return r;
}

} // namespace lv
