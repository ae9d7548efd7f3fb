// The editor's clipboard as Ctrl+V pastes it into a level of four colours: whatever its
// bytes, the pasted items are selected, what Ctrl+C copies back has the layout's size
// for what was pasted, and deleting the selection gives back the board as it was.
#include "FuzzSupport.h"

#include "board/SceneManager.h"
#include "data/GameSettings.h"
#include "editor/EditorFont.h"
#include "editor/LevelEditor.h"
#include "levels/LevelsDatabase.h"
#include "platform/MessageBoxRecorder.h"
#include "platform/Paths.h"
#include "platform/VirtualKeys.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>

using namespace lv;

namespace {

// Answers the editor from memory: a key is held only while it is in the set, and the pointer stays
// at 0,0, so no real input affects a paste.
struct Host : EditorHost {
    bool keyHeld(uint32_t vk) const override { return held.count(vk) != 0; }
    void pointer(int& x, int& y) const override { x = y = 0; }
    uint16_t levelSinkPort() const override { return 1; } // nothing listens there
    std::set<uint32_t> held;
};

struct Editor {
    GameSettings settings{GameSettings::NoFile{}};
    MessageBoxRecorder boxes;
    FixedEditorFont font{6, 10, 2};
    Host host;
    std::vector<uint8_t> clipboard;
    std::unique_ptr<LevelsDatabase> database;
    std::unique_ptr<LevelEditor> editor;

    // The order matters: the game folder is set and a three-record levels file written into it
    // before the database opens that file by its relative name.
    Editor() {
        const std::filesystem::path root = fuzz::scratchFolder() / "game";
        std::filesystem::create_directories(root / "system");
        setGameFolder(root);
        settings.set(Setting::NumLevels, 3);
        std::deque<LevelRecord> records(3, LevelsDatabase::defaultRecord());
        std::ofstream(root / "system" / "levels", std::ios::binary) << LevelsDatabase::serialize(records);
        database = std::make_unique<LevelsDatabase>(u"system\\levels", true);
        editor = std::make_unique<LevelEditor>(*database, clipboard, host, font);
        editor->activate();
        if (!editor->setColourCount(4))
            std::abort();
    }
    // Control enters the held set before the key goes down and leaves after it comes up, so both
    // calls see it and no later key inherits it.
    void key(uint32_t vk, bool control) {
        if (control)
            host.held.insert(VK_CONTROL);
        editor->onKeyDown(vk);
        editor->onKeyUp(vk);
        host.held.erase(VK_CONTROL);
    }
};

struct Counts {
    uint32_t balls, barriers, inv;
    bool operator==(const Counts&) const = default;
};

Counts counts(const SceneManager& board) {
    return {board.slotCount(), uint32_t(board.barriers().size()), uint32_t(board.invBarriers().size())};
}

// Gives 0 when fewer than four bytes remain at that offset, rather than reading past the end.
uint32_t u32At(const std::vector<uint8_t>& b, size_t at) {
    uint32_t v = 0;
    if (at + 4 <= b.size())
        std::memcpy(&v, b.data() + at, 4);
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One editor serves every input, so a board left changed by one would be the starting point of
    // the next.
    static Editor* e = new Editor();
    SceneManager& board = *e->editor->board();
    const Counts before = counts(board);
    e->clipboard.assign(data, data + size);
    e->key('V', true);
    const Counts pasted = counts(board);
    e->key('C', true);
    const std::vector<uint8_t>& copied = e->clipboard;
    // The copy is three lists, each a 32-bit count followed by its items of 29, 12 or 8 bytes.
    // With 2 balls, 1 barrier and no inv barrier it is 12 + 58 + 12 = 82 bytes, with the counts at
    // 0, 62 and 78. When nothing was pasted it must be 12 zero bytes.
    const uint32_t n = pasted.balls - before.balls, m = pasted.barriers - before.barriers,
                   k = pasted.inv - before.inv;
    if (copied.size() != 12 + 29 * size_t(n) + 12 * size_t(m) + 8 * size_t(k) || u32At(copied, 0) != n ||
        u32At(copied, 4 + 29 * size_t(n)) != m || u32At(copied, 8 + 29 * size_t(n) + 12 * size_t(m)) != k)
        std::abort();
    e->key(VK_DELETE, false);
    if (!(counts(board) == before))
        std::abort();
    return 0;
}
