// The editor's keys and panels as scripted input on a headless editor: navigation,
// the boxes and their parsers, save and reload with the file's bytes, the colour count
// check, parameters paste, randomize, test play, the column's uploads.
#include "EditorTestSupport.h"
#include "support/AllocationCounter.h"

#include "board/Ball.h"
#include "board/BoardArt.h"
#include "board/BoardCanvas.h"
#include "board/SceneManager.h"
#include "data/Titles.h"
#include "editor/DefaultMouseHandler.h"
#include "editor/EditorEntity_Ball.h"
#include "editor/EditorEntity_Barrier.h"
#include "editor/EditorEntity_Bonus.h"
#include "editor/GUIComboBox.h"
#include "editor/GUIIcon.h"
#include "platform/Random.h"
#include "platform/Text.h"

#include <algorithm>
#include <chrono>
#include <thread>

using namespace lv;
using namespace lv::test;

namespace {

// Fixture for the editor tests below. It adds a record builder and a reader of message boxes to
// what EditorTest offers, so a test can open levels, send keys and then ask which boxes came up
// since it last asked.
class Keys : public EditorTest {
protected:
    // Starts from the default record, so the fields not named here keep their defaults. The count
    // of 7 colours is the highest the editor accepts, which leaves room to lower it in a test.
    LevelRecord levelWith(uint32_t time, std::vector<BallRecord> spheres) {
        LevelRecord r = LevelsDatabase::defaultRecord();
        r.time = time;
        r.colourCount = 7;
        r.spheres = std::move(spheres);
        return r;
    }
    // Returns the box texts that came up since the previous call and marks them as seen. With 2
    // seen and 5 recorded it drops the first 2, returns 3 and leaves the mark at 5. The mark may
    // move only after the erase, which still needs the old value. Tests that read boxes_ directly
    // do not move it.
    std::vector<std::u16string> takeBoxes() {
        std::vector<std::u16string> out = boxTexts();
        out.erase(out.begin(), out.begin() + long(seenBoxes_));
        seenBoxes_ += out.size();
        return out;
    }
    // How many texts takeBoxes() has handed out. It must not exceed the number recorded, or the
    // erase would run past the end.
    size_t seenBoxes_ = 0;
};

} // namespace

TEST_F(Keys, F8LoadsTheNumberedLevelAndRefusesOthers) {
    open({levelWith(100, {ball(100, 100, 1)}), levelWith(200, {}),
          levelWith(300, {ball(50, 50, 2), ball(200, 50, 3)})});
    EXPECT_EQ(editor_->levelBox()->text(), u"1");
    EXPECT_EQ(editor_->timeBox()->text(), u"100");
    // With three records these are an empty box, the number below the first level and the number
    // above the last one.
    for (const char16_t* bad : {u"", u"0", u"4"}) {
        type(editor_->levelBox(), bad);
        key(VK_F8);
        // Reading the boxes in each turn proves that every bad number brings exactly one warning.
        // The trace prints the first character code, which is 0 for the empty text.
        EXPECT_EQ(takeBoxes(), std::vector<std::u16string>{u"Invalid index of the level"}) << int(bad[0]);
        // A refused number is replaced in the box by the level still open. The box counts from 1
        // and currentIndex() from 0.
        EXPECT_EQ(editor_->levelBox()->text(), u"1");
        EXPECT_EQ(editor_->currentIndex(), 0u);
    }
    type(editor_->levelBox(), u"3"); // NumLevels: the last record
    key(VK_F8);
    EXPECT_TRUE(takeBoxes().empty());
    EXPECT_EQ(editor_->currentIndex(), 2u);
    EXPECT_EQ(editor_->board()->slotCount(), 2u);
    EXPECT_EQ(editor_->timeBox()->text(), u"300");
}

