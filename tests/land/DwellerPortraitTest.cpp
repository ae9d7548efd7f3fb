// Portraits from a character's "Preview" and "PreviewAnim" fields: which frame or row
// they name, which one wins, and the line each wrong field logs.
#include "LandTestSupport.h"

#include "land/DwellerManager.h"
#include "platform/Log.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

namespace lv::test {
namespace {

// A land read from the given Dwellers.ini.
class DwellerPortraitTest : public LandTest {
protected:
    // The text has to be in ini_ before makeBuildings() runs. The reference returned points into
    // buildings_, so callers take a new one after each call.
    DwellerManager& landFrom(const std::u16string& text) {
        ini_ = text;
        makeBuildings();
        return buildings_->dwellers();
    }
};

// One set of preview fields and what must come of it. The row, frame and animated flag are
// compared only when a portrait is valid, so in the kNoAnim cases they are filler. The logged
// lines are compared in every case, and an empty list means that nothing may be logged.
struct Case {
    const char* what;
    std::u16string fields; // inside the Merchant's block, before its Anim block
    uint32_t anim;         // kNoAnim: no portrait
    uint32_t row, frame;
    bool animated;
    std::vector<std::u16string> logged;
};

// The Merchant has Stay, Wave and Walk but no Farm, and Wave gives a Period where the others give
// FPS. The Troll has a well-formed Preview but no Anim block, which the tests below rely on.
std::u16string ini(const std::u16string& fields) {
    return u"Globals { }\n"
           u"Merchant { Speed 30 " +
           fields +
           u" Anim { FrameWidth 40 FrameHeight 56 Stay { FPS 5 } Wave { Period 0.125 } "
           u"Walk { FPS 10 } } }\n"
           u"Troll { Speed 30 Preview \"Stay 0 0\" }\n";
}

TEST_F(DwellerPortraitTest, FieldsNameTheFrameOrRowAndWrongOnesAreLogged) {
    const Case cases[] = {
        {"still frame", u"Preview \"Stay 2 5\"", AnimStay, 2, 5, false, {}},
        {"animated row wins", u"Preview \"Stay 0 0\" PreviewAnim \"Walk 3\"", AnimWalk, 3, 0, true, {}},
        {"animated alone", u"PreviewAnim \"Wave 0\"", AnimWave, 0, 0, true, {}},
        {"one-row animation with a row",
         u"Preview \"Wave 2 1\"",
         AnimWave,
         0,
         1,
         false,
         {u"Dweller Merchant, preview info: second int params is unused"}},
        {"animation it does not have",
         u"Preview \"Farm 0 0\"",
         kNoAnim,
         0,
         0,
         false,
         {u"Dweller Merchant, invalid preview sprite: 'Farm' (wrong animation is most likely)"}},
        {"no such animation",
         u"Preview \"Smile 0 0\"",
         kNoAnim,
         0,
         0,
         false,
         {u"Dweller Merchant, invalid preview sprite: 'Smile' (wrong animation is most likely)"}},
        {"frame outside the row",
         u"Preview \"Stay 0 8\"",
         kNoAnim,
         0,
         0,
         false,
         {u"Dweller Merchant, invalid preview sprite: 'Stay' (wrong animation is most likely)"}},
        {"row outside the picture",
         u"Preview \"Stay 4 0\"",
         kNoAnim,
         0,
         0,
         false,
         {u"Dweller Merchant, invalid preview sprite: 'Stay' (wrong animation is most likely)"}},
        {"numbers missing",
         u"Preview \"Stay\"",
         kNoAnim,
         0,
         0,
         false,
         {u"Dweller Merchant, invalid preview sprite: 'Stay' (wrong animation is most likely)"}},
        {"wrong animated one falls back to the still one",
         u"Preview \"Stay 1 2\" PreviewAnim \"Dance 0\"",
         AnimStay,
         1,
         2,
         false,
         {u"Dweller Merchant, invalid preview sprite: 'Dance' (wrong animation is most likely)"}},
        {"neither field", u"", kNoAnim, 0, 0, false, {u"Missing 'Preview' field in block Merchant"}},
    };
    for (const Case& c : cases) {
        const std::u16string text = ini(c.fields);
        DwellerManager& land = landFrom(text);
        // Stay gets rows 0 to 3 and frames 0 to 7, so "Stay 2 5" fits while "Stay 4 0" and "Stay 0
        // 8" are each one past the end. Wave has a single row: in "Wave 2 1" the 2 is dropped with
        // a log line and 1 is still the frame.
        land.setAnimGrid(KindMerchant, AnimStay, 4, 8);
        land.setAnimGrid(KindMerchant, AnimWave, 1, 8);
        // Capturing starts once the land is built, so the list holds only what the portrait lookup
        // logs.
        LogCapture log;
        // PreviewAnim is tried before Preview. With "Dance 0" it fails and logs its line, and then
        // "Stay 1 2" supplies the portrait, so a valid result can still come with a logged line.
        const DwellerPortrait p = land.portraitFor(KindMerchant);
        EXPECT_EQ(p.anim, c.anim) << c.what;
        EXPECT_EQ(log.lines(), c.logged) << c.what;
        if (p.valid()) {
            EXPECT_EQ(p.row, c.row) << c.what;
            EXPECT_EQ(p.frame, c.frame) << c.what;
            EXPECT_EQ(p.animated, c.animated) << c.what;
        }
    }
}

TEST_F(DwellerPortraitTest, AnimatedPortraitKeepsItsAnimationsTiming) {
    const std::u16string text = ini(u"PreviewAnim \"Wave 0\"");
    DwellerManager& land = landFrom(text);
    const DwellerPortrait p = land.animatedPortrait(KindMerchant);
    ASSERT_TRUE(p.valid());
    // Wave's Period is taken over as it stands, as seconds per frame.
    EXPECT_FLOAT_EQ(p.period, 0.125f);
    // Without "PreviewAnim" there is no animated portrait, and nothing to report.
    LogCapture log;
    // The Troll lacks an Anim block too, yet this call stays silent; portraitFor() does report
    // that block, as the next test shows.
    EXPECT_FALSE(land.animatedPortrait(KindTroll).valid());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DwellerPortraitTest, MissingBlocksAreReportedWhenThePortraitIsAskedFor) {
    const std::u16string text = ini(u"Preview \"Stay 0 0\"");
    DwellerManager& land = landFrom(text);
    LogCapture log;
    EXPECT_FALSE(land.portraitFor(KindKnight).valid());
    EXPECT_FALSE(land.portraitFor(KindTroll).valid());
    // One line for each call, in call order. The Knight has no block at all; the Troll's "Stay 0
    // 0" has no Anim block to be looked up in.
    EXPECT_EQ(log.lines(), (std::vector<std::u16string>{u"Missing block 'Knight' in Dwellers.ini",
                                                        u"Missing block 'Anim' in block Troll"}));
}

} // namespace
} // namespace lv::test
