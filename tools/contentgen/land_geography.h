#pragma once
// The adventure land described once: water, hills, roads and the ten building sites. The
// painting, the structure pictures, the overlays and the characters' routes are all made
// from this table, so the walkable roads and the art agree by construction. Header-only
// and free of drawing code, so the content tests read the same roads the routes came from.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace contentgen::land {

struct Pt {
    double x, y;
};

struct Rect {
    int left, top, right, bottom;
};

struct Site {
    const char* basic;
    const char* upgrade;
    Pt basicPos;
    int basicDepth;
    Rect basicRect;
    Pt upgradePos;
    int upgradeDepth;
    Rect upgradeRect;
};

// Positions are the pictures' top-left corners; the art of each picture covers its rectangle.
inline const Site kSites[10] = {
    {"Village", "Market", {140, 428}, 2, {135, 430, 340, 580}, {77, 430}, 3, {75, 440, 320, 580}},
    {"WoodenBridge",
     "StoneBridge",
     {303, 403},
     418,
     {310, 410, 430, 462},
     {309, 349},
     415,
     {310, 380, 420, 470}},
    {"Fort", "Castle", {559, 402}, 4, {460, 410, 685, 510}, {541, 316}, 420, {540, 365, 700, 500}},
    {"Forest", "BigTree", {276, 197}, 249, {355, 240, 525, 370}, {370, 189}, 320, {365, 200, 500, 330}},
    {"Galera", "Karavella", {676, 241}, 10, {685, 265, 790, 335}, {629, 255}, 370, {660, 260, 800, 390}},
    {"Lake", "Lily", {0, 270}, -1, {40, 360, 245, 425}, {90, 351}, 0, {45, 330, 245, 415}},
    {"Mine", "Door", {339, 16}, 0, {340, 50, 480, 170}, {458, 52}, 2, {340, 20, 520, 175}},
    {"GoldPot", "SkyCastle", {23, 155}, 231, {40, 160, 230, 315}, {23, 113}, 230, {50, 130, 200, 275}},
    {"MageHouse", "MageTowers", {281, 132}, 150, {285, 135, 355, 235}, {281, 93}, 151, {275, 105, 360, 240}},
    {"DragonRock", "DragonCave", {537, 34}, 3, {560, 45, 760, 275}, {554, 37}, 5, {560, 50, 777, 280}},
};

struct Hider {
    const char* name;
    Pt pos;
    int depth;
};

inline const Hider kHiders[16] = {
    {"00-Underground", {0, 0}, -5},       {"00-Strawberries", {287, 219}, -1},
    {"00-LakeHider", {219, 297}, -1},     {"hider_dock", {564, 275}, 340},
    {"hider_rock", {517, 487}, 510},      {"hider_mine", {370, 88}, 140},
    {"hider_balcony", {320, 175}, 200},   {"hider_market", {134, 530}, 550},
    {"hider_root", {445, 303}, 310},      {"hider_stonebridge", {321, 349}, 475},
    {"hider_stub", {349, 349}, 388},      {"hider_treesclose", {331, 301}, 365},
    {"hider_treesfar", {470, 227}, 275},  {"hider_woodenbridge", {316, 413}, 472},
    {"10-DragonRockHider", {621, 92}, 4}, {"04a-BigTreeBottom", {92, 278}, 290},
};

// ---- Water ----
// The lake under the waterfall, an ellipse.
inline constexpr Pt kLakeCentre{142, 388};
inline constexpr double kLakeRx = 112, kLakeRy = 44;
// The river leaves the lake eastwards, bends south under the bridge and runs off the bottom.
inline const std::vector<Pt> kRiver = {{236, 414}, {280, 428}, {330, 434}, {362, 450},
                                       {384, 480}, {400, 516}, {410, 556}, {416, 604}};
inline constexpr double kRiverWidth = 34;
// Dry bank a walking character keeps between its feet and the river: closer than this its
// picture stands over the water. Only a walk over a standing bridge comes nearer.
inline constexpr double kRiverBankMargin = 16;
// The stream from the hills to the head of the waterfall.
inline const std::vector<Pt> kStream = {{250, 104}, {236, 140}, {228, 176}, {226, 196}};
inline constexpr double kStreamWidth = 12;
// The sea's coast: x of the shore at a height y (the sea lies to the right of it).
inline double coastX(double y) {
    struct K {
        double y, x;
    };
    static const K k[] = {{40, 760},  {90, 716},  {150, 680}, {210, 650}, {262, 608},
                          {300, 616}, {340, 650}, {380, 700}, {420, 748}, {456, 800}};
    if (y <= k[0].y)
        return k[0].x;
    for (size_t i = 1; i < sizeof k / sizeof k[0]; ++i)
        if (y <= k[i].y) {
            double t = (y - k[i - 1].y) / (k[i].y - k[i - 1].y);
            double s = t * t * (3 - 2 * t);
            return k[i - 1].x + (k[i].x - k[i - 1].x) * s;
        }
    return 9999;
}
inline constexpr double kHorizon = 42; // where the sea meets the sky
// The jetty on the bay: planks from the shore into the sea (the sea's animation leaves it out).
inline const std::vector<Pt> kJetty = {{600, 296}, {630, 298}, {662, 302}};
inline constexpr double kJettyWidth = 16;

