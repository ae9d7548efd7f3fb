// The board tools through the editor: selecting, bands with Shift, dragging, the
// clipboard bytes and paste rules, placing and reverting, the deferred tool change.
#include "EditorTestSupport.h"

#include "board/Ball.h"
#include "board/Barrier.h"
#include "board/Bonus.h"
#include "board/InvBarrier.h"
#include "board/SceneManager.h"
#include "editor/DefaultMouseHandler.h"
#include "editor/EditorEntity_Ball.h"
#include "editor/EditorEntity_Barrier.h"
#include "editor/EditorEntity_Bonus.h"
#include "editor/EditorEntity_Freeze.h"
#include "editor/EditorEntity_Rim.h"
#include "editor/GUIIcon.h"

#include <cstring>

using namespace lv;
using namespace lv::test;

namespace {

class Tools : public EditorTest {
protected:
    // A board in which the special items sit at known places in the lists: the bonus on sphere 1,
    // the frozen mark on sphere 3, the random colour 7 on sphere 4. Spheres 0 to 2 share colour 2
    // and one row, so a band can take them without the others.
    LevelRecord sample() {
        LevelRecord r = LevelsDatabase::defaultRecord();
        r.colourCount = 7;
        r.spheres = {ball(100, 100, 2), ball(200, 100, 2, RimGold), ball(300, 100, 2),
                     ball(100, 300, 5, RimSilver), ball(400, 400, 7, RimNone, BallBig)};
        r.bonuses = {BonusTag::make(1, BonusExplosion, 1234)};
        r.obstacles = {{500, 100, 0}, {550, 200, 1}};
        r.invObstacles = {{500, 500}};
        r.frozen = {3};
        return r;
    }
    // Looks the tool up anew at each call, because a tool change replaces the object. Use it only
    // while the select tool is active.
    DefaultMouseHandler& select() {
        DefaultMouseHandler* s = editor_->selectTool();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    SceneManager& board() { return *editor_->board(); }
    // Drags from one corner to the other with the left button. The modifiers stay held from press
    // to release, since Shift matters at the release, and are let go at the end so that later
    // clicks do not see them.
    void band(int x0, int y0, int x1, int y1, std::initializer_list<uint32_t> modifiers = {}) {
        for (uint32_t m : modifiers)
            host_.held.insert(m);
        editor_->onMouseMove(x0, y0);
        editor_->onLButtonDown(x0, y0);
        editor_->onMouseMove(x1, y1);
        editor_->onLButtonUp(x1, y1);
        for (uint32_t m : modifiers)
            host_.held.erase(m);
    }
    // Finds a palette icon by its picture. The callers use the result at once, so they have to
    // name an icon the palette really has.
    GUIIcon* iconAt(int32_t resource, uint32_t frame) {
        for (GUIIcon* i : editor_->icons())
            if (i->picture().resource == resource && i->picture().frame == frame)
                return i;
        return nullptr;
    }
};

// Copies the bytes out because the entries are packed: a sphere takes 29 bytes, so the second one
// starts at offset 33, which is not aligned for a float or a 32-bit number.
template <class T> T read(const std::vector<uint8_t>& b, size_t at) {
    T v;
    std::memcpy(&v, b.data() + at, sizeof v);
    return v;
}

} // namespace

TEST_F(Tools, ClickSelectsCtrlClickTogglesAndShiftReleaseAddsTheColour) {
    open({sample()});
    click(100, 100);
    ASSERT_EQ(select().selection().size(), 1u);
    EXPECT_EQ(select().selection()[0], board().ball(0));
    click(100, 100, {VK_CONTROL});
    EXPECT_TRUE(select().selection().empty());
    // A band around two colour-2 spheres, released with Shift on empty ground.
    band(80, 80, 220, 120, {VK_SHIFT});
    // The band holds the spheres at 100 and 200; Shift adds the third of colour 2 at 300. What the
    // band caught comes first, so the added one has index 2.
    ASSERT_EQ(select().selection().size(), 3u);
    EXPECT_EQ(select().selection()[2], board().ball(2));
}

TEST_F(Tools, ShiftBandOverTwoObstacleTypesTakesTheFirstListedType) {
    LevelRecord r = sample();
    // The type 1 obstacle at 300, 500 lies outside the band and is the only one there. Had type 0
    // been taken, nothing would be added and the selection would stay at two.
    r.obstacles = {{500, 100, 1}, {550, 100, 0}, {300, 500, 1}};
    open({r});
    band(480, 80, 570, 120, {VK_SHIFT});
    // Both of the band, then every other obstacle of the first one's type (1).
    ASSERT_EQ(select().selection().size(), 3u);
    EXPECT_EQ(select().selection()[2], board().barriers()[2]);
}

TEST_F(Tools, RightDragMovesTheItemUnderThePointer) {
    open({sample()});
    click(100, 100);
    editor_->onMouseMove(300, 100);
    editor_->onRButtonDown(300, 100); // not selected: the selection becomes it
    editor_->onMouseMove(310, 130);
    editor_->onRButtonUp(310, 130);
    EXPECT_EQ(select().selection().size(), 1u);
    // The item moves by as much as the pointer did: 10 across and 30 down from 300, 100. The
    // sphere selected before the press stays where it was.
    EXPECT_FLOAT_EQ(board().ball(2)->x(), 310.0f);
    EXPECT_FLOAT_EQ(board().ball(2)->y(), 130.0f);
    EXPECT_FLOAT_EQ(board().ball(0)->x(), 100.0f);
}

TEST_F(Tools, ClipboardBytesForATableOfSelections) {
    open({sample()});
    // A band to draw and how many items of each kind it must put on the clipboard.
    struct Case {
        int x0, y0, x1, y1;
        uint32_t spheres, obstacles, inv;
    } cases[] = {{0, 0, 0, 0, 0, 0, 0},         // nothing: three zero counts
                 {90, 90, 110, 110, 1, 0, 0},   // one sphere
                 {180, 80, 330, 120, 2, 0, 0},  // two
                 {480, 80, 570, 220, 0, 2, 0},  // obstacles
                 {480, 480, 520, 520, 0, 0, 1}, // indestructible
                 {0, 0, 650, 600, 5, 2, 1}};    // everything
    for (const Case& c : cases) {
        select().reset();
        // The first row has no band: it copies with an empty selection, which still writes the
        // three counts.
        if (c.x1)
            band(c.x0, c.y0, c.x1, c.y1);
        key('C', {VK_CONTROL});
        // Three counts of 4 bytes, then 29 per sphere, 12 per obstacle and 8 per indestructible
        // one. The whole board gives 12 + 145 + 24 + 8 = 189.
        ASSERT_EQ(clipboard_.size(), 12 + 29 * c.spheres + 12 * c.obstacles + 8 * c.inv);
        EXPECT_EQ(read<uint32_t>(clipboard_, 0), c.spheres);
        // Each count stands directly before its own entries, so the position of the second and
        // third depends on how many items came before.
        EXPECT_EQ(read<uint32_t>(clipboard_, 4 + 29 * c.spheres), c.obstacles);
        EXPECT_EQ(read<uint32_t>(clipboard_, 8 + 29 * c.spheres + 12 * c.obstacles), c.inv);
    }
    // The whole board, entry by entry.
    const auto& b = clipboard_;
    // The last row copied everything, so the clipboard still holds the whole board here. Offsets
    // start with the 4 bytes of the sphere count, then go 29 per sphere.
    EXPECT_FLOAT_EQ(read<float>(b, 4 + 29), 200.0f);    // second sphere x
    EXPECT_EQ(read<uint32_t>(b, 4 + 29 + 20), RimGold); // its rim
    // The bonus word has the kind in its low 16 bits and the lifetime in the high 16; 0xFFFF
    // stands for no bonus, as the first sphere shows.
    EXPECT_EQ(read<uint32_t>(b, 4 + 29 + 24), BonusExplosion | (1234u << 16));
    EXPECT_EQ(read<uint32_t>(b, 4 + 24), 0xFFFFu); // first sphere: no bonus
    EXPECT_EQ(b[4 + 3 * 29 + 28], 1);              // the frozen fourth
    EXPECT_EQ(b[4 + 28], 0);
    EXPECT_EQ(read<uint32_t>(b, 4 + 4 * 29 + 16), kRandomColour); // colour 7 kept
    EXPECT_EQ(read<uint32_t>(b, 4 + 4 * 29 + 8), uint32_t(BallBig));
    EXPECT_EQ(read<uint32_t>(b, 8 + 5 * 29 + 12), 1u);         // second obstacle's type
    // Past all three counts, five spheres and two obstacles: 12 + 145 + 24 = 181, the last 8 bytes
    // of the 189.
    EXPECT_FLOAT_EQ(read<float>(b, 12 + 5 * 29 + 24), 500.0f); // indestructible x
}

TEST_F(Tools, CutAndPasteRestoresItemsAndSelectsThem) {
    open({sample()});
    // Selects all three kinds: five spheres, two obstacles and one indestructible, the eight that
    // must be selected again after the paste.
    key('A', {VK_CONTROL});
    key('X', {VK_CONTROL});
    EXPECT_EQ(board().slotCount(), 0u);
    EXPECT_TRUE(board().barriers().empty());
    EXPECT_TRUE(select().selection().empty());
    key('V', {VK_CONTROL});
    // Pasted spheres keep their order, so the bonus, the frozen mark and the random colour are
    // looked for at the same indices as in sample().
    ASSERT_EQ(board().slotCount(), 5u);
    EXPECT_EQ(select().selection().size(), 8u);
    ASSERT_NE(board().ball(1)->bonus(), nullptr);
    EXPECT_EQ(board().ball(1)->bonus()->kind(), BonusExplosion);
    EXPECT_EQ(board().ball(1)->bonus()->lifetimeTag(), 1234);
    EXPECT_TRUE(board().ball(3)->frozen());
    EXPECT_EQ(board().ball(4)->colour(), kRandomColour);
    EXPECT_EQ(board().barriers()[1]->type(), 1u);
    EXPECT_EQ(board().barriers()[0]->remaining(), 3u);
    EXPECT_FLOAT_EQ(board().invBarriers()[0]->x(), 500.0f);
}

TEST_F(Tools, PasteSkipsColoursTheBoardDoesNotAllow) {
    open({sample()});
    key('A', {VK_CONTROL});
    key('C', {VK_CONTROL});
    key(VK_DELETE);
    ASSERT_EQ(board().slotCount(), 0u);
    // The board was emptied first, so lowering the number of colours has no spheres to remove and
    // only the paste is tested.
    ASSERT_TRUE(editor_->setColourCount(4));
    key('V', {VK_CONTROL});
    // Colour 5 is gone, colours 2 and the random colour 7 come back.
    ASSERT_EQ(board().slotCount(), 4u);
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_NE(board().ball(i)->colour(), 5u);
    }
}

