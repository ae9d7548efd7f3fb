// The adventure land's files: the characters' sheets have exactly the rows and frames their
// Dwellers.ini blocks declare, every route walks only on the land's roads (so nobody wades
// through the river or walks through a house), and the roads themselves keep out of the
// water except where a bridge or the jetty carries them.
#include "content/ContentPack.h"

#include "../../tools/contentgen/land_geography.h"
#include "data/DataScriptBlock.h"
#include "data/DataScriptParser.h"
#include "platform/Log.h"
#include "platform/Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

namespace lv::contenttest {
namespace {

namespace land = contentgen::land;

// Checks the land's data files against one another and against the road geometry shared with the
// content generator. One test parses Dwellers.ini and measures the PNG sheets it describes;
// another reads each listed route with a small parser, then follows its statements while tracking
// which conditions are open. The last test looks at the geometry alone and needs no game folder.
// The order of this list matters, because a character's position in it gives the number in its
// sheets' file names.
const char* const kKinds[14] = {"Merchant", "Troll",      "Knight",     "Elf",       "Captain",
                                "Fairy",    "Dwarf",      "Fisher",     "Mage",      "Dragon",
                                "Donkey",   "butterfly1", "butterfly2", "butterfly3"};

// Rows each animation must have: one per facing for walking and turning, the four
// diagonals for standing and talking, two for casts, teleports and falls.
int rowsOf(const std::string& anim) {
    static const std::map<std::string, int> rows = {
        {"Walk", 8},     {"Position", 8}, {"Stay", 4},          {"Talk", 4},  {"Sing", 4},
        {"Wave", 1},     {"Farm", 1},     {"Sit", 1},           {"Dance", 1}, {"Cast", 2},
        {"Teleport", 2}, {"Fall", 2},     {"WaterTeleport", 1}, {"Look", 1}};
    auto it = rows.find(anim);
    // An unknown name gives -1, which the caller's check for more than 0 turns into a failure.
    return it == rows.end() ? -1 : it->second;
}

uint32_t be32(const uint8_t* p) {
    // Each of the upper bytes is widened before its shift, since a byte of 128 or more shifted by
    // 24 would not fit a signed int. Bytes 0, 0, 1, 0 give 256.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

bool pngSize(const std::filesystem::path& path, uint32_t& w, uint32_t& h) {
    const std::vector<uint8_t> b = readBytes(path);
    // The size fields end at byte 24, so a shorter file is refused before they are read. w and h
    // are written only on success.
    if (b.size() < 24 || b[1] != 'P')
        return false;
    w = be32(&b[16]);
    h = be32(&b[20]);
    return true;
}

class LandFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip returns from SetUp() at once and the test body does not run. The check after it
        // covers a build that has content but no land.
        LV_SKIP_WITHOUT_CONTENT();
        if (!std::filesystem::exists(gameDir() / "system/Dwellers.ini")) {
            GTEST_SKIP() << "no land in this build";
        }
    }
};

TEST_F(LandFiles, EveryDeclaredAnimationMatchesItsSheet) {
    DataScriptParser parser;
    LogCapture log;
    ASSERT_TRUE(parser.parseText(readText("system/Dwellers.ini"), u"Dwellers.ini"));
    // A line other than the success message counts as a failure, even if the parser returned true.
    for (const auto& line : log.lines())
        if (line.find(u"parsed successfully") == std::u16string::npos) {
            ADD_FAILURE() << toUtf8(line);
        }
    const DataScriptBlock* globals = parser.findBlock(u"Globals");
    ASSERT_NE(globals, nullptr);
    for (const char* key :
         {"TalkPause", "MageBadLuck", "DayTime", "IncomeMerchantMarket", "IncomeMerchantField",
          "IncomeMerchantCastle", "IncomeTrollBridge", "IncomeKnight", "IncomeElfSing", "IncomeCaptain",
          "IncomeDwarfMine", "IncomeDwarfDoor", "IncomeMage"})
        EXPECT_NE(globals->findField(fromUtf8(key)), nullptr) << key;

    for (int kind = 0; kind < 14; ++kind) {
        SCOPED_TRACE(kKinds[kind]);
        const DataScriptBlock* block = parser.findBlock(fromUtf8(kKinds[kind]));
        ASSERT_NE(block, nullptr);
        EXPECT_NE(block->findField(u"Speed"), nullptr);
        const DataScriptBlock* anim = block->findBlock(u"Anim");
        ASSERT_NE(anim, nullptr);
        const int fw = std::stoi(toUtf8(*anim->findField(u"FrameWidth")));
        const int fh = std::stoi(toUtf8(*anim->findField(u"FrameHeight")));
        // Frames per row of each sheet, gathered in the loop below; the frame lists and the
        // portrait are both checked against it.
        std::map<std::string, uint32_t> columns;
        for (const auto& [name16, child] : anim->blocks()) {
            const std::string name = toUtf8(name16);
            const int rows = rowsOf(name);
            // Stops here on an unknown name, as the height check would otherwise multiply by -1.
            ASSERT_GT(rows, 0) << name << " is no animation of the game";
            char file[128];
            // The number starts at 1 and has two digits: Merchant's walk is 01-Merchant_Walk.png
            // and butterfly3 has 14.
            std::snprintf(file, sizeof file, "gfx/land/dwellers/%02d-%s_%s.png", kind + 1, kKinds[kind],
                          name.c_str());
            uint32_t w = 0, h = 0;
            ASSERT_TRUE(pngSize(gameDir() / file, w, h)) << file;
            // The width may be any multiple of the frame width, but the height is fixed: eight
            // rows of 64 must make exactly 512.
            EXPECT_EQ(w % uint32_t(fw), 0u) << file;
            EXPECT_EQ(h, uint32_t(rows * fh)) << file << " must have " << rows << " rows";
            columns[name] = w / uint32_t(fw);
            if (name == "Cast") {
                // Frames count from 0, so frame 11 needs twelve columns.
                EXPECT_GE(w / uint32_t(fw), 12u) << "the cast needs frames 8 to 11";
            }
            EXPECT_TRUE(child->findField(u"FPS") || child->findField(u"Period")) << name;
            // Frame lists stay inside the row.
            for (int i = 0;; ++i) {
                // Lists are numbered from anim0 on, and the first missing number ends the loop.
                const std::u16string* list = child->findField(fromUtf8("anim" + std::to_string(i)));
                if (!list)
                    break;
                std::vector<int> frames;
                ASSERT_TRUE(parseNumberList(*list, frames)) << name << " anim" << i;
                for (int f : frames) {
                    // With 8 columns "0-7" passes and "0-8" fails. The cast turns a negative frame
                    // into a huge number, so that fails as well.
                    EXPECT_LT(uint32_t(f), columns[name]) << name << " anim" << i;
                }
            }
        }
        // The portrait names a declared animation, a row and a frame it has.
        const std::u16string* preview = block->findField(u"Preview");
        ASSERT_NE(preview, nullptr);
        char animName[32] = {};
        unsigned row = 0, frame = 0;
        // The 31 leaves room for the closing zero in animName. All three parts have to be there,
        // or the checks below would test the defaults.
        ASSERT_EQ(std::sscanf(toUtf8(*preview).c_str(), "%31s %u %u", animName, &row, &frame), 3);
        ASSERT_TRUE(columns.count(animName)) << animName;
        // Rows and frames count from 0, hence strictly less than the number there is.
        EXPECT_LT(int(row), rowsOf(animName));
        EXPECT_LT(frame, columns[animName]);
    }
}

// A route file read the way the script grammar reads it: path blocks of number pairs, then
// the Route's statements.
struct RouteFile {
    // Points are appended by name, so two blocks with one name would join into a single path.
    std::map<std::string, std::vector<land::Pt>> paths;
    // The closing brace of Route itself is not stored, so each "}" here belongs to an "if".
    std::vector<std::string> statements; // action calls, path references, "if (...)" and "}"
};

std::string withoutComments(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        if (s.compare(i, 2, "//") == 0) {
            // Stops at the line feed and leaves it in, so words on neighbouring lines stay apart.
            while (i < s.size() && s[i] != '\n')
                ++i;
        } else if (s.compare(i, 2, "/*") == 0) {
            size_t e = s.find("*/", i + 2);
            i = e == std::string::npos ? s.size() : e + 2;
        } else {
            out += s[i++];
        }
    }
    return out;
}