// ---- Roads: the only ground the characters walk on ----
struct Road {
    const char* name;
    std::vector<Pt> pts;
    double width;
    bool bridge; // carried over water by a structure: the river bridge (walk it only while a
                 // bridge stands), the lake's jetty, the dragon's ledge on its rock
};

inline const std::vector<Road>& roads() {
    static const std::vector<Road> r = {
        // Village square to the bridge, and round the sunflower field.
        // Its last stretch, past the lane's corner, is the bridgehead on the river's bank.
        {"villageRoad", {{170, 468}, {214, 474}, {262, 470}, {300, 466}, {316, 452}}, 16, false},
        {"fieldLane",
         {{214, 474}, {212, 496}, {222, 512}, {260, 516}, {300, 512}, {330, 498}, {328, 478}, {300, 466}},
         12,
         false},
        // Along the lake's south shore to the fishing spot and up to the gold pot hill.
        {"lakeShore", {{170, 468}, {130, 450}, {88, 444}, {52, 428}, {30, 398}, {30, 362}}, 14, false},
        {"hillPath", {{30, 362}, {40, 336}, {70, 322}, {104, 318}, {136, 316}}, 12, false},
        // The bridge itself.
        {"bridge", {{316, 452}, {340, 447}, {372, 443}, {404, 440}, {428, 438}}, 12, true},
        // East bank: bridge to the fort gate and on to the dock.
        {"fortRoad", {{428, 438}, {462, 440}, {500, 452}, {540, 470}, {576, 468}}, 16, false},
        {"dockRoad",
         {{540, 470}, {530, 432}, {528, 394}, {538, 356}, {556, 326}, {584, 304}, {616, 296}, {648, 300}},
         12,
         false},
        // North from the bridge through the forest to the mage's door and up to the mine.
        {"forestRoad",
         {{428, 438}, {440, 410}, {438, 376}, {420, 346}, {400, 332}, {380, 316}, {372, 290}, {374, 262}},
         14,
         false},
        {"mageLane", {{374, 262}, {350, 250}, {326, 244}}, 10, false},
        {"mineRoad", {{374, 262}, {396, 240}, {420, 216}, {428, 190}, {418, 166}, {412, 150}}, 12, false},
        {"doorPath", {{428, 190}, {452, 172}, {474, 156}, {488, 144}}, 10, false},
        {"forestLoop", {{400, 332}, {444, 322}, {486, 318}, {512, 296}, {520, 268}, {540, 248}}, 10, false},
        // The fisher's jetty on the lake (built with the lake).
        {"jetty", {{52, 428}, {64, 404}, {110, 396}}, 8, true},
        // The dragon's ledge on the rock.
        {"dragonLedge", {{640, 196}, {664, 204}, {690, 200}}, 14, true},
    };
    return r;
}

inline const Road& road(const char* name) {
    for (const Road& r : roads())
        if (std::string_view(r.name) == name)
            return r;
    return roads().front();
}

inline double distanceToSegment(Pt p, Pt a, Pt b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

inline double distanceToPolyline(Pt p, const std::vector<Pt>& line) {
    double best = 1e9;
    for (size_t i = 1; i < line.size(); ++i)
        best = std::min(best, distanceToSegment(p, line[i - 1], line[i]));
    return best;
}

// A point a character may stand on: on a road (bridges count only when `bridges`).
inline bool onRoad(Pt p, bool bridges = true) {
    for (const Road& r : roads())
        if ((bridges || !r.bridge) && distanceToPolyline(p, r.pts) <= r.width / 2 + 0.5)
            return true;
    return false;
}

// How much dry ground lies between a point and the river (negative inside it).
inline double riverBankDistance(Pt p) {
    return distanceToPolyline(p, kRiver) - kRiverWidth / 2;
}

// Water, for the painting and for the check that no road runs through it.
inline bool inWater(Pt p) {
    double ex = (p.x - kLakeCentre.x) / kLakeRx, ey = (p.y - kLakeCentre.y) / kLakeRy;
    if (ex * ex + ey * ey < 1)
        return true;
    if (distanceToPolyline(p, kRiver) < kRiverWidth / 2)
        return true;
    return p.y > kHorizon && p.x > coastX(p.y) && distanceToPolyline(p, kJetty) > kJettyWidth / 2;
}

} // namespace contentgen::land