// Edits values through both the boxes and the commit calls, saves with F5 and compares the file
// with a fresh serialisation of the table in memory. Then it checks that F8 brings back the saved
// values.
TEST_F(Keys, EditSaveAndReloadWriteTheDatabaseAsTheBuilderWould) {
    open({levelWith(100, {ball(100, 100, 1)})});
    type(editor_->timeBox(), u"250");
    EXPECT_EQ(editor_->currentRecord()->time, 250u);
    type(editor_->freezeBox(), u"12");
    editor_->commitWeights(u"1,2,3,4,5,6");
    editor_->commitInterval(u"20, 50");
    key(VK_F5);
    // The file holds exactly what serialising the edited table gives.
    std::deque<LevelRecord> expected;
    // The records are copied, so the expected bytes and the checks on the saved values do not
    // change when the editor goes on editing.
    for (uint32_t i = 0; i < database_->count(); ++i)
        expected.push_back(*database_->record(i));
    EXPECT_EQ(fileBytes(), LevelsDatabase::serialize(expected));
    const LevelRecord& saved = expected[0];
    EXPECT_EQ(saved.time, 250u);
    EXPECT_EQ(saved.freezeTime, 12u);
    EXPECT_EQ(saved.bonusWeights[5], 6u);
    EXPECT_EQ(saved.bonusIntervalMin, 20u);
    EXPECT_EQ(saved.bonusIntervalMax, 50u);
    ASSERT_EQ(saved.spheres.size(), 1u);
    // Unsaved edits are lost by F8.
    type(editor_->timeBox(), u"999");
    type(editor_->levelBox(), u"1");
    // The level box already showed 1; F8 still loads the record again, which is what discards the
    // 999.
    key(VK_F8);
    EXPECT_EQ(editor_->currentRecord()->time, 250u);
    EXPECT_EQ(editor_->timeBox()->text(), u"250");
    // The box shows the weights in one fixed form: they were committed as 1,2,3,4,5,6 and come
    // back with a space after each comma.
    EXPECT_EQ(editor_->weightsBox()->text(), u"1, 2, 3, 4, 5, 6");
    EXPECT_EQ(editor_->intervalBox()->text(), u"20, 50");
}

TEST_F(Keys, F5KeepsThePreviousFileAsBakAndSaysSaved) {
    open({levelWith(100, {ball(100, 100, 1)})});
    const std::string original = fileBytes();
    EXPECT_FALSE(editor_->noticeShown());
    type(editor_->timeBox(), u"250");
    key(VK_F5);
    const std::string first = fileBytes();
    EXPECT_NE(first, original);
    // Reads the file afresh at each call, so the last check sees the copy made by the second save
    // and not the one made by the first.
    auto bak = [&] {
        std::ifstream in(dir_ / "system" / "levels.bak", std::ios::binary);
        std::ostringstream b;
        b << in.rdbuf();
        return b.str();
    };
    EXPECT_EQ(bak(), original);
    EXPECT_TRUE(editor_->noticeShown());
    EXPECT_NE(editor_->notice().find(u"Saved"), std::u16string::npos);
    // The extra tenth of a second takes the clock clearly past the notice's time, so the check
    // does not hang on rounding at the limit.
    editor_->update(LevelEditor::kNoticeSeconds + 0.1f);
    EXPECT_FALSE(editor_->noticeShown());
    // The next save keeps the one before it.
    type(editor_->timeBox(), u"260");
    key(VK_F5);
    EXPECT_EQ(bak(), first);
}

TEST_F(Keys, ThePaletteMarksTheIconOfTheCurrentTool) {
    open({levelWith(100, {})});
    // Finds a palette icon by its picture, the resource and the frame together. It gives null when
    // no icon matches, so callers assert on the result before they click.
    auto iconOf = [&](int32_t resource, uint32_t frame) -> GUIIcon* {
        for (GUIIcon* i : editor_->icons())
            if (i->picture().resource == resource && i->picture().frame == frame)
                return i;
        return nullptr;
    };
    // Taken before a tool is chosen, so this is the icon of the tool the editor starts with. It is
    // compared by address at the end, which needs the icons to stay the same objects while tools
    // change.
    const GUIIcon* pointer = editor_->activeIcon();
    ASSERT_NE(pointer, nullptr);
    GUIIcon* red = iconOf(art::kSpheres, 0);
    ASSERT_NE(red, nullptr);
    red->clicked();
    EXPECT_EQ(editor_->activeIcon(), red);
    GUIIcon* gold = iconOf(art::kRims, 0);
    ASSERT_NE(gold, nullptr);
    gold->clicked();
    EXPECT_EQ(editor_->activeIcon(), gold);
    // Ctrl+Q goes back to selecting, and the pointer's icon is marked again.
    key('Q', {VK_CONTROL});
    EXPECT_EQ(editor_->activeIcon(), pointer);
}

