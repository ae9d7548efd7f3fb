// The waypoints reader on small scripts: every grammar fault and argument check with
// the line it logs, and what the route keeps.
#include "land/DwellerAITasks.h"
#include "land/DwellerRoute.h"
#include "platform/Log.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lv {
namespace {

// The state that route conditions ask about, set by hand. The timers start at 1000, so a condition
// such as LastDance > 30 holds until a test lowers its timer. A site at 0 has nothing built; in
// these tests site 0 is the Village at 1 and the Market at 2.
struct World : RouteWorld {
    float timers[kActivityCount] = {1000, 1000, 1000, 1000, 1000};
    uint32_t sites[kSiteCount] = {};
    float activityTimer(uint32_t a) const override { return timers[a]; }
    uint32_t siteState(uint32_t s) const override { return sites[s]; }
};

// Joins the captured lines into one text for the failure messages, so a failing case shows what
// was really logged.
std::string dump(const LogCapture& log) {
    std::string out;
    for (const auto& l : log.lines())
        out += toUtf8(l) + "\n";
    return out;
}

struct ReaderCase {
    const char16_t* script;
    const char16_t* message; // null: nothing is logged
    // Top-level nodes summed over the Route blocks of the script. An if block counts as one node,
    // whatever stands inside it.
    size_t nodes;
};

class RouteReaderTable : public ::testing::TestWithParam<ReaderCase> {};

// With a message given, the case passes if the log has it, even among other lines; with null the
// log must be empty. The node count is checked either way, since a fault may drop an action or
// keep it with a repaired value.
TEST_P(RouteReaderTable, LogsAndKeepsTheRest) {
    const ReaderCase& c = GetParam();
    LogCapture log;
    DwellerRoute route;
    readRouteText(c.script, u"Mage", nullptr, route);
    if (c.message) {
        EXPECT_TRUE(log.has(c.message)) << dump(log);
    } else
        EXPECT_TRUE(log.lines().empty()) << dump(log);
    EXPECT_EQ(route.nodes.size(), c.nodes) << dump(log);
}

// The node counts show how severe a fault is. An action with too few arguments is dropped, as
// Stay(1) with 0 nodes; one with too many, or with a direction or row out of range, is kept, as
// Stay(1 2 3) and Stay(2 5) with 1. A path with a stray comma or an odd number of coordinates
// still yields its node, while an empty block counts as undefined. New cases go best at the end,
// since a test's name holds its place in the table.
const ReaderCase kCases[] = {
    // Grammar.
    {u"Route { Stay(1 0) }", nullptr, 1},
    {u"9 { }", u"Waypoints Mage: identifier expected, '9' found", 0},
    {u"// comment\n\nRoute Stay(1 0) }", u"Waypoints Mage: expected '{' after Route at line 3", 0},
    {u"Route { Home }\nHome { 1 2 }",
     u"Waypoints Mage: route block contains reference to undefined block Home", 0},
    {u"Home { 1 2 3 4 }\nRoute { Home ~Home }", nullptr, 2},
    {u"Home { , 1 2 }\nRoute { Home }", u"Waypoints, path Home: unexpected ','", 1},
    {u"Home { 1 2 3 }\nRoute { Home }", u"Waypoints reader, path Home: - unexpected end of path", 1},
    {u"Empty { }\nRoute { Empty }",
     u"Waypoints Mage: route block contains reference to undefined block Empty", 0},
    {u"Route { Stay 1 0) Wave(1) }", u"Waypoints Mage: expected '(' after 'Stay'", 0},
    {u"Route { Stay(1 0", u"Waypoints Mage: ')' was not matched correctly", 0},
    {u"Route { if Village) { Stay(1 0) } }", u"Waypoints Mage: expected '(' after 'if'", 0},
    {u"Route { if (Village) Stay(1 0) }", u"Waypoints Mage: expected '{' to start 'if' block", 1},
    {u"Route { Stay(1 0) # Wave(1) }", u"Waypoints Mage: failed to parse", 1},
    {u"Route { if (Village, Palace) { Wave(1) } }",
     u"Mage waypoints: ConditionBlock: Village, Palace: unknown or invalid param: Palace", 1},
    {u"Route { if (LastNap > 5) { Wave(1) } }",
     u"Mage waypoints: ConditionBlock: LastNap > 5 - unknown variable", 1},
    {u"Route { Stay(1 0) }\nRoute { Wave(2) }", nullptr, 2},
    // Argument lists.
    {u"Route { Wait(1500, 2) Wave(1) }", u"Mage waypoints: function Wait - invalid arguments list", 1},
    {u"Route { Wave(-1) }", u"Mage waypoints: function Wave - invalid arguments list", 0},
    // Action checks.
    {u"Route { SetPosition(1 2) Wave(1) }",
     u"Mage waypoints: 'SetPosition' requires 3 params, but 2 params found", 0},
    {u"Route { SetPosition(1 2 3 4) }",
     u"Warning: Mage waypoints - 'SetPosition' more than 3 arguments found", 1},
    {u"Route { SetPosition(1 2 9) }", u"Mage waypoints: 'SetPosition' 3rd param: invalid direction index", 1},
    {u"Route { Stay(1) }", u"Mage waypoints: 'Stay' requires 2 params, but 1 params found", 0},
    {u"Route { Stay(1 2 3) }", u"Warning: Mage waypoints - 'Stay' more than 2 arguments found", 1},
    {u"Route { Stay(2 5) }",
     u"Mage waypoints: 'Stay' - second argument is the direction index, should be in range [0;3]", 1},
    {u"Route { Wait(100) }", u"Mage waypoints: 'Wait' requires 2 params, but 1 params found", 0},
    {u"Route { Wait(100 1 1) }", u"Warning: Mage waypoints - 'Wait' more than 2 arguments found", 1},
    {u"Route { Wait(100 8) }",
     u"Mage waypoints: 'Wait' - second argument is the direction index, should be in range [0;7]", 1},
    {u"Route { Farm() }", u"Mage waypoints: 'Farm' requires 1 param, but no params found", 0},
    {u"Route { Farm(1 2) }", u"Warning! Mage waypoints - 'Farm' more than 1 argument found", 1},
    {u"Route { Sit() }", u"Mage waypoints: 'Sit' requires 1 param, but no params found", 0},
    {u"Route { Dance(1 1) }", u"Warning! Mage waypoints - 'Dance' more than 1 argument found", 1},
    {u"Route { Rotate(1 2 3) }", nullptr, 1},
    {u"Route { Talk() }", u"Mage waypoints: 'Talk' requires 2 params, but no params found", 0},
    {u"Route { Talk(1 1 1) }", u"Warning! Mage waypoints - 'Talk' more than 2 arguments found", 1},
    {u"Route { Talk(9 1) }", u"Warning! Mage waypoints - 'Talk' invalid direction index", 1},
    {u"Route { Talk(1 0) }", u"Warning! Mage waypoints - 'Talk' invalid second param", 1},
    {u"Route { Wave() }", u"Mage waypoints: 'Wave' requires 1 param, but no params found", 0},
    {u"Route { Wave(1 1) }", u"Warning! Mage waypoints - 'Wave' more than 1 argument found", 1},
    {u"Route { Wave(0) }", u"Warning! Mage waypoints - 'Wave' invalid argument", 1},
    {u"Route { CastFirework() }", u"Mage waypoints: 'Cast' requires 1 param, but no params found", 0},
    {u"Route { CastRain(0 1) }", u"Warning! Mage waypoints - 'Cast' more than 1 argument found", 1},
    {u"Route { CastRain(2) }", u"Mage waypoints - 'Cast' invalid animation row index", 1},
    {u"Route { Teleport(1) }", u"Mage waypoints: 'Teleport' requires 2 params, but 1 params found", 0},
    {u"Route { Teleport(1 2 3) }", u"Warning! Mage waypoints - 'Teleport' more than 2 arguments found", 1},
    {u"Route { Disappear(1 2) }", u"Mage waypoints: 'Disappear' requires 3 params, but 2 params found", 0},
    {u"Route { Disappear(1 2 3 4) }", u"Warning! Mage waypoints - 'Disappear' more than 3 arguments found",
     1},
    {u"Route { Disappear(0 2 1) }", u"Mage waypoints - 'Disappear' time can not be negative (1st param)", 1},
    {u"Route { Disappear(10 8 1) }", u"Mage waypoints - 'Disappear' invalid direction index (2nd param)", 1},
    {u"Route { StartSilence(4) EndSilence() }", nullptr, 2},
    {u"Route { IncomeDwarfMine(1 2) }", u"Warning! Mage waypoints - 'Income' more than one argument found",
     1},
    {u"Route { IncomeTrollBridge() IncomeMerchantMarket(500) }", nullptr, 2},
};

// Each case is named by its place and the start of its script's letters and digits.
std::string caseName(const ::testing::TestParamInfo<ReaderCase>& info) {
    // The index comes first because GoogleTest needs unique names and many scripts start alike.
    // Names may hold only letters, digits and underscores, so the rest of the script's characters
    // are passed over: the first case becomes 0_RouteStay10.
    std::string name = std::to_string(info.index) + "_";
    // The limit of 24 counts the index and underscore too. The ranges let ASCII through and
    // nothing else, so the narrowing to char loses nothing.
    for (const char16_t* c = info.param.script; *c && name.size() < 24; ++c)
        if ((*c >= u'a' && *c <= u'z') || (*c >= u'A' && *c <= u'Z') || (*c >= u'0' && *c <= u'9'))
            name += char(*c);
    return name;
}

INSTANTIATE_TEST_SUITE_P(Scripts, RouteReaderTable, ::testing::ValuesIn(kCases), caseName);

// Stay(1) lacks its second argument. Wave(1) is then read as if it were a block name, finds a
// parenthesis instead of a brace and ends the reading, so the valid second Route is never reached
// and the route stays empty.
TEST(RouteReader, FailedCheckNamesTheActionAndStopsTheList) {
    LogCapture log;
    DwellerRoute route;
    readRouteText(u"Route { Stay(1) Wave(1) }\nRoute { Wave(2) }", u"Elf", nullptr, route);
    EXPECT_TRUE(log.has(u"Waypoints Elf: failed to parse Stay params")) << dump(log);
    // The list stops at the fault and the reading goes on from there, at the top level,
    // where "Wave(" is no block: the reading ends.
    EXPECT_TRUE(log.has(u"Waypoints Elf: expected '{' after Wave at line 1")) << dump(log);
    EXPECT_EQ(route.nodes.size(), 0u);
}

// A comma may stand between pairs or inside one, so the path reads as (1,2), (3,4), (5,6). The
// tilde reverses the order of the points but not the two numbers of a point: the way back starts
// at x 5 and ends at y 2.
TEST(RouteReader, TildeWalksThePathBackwards) {
    DwellerRoute route;
    readRouteText(u"Home { 1 2, 3 4 5,6 }\nRoute { Home ~Home }", u"Elf", nullptr, route);
    ASSERT_EQ(route.nodes.size(), 2u);
    // Both casts are unchecked. They hold because a path name in a Route block becomes a task node
    // with a path task; the size check above guards the indexing.
    auto* forward =
        static_cast<DwellerAITask_Path*>(static_cast<DwellerRouteNode_Task*>(route.nodes[0].get())->task());
    auto* back =
        static_cast<DwellerAITask_Path*>(static_cast<DwellerRouteNode_Task*>(route.nodes[1].get())->task());
    ASSERT_EQ(forward->points().size(), 3u);
    ASSERT_EQ(back->points().size(), 3u);
    EXPECT_EQ(forward->points()[0].x, 1.0f);
    EXPECT_EQ(forward->points()[2].y, 6.0f);
    EXPECT_EQ(back->points()[0].x, 5.0f);
    EXPECT_EQ(back->points()[2].y, 2.0f);
}

TEST(RouteReader, StayDirectionOutOfRangeUsesRowZero) {
    LogCapture log;
    DwellerRoute route;
    // The first argument is the number of plays and survives the bad second one: direction 5 lies
    // outside 0 to 3 and becomes row 0, while plays stays 2.
    readRouteText(u"Route { Stay(2 5) }", u"Elf", nullptr, route);
    ASSERT_EQ(route.nodes.size(), 1u);
    auto* stay =
        static_cast<DwellerAITask_Stay*>(static_cast<DwellerRouteNode_Task*>(route.nodes[0].get())->task());
    EXPECT_EQ(stay->row, 0u);
    EXPECT_EQ(stay->plays, 2u);
}

// The comma means "or", and one true term is enough. With site 0 empty the negated Market holds;
// at 2 both terms fail; at 1 both hold.
TEST(RouteReader, StructureConditionIsAnOrWithNegation) {
    DwellerRoute route;
    readRouteText(u"Route { if (Village, !Market) { Wave(1) } Stay(1 0) }", u"Elf", nullptr, route);
    ASSERT_EQ(route.nodes.size(), 2u);
    World w;
    // Nothing built: "not Market" holds.
    EXPECT_TRUE(route.nodes[0]->enter(w));
    w.sites[0] = 2; // the Market stands, the Village was replaced
    // The same node is asked again after the world changed, so the condition must be worked out at
    // each enter() and not kept from the reading.
    EXPECT_FALSE(route.nodes[0]->enter(w));
    w.sites[0] = 1; // the Village
    EXPECT_TRUE(route.nodes[0]->enter(w));
}

// A timer of exactly 30 does not satisfy "> 30", while 30.5 does.
TEST(RouteReader, TimerConditionIsStrictlyGreater) {
    DwellerRoute route;
    readRouteText(u"Route { if (LastDance > 30) { Wave(1) } }", u"Elf", nullptr, route);
    ASSERT_EQ(route.nodes.size(), 1u);
    World w;
    w.timers[LastDance] = 30.0f;
    EXPECT_FALSE(route.nodes[0]->enter(w));
    w.timers[LastDance] = 30.5f;
    EXPECT_TRUE(route.nodes[0]->enter(w));
}

// An unknown variable does not remove the block. The condition falls back to LastFarming > 100,
// and the 5 from the script is not used: 100 fails and 101 passes. World's starting value of 1000
// would hide the difference, so the timer is set by hand.
TEST(RouteReader, UnknownTimerComparesLastFarmingWithOneHundred) {
    DwellerRoute route;
    readRouteText(u"Route { if (LastNap > 5) { Wave(1) } }", u"Elf", nullptr, route);
    World w;
    w.timers[LastFarming] = 100.0f;
    EXPECT_FALSE(route.nodes[0]->enter(w));
    w.timers[LastFarming] = 101.0f;
    EXPECT_TRUE(route.nodes[0]->enter(w));
}

TEST(RouteReader, RouteLoopsAndSkipsSectionsThatCannotRun) {
    DwellerRoute route;
    readRouteText(u"Route { Wave(1) if (Market) { Sit(1) Dance(1) } Stay(1 0) }", u"Elf", nullptr, route);
    ASSERT_EQ(route.nodes.size(), 3u);
    World w;
    // start() comes before the first advance() and must succeed, as the loops below use the
    // returned task without a null check.
    ASSERT_TRUE(route.start(w));
    std::vector<std::u16string> names;
    // Four steps over a route with two nodes that can run show the wrap: after Stay comes Wave
    // again, and the Market block is passed over both times.
    for (int i = 0; i < 4; ++i)
        names.push_back(route.advance(w)->name());
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Wave", u"Stay", u"Wave", u"Stay"}));
    // The Market now stands. The route is not started again; its next round enters the block,
    // plays both tasks inside it in order and then goes on to Stay.
    w.sites[0] = 2;
    names.clear();
    for (int i = 0; i < 4; ++i)
        names.push_back(route.advance(w)->name());
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Wave", u"Sit", u"Dance", u"Stay"}));
}

// With no node that can be entered, a search that kept wrapping round would never end. start()
// must report false and advance() must return null instead.
TEST(RouteReader, RouteWithNothingToEnterCannotStart) {
    DwellerRoute route;
    readRouteText(u"Route { if (Market) { Wave(1) } }", u"Elf", nullptr, route);
    World w;
    EXPECT_FALSE(route.start(w));
    EXPECT_EQ(route.advance(w), nullptr);
}

// A character that is neither a number nor a comma must still be consumed, or the reader would
// stay on it for good. The test asks that reading ends and the path is kept; it makes no claim
// about which points survive.
TEST(RouteReader, StrayCharactersInAPathDoNotStall) {
    DwellerRoute route;
    readRouteText(u"Home { 1 2 x 3 4 }\nRoute { Home }", u"Elf", nullptr, route);
    ASSERT_EQ(route.nodes.size(), 1u);
}

} // namespace
} // namespace lv