TEST_F(Tools, SphereToolPlacesOnlyInsideAndApart) {
    open({LevelsDatabase::defaultRecord()});
    editor_->chooseSize(BallBig);
    click(iconAt(art::kSpheres, 0)->centreX(), iconAt(art::kSpheres, 0)->centreY());
    ASSERT_NE(dynamic_cast<EditorEntity_Ball*>(editor_->tool()), nullptr);
    const uint32_t before = board().slotCount();
    // A big sphere reaches 27 from its centre, so at x = 20 it would cross the left edge and is
    // refused with a beep. At 27 it just touches the edge, which is allowed.
    click(20, 300);
    EXPECT_EQ(host_.beeps, 1);
    EXPECT_EQ(board().slotCount(), before);
    click(27, 300);
    EXPECT_EQ(board().slotCount(), before + 1);
    click(27 + 53, 300); // 53 < 27 + 27: too close
    EXPECT_EQ(host_.beeps, 2);
    editor_->onMouseMove(27, 300);
    // The release is given at 0, 0, away from the sphere, and still takes the placed one back.
    editor_->onRButtonUp(0, 0);
    EXPECT_EQ(board().slotCount(), before);
}

TEST_F(Tools, GhostsAreSeeThroughAndPlacedItemsAreNot) {
    open({LevelsDatabase::defaultRecord()});
    // These tools are built but never made the active one; only the ghost each starts with is
    // looked at.
    std::unique_ptr<EditorEntity> tools[] = {
        std::make_unique<EditorEntity_Ball>(board(), editor_->toolHost(), 0, 0),
        std::make_unique<EditorEntity_Rim>(board(), editor_->toolHost(), RimGold),
        std::make_unique<EditorEntity_Barrier>(board(), editor_->toolHost(), 1),
        std::make_unique<EditorEntity_Bonus>(board(), editor_->toolHost(), 2),
        std::make_unique<EditorEntity_Freeze>(board(), editor_->toolHost()),
    };
    for (const auto& t : tools) {
        EXPECT_LT(t->ghost().alpha, 1.0f);
        EXPECT_GT(t->ghost().alpha, 0.3f);
    }
    editor_->switchTool(std::make_unique<EditorEntity_Ball>(board(), editor_->toolHost(), 0, 0));
    click(300, 300);
    ASSERT_EQ(board().slotCount(), 1u);
    // The placed sphere is fully opaque: the alpha of the ghost does not carry over to it.
    EXPECT_EQ(board().ball(0)->sprite().alpha, 1.0f);
}