TEST_F(Keys, ValuesTypedWithoutEnterCountForF5F6AndF9ButNotForF8) {
    open({levelWith(100, {ball(100, 100, 1)})});
    // Fills a box as a user would but without Enter, so the value is typed and not yet committed.
    // End comes first because Backspace deletes to the left: from the middle of the text the loop
    // would never see an empty box.
    auto typeOnly = [&](GUIEditBox* box, const std::u16string& text) {
        clickBox(box);
        key(VK_END);
        while (!box->text().empty())
            key(VK_BACK);
        for (char16_t c : text)
            editor_->onChar(c);
    };
    typeOnly(editor_->timeBox(), u"250");
    // Typing alone has not reached the record; the F5 that follows has to commit the box before it
    // saves.
    EXPECT_EQ(editor_->currentRecord()->time, 100u);
    key(VK_F5);
    EXPECT_EQ(editor_->currentRecord()->time, 250u);
    EXPECT_EQ(editor_->timeBox()->text(), u"250");
    // Loading again from disk shows that the typed value got into the file and not just into the
    // record in memory.
    database_->load();
    EXPECT_EQ(database_->record(0)->time, 250u);

    typeOnly(editor_->freezeBox(), u"7");
    key(VK_F9);
    EXPECT_EQ(editor_->board()->freezeTime(), 7u);
    ASSERT_EQ(host_.tests, std::vector<uint32_t>{0});
    typeOnly(editor_->intervalBox(), u"5, 9");
    key(VK_F6);
    // F6 plays its games apart from the frames and the board takes no edits meanwhile, so the
    // check is brought to its end before the test types again.
    editor_->finishCheck();
    EXPECT_EQ(editor_->board()->bonusIntervalMin(), 5u);
    EXPECT_EQ(editor_->board()->bonusIntervalMax(), 9u);

    // F8 throws the edits away, typed ones included.
    typeOnly(editor_->timeBox(), u"999");
    type(editor_->levelBox(), u"1");
    key(VK_F8);
    EXPECT_EQ(editor_->currentRecord()->time, 250u);
    EXPECT_EQ(editor_->timeBox()->text(), u"250");
    // A box committed with Enter is not committed again: its warning comes once.
    type(editor_->weightsBox(), u"1, 2");
    // The count covers the boxes of the whole test, so an unchanged count after F5 means that the
    // save added no second warning.
    const size_t shown = boxes_.boxes().size();
    ASSERT_GT(shown, 0u);
    EXPECT_EQ(boxes_.boxes().back().text, u"Only 2 of 6 params were set up");
    key(VK_F5);
    EXPECT_EQ(boxes_.boxes().size(), shown);
}

// Opens a record with values out of range, saves it without an edit and loads it again. The
// arguments of ball() after the position are colour, rim and size, so 12, 5 and 9 are the three
// bad values.
TEST_F(Keys, SavingARepairedRecordWritesTheRepairedValues) {
    // A sphere of size 9, colour 12 and rim 5 in the file.
    LevelRecord r = levelWith(100, {ball(100, 100, 12, 5, 9)});
    open({r});
    key(VK_F5);
    database_->load();
    const BallRecord& b = database_->record(0)->spheres.at(0);
    EXPECT_EQ(b.size, uint32_t(BallBig));
    EXPECT_EQ(b.colour, kRandomColour);
    EXPECT_EQ(b.rim, uint32_t(RimNone));
}

// The rows run on one editor and build on each other, so their order matters. A weight the text
// does not give keeps its value: 7,8,9 after the first row leaves 4, 5 and 6 in the last three
// places. In 9;2 parsing stops at the semicolon, and the 2 in the second place is left from the
// row before.
TEST_F(Keys, WeightsAndIntervalTexts) {
    open({levelWith(100, {})});
    const struct {
        const char16_t* text;
        uint32_t weights[6];
        std::vector<std::u16string> boxes;
    } cases[] = {
        {u"1,2, 3 ,4,5,6", {1, 2, 3, 4, 5, 6}, {}},
        {u"7,8,9", {7, 8, 9, 4, 5, 6}, {u"Only 3 of 6 params were set up"}},
        {u"1,2,3,4,5,6,7",
         {1, 2, 3, 4, 5, 6},
         {u"All the params were successfully parsed; the end of the line is ignored"}},
        {u"9;2", {9, 2, 3, 4, 5, 6}, {u"Expected ',' after 1 param", u"Only 1 of 6 params were set up"}},
        {u"", {9, 2, 3, 4, 5, 6}, {u"Only 0 of 6 params were set up"}},
        {u"x", {9, 2, 3, 4, 5, 6}, {u"Expected a param value", u"Only 0 of 6 params were set up"}},
    };
    for (const auto& c : cases) {
        editor_->commitWeights(c.text);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(editor_->board()->bonusWeights()[i], c.weights[i]) << int(c.text[0]) << " " << i;
        }
        // The board keeps a sum beside the weights, which must follow partial commits too: the
        // second row gives 7+8+9+4+5+6 = 39, not the 24 of the three typed values.
        uint32_t sum = 0;
        for (uint32_t w : c.weights)
            sum += w;
        EXPECT_EQ(editor_->board()->bonusWeightSum(), sum);
        // The order of the texts counts: a complaint about the syntax comes before the one about
        // how many values were set.
        EXPECT_EQ(takeBoxes(), c.boxes);
    }
    // The interval follows other rules than the weights. A value that is not given becomes 0
    // instead of keeping the old one, so a leaves 0 and 0 after the earlier 30. A space before the
    // comma is refused here, while the weights accept it, and a missing second number brings no
    // box.
    const struct {
        const char16_t* text;
        uint32_t min, max;
        std::vector<std::u16string> boxes;
    } intervals[] = {{u"30, 40", 30, 40, {}},
                     {u"30 ,40", 30, 0, {u"Expected ',' after 1 param"}},
                     {u"30,", 30, 0, {}},
                     {u"a", 0, 0, {u"Expected a param value"}}};
    for (const auto& c : intervals) {
        editor_->commitInterval(c.text);
        EXPECT_EQ(editor_->board()->bonusIntervalMin(), c.min);
        EXPECT_EQ(editor_->board()->bonusIntervalMax(), c.max);
        EXPECT_EQ(takeBoxes(), c.boxes);
    }
}