bool readRoute(const std::string& rel, RouteFile& file) {
    // Comments go first, so the code below never meets a brace or a name inside one. Any false
    // return may leave file partly filled.
    const std::string text = withoutComments(toUtf8(readText(rel)));
    size_t i = 0;
    // Both helpers move the shared position i. ident() returns an empty string, and stays put,
    // when no letter, digit or underscore is there.
    auto space = [&] {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
    };
    auto ident = [&] {
        size_t start = i;
        while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_'))
            ++i;
        return text.substr(start, i - start);
    };
    for (space(); i < text.size(); space()) {
        const std::string name = ident();
        space();
        // Reading text[i] at the very end is allowed and gives a zero character, so a name without
        // a block is refused here.
        if (name.empty() || text[i] != '{')
            return false;
        ++i;
        if (name != "Route") {
            std::vector<double> nums;
            for (space(); i < text.size() && text[i] != '}'; space()) {
                // Commas are skipped like spaces: "10, 20, 30, 40" becomes the two points (10, 20)
                // and (30, 40).
                if (text[i] == ',') {
                    ++i;
                    continue;
                }
                size_t used = 0;
                // Looks at no more than twelve characters from here, and used tells how many of
                // them belonged to the number.
                nums.push_back(std::stod(text.substr(i, 12), &used));
                i += used;
            }
            ++i;
            // An odd count means that a point lacks its second coordinate.
            if (nums.size() % 2)
                return false;
            for (size_t k = 0; k < nums.size(); k += 2)
                file.paths[name].push_back({nums[k], nums[k + 1]});
            continue;
        }
        // Starts at 1 for Route's own brace, and each "if" adds one. "Route { Rotate() if (Mine) {
        // a } }" yields "Rotate()", "if(Mine)", "a" and "}".
        int depth = 1;
        for (space(); i < text.size() && depth > 0; space()) {
            if (text[i] == '}') {
                ++i;
                if (--depth > 0)
                    file.statements.push_back("}");
                continue;
            }
            std::string st;
            // The mark stays at the front of the statement; the test strips it before looking the
            // path up.
            if (text[i] == '~') {
                st = "~";
                ++i;
            }
            st += ident();
            space();
            if (st == "if" || (i < text.size() && text[i] == '(')) {
                // The first closing parenthesis ends the arguments, so they cannot be nested. The
                // spaces before the opening one are already gone, which gives "if(" in one piece.
                size_t close = text.find(')', i);
                if (close == std::string::npos)
                    return false;
                st += text.substr(i, close - i + 1);
                i = close + 1;
                if (st.rfind("if", 0) == 0) {
                    space();
                    // A condition must open a section, because the depth count relies on its
                    // brace.
                    if (text[i] != '{')
                        return false;
                    ++i;
                    ++depth;
                }
            }
            // Nothing was recognised, so i has not moved; going on would repeat this round for
            // ever.
            if (st.empty())
                return false;
            file.statements.push_back(st);
        }
    }
    return true;
}