TEST_F(Tools, ObstaclesMayOverlapObstaclesButNotSpheres) {
    LevelRecord r = LevelsDatabase::defaultRecord();
    r.spheres = {ball(100, 100, 0)};
    open({r});
    editor_->switchTool(std::make_unique<EditorEntity_Barrier>(board(), editor_->toolHost(), 0));
    click(300, 300);
    // Only 5 away from the first obstacle, so the two overlap and both are kept.
    click(305, 300);
    EXPECT_EQ(board().barriers().size(), 2u);
    click(100 + 33, 100); // 33 < 15 + 18.5
    EXPECT_EQ(board().barriers().size(), 2u);
    EXPECT_EQ(host_.beeps, 1);
}

// Lowering the colour count makes the sphere tool ask for its own replacement. The change has to
// wait until the tool's method has returned, otherwise the object would be destroyed while its own
// code is still running.
TEST_F(Tools, SphereToolResetReplacesItselfOnlyAfterItsOwnCall) {
    open({sample()});
    // The sphere pictures lie eight frames to a colour, so 5 * 8 is the first frame of colour 5,
    // one that four colours no longer allow.
    click(iconAt(art::kSpheres, 5 * 8)->centreX(), iconAt(art::kSpheres, 5 * 8)->centreY());
    ASSERT_NE(dynamic_cast<EditorEntity_Ball*>(editor_->tool()), nullptr);
    type(editor_->coloursBox(), u"4");
    // Answered OK: the colour-5 sphere went, and the tool is a select tool now.
    EXPECT_EQ(board().colourCount(), 4u);
    EXPECT_NE(editor_->selectTool(), nullptr);
}

