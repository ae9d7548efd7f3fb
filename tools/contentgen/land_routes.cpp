// The characters' route scripts (system/waypoints/), made from the roads of the geography
// table. Every path is cut from the roads, so a character never leaves them: each segment
// is checked point by point to stay on a road, paths over water or along the river's bank
// (the bridgehead) only run inside a section that needs a bridge (or for the Fisher, who comes with the lake
// and its jetty), each walk starts where the character stands, and each conditional section ends where it
// began, so skipping it never makes the character jump.
#include "land_geography.h"

#include "Generator.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace contentgen::land {
namespace {

// Copies the points of one road from index from to index to, both included, in walking order. With
// to below from it counts down: along("fieldLane", 3, 7) gives points 3, 4, 5, 6, 7, and
// along("villageRoad", 3, 1) gives 3, 2, 1. Equal indices give a single point, so the result is
// never empty.
std::vector<Pt> along(const char* roadName, int from, int to) {
    const Road& r = road(roadName);
    if (std::string_view(r.name) != roadName || from < 0 || to < 0 || from >= int(r.pts.size()) ||
        to >= int(r.pts.size()))
        fail(std::string("waypoints: no such road piece ") + roadName);
    std::vector<Pt> out;
    for (int i = from;; i += (to >= from ? 1 : -1)) {
        out.push_back(r.pts[size_t(i)]);
        // The test comes after the push, so the point at to is included in both directions.
        if (i == to)
            break;
    }
    return out;
}

// Chains road pieces into one path and drops a point within half a pixel of the one before it, so
// a junction that two roads share appears once. Pieces that do not meet are not rejected here; the
// straight line between them is left for path() to check.
std::vector<Pt> join(std::initializer_list<std::vector<Pt>> parts) {
    std::vector<Pt> out;
    for (const auto& part : parts)
        for (const Pt& p : part)
            if (out.empty() || std::hypot(out.back().x - p.x, out.back().y - p.y) > 0.5)
                out.push_back(p);
    return out;
}

// Half a pixel of tolerance lets whole-number positions, as given to start() and teleport(), match
// road points with fractions.
bool same(Pt a, Pt b) {
    return std::hypot(a.x - b.x, a.y - b.y) < 0.5;
}

// Builds one route as text while tracking where the character would stand. Declare paths first,
// then call start(), then the steps in route order, because walk() and endIf() compare against the
// position left by the earlier calls. The checks rely on fail() not returning.
class Script {
public:
    Script(std::string kind, bool waterAllowed = false)
        : kind_(std::move(kind)), waterAlways_(waterAllowed) {}