bool onRoads(land::Pt a, land::Pt b) {
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    // Samples the segment one unit apart. A length of 2.5 gives samples at 0, 1 and 2, so the end
    // point is tested separately after the loop. Equal points have length 0, and k stays 0 to
    // avoid dividing by it.
    for (double t = 0; t <= len; t += 1.0) {
        const double k = len > 0 ? t / len : 0;
        if (!land::onRoad({a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k}))
            return false;
    }
    return land::onRoad(b);
}

// Ground that is walkable whether or not a bridge stands: off the bridges and not on the
// river's bank. Empty when the whole walk is; else where it first leaves that ground.
std::string offDryGround(const std::vector<land::Pt>& pts, bool jettyAllowed) {
    // A point is bad when it is off the ordinary roads, unless the jetty is allowed and some road
    // carries it. Being too near the river bank is bad in either case, so allowing the jetty does
    // not open the bridges' banks.
    auto bad = [&](land::Pt p) {
        return (!land::onRoad(p, false) && !(jettyAllowed && land::onRoad(p))) ||
               land::riverBankDistance(p) < land::kRiverBankMargin;
    };
    for (size_t k = 0; k < pts.size(); ++k) {
        // The first point is paired with itself, so it is tested even when the path has no second
        // one.
        const land::Pt a = k ? pts[k - 1] : pts[k], b = pts[k];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        for (double t = 0; t <= len; t += 1.0) {
            const double f = len > 0 ? t / len : 0;
            const land::Pt p{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
            if (bad(p))
                return std::to_string(int(p.x)) + ", " + std::to_string(int(p.y));
        }
    }
    return {};
}

TEST_F(LandFiles, EveryRouteWalksOnTheRoads) {
    // The names a condition may ask for. Timers are kept apart because they appear only in
    // comparisons with ">".
    const std::set<std::string> structures = {
        "Village",   "WoodenBridge", "Fort",       "Forest",    "Galera",      "Lake",      "Mine",
        "GoldPot",   "MageHouse",    "DragonRock", "Market",    "StoneBridge", "Castle",    "BigTree",
        "Karavella", "Lily",         "Door",       "SkyCastle", "MageTowers",  "DragonCave"};
    const std::set<std::string> timers = {"LastFarming", "LastDance", "LastRain", "LastFirework",
                                          "LastCaptainWave"};
    // Actions and how many arguments each takes (a list the script reader accepts).
    const std::map<std::string, std::pair<int, int>> actions = {{"SetPosition", {3, 3}},
                                                                {"Stay", {2, 2}},
                                                                {"Wait", {2, 2}},
                                                                {"Farm", {1, 1}},
                                                                {"Sit", {1, 1}},
                                                                {"Dance", {1, 1}},
                                                                {"Rotate", {0, 0}},
                                                                {"Talk", {2, 2}},
                                                                {"Wave", {1, 1}},
                                                                {"CastFirework", {1, 1}},
                                                                {"CastRain", {1, 1}},
                                                                {"Teleport", {2, 2}},
                                                                {"Disappear", {3, 3}},
                                                                {"StartSilence", {0, 0}},
                                                                {"EndSilence", {0, 0}},
                                                                {"IncomeMerchantMarket", {0, 1}},
                                                                {"IncomeMerchantCastle", {0, 1}},
                                                                {"IncomeTrollBridge", {0, 1}},
                                                                {"IncomeDwarfMine", {0, 1}},
                                                                {"IncomeDwarfDoor", {0, 1}}};
    // Captain and Donkey have no route in this list, while the Mage has a second one in MageDay1.
    const char* const files[] = {"Merchant",   "Troll",      "Knight",    "Elf",      "Fairy",
                                 "Dwarf",      "Fisher",     "Mage",      "MageDay1", "Dragon",
                                 "butterfly1", "butterfly2", "butterfly3"};
    for (const char* name : files) {
        SCOPED_TRACE(name);
        RouteFile route;
        // An unreadable file ends the whole test, not just this round.
        ASSERT_TRUE(readRoute(std::string("system/waypoints/") + name + "_waypoints.txt", route));
        ASSERT_FALSE(route.statements.empty());
        EXPECT_EQ(route.statements.front().rfind("SetPosition(", 0), 0u) << "a route starts by placing";
        for (const auto& [path, pts] : route.paths) {
            ASSERT_GE(pts.size(), 2u) << path;
            // Covers each declared path, used or not. Bridges count as road here; whether one is
            // sure to stand is judged at the statements below.
            for (size_t k = 1; k < pts.size(); ++k)
                EXPECT_TRUE(onRoads(pts[k - 1], pts[k]))
                    << path << " leaves the roads between point " << k - 1 << " and " << k;
        }
        // Which enclosing sections need a bridge: only there may a walk cross the river or
        // come near its bank. The Fisher comes with the lake and its jetty.
        std::vector<bool> sections;
        const bool jetty = std::string(name) == "Fisher";
        auto bridgeStands = [&] {
            // One such section is enough at whatever depth, since an inner section runs only when
            // the outer ones do.
            return std::find(sections.begin(), sections.end(), true) != sections.end();
        };
        for (const std::string& st : route.statements) {
            if (st == "}") {
                if (!sections.empty())
                    sections.pop_back();
                continue;
            }
            const size_t paren = st.find('(');
            if (st.rfind("if", 0) == 0) {
                const std::string cond = st.substr(paren + 1, st.size() - paren - 2);
                // A "!" anywhere in the condition makes this false: "if(StoneBridge)" promises a
                // bridge, while "if(!StoneBridge)" and "if(StoneBridge, !Mine)" are not taken to.
                // It is pushed before the branches below leave the round, so the matching "}"
                // always finds its entry.
                sections.push_back(cond.find("Bridge") != std::string::npos &&
                                   cond.find('!') == std::string::npos);
                if (cond.find('>') != std::string::npos) {
                    // The name runs up to the first space: "LastRain > 30" looks up "LastRain".
                    EXPECT_TRUE(timers.count(cond.substr(0, cond.find(' ')))) << st;
                    continue;
                }
                size_t start = 0;
                while (start < cond.size()) {
                    size_t end = cond.find(',', start);
                    std::string item =
                        cond.substr(start, end == std::string::npos ? std::string::npos : end - start);
                    // Removes the negation as well as spaces, so " !Mine " is looked up as "Mine".
                    item.erase(0, item.find_first_not_of(" !"));
                    item.erase(item.find_last_not_of(' ') + 1);
                    EXPECT_TRUE(structures.count(item)) << st;
                    start = end == std::string::npos ? cond.size() : end + 1;
                }
                continue;
            }
            // A statement without parentheses refers to a path.
            if (paren == std::string::npos) {
                const std::string path = st[0] == '~' ? st.substr(1) : st;
                EXPECT_TRUE(route.paths.count(path)) << "undefined path " << path;
                // Tested at each use and not once for each path, because one path may be walked
                // both inside and outside a bridge section. The count comes first since indexing
                // an unknown name would add an empty path.
                if (route.paths.count(path) && !bridgeStands()) {
                    const std::string where = offDryGround(route.paths[path], jetty);
                    EXPECT_TRUE(where.empty()) << path << " is walked where no bridge may stand and "
                                               << "reaches the river or a bridge at " << where;
                }
                continue;
            }
            const std::string action = st.substr(0, paren);
            auto it = actions.find(action);
            // Has to stop the test, as the argument limits are read through this iterator.
            ASSERT_NE(it, actions.end()) << st;
            const std::string args = st.substr(paren + 1, st.size() - paren - 2);
            // Signs, commas and decimal points are refused, so the numbers read below are whole
            // and not negative.
            EXPECT_EQ(args.find_first_not_of("0123456789 "), std::string::npos)
                << st << ": digits and spaces only";
            std::vector<double> nums;
            size_t p = 0;
            // Jumps to the next digit, reads the number there and moves past it: "120 340 2" gives
            // three values.
            while ((p = args.find_first_of("0123456789", p)) != std::string::npos) {
                size_t used = 0;
                nums.push_back(std::stod(args.substr(p), &used));
                p += used;
            }
            EXPECT_GE(int(nums.size()), it->second.first) << st;
            EXPECT_LE(int(nums.size()), it->second.second) << st;
            // The first two arguments are the position. The size is tested again because the
            // failed counts above do not stop the test.
            if ((action == "SetPosition" || action == "Teleport") && nums.size() >= 2) {
                EXPECT_TRUE(land::onRoad({nums[0], nums[1]})) << st << " is off the roads";
                // Applies even inside a bridge section: crossing the river there is allowed, but
                // starting or arriving on its edge is not.
                EXPECT_GE(land::riverBankDistance({nums[0], nums[1]}), land::kRiverBankMargin)
                    << st << " stands on the river's edge";
            }
            if (action == "Stay" && nums.size() == 2) {
                // The values 0 to 3 are as many as the four rows a Stay sheet has.
                EXPECT_LE(nums[1], 3) << st;
            }
            if ((action == "SetPosition" || action == "Wait") && nums.size() >= 2) {
                // The last argument is the limited one, the third for SetPosition and the second
                // for Wait. Its range 0 to 7 has eight values, like the rows for walking and
                // turning.
                EXPECT_LE(nums.back(), 7) << st;
            }
        }
    }
}

// Uses only the compiled-in geometry and not the fixture, so it runs without any content.
TEST(LandGeography, RoadsKeepOutOfTheWaterExceptOverBridges) {
    for (const land::Road& r : land::roads()) {
        if (r.bridge)
            continue;
        for (size_t k = 1; k < r.pts.size(); ++k) {
            const land::Pt a = r.pts[k - 1], b = r.pts[k];
            const double len = std::hypot(b.x - a.x, b.y - a.y);
            for (double t = 0; t <= len; t += 1.0) {
                const land::Pt p{a.x + (b.x - a.x) * t / len, a.y + (b.y - a.y) * t / len};
                // Each wet sample is reported with its place, which shows the whole stretch that
                // needs moving.
                EXPECT_FALSE(land::inWater(p)) << r.name << " runs through water at " << p.x << ", " << p.y;
            }
        }
    }
    // Characters stay out of the bottom button row.
    for (const land::Road& r : land::roads())
        for (const land::Pt& p : r.pts) {
            // y grows downwards. Testing the points is enough, since a straight piece between two
            // points above 555 stays above it. Bridges are included here.
            EXPECT_LT(p.y, 555) << r.name;
        }
}

} // namespace
} // namespace lv::contenttest