TEST_F(Keys, ColourCountAsksOnceKeepsTheRandomColourAndRefusesAboveSeven) {
    // One sphere for each colour value from 0 to 7, side by side, so the number left after the cut
    // tells exactly which colours went.
    std::vector<BallRecord> spheres;
    for (uint32_t c = 0; c <= 7; ++c)
        spheres.push_back(ball(40.0f + 60.0f * float(c), 100, c));
    open({levelWith(100, spheres)});
    boxes_.setAnswer(MessageAnswer::Cancel);
    type(editor_->coloursBox(), u"3");
    EXPECT_EQ(takeBoxes().size(), 2u); // the question, then the refusal
    EXPECT_EQ(editor_->board()->colourCount(), 7u);
    // After a refusal the box goes back to the count in force, so it never shows a number the
    // board does not use.
    EXPECT_EQ(editor_->coloursBox()->text(), u"7");
    boxes_.setAnswer(MessageAnswer::Ok);
    type(editor_->coloursBox(), u"3");
    EXPECT_EQ(takeBoxes().size(), 1u);
    EXPECT_EQ(editor_->board()->colourCount(), 3u);
    uint32_t left = 0;
    // A slot can be empty, so the loop skips null pointers and counts the spheres that are left.
    for (const Ball* b : editor_->board()->slots())
        if (b) {
            ++left;
            EXPECT_TRUE(b->colour() < 3 || b->colour() == kRandomColour);
        }
    // Four remain of eight: colours 0, 1 and 2, and the one sphere of the random colour, which the
    // count does not limit.
    EXPECT_EQ(left, 4u);
    // Above the limit there is no question to answer: a single refusal comes up and both the board
    // and the box stay at 3.
    type(editor_->coloursBox(), u"8");
    EXPECT_EQ(takeBoxes(), std::vector<std::u16string>{u"Невозможно установить указанное количество цветов"});
    EXPECT_EQ(editor_->board()->colourCount(), 3u);
    EXPECT_EQ(editor_->coloursBox()->text(), u"3");
}

// Copies the third level with Shift+A, loads the second and pastes with Shift+V. The third record
// gets its own time, freeze time, colour count and interval, so values that arrive in the second
// can have come only from the copy.
TEST_F(Keys, ShiftAThenLoadThenShiftVCopiesParametersAndItems) {
    LevelRecord three = levelWith(123, {ball(100, 100, 1, RimGold), ball(300, 300, 2)});
    three.freezeTime = 17;
    three.colourCount = 5;
    three.bonusIntervalMin = 11;
    three.bonusIntervalMax = 22;
    open({levelWith(50, {}), levelWith(60, {}), three});
    type(editor_->levelBox(), u"3");
    key(VK_F8);
    key('A', {VK_SHIFT});
    // A fixed part of 12 and 29 for each of the two spheres, 70 in all. A change to the layout of
    // the copied items shows here first.
    EXPECT_EQ(clipboard_.size(), 12u + 2 * 29u);
    type(editor_->levelBox(), u"2");
    key(VK_F8);
    key('V', {VK_SHIFT});
    // Taken after F8 has moved to the second level, so it refers to the record that receives the
    // paste.
    const LevelRecord& two = *editor_->currentRecord();
    EXPECT_EQ(two.time, 123u);
    EXPECT_EQ(two.freezeTime, 17u);
    EXPECT_EQ(two.colourCount, 5u);
    EXPECT_EQ(two.bonusIntervalMin, 11u);
    EXPECT_EQ(editor_->board()->colourCount(), 5u);
    ASSERT_EQ(editor_->board()->slotCount(), 2u);
    // Pasted items become the selection, so they can be moved or deleted at once.
    EXPECT_EQ(editor_->selectTool()->selection().size(), 2u);
    EXPECT_FLOAT_EQ(editor_->board()->ball(0)->x(), 100.0f);
    // Remembered only once.
    key('V', {VK_SHIFT});
    EXPECT_EQ(editor_->board()->slotCount(), 2u);
}