    // Checks a path and adds its block to the head of the script. The overWater flag covers the
    // whole path: it is handed to onRoad(), turns off the river bank test, and makes walk() ask
    // for a bridge section. Names must be unique within a script, since a second path of the same
    // name replaces the first in the map while both blocks stay in the text.
    void path(const std::string& name, std::vector<Pt> pts, bool overWater = false) {
        // Every point of every segment, sampled each pixel, lies on a road.
        for (size_t i = 1; i < pts.size(); ++i) {
            const double len = std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
            // Steps one pixel along the segment: from (0, 0) to (3, 4) len is 5, and t = 2 tests
            // (1.2, 1.6). Neighbouring points must differ, because t is divided by len.
            for (double t = 0; t <= len; t += 1.0) {
                Pt p{pts[i - 1].x + (pts[i].x - pts[i - 1].x) * t / len,
                     pts[i - 1].y + (pts[i].y - pts[i - 1].y) * t / len};
                if (!onRoad(p, overWater))
                    fail(kind_ + " waypoints: path " + name + " leaves the roads at " +
                         std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)));
                if (!overWater && riverBankDistance(p) < kRiverBankMargin)
                    fail(kind_ + " waypoints: path " + name + " runs along the river's edge at " +
                         std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)));
            }
        }
        paths_[name] = {pts, overWater};
        head_ += name + " {";
        for (const Pt& p : pts)
            head_ +=
                " " + std::to_string(int(std::lround(p.x))) + " " + std::to_string(int(std::lround(p.y)));
        head_ += " }\n";
    }

    void start(Pt p, int dir) {
        if (!onRoad(p) || riverBankDistance(p) < kRiverBankMargin)
            fail(kind_ + " waypoints: starts off the roads or on the river's edge");
        pos_ = p;
        line("SetPosition(" + num(p.x) + " " + num(p.y) + " " + std::to_string(dir) + ")");
    }
    // Appends a step along a declared path and moves the tracked position to its far end. A
    // reversed walk swaps the two ends and is written with a leading "~", so back() needs the
    // character at the path's last point.
    void walk(const std::string& name, bool reversed = false) {
        auto it = paths_.find(name);
        if (it == paths_.end())
            fail(kind_ + " waypoints: no path " + name);
        const auto& pts = it->second.pts;
        Pt first = reversed ? pts.back() : pts.front(), last = reversed ? pts.front() : pts.back();
        if (!same(first, pos_))
            fail(kind_ + " waypoints: path " + name + " does not start where the character stands");
        // Being inside any open bridge section is enough, even when other sections are nested
        // between.
        if (it->second.overWater && !waterAlways_ && bridgeSections_ == 0)
            fail(kind_ + " waypoints: path " + name + " crosses the river outside a bridge section");
        pos_ = last;
        line((reversed ? "~" : "") + name);
    }
    void back(const std::string& name) { walk(name, true); }
    void act(const std::string& call) { line(call); }
    // Moves the tracked position without a path, so the next walk must begin at p. The target has
    // to pass the same land test as start().
    void teleport(Pt p) {
        if (!onRoad(p) || riverBankDistance(p) < kRiverBankMargin)
            fail(kind_ + " waypoints: teleport off the roads");
        pos_ = p;
        line("Teleport(" + num(p.x) + " " + num(p.y) + ")");
    }
    // Opens a section and remembers the position for endIf(). A section counts as a bridge section
    // when its condition contains the text "Bridge", case included, so rewording a condition can
    // make the water paths inside it fail.
    void beginIf(const std::string& condition) {
        line("if (" + condition + ") {");
        stack_.push_back({pos_, condition.find("Bridge") != std::string::npos});
        bridgeSections_ += stack_.back().bridge ? 1 : 0;
        // Raised after the "if" line is written and lowered before the closing brace, so both
        // stand at the outer level.
        indent_ += 2;
    }
    // Needs a matching beginIf(), as it reads the top of the stack without testing for an empty
    // one.
    void endIf() {
        if (!same(stack_.back().pos, pos_))
            fail(kind_ + " waypoints: a conditional section does not end where it began");
        bridgeSections_ -= stack_.back().bridge ? 1 : 0;
        stack_.pop_back();
        indent_ -= 2;
        line("}");
    }

    // Puts the path blocks ahead of the route. It does not compare the route's last position with
    // its start, so each character's function has to take care that the loop closes.
    std::string text() const {
        if (!stack_.empty())
            fail(kind_ + " waypoints: unclosed section");
        return "// Route of the " + kind_ + ": paths cut from the land's roads, then the loop.\n" + head_ +
               "\nRoute {\n" + body_ + "}\n";
    }

private:
    struct PathInfo {
        std::vector<Pt> pts;
        bool overWater;
    };
    struct Section {
        Pt pos;
        bool bridge;
    };
    static std::string num(double v) { return std::to_string(int(std::lround(v))); }
    void line(const std::string& s) { body_ += std::string(size_t(indent_), ' ') + s + "\n"; }

    std::string kind_;
    bool waterAlways_;
    std::map<std::string, PathInfo> paths_;
    std::string head_, body_;
    std::vector<Section> stack_;
    // A count rather than a flag, so closing an inner bridge section leaves an outer one in force.
    int bridgeSections_ = 0;
    int indent_ = 2;
    Pt pos_{0, 0};
};

Script merchant() {
    Script s("Merchant");
    s.path("toField", along("fieldLane", 0, 3));
    s.path("fieldHome", join({along("fieldLane", 3, 7), along("villageRoad", 3, 1)}));
    s.path("toStalls", along("villageRoad", 1, 0));
    // Three roads make one path, flagged as over water for its whole length, so even its land part
    // can only be walked in a bridge section.
    s.path("toCastle", join({along("villageRoad", 1, 4), along("bridge", 0, 4), along("fortRoad", 0, 4)}),
           true);
    s.start({214, 474}, 0);
    s.act("Stay(2 0)");
    s.walk("toField");
    s.act("Farm(3)");
    s.walk("fieldHome");
    s.beginIf("Market");
    s.walk("toStalls");
    s.act("Stay(2 0)");
    s.act("IncomeMerchantMarket()");
    s.act("Talk(1 2)");
    s.back("toStalls");
    s.endIf();
    s.beginIf("Castle");
    // Nested inside "Castle", so the trip needs both conditions; the outer section has no "Bridge"
    // in its text and would not allow toCastle by itself.
    s.beginIf("WoodenBridge, StoneBridge");
    s.walk("toCastle");
    s.act("Stay(2 3)");
    s.act("IncomeMerchantCastle()");
    s.back("toCastle");
    s.endIf();
    s.endIf();
    s.act("Stay(3 3)");
    return s;
}

