// The volume curve and its ramps from the settings, and how a saved fraction becomes a
// volume.
#include "audio/VolumeTable.h"

#include "data/GameSettings.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace lv {
namespace {

VolumeTable defaultCurve() {
    VolumeTable t;
    fillDefaultVolumeCurve(t);
    return t;
}

TEST(VolumeTableTest, DefaultCurveJoinsItsFourPieces) {
    const VolumeTable t = defaultCurve();
    // The cases lie on and beside the joins at 20, 50 and 70, with results rounded down. Between
    // 20 and 50 the curve rises from 60 to 70, so 49 gives 60 + 29 / 3 = 69. Between 70 and 100 it
    // rises from 85 to 125, so 99 gives 85 + 29 * 40 / 30 = 123.
    const struct {
        uint32_t v;
        uint32_t expected;
    } cases[] = {{0, 0},   {1, 3},   {19, 57}, {20, 60}, {35, 65},  {49, 69},  {50, 70},
                 {51, 70}, {69, 84}, {70, 85}, {71, 86}, {85, 105}, {99, 123}, {100, 125}};
    for (const auto& c : cases)
        EXPECT_EQ(t[c.v], c.expected) << "volume " << c.v;
    // A higher volume must never sound quieter; equal neighbours are allowed, as 50 and 51 both
    // give 70.
    for (uint32_t v = 1; v <= kMaxVolume; ++v)
        EXPECT_GE(t[v], t[v - 1]) << "volume " << v;
}

struct FilterCase {
    const char* name;
    std::u16string ini;
    // Entries that differ from the default curve; every other entry keeps it.
    std::vector<std::pair<uint32_t, uint32_t>> changed;
    // The exact lines expected from building the table, in order; empty means it must be silent.
    std::vector<std::u16string> log;
};

class VolumeFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(VolumeFilterTest, MusicTable) {
    const FilterCase& c = GetParam();
    GameSettings settings{GameSettings::NoFile{}};
    LogCapture capture;
    settings.readText(c.ini);
    // Drops whatever reading the text may have logged, so that only lines from buildVolumeTable
    // are compared.
    capture.clear();