// Covers both answers to the question that randomize() asks on a filled board: No keeps the
// spheres and adds to them, Yes replaces them.
TEST_F(Keys, RandomizeOnACrowdedBoardStopsAfterTenMisses) {
    std::vector<BallRecord> spheres;
    // Big spheres 75 apart leave no spot 10 + 18.5 + 27 away from every centre.
    for (float y = 27; y < 600; y += 75)
        for (float x = 27; x < 650; x += 75)
            spheres.push_back(ball(x, y, 0, RimNone, BallBig));
    open({levelWith(100, spheres)});
    boxes_.setAnswer(MessageAnswer::No);
    type(editor_->countBox(), u"10");
    editor_->randomize();
    const auto shown = takeBoxes();
    // The question comes first and the report second. Since no place was found, the board still
    // holds just the spheres it started with.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], u"Only 0 of the desired 10 balls have been generated");
    EXPECT_EQ(editor_->board()->slotCount(), spheres.size());
    // On an empty board every sphere finds a place, inside the game area.
    boxes_.setAnswer(MessageAnswer::Yes);
    editor_->randomize();
    takeBoxes();
    // Exactly 10 means the crowded grid was cleared first; with the old spheres kept there would
    // be 82.
    EXPECT_EQ(editor_->board()->slotCount(), 10u);
    for (const Ball* b : editor_->board()->slots()) {
        EXPECT_EQ(b->colour(), kRandomColour);
        EXPECT_GE(b->x(), 27.0f);
        EXPECT_LE(b->x(), 622.0f);
    }
}

TEST_F(Keys, RandomizeNeedsASizeAndARim) {
    open({levelWith(100, {})});
    for (uint32_t s = 0; s < 3; ++s)
        editor_->sizeCheck(s)->setChecked(false);
    editor_->randomize();
    EXPECT_EQ(takeBoxes(), std::vector<std::u16string>{u"At least one of the sizes must be enabled"});
    // One size is switched on again because the sizes are checked before the rims; without it the
    // first message would come up a second time.
    editor_->sizeCheck(1)->setChecked(true);
    for (uint32_t r = 0; r < 3; ++r)
        editor_->rimCheck(r)->setChecked(false);
    editor_->randomize();
    EXPECT_EQ(takeBoxes(), std::vector<std::u16string>{u"At least one of the rim types must be enabled"});
    EXPECT_EQ(editor_->board()->slotCount(), 0u);
}

// With a text table the editor speaks its language, the numbers filled into the text.
TEST_F(Keys, MessagesComeFromTheTextTableWithTheirNumbers) {
    // The table is taken by reference from the services given to the editor, so texts parsed here
    // reach its messages.
    Titles& titles = services_.titles;
    // The second text uses $Placed twice, which checks that each occurrence is filled in and not
    // just the first.
    titles.parse(u"editor_NoSize = \"Mindestens eine Größe\"\n"
                 u"editor_OnlySomeBalls = \"Nur $Placed von $Wanted ($Placed)\"");
    open({levelWith(100, {})});
    for (uint32_t s = 0; s < 3; ++s)
        editor_->sizeCheck(s)->setChecked(false);
    editor_->randomize();
    EXPECT_EQ(takeBoxes(), std::vector<std::u16string>{u"Mindestens eine Größe"});
    editor_->sizeCheck(2)->setChecked(true);
    // A key the table lacks keeps the built-in text.
    for (uint32_t r = 0; r < 3; ++r)
        editor_->rimCheck(r)->setChecked(false);
    editor_->randomize();
    EXPECT_EQ(takeBoxes(), std::vector<std::u16string>{u"At least one of the rim types must be enabled"});
    // Big spheres 75 apart leave no room for another: none of ten is placed.
    std::vector<BallRecord> spheres;
    for (float y = 27; y < 600; y += 75)
        for (float x = 27; x < 650; x += 75)
            spheres.push_back(ball(x, y, 0, RimNone, BallBig));
    open({levelWith(100, spheres)});
    boxes_.setAnswer(MessageAnswer::No);
    type(editor_->countBox(), u"10");
    editor_->randomize();
    const auto shown = takeBoxes();
    ASSERT_FALSE(shown.empty());
    // Looks at the last box because the question about the spheres already there comes before the
    // report.
    EXPECT_EQ(shown.back(), u"Nur 0 von 10 (0)");
}