Script troll() {
    Script s("Troll");
    s.path("toBridge", join({along("villageRoad", 3, 4), along("bridge", 0, 2)}), true);
    s.path("overBridge", join({along("bridge", 2, 4), along("fortRoad", 0, 1)}), true);
    s.start({300, 466}, 2);
    s.act("Stay(2 0)");
    s.beginIf("WoodenBridge, StoneBridge");
    s.walk("toBridge");
    s.act("Stay(3 0)");
    s.act("IncomeTrollBridge()");
    s.walk("overBridge");
    s.act("Stay(2 3)");
    // The two paths are undone in reverse order, overBridge and then toBridge, which brings the
    // troll back to (300, 466) as endIf() demands.
    s.back("overBridge");
    s.act("Stay(2 1)");
    s.back("toBridge");
    s.endIf();
    s.act("Stay(2 3)");
    return s;
}

Script knight() {
    Script s("Knight");
    // All three paths begin at point 4 of fortRoad, which must lie at the start position (576,
    // 468); each is walked out and back before the next.
    s.path("patrol", along("fortRoad", 4, 1));
    s.path("toDock", join({along("fortRoad", 4, 3), along("dockRoad", 0, 6)}));
    s.path("toVillage", join({along("fortRoad", 4, 0), along("bridge", 4, 0), along("villageRoad", 4, 2)}),
           true);
    s.start({576, 468}, 6);
    s.act("Stay(2 0)");
    s.walk("patrol");
    s.act("Stay(2 3)");
    s.back("patrol");
    s.walk("toDock");
    s.act("Stay(3 1)");
    s.back("toDock");
    s.beginIf("WoodenBridge, StoneBridge");
    s.walk("toVillage");
    s.act("Talk(7 2)");
    s.back("toVillage");
    s.endIf();
    return s;
}

Script elf() {
    Script s("Elf");
    s.path("loop", along("forestLoop", 0, 5));
    s.path("toClearing", along("forestRoad", 4, 2));
    s.start({400, 332}, 0);
    s.act("Dance(2)");
    s.walk("loop");
    s.act("Stay(3 1)");
    s.back("loop");
    s.act("Stay(2 0)");
    s.walk("toClearing");
    s.act("Stay(2 3)");
    s.back("toClearing");
    // Only actions inside, so the position cannot change and the section ends where it began.
    s.beginIf("LastDance > 40");
    s.act("Dance(3)");
    s.endIf();
    return s;
}

Script fairy() {
    Script s("Fairy");
    s.path("around", join({along("forestRoad", 7, 4), along("forestLoop", 0, 2)}));
    s.path("toMage", along("mageLane", 0, 2));
    s.start({374, 262}, 0);
    s.walk("around");
    s.act("Stay(3 1)");
    s.back("around");
    s.act("Stay(2 2)");
    s.walk("toMage");
    s.act("Stay(2 0)");
    s.back("toMage");
    return s;
}

Script dwarf() {
    Script s("Dwarf");
    s.path("down", along("mineRoad", 5, 0));
    s.path("toDoor", join({along("mineRoad", 5, 3), along("doorPath", 0, 3)}));
    s.start({412, 150}, 0);
    s.beginIf("Mine");
    // Written through act(), so the tracked position stays at (412, 150) and the walk down can
    // follow.
    s.act("Disappear(5000 0 0)");
    s.act("IncomeDwarfMine()");
    s.endIf();
    s.walk("down");
    s.act("Stay(2 0)");
    s.back("down");
    s.beginIf("Door");
    s.walk("toDoor");
    s.act("Disappear(4000 1 1)");
    s.act("IncomeDwarfDoor()");
    s.back("toDoor");
    s.endIf();
    s.act("Stay(2 3)");
    return s;
}

