/*
 * Drives a level editor in tests without a window. A test derives from the fixture and calls
 * open() first, which puts the records on disk and builds the database and the editor over them;
 * the input helpers use that editor and need it to exist. They call its handlers directly, while
 * the scripted host answers key and pointer queries from fields the same helpers set. Results are
 * read back from the host's counters, the recorded boxes and the file itself.
 */
#pragma once
// A headless editor over a small levels file in a temporary game folder: fixed-width
// font metrics, scripted key state and pointer, recorded message boxes.
#include "board/LevelRecord.h"
#include "data/GameSettings.h"
#include "editor/EditorFont.h"
#include "editor/GUIButton.h"
#include "editor/GUIComboBox.h"
#include "editor/LevelEditor.h"
#include "levels/LevelsDatabase.h"
#include "platform/Log.h"
#include "platform/MessageBoxRecorder.h"
#include "platform/Paths.h"
#include "platform/VirtualKeys.h"
#include "support/RulesServices.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

namespace lv::test {

inline BallRecord ball(float x, float y, uint32_t colour, uint32_t rim = RimNone, uint32_t size = BallSmall) {
    BallRecord r;
    r.x = x;
    r.y = y;
    r.colour = colour;
    r.rim = rim;
    r.size = size;
    return r;
}

// Requests from the editor are only counted or stored, so a test can check them without anything
// closing or starting.
struct ScriptedHost : EditorHost {
    bool keyHeld(uint32_t vk) const override { return held.count(vk) != 0; }
    void beep() override { ++beeps; }
    void pointer(int& x, int& y) const override {
        x = px;
        y = py;
    }
    void postClose() override { ++closes; }
    void startTestPlay(uint32_t level) override { tests.push_back(level); }
    uint16_t levelSinkPort() const override { return port; }

    std::set<uint32_t> held;
    int px = 0;
    int py = 0;
    int beeps = 0;
    int closes = 0;
    std::vector<uint32_t> tests;
    uint16_t port = 1; // nothing listens there
};

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keeps test processes running side by side out of each other's
        // folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("lv_editor_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder must exist before writeFile(), since an ofstream creates no directories.
        std::filesystem::create_directories(dir_ / "system");
        setGameFolder(dir_);
        settings_.set(Setting::NumLevels, int32_t(levelCount()));
    }
    void TearDown() override {
        // The editor was built on a reference to the database, so it goes first; the folder is
        // deleted once both are gone.
        editor_.reset();
        database_.reset();
        setGameFolder({});
        std::filesystem::remove_all(dir_);
    }
    // Sets both the NumLevels setting and the padding in open(), so an override changes the two
    // together.
    virtual uint32_t levelCount() const { return 3; }

    // Writes the records as the levels file and opens the editor on level 1.
    void open(const std::vector<LevelRecord>& records) {
        std::deque<LevelRecord> all(records.begin(), records.end());
        // Short lists are padded with default records: one record and a count of 3 gives two
        // defaults. Longer lists are kept whole.
        while (all.size() < levelCount())
            all.push_back(LevelsDatabase::defaultRecord());
        writeFile(LevelsDatabase::serialize(all));
        database_ = std::make_unique<LevelsDatabase>(u"system\\levels", true);
        editor_ = std::make_unique<LevelEditor>(*database_, clipboard_, host_, font_, services());
        editor_->activate();
    }
    BoardServices services() { return services_.board(); }
    void writeFile(const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // open() builds the database.
        std::ofstream(dir_ / "system" / "levels", std::ios::binary) << bytes;
    }
    std::string fileBytes() const {
        std::ifstream in(dir_ / "system" / "levels", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Modifiers are visible only through keyHeld() and get no key events; vk itself is never
    // marked as held. Afterwards they are released, even if the test had put them in held
    // beforehand.
    void key(uint32_t vk, std::initializer_list<uint32_t> modifiers = {}) {
        for (uint32_t m : modifiers)
            host_.held.insert(m);
        editor_->onKeyDown(vk);
        editor_->onKeyUp(vk);
        for (uint32_t m : modifiers)
            host_.held.erase(m);
    }
    void click(int x, int y, std::initializer_list<uint32_t> modifiers = {}) {
        for (uint32_t m : modifiers)
            host_.held.insert(m);
        host_.px = x;
        host_.py = y;
        editor_->onMouseMove(x, y);
        editor_->onLButtonDown(x, y);
        editor_->onLButtonUp(x, y);
        for (uint32_t m : modifiers)
            host_.held.erase(m);
    }
    template <class Box> void clickBox(Box* b) {
        click((b->rectLeft + b->rectRight) / 2, (b->rectTop + b->rectBottom) / 2);
    }
    // Focuses a box, replaces its text by typing and presses Enter.
    void type(GUIEditBox* box, const std::u16string& text) {
        clickBox(box);
        key(VK_END);
        // Ends only if each backspace shortens the text, hence the click for focus and VK_END
        // first.
        while (!box->text().empty())
            key(VK_BACK);
        for (char16_t c : text)
            editor_->onChar(c);
        key(VK_RETURN);
    }
    std::vector<std::u16string> boxTexts() const {
        std::vector<std::u16string> out;
        for (const auto& b : boxes_.boxes())
            out.push_back(b.text);
        return out;
    }

    std::filesystem::path dir_;
    RulesServices services_;
    GameSettings& settings_ = services_.settings;
    MessageBoxRecorder boxes_;
    FixedEditorFont font_{6, 10, 2};
    ScriptedHost host_;
    std::vector<uint8_t> clipboard_;
    std::unique_ptr<LevelsDatabase> database_;
    std::unique_ptr<LevelEditor> editor_;
};

} // namespace lv::test