// The column's words come from the table too; a key it lacks keeps the built-in word.
TEST_F(Keys, ColumnWordsComeFromTheTextTable) {
    // The table is filled before open() builds the editor. It names one size and one rim, so the
    // two other captions checked below show the built-in words.
    services_.titles.parse(u"editor_SizeSmall = \"\u043C\u0430\u043B.\"\n"
                           u"editor_RimNone = \"ohne\"");
    open({levelWith(100, {})});
    EXPECT_EQ(editor_->sizeCheck(0)->caption(), u"\u043C\u0430\u043B.");
    EXPECT_EQ(editor_->sizeCheck(1)->caption(), u"medium");
    EXPECT_EQ(editor_->rimCheck(2)->caption(), u"ohne");
    EXPECT_EQ(editor_->rimCheck(0)->caption(), u"silver");
}

TEST_F(Keys, EscapeClosesF9TestsAndTheBoardGoesIntoTheRecordFirst) {
    open({levelWith(100, {})});
    // Placing a sphere with the ball tool makes the board differ from the record, which has none,
    // so the later checks can tell whether the edit was carried over.
    editor_->switchTool(std::make_unique<EditorEntity_Ball>(*editor_->board(), editor_->toolHost(), 0, 1));
    click(200, 200);
    key(VK_F9);
    // The host is given the index of the level, which counts from 0, and not the number 1 that the
    // level box shows.
    EXPECT_EQ(host_.tests, std::vector<uint32_t>{0});
    editor_->deactivate(true);
    EXPECT_EQ(database_->record(0)->spheres.size(), 1u);
    editor_->activate();
    // Coming back from the test play shows the level as it was edited, with the sphere still on
    // the board.
    EXPECT_EQ(editor_->board()->slotCount(), 1u);
    key(VK_ESCAPE);
    EXPECT_EQ(host_.closes, 1);
}

TEST_F(Keys, EscapeFoldsAnOpenDropDownListBeforeItClosesTheEditor) {
    open({levelWith(100, {})});
    GUIComboBox* list = editor_->sizeList();
    ASSERT_NE(list, nullptr);
    clickBox(list);
    ASSERT_TRUE(list->isOpen());
    key(VK_ESCAPE);
    EXPECT_FALSE(list->isOpen());
    // The first Escape is used up by the open list and must not reach the host as well; the second
    // one finds no list open and closes the editor.
    EXPECT_EQ(host_.closes, 0);
    key(VK_ESCAPE);
    EXPECT_EQ(host_.closes, 1);
}

TEST_F(Keys, TheColumnIsUploadedOnlyWhenItChanged) {
    open({levelWith(100, {})});
    EditorCanvas column(650, 0, 150, 600, false);
    NullBoardCanvas sprites;
    int uploads = 0;
    // One frame as the game runs it. takeChanged() compares with the picture of the call before,
    // so it has to be called once after each drawing for the count to be right.
    auto frame = [&](float dt) {
        editor_->update(dt);
        editor_->drawColumnSprites(sprites);
        editor_->drawColumn(column, dt);
        if (column.takeChanged())
            ++uploads;
    };
    frame(0.01f);
    for (int i = 0; i < 10; ++i)
        frame(0.01f);
    // The first frame counts because a first picture is always new; the ten that follow draw the
    // same picture and add nothing.
    EXPECT_EQ(uploads, 1);
    // Focusing a box shows its caret: one change; typing another.
    clickBox(editor_->timeBox());
    frame(0.01f);
    EXPECT_EQ(uploads, 2);
    editor_->onChar(u'5');
    frame(0.01f);
    EXPECT_EQ(uploads, 3);
    frame(0.01f);
    EXPECT_EQ(uploads, 3);
    // The caret blinks off after 0.45 s.
    frame(0.5f);
    // At most 0.53 s have passed since the box got its caret, so it has gone dark once and not yet
    // come back: one change, not two.
    EXPECT_EQ(uploads, 4);
    // The sprites are drawn onto a canvas of their own, so they do not count as changes of the
    // column.
    EXPECT_GT(sprites.sprites, 0u);
}

