// Which pictures the characters have, read from Dwellers.ini's blocks.
#include "land/DwellerPictures.h"
#include "data/DataScriptParser.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

namespace lv {
namespace {

// The array index is the character's kind, not the block's place in the text: Elf is the third
// block yet is read at 3, while 2 has no block and stays unfound.
TEST(RegistryDwellerPictures, ReadFromTheBlockScript) {
    DataScriptParser parser;
    LogCapture quiet;
    ASSERT_TRUE(parser.parseText(u"Merchant { Speed 40 Anim { FrameWidth 64 FrameHeight 80 Walk { FPS 10 } "
                                 u"Talk { FPS 8 } } }\r\n"
                                 u"Troll { Speed 30 }\r\n"
                                 u"Elf { Anim { Sing { FPS 5 } } }",
                                 u"Dwellers.ini"));
    DwellerPictures pictures = dwellerPicturesFrom(parser);
    EXPECT_TRUE(pictures[0].blockFound);
    EXPECT_TRUE(pictures[0].animFound);
    EXPECT_EQ(pictures[0].frameWidth, 64u);
    EXPECT_EQ(pictures[0].frameHeight, 80u);
    // The Merchant's Anim block holds just Walk and Talk, so flags 0 and 4 belong to these two and
    // flag 1 has to stay false.
    EXPECT_TRUE(pictures[0].hasAnimation[0]);
    EXPECT_TRUE(pictures[0].hasAnimation[4]);
    EXPECT_FALSE(pictures[0].hasAnimation[1]);
    // A block without an Anim block still counts as found, which keeps the two kinds of gap apart.
    EXPECT_TRUE(pictures[1].blockFound);
    EXPECT_FALSE(pictures[1].animFound);
    EXPECT_EQ(pictures[3].frameWidth, 10u); // no size fields: 10 x 10
    EXPECT_TRUE(pictures[3].hasAnimation[11]);
    EXPECT_FALSE(pictures[2].blockFound);
}

} // namespace
} // namespace lv