Script fisher() {
    // The second argument lets toJetty be walked without a bridge section. toHill is not flagged,
    // so it still has to keep its distance from the river bank.
    Script s("Fisher", true); // he comes with the lake, and so does its jetty
    // He fishes a step short of the jetty's tip, where the planks still carry him.
    s.path("toJetty", join({along("lakeShore", 2, 3), along("jetty", 0, 1), {{98, 398}}}), true);
    s.path("toHill", join({along("lakeShore", 2, 5), along("hillPath", 0, 3)}));
    s.start({88, 444}, 6);
    s.walk("toJetty");
    s.act("Sit(6)");
    s.act("Wave(1)");
    s.back("toJetty");
    s.walk("toHill");
    s.act("Stay(3 0)");
    s.back("toHill");
    s.act("Stay(2 3)");
    return s;
}

Script mage() {
    Script s("Mage");
    s.path("toForest", join({along("mageLane", 2, 0), along("forestRoad", 7, 4)}));
    s.path("glade", along("forestLoop", 0, 3));
    // A teleport may end in the lake; each loop starts at the door again.
    s.start({326, 244}, 0);
    s.act("Stay(2 0)");
    s.beginIf("LastFirework > 45");
    s.act("CastFirework(0)");
    s.endIf();
    s.walk("toForest");
    s.act("Stay(2 0)");
    s.walk("glade");
    s.act("Talk(1 2)");
    s.back("glade");
    // Replaces a walk: the tracked position jumps from the start of glade to the village, and the
    // second teleport returns it to (326, 244), where toForest begins.
    s.teleport({262, 470});
    s.beginIf("LastRain > 60");
    s.act("CastRain(1)");
    s.endIf();
    s.act("Stay(2 3)");
    s.teleport({326, 244});
    return s;
}

Script mageDay1() {
    // The kind is "Mage" here too, so headings and error messages read the same as for mage();
    // only the file name in generate() tells the two apart.
    Script s("Mage");
    // The visitor waits in the village square, well away from the river and the bridge site.
    s.path("toSquare", along("villageRoad", 2, 0));
    s.start({262, 470}, 6);
    s.walk("toSquare");
    s.act("Wave(2)");
    s.act("Stay(4 0)");
    s.back("toSquare");
    s.act("Stay(2 3)");
    return s;
}

// Declares no path, so the route is actions on one spot, which must still pass the land test in
// start().
Script dragon() {
    Script s("Dragon");
    s.start({664, 204}, 1);
    s.act("Stay(4 0)");
    s.act("Wave(1)");
    s.act("Stay(3 3)");
    return s;
}

// Any n other than 1 or 2 gets the forest route. The first butterfly has no way back: its flight
// has to end where fieldLane begins for the loop to close.
Script butterfly(int n) {
    Script s("butterfly" + std::to_string(n));
    if (n == 1) {
        s.path("flight", join({along("fieldLane", 0, 7), along("villageRoad", 3, 1)}));
        s.start({214, 474}, 2);
        s.walk("flight");
        s.act("Stay(2 0)");
    } else if (n == 2) {
        s.path("flight", along("lakeShore", 0, 5));
        s.start({170, 468}, 6);
        s.walk("flight");
        s.act("Stay(2 2)");
        s.back("flight");
        s.act("Stay(1 1)");
    } else {
        s.path("flight", along("forestLoop", 0, 5));
        s.start({400, 332}, 2);
        s.walk("flight");
        s.act("Stay(2 1)");
        s.back("flight");
        s.act("Stay(1 3)");
    }
    return s;
}

void generate(const Context& ctx) {
    // Every script is built before the first file is written, so path, walk and section checks run
    // ahead of any output. The test for unclosed sections runs later, in text(), file by file.
    const std::pair<const char*, Script> files[] = {
        {"Merchant", merchant()},     {"Troll", troll()},
        {"Knight", knight()},         {"Elf", elf()},
        {"Fairy", fairy()},           {"Dwarf", dwarf()},
        {"Fisher", fisher()},         {"Mage", mage()},
        {"MageDay1", mageDay1()},     {"Dragon", dragon()},
        {"butterfly1", butterfly(1)}, {"butterfly2", butterfly(2)},
        {"butterfly3", butterfly(3)},
    };
    for (const auto& [name, script] : files)
        writeUtf16(ctx, std::string("system/waypoints/") + name + "_waypoints.txt", script.text());
}

Generator reg("land_routes", &generate);

} // namespace
} // namespace contentgen::land