// At rest the overlay is left as it is; input, a notice coming or going redraw it.
TEST_F(Keys, TheOverlayIsRedrawnOnlyWhenSomethingItShowsChanged) {
    open({levelWith(100, {ball(100, 100, 1), ball(200, 100, 2)})});
    EditorCanvas overlay(0, 0, 800, 600, true);
    // Counts the redraws over a run of frames. Five frames take 0.07 s, so a result of 1 means
    // that the change was drawn once and the frames after it were left alone.
    auto redrawsIn = [&](int frames) {
        int n = 0;
        for (int i = 0; i < frames; ++i) {
            editor_->update(0.014f);
            n += editor_->redrawToolIfChanged(overlay) ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(redrawsIn(5), 1);
    EXPECT_EQ(redrawsIn(5), 0);
    // A copy is needed because the next redraw writes into the same pixels.
    const std::vector<uint32_t> bare(overlay.pixels(), overlay.pixels() + 800 * 600);
    key('A', {VK_CONTROL});
    EXPECT_EQ(redrawsIn(5), 1);
    EXPECT_FALSE(std::equal(bare.begin(), bare.end(), overlay.pixels())); // the selection's marks
    editor_->onMouseMove(300, 300);
    EXPECT_EQ(redrawsIn(5), 1);
    key(VK_F5);
    EXPECT_EQ(redrawsIn(5), 1);
    // This point lies on the plate behind the notice at the lower left. It is read while the
    // notice from F5 is up and again once it has gone.
    const uint32_t plate = overlay.pixel(12, 590);
    EXPECT_NE(plate, 0u);
    EXPECT_EQ(redrawsIn(5), 0);
    // Ten frames have already passed since the save, so adding the full time takes the notice past
    // its end. The next call must redraw once to clear the plate.
    editor_->update(LevelEditor::kNoticeSeconds);
    EXPECT_EQ(redrawsIn(1), 1);
    EXPECT_EQ(overlay.pixel(12, 590), 0u);
}

TEST_F(Keys, IdleFramesAllocateNothing) {
    open({levelWith(100, {ball(100, 100, 1), ball(200, 100, 2)})});
    EditorCanvas column(650, 0, 150, 600, false);
    EditorCanvas overlay(0, 0, 800, 600, true);
    NullBoardCanvas sprites;
    key('A', {VK_CONTROL}); // a selection to highlight
    key(VK_F3);             // and its radii
    // Goes through the drawing of the board, the column and the tool, including the change
    // detection, so an allocation in any of these steps shows in the count.
    auto frame = [&] {
        editor_->update(0.014f);
        editor_->board()->draw(sprites);
        editor_->drawColumn(column, 0.014f);
        column.takeChanged();
        editor_->drawColumnSprites(sprites);
        editor_->drawTool(overlay);
        overlay.takeChanged();
        editor_->drawToolSprites(sprites);
    };
    // The first frames may still grow buffers that are kept and used again. They run before the
    // counter exists, so just the steady state is measured.
    for (int i = 0; i < 5; ++i)
        frame();
    AllocationCounter counter;
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_EQ(counter.count(), 0);
}

namespace {

// Runs a command through the shell and returns what it writes to standard output, or an empty
// string if it could not be started. Callers put paths in single quotes so that spaces survive.
// The pipe is read to its end before pclose(), which waits for the command; one still blocked on a
// full pipe would never finish.
std::string run(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
        out.append(buf, n);
    pclose(pipe);
    return out;
}

} // namespace

// Saves from the editor, has lvtool dump that file as JSON and build a levels file from it, and
// expects the same bytes. A difference means that the editor and the tool no longer agree on the
// format.
TEST_F(Keys, F5WritesWhatTheLevelsBuilderWritesFromTheSameRecords) {
    ASSERT_TRUE(std::filesystem::exists(LV_GAME_DIR "/lvtool")) << "build the lvtool target first";
    open({levelWith(100, {ball(100, 100, 1, RimGold), ball(300, 300, 7)})});
    // The barrier and the bonus are placed by clicks, so the saved file holds obstacles and
    // bonuses beside the spheres. The counts at the end make sure that they were really part of
    // the comparison.
    editor_->switchTool(std::make_unique<EditorEntity_Barrier>(*editor_->board(), editor_->toolHost(), 1));
    click(500, 500);
    editor_->switchTool(std::make_unique<EditorEntity_Bonus>(*editor_->board(), editor_->toolHost(), 5));
    click(100, 100);
    key(VK_F5);
    const std::string lvtool = std::string("'") + LV_GAME_DIR "/lvtool'";
    const std::filesystem::path json = dir_ / "levels.json", rebuilt = dir_ / "rebuilt";
    const std::string dumped =
        run(lvtool + " dump levels '" + (dir_ / "system" / "levels").string() + "' --editor --num-levels 3");
    // The stream is a temporary that closes at the end of this statement, so the JSON is fully on
    // disk before the next command reads it.
    std::ofstream(json) << dumped;
    run(lvtool + " levels build '" + json.string() + "' '" + rebuilt.string() + "'");
    std::ifstream in(rebuilt, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), fileBytes());
    EXPECT_EQ(database_->record(0)->obstacles.size(), 1u);
    EXPECT_EQ(database_->record(0)->bonuses.size(), 1u);
}

// F6: the bot plays the level as the column shows it, and a box sums the games up.
TEST_F(Keys, F6ChecksTheLevelAsEditedAndReportsInABox) {
    std::vector<BallRecord> spheres;
    // Each row has a single colour and neighbouring rows differ. A row of 6 is thus the longest
    // run of one colour, which is the chain length expected in the report.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 6; ++col)
            spheres.push_back(
                ball(120.0f + 60.0f * float(col), 150.0f + 60.0f * float(row), uint32_t(row % 2)));
    open({levelWith(300, spheres)});
    key(VK_F6);
    editor_->finishCheck();
    std::vector<RecordedMessageBox> shown = boxes_.boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, u"Level check");
    const std::string won = toUtf8(shown[0].text);
    // rfind() with position 0 matches only at the start, so this tests how the text begins. The
    // median itself is left open, and the next check asks only for a share of the clock below a
    // tenth.
    EXPECT_EQ(won.rfind("Won 8 of 8 games\nMedian time used: ", 0), 0u) << won;
    EXPECT_NE(won.find(" s of 300 s (0.0"), std::string::npos) << won;
    EXPECT_NE(won.find("\nLongest chain: 6"), std::string::npos) << won;
    EXPECT_EQ(shown[0].icon, MessageIcon::Information);
    // The clock typed into the column, not yet saved, is the one the games run against.
    type(editor_->timeBox(), u"1");
    key(VK_F6);
    editor_->finishCheck();
    shown = boxes_.boxes();
    ASSERT_EQ(shown.size(), 2u);
    // With a clock of 1 s the games are lost when time runs out, so the whole text is known in
    // advance: 1.0 s used of 1 s is a share of 1.00.
    EXPECT_EQ(toUtf8(shown[1].text),
              "Won 0 of 8 games\nMedian time used: 1.0 s of 1 s (1.00)\nLongest chain: 0");
    EXPECT_EQ(shown[1].icon, MessageIcon::Warning);
}

