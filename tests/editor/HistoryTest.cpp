// Undo and redo of the board per record, the autosave file and its offer at start,
// and the question before quitting with unsaved edits.
#include "EditorTestSupport.h"

#include "board/SceneManager.h"

#include "editor/DefaultMouseHandler.h"
#include "editor/EditorEntity_Ball.h"
#include "platform/Text.h"

#include <thread>

using namespace lv;
using namespace lv::test;

namespace {

// The autosave folder comes from the host, so a test that needs the autosave builds its own editor
// over this host and sets the folder before that editor exists.
struct AutosaveHost : ScriptedHost {
    std::filesystem::path folder;
    std::filesystem::path autosaveFolder() const override { return folder; }
};

class History : public EditorTest {
protected:
    void placeAt(int x, int y) { click(x, y); }
    // Puts the sphere tool in place without going through the palette. It dereferences the board,
    // so open() has to come first.
    void sphereTool() {
        editor_->switchTool(
            std::make_unique<EditorEntity_Ball>(*editor_->board(), editor_->toolHost(), 0, 1));
    }
};

} // namespace

TEST_F(History, UndoAndRedoStepThroughTheBoardsStates) {
    open({LevelsDatabase::defaultRecord()});
    sphereTool();
    // Each placement is one undo step. The points lie 100 apart so that no click is refused for
    // being too close to an earlier sphere.
    placeAt(100, 100);
    placeAt(200, 100);
    placeAt(300, 100);
    EXPECT_EQ(editor_->board()->slotCount(), 3u);
    EXPECT_EQ(editor_->undoDepth(), 3u);
    key('Z', {VK_CONTROL});
    key('Z', {VK_CONTROL});
    // Two undos go from three spheres to one and the redo below goes back to two. That leaves one
    // redoable step, which the next edit has to drop.
    EXPECT_EQ(editor_->board()->slotCount(), 1u);
    key('Y', {VK_CONTROL});
    EXPECT_EQ(editor_->board()->slotCount(), 2u);
    // A new edit drops what could be redone.
    type(editor_->timeBox(), u"77");
    EXPECT_EQ(editor_->redoDepth(), 0u);
    key('Z', {VK_CONTROL});
    // One undo takes back the typed 77 and nothing else: the time returns to 300 while both
    // spheres stay.
    EXPECT_EQ(editor_->timeBox()->text(), u"300");
    EXPECT_EQ(editor_->board()->slotCount(), 2u);
    // Undo after a selection: the selection goes, nothing points at old items.
    key('Q', {VK_CONTROL});
    key('A', {VK_CONTROL});
    // The selection holds both spheres and the undo below leaves only one on the board, so a
    // selection that survived it would refer to an item that is gone.
    ASSERT_EQ(editor_->selectTool()->selection().size(), 2u);
    key('Z', {VK_CONTROL});
    ASSERT_NE(editor_->selectTool(), nullptr);
    EXPECT_TRUE(editor_->selectTool()->selection().empty());
    EXPECT_EQ(editor_->board()->slotCount(), 1u);
}

TEST_F(History, KeepsAtLeastAHundredSteps) {
    open({LevelsDatabase::defaultRecord()});
    // Each pass commits a different text ("0, 99", "1, 99" and so on), so no commit repeats the
    // one before it. The comma operator keeps the commit and the key in one loop body.
    for (int i = 0; i < 150; ++i)
        editor_->commitInterval(formatU16(u"%d, 99", i)), key(VK_F3); // F3: an event after each change
    EXPECT_GE(editor_->undoDepth(), 100u);
    int undone = 0;
    // undo() returns false once nothing is left, which ends the loop. Counting the calls that
    // worked checks the history itself and not just the number undoDepth() reports.
    while (editor_->undo())
        ++undone;
    EXPECT_GE(undone, 100);
    EXPECT_LE(editor_->undoDepth(), LevelEditor::kUndoSteps);
}

TEST_F(History, LoadingAnotherLevelForgetsTheHistory) {
    open({LevelsDatabase::defaultRecord(), LevelsDatabase::defaultRecord()});
    sphereTool();
    placeAt(100, 100);
    type(editor_->levelBox(), u"2");
    key(VK_F8);
    // The placement had left one step behind; loading the second record has to drop it together
    // with the unsaved mark.
    EXPECT_EQ(editor_->undoDepth(), 0u);
    EXPECT_FALSE(editor_->unsavedChanges());
    key('Z', {VK_CONTROL});
    EXPECT_EQ(editor_->board()->slotCount(), 0u);
}