TEST_F(Tools, PaletteActsOnTheSelection) {
    open({sample()});
    band(80, 80, 320, 120);
    ASSERT_EQ(select().selection().size(), 3u);
    // With the select tool active and something selected, a palette click changes the selection.
    click(iconAt(art::kSpheres, 6 * 8)->centreX(), iconAt(art::kSpheres, 6 * 8)->centreY());
    EXPECT_EQ(board().ball(0)->colour(), 6u);
    EXPECT_EQ(board().ball(2)->colour(), 6u);
    // The counts per colour have to move with the spheres: three arrive at colour 6 and none are
    // left at colour 2.
    EXPECT_EQ(board().colourAlive(6), 3u);
    EXPECT_EQ(board().colourAlive(2), 0u);
    band(480, 80, 570, 220);
    click(iconAt(art::kObstacle0, 0)->centreX(), iconAt(art::kObstacle0, 0)->centreY());
    EXPECT_TRUE(board().barriers().empty());
    // Both obstacles became indestructible ones and joined the one already there.
    EXPECT_EQ(board().invBarriers().size(), 3u);
    EXPECT_EQ(select().selection().size(), 2u);
    // The conversion makes new objects, so the selection has to be moved over to them. The old one
    // keeps index 0 and the new ones follow from 1.
    EXPECT_EQ(select().selection()[0], board().invBarriers()[1]);
}