// While the check plays, the board takes no edits and a progress line shows over it; the
// game's own random sequence is not touched by the games the check plays.
TEST_F(Keys, F6RunsApartWhileTheBoardStaysReadOnly) {
    std::vector<BallRecord> spheres;
    for (int col = 0; col < 6; ++col)
        spheres.push_back(ball(120.0f + 60.0f * float(col), 150.0f, uint32_t(col % 2)));
    open({levelWith(300, spheres)});
    // Draws the first number after the seed and seeds again, so the sequence stands at its start.
    // If the check took even one number from it, the draw after finishCheck() would differ from
    // this one.
    seedRandom(77);
    const uint32_t next = randomU32();
    seedRandom(77);
    EditorCanvas overlay(0, 0, 800, 600, true);
    key(VK_F6);
    ASSERT_TRUE(editor_->checkRunning());
    EXPECT_TRUE(boxes_.boxes().empty());
    EXPECT_TRUE(editor_->redrawToolIfChanged(overlay));
    EXPECT_NE(overlay.pixel(12, 590), 0u); // the progress line's plate
    ASSERT_GE(overlay.textCount(), 1u);
    // The progress line is the last text drawn, over whatever the tool has put on the overlay.
    // Only its beginning is compared because the rest changes as the games go on.
    EXPECT_EQ(toUtf8(overlay.texts()[overlay.textCount() - 1].text).rfind("Checking the level: ", 0), 0u);
    key('A', {VK_CONTROL});
    const DefaultMouseHandler* tool = editor_->selectTool();
    ASSERT_NE(tool, nullptr);
    // Select all is ignored while the check runs. The same key works again further down, so it is
    // the running check that blocks it here.
    EXPECT_TRUE(tool->selection().empty());
    editor_->finishCheck();
    EXPECT_FALSE(editor_->checkRunning());
    ASSERT_EQ(boxes_.boxes().size(), 1u);
    EXPECT_EQ(randomU32(), next);
    EXPECT_TRUE(editor_->redrawToolIfChanged(overlay));
    EXPECT_EQ(overlay.pixel(12, 590), 0u);
    key('A', {VK_CONTROL});
    EXPECT_EQ(tool->selection().size(), spheres.size());
    // Left to the frames, the box comes one frame after the progress line went.
    key(VK_F6);
    // Here update() notices the end of the check, where finishCheck() did so above. The short
    // sleep gives the games time to run between frames.
    while (editor_->checkRunning()) {
        editor_->update(0.014f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Still the one box from the first check: the frame that ends the check leaves the next one
    // for later, so the overlay can be redrawn without the progress line before a box stops the
    // frames.
    EXPECT_EQ(boxes_.boxes().size(), 1u);
    EXPECT_TRUE(editor_->redrawToolIfChanged(overlay));
    EXPECT_EQ(overlay.pixel(12, 590), 0u);
    editor_->update(0.014f);
    EXPECT_EQ(boxes_.boxes().size(), 2u);
}