TEST_F(History, EscapeWithUnsavedEditsAsksFirst) {
    open({LevelsDatabase::defaultRecord()});
    // With nothing edited, Escape closes at once and shows no box. This gives the count of one
    // close that the Cancel case below must not raise.
    key(VK_ESCAPE);
    EXPECT_EQ(host_.closes, 1);
    EXPECT_TRUE(boxes_.boxes().empty());
    sphereTool();
    placeAt(100, 100);
    boxes_.setAnswer(MessageAnswer::Cancel);
    key(VK_ESCAPE);
    EXPECT_EQ(host_.closes, 1);
    ASSERT_EQ(boxes_.boxes().size(), 1u);
    // The scripted answer is still Cancel, so a second close is only possible if F5 cleared the
    // unsaved mark and no question came up.
    key(VK_F5);
    key(VK_ESCAPE);
    EXPECT_EQ(host_.closes, 2);
}

TEST_F(History, AutosaveWritesTheBoardAndIsOfferedWhenNewer) {
    AutosaveHost host;
    host.folder = dir_;
    open({LevelsDatabase::defaultRecord()});
    // Replaces the editor made by open() with one that uses the host with the autosave folder; it
    // shares the same database.
    editor_ = std::make_unique<LevelEditor>(*database_, clipboard_, host, font_, services());
    editor_->activate();
    editor_->switchTool(std::make_unique<EditorEntity_Ball>(*editor_->board(), editor_->toolHost(), 0, 1));
    editor_->onMouseMove(100, 100);
    editor_->onLButtonDown(100, 100);
    editor_->onLButtonUp(100, 100);
    // Nothing is written before two minutes have passed.
    editor_->update(60.0f);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "levels.autosave"));
    // The update times add up: 60 + 61 = 121 seconds, just past the two minutes.
    editor_->update(61.0f);
    ASSERT_TRUE(std::filesystem::exists(dir_ / "levels.autosave"));
    // The database file itself is untouched.
    EXPECT_EQ(database_->record(0)->spheres.size(), 0u);
    // Opened as binary so that the bytes reach the parser without any newline conversion.
    std::ifstream in(dir_ / "levels.autosave", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    std::deque<LevelRecord> table(3);
    LevelsDatabase::parse(s.str(), u"levels.autosave", true, table);
    EXPECT_EQ(table[0].spheres.size(), 1u);
    // A new start offers it; Yes loads it into the table.
    editor_.reset();
    // Both files may have been written within the same clock tick, so the autosave is dated five
    // seconds after the levels file to make it the newer one for certain.
    std::filesystem::last_write_time(dir_ / "levels.autosave",
                                     std::filesystem::last_write_time(dir_ / "system" / "levels") +
                                         std::chrono::seconds(5));
    // The answer has to be ready before the editor is built and activated, because the offer is
    // made within those two calls.
    boxes_.setAnswer(MessageAnswer::Yes);
    editor_ = std::make_unique<LevelEditor>(*database_, clipboard_, host, font_, services());
    editor_->activate();
    ASSERT_EQ(boxes_.boxes().size(), 1u);
    EXPECT_EQ(editor_->board()->slotCount(), 1u);
    // The recovered board is not in the levels file yet, so it counts as an unsaved edit.
    EXPECT_TRUE(editor_->unsavedChanges());
    // The question names both files where they are and answers only yes or no.
    const RecordedMessageBox asked = boxes_.boxes()[0];
    EXPECT_EQ(asked.buttons, MessageButtons::YesNo);
    EXPECT_NE(asked.text.find(fromUtf8((dir_ / "levels.autosave").string())), std::u16string::npos);
    EXPECT_NE(asked.text.find(fromUtf8((dir_ / "system" / "levels").string())), std::u16string::npos);
    EXPECT_EQ(asked.text.find(u'\\'), std::u16string::npos);
}

// Counterpart to the Cancel case: here the question is confirmed, so the close goes through and
// the mark is gone afterwards.
TEST_F(History, ConfirmedQuitDropsTheUnsavedMark) {
    open({LevelsDatabase::defaultRecord()});
    sphereTool();
    placeAt(100, 100);
    ASSERT_TRUE(editor_->unsavedChanges());
    key(VK_ESCAPE); // answered OK
    EXPECT_EQ(host_.closes, 1);
    EXPECT_FALSE(editor_->unsavedChanges());
}