    // The name is a prefix: the filters are looked up as MusicVolumeFilter1, MusicVolumeFilter2
    // and so on.
    const VolumeTable table = buildVolumeTable(u"MusicVolumeFilter", &settings);
    VolumeTable expected = defaultCurve();
    // Pairs are applied in order, so a later one for the same index wins, just as a later filter
    // overwrites an earlier one.
    for (const auto& [index, value] : c.changed)
        expected[index] = value;
    for (uint32_t v = 0; v <= kMaxVolume; ++v)
        EXPECT_EQ(table[v], expected[v]) << "volume " << v;
    EXPECT_EQ(capture.lines(), c.log);
}

// Works out the entries that one filter should write, both ends included. It needs from < to,
// since it divides by the difference, and dstFrom <= dstTo, since the arithmetic is unsigned.
std::vector<std::pair<uint32_t, uint32_t>> ramp(uint32_t from, uint32_t to, uint32_t dstFrom,
                                                uint32_t dstTo) {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    // Division rounds down: ramp(40, 60, 10, 20) gives index 45 the value 10 + 10 * 5 / 20 = 12.
    for (uint32_t i = 0; i <= to - from; ++i)
        out.push_back({from + i, dstFrom + (dstTo - dstFrom) * i / (to - from)});
    return out;
}

// Puts b after a, so b's values win where the two ramps overlap, as they do from 40 to 50 in the
// overwriting case.
std::vector<std::pair<uint32_t, uint32_t>> concat(std::vector<std::pair<uint32_t, uint32_t>> a,
                                                  const std::vector<std::pair<uint32_t, uint32_t>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Two kinds of bad filter are told apart. One with missing numbers, or with a start that is not
// below its end, writes nothing and ends the list, so a valid second filter is ignored too. A
// number that is too large is only logged and capped, the start to 99 and the end to 100: "120;150
// -> 10;20" then sets just entries 99 and 100. A gap in the numbering ends the list without a
// line.
INSTANTIATE_TEST_SUITE_P(
    Cases, VolumeFilterTest,
    ::testing::Values(
        FilterCase{"NoFilters", u"", {}, {}},
        FilterCase{"HalfToThirty", u"MusicVolumeFilter1 = \"0;50 -> 0;30\"", ramp(0, 50, 0, 30), {}},
        FilterCase{"ReversedSourceStopsTheFilters",
                   u"MusicVolumeFilter1 = \"60;40 -> 0;30\"\nMusicVolumeFilter2 = \"0;50 -> 0;30\"",
                   {},
                   {u"MusicVolumeFilter1 - src volume start > src volume end"}},
        FilterCase{"EqualSourceEndsAreRejected",
                   u"MusicVolumeFilter1 = \"40;40 -> 0;30\"",
                   {},
                   {u"MusicVolumeFilter1 - src volume start > src volume end"}},
        FilterCase{"LaterFiltersOverwriteEarlierOnes",
                   u"MusicVolumeFilter1 = \"0;50 -> 0;30\"\nMusicVolumeFilter2 = \"40;60 -> 10;20\"",
                   concat(ramp(0, 50, 0, 30), ramp(40, 60, 10, 20)),
                   {}},
        FilterCase{"AGapInTheNumbersEndsTheList",
                   u"MusicVolumeFilter1 = \"0;10 -> 0;5\"\nMusicVolumeFilter3 = \"0;50 -> 0;30\"",
                   ramp(0, 10, 0, 5),
                   {}},
        FilterCase{"TooFewNumbersStopTheFilters",
                   u"MusicVolumeFilter1 = \"0;50 -> 0\"\nMusicVolumeFilter2 = \"0;50 -> 0;30\"",
                   {},
                   {u"MusicVolumeFilter1 - 3 of 4 expected params have been read"}},
        FilterCase{"AnEmptyFilterReadsNothing",
                   u"MusicVolumeFilter1 = \"\"",
                   {},
                   {u"MusicVolumeFilter1 - 0 of 4 expected params have been read"}},
        FilterCase{"SourceEndsAreCapped",
                   u"MusicVolumeFilter1 = \"120;150 -> 10;20\"",
                   {{99, 10}, {100, 20}},
                   {u"MusicVolumeFilter1 - invalid src volume start param",
                    u"MusicVolumeFilter1 - invalid src volume end param"}},
        FilterCase{"TargetEndsAreCapped",
                   u"MusicVolumeFilter1 = \"0;10 -> 150;250\"",
                   ramp(0, 10, 99, 100),
                   {u"MusicVolumeFilter1 - invalid dst volume start param",
                    u"MusicVolumeFilter1 - invalid dst volume end param"}},
        FilterCase{"AFlatTargetStopsTheFilters",
                   u"MusicVolumeFilter1 = \"0;10 -> 50;50\"\nMusicVolumeFilter2 = \"0;50 -> 0;30\"",
                   {},
                   {u"MusicVolumeFilter1 - dst volume start > dst volume end"}},
        FilterCase{"ADescendingTargetStopsTheFilters",
                   u"MusicVolumeFilter1 = \"0;10 -> 60;50\"",
                   {},
                   {u"MusicVolumeFilter1 - dst volume start > dst volume end"}},
        FilterCase{"SpacesAroundTheArrowAreOptional",
                   u"MusicVolumeFilter1 = \"0;50->0;30\"",
                   ramp(0, 50, 0, 30),
                   {}},
        FilterCase{"TheSoundFiltersAreNotTheMusicFilters", u"SoundVolumeFilter1 = \"0;50 -> 0;30\"", {}, {}}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

TEST(VolumeTableTest, TheHalfToThirtyFilterLeavesTheUpperHalfOnTheCurve) {
    GameSettings settings{GameSettings::NoFile{}};
    settings.readText(u"MusicVolumeFilter1 = \"0;50 -> 0;30\"");
    const VolumeTable table = buildVolumeTable(u"MusicVolumeFilter", &settings);
    const VolumeTable curve = defaultCurve();
    // The ramp is not joined to the curve: entry 50 falls to 30 while 51 keeps the curve's 70.
    EXPECT_EQ(table[50], 30u);
    EXPECT_EQ(table[25], 15u);
    for (uint32_t v = 51; v <= kMaxVolume; ++v)
        EXPECT_EQ(table[v], curve[v]) << "volume " << v;
}

TEST(VolumeTableTest, WithoutSettingsTheCurveStands) {
    // No settings object at all is a valid input and gives the same table as settings without
    // filters.
    const VolumeTable table = buildVolumeTable(u"SoundVolumeFilter", nullptr);
    EXPECT_EQ(table, defaultCurve());
}

TEST(VolumeTableTest, FractionsBecomeWholeVolumes) {
    const float inf = std::numeric_limits<float>::infinity();
    // 0.999 gives 99, so the result is not rounded to the nearest step. Values as large as 1e30
    // have to be limited before they become an integer, because converting a float outside the
    // integer's range is undefined. NaN and the infinities fall back to 50.
    const struct {
        float fraction;
        uint32_t expected;
    } cases[] = {{0.0f, 0},    {0.5f, 50},  {1.0f, 100},         {0.999f, 99}, {-0.3f, 0}, {1.7f, 100},
                 {1e30f, 100}, {-1e30f, 0}, {std::nanf(""), 50}, {inf, 50},    {-inf, 50}};
    for (const auto& c : cases)
        EXPECT_EQ(volumeFromFraction(c.fraction), c.expected) << "fraction " << c.fraction;
}

TEST(VolumeTableTest, EverySliderPositionSurvivesTheSavedFraction) {
    // A profile stores volume / 100 as a float; reading it back must give the same step.
    for (uint32_t v = 0; v <= kMaxVolume; ++v) {
        // The three forms can round differently in the last bit. The float nearest to 0.29 lies
        // slightly below it, yet it must come back as 29 and not 28, or a slider would creep down
        // with each save and load.
        EXPECT_EQ(volumeFromFraction(float(v) * 0.01f), v) << "volume " << v;
        EXPECT_EQ(volumeFromFraction(float(v) / 100.0f), v) << "volume " << v;
        EXPECT_EQ(volumeFromFraction(float(double(v) * 0.01)), v) << "volume " << v;
    }
}

} // namespace
} // namespace lv
