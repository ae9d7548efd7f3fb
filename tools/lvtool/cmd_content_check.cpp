// lvtool content check [GAME_FOLDER] [--skip-land]: loads every slot of the resource
// registry the way the game does, in normal and in editor mode, and explains each
// resource that fails; then checks every language pack (keys, code page, font cells). Pictures are decoded
// into the same CPU copies the game uses; nothing is uploaded, so no window or GPU is needed.
#include "ToolArgs.h"
#include "ToolCommand.h"

#include "data/FileStream.h"
#include "data/GameSettings.h"
#include "data/Language.h"
#include "data/Titles.h"
#include "graphics/CodePageTable.h"
#include "graphics/ContentList.h"
#include "graphics/GameContentProvider.h"
#include "graphics/LanguageCheck.h"
#include "graphics/Renderer.h"
#include "graphics/ResourceHandle.h"
#include "land/DwellerPictures.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "testing/FakeDeviceBackend.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace lv::tool {
namespace {

struct SlotRecord {
    bool asked = false; // a resource was defined for the slot
    bool failed = false;
    std::vector<std::u16string> lines;
};

struct ModeResult {
    std::map<int, SlotRecord> slots;
    std::vector<std::u16string> generalLines; // not tied to a slot
    bool preloadOk = false;
    bool loadAllOk = false;
    uint32_t loaded = 0;
    uint32_t handles = 0;
    uint32_t memory = 0;
    double seconds = 0.0;
};

bool isLandSlot(int id) {
    return id >= kFirstLandId && id <= kLastLandId;
}

ModeResult checkMode(bool editorMode, const DwellerPictures* dwellers) {
    ModeResult result;
    LogCapture capture;
    size_t mark = 0;
    auto takeLines = [&]() {
        std::vector<std::u16string> all = capture.lines();
        std::vector<std::u16string> fresh;
        for (size_t i = mark; i < all.size(); ++i) {
            // The timing lines are summarised at the end, not blamed on a slot.
            if (all[i].find(u"loading time") == std::u16string::npos)
                fresh.push_back(std::move(all[i]));
        }
        mark = all.size();
        return fresh;
    };

    GameContentProvider provider(editorMode);
    if (dwellers)
        provider.setDwellerPictures(*dwellers);
    // Every event comes from one thread at a time (preload, then the joined loading thread).
    provider.setObserver([&](int id, GameContentProvider::SlotEvent event) {
        SlotRecord& slot = result.slots[id];
        for (auto& line : takeLines())
            slot.lines.push_back(std::move(line));
        using E = GameContentProvider::SlotEvent;
        if (event == E::DefinitionFailed || event == E::LoadFailed)
            slot.failed = true;
        if (event == E::Loaded)
            ++result.loaded;
        if (event == E::Created || event == E::DefinitionFailed)
            slot.asked = true;
    });

    const auto start = std::chrono::steady_clock::now();
    result.preloadOk = provider.preload();
    // The game loads everything after the preload range on a loading thread; so do we.
    std::thread loader([&] { result.loadAllOk = provider.loadAll(); });
    loader.join();
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (auto& line : takeLines())
        result.generalLines.push_back(std::move(line));

    provider.setObserver(nullptr);
    result.memory = provider.memoryReport();
    for (const auto& [id, slot] : result.slots)
        result.handles += slot.asked ? 1 : 0;
    return result;
}

std::string slotName(int id, bool editorMode, const DwellerPictures* dwellers) {
    bool ok = true;
    LogCapture quiet;
    // The name as the content lists give it (the slot itself may be empty after a failure).
    const ContentList list(editorMode, dwellers), editor(true, dwellers);
    ResourceDefinition d = list.define(id, ok);
    if (d.name.empty())
        d = editor.define(id, ok);
    return toUtf8(d.name);
}

int contentCheck(const std::vector<std::string>& args) {
    const ToolArgs options("content check", args, {{"--skip-land", false}});
    if (!options.ok())
        return 2;
    if (options.positional().size() > 1) {
        std::fprintf(stderr, "usage: lvtool content check [GAME_FOLDER] [--skip-land]\n");
        return 2;
    }
    const bool skipLand = options.has("--skip-land");
    const std::string folder = options.positional().empty() ? std::string() : options.positional()[0];
    std::error_code ec;
    const std::filesystem::path root =
        folder.empty() ? executableFolder() : std::filesystem::absolute(folder, ec);
    setGameFolder(root);
    std::printf("content check of %s\n", gameFolder().string().c_str());

    // The files read before the pictures; what they log explains missing keys and characters.
    std::unique_ptr<GameSettings> settings;
    DwellerPictures dwellers{};
    bool haveDwellers = false;
    {
        LogCapture setup;
        settings = std::make_unique<GameSettings>();
        loadCodePageTable();
        haveDwellers = readDwellerPictures(u"system\\Dwellers.ini", dwellers);
        for (const auto& line : setup.lines())
            std::printf("NOTE [setup] %s\n", toUtf8(line).c_str());
        if (!haveDwellers)
            std::printf(
                "NOTE [setup] system\\Dwellers.ini holds no characters: none of their pictures is loaded\n");
    }

    // A device without hardware: textures are CPU copies, exactly what the loader fills.
    Renderer renderer(std::make_unique<FakeDeviceBackend>());
    {
        LogCapture quiet;
        renderer.init(nullptr, false);
    }

    int failures = 0, skipped = 0;
    for (bool editorMode : {false, true}) {
        const char* mode = editorMode ? "editor" : "game";
        ModeResult r = checkMode(editorMode, haveDwellers ? &dwellers : nullptr);
        const int failuresBefore = failures, skippedBefore = skipped;
        for (const auto& [id, slot] : r.slots) {
            if (!slot.failed) {
                // Warnings of resources that loaded (oversized sheets, characters without pictures).
                for (const auto& line : slot.lines)
                    std::printf("NOTE [%s] %d: %s\n", mode, id, toUtf8(line).c_str());
                continue;
            }
            const bool skip = skipLand && isLandSlot(id);
            skip ? ++skipped : ++failures;
            std::string why;
            for (const auto& line : slot.lines)
                why += (why.empty() ? "" : " | ") + toUtf8(line);
            std::printf("%s [%s] %d %s: %s\n", skip ? "SKIP" : "FAIL", mode, id,
                        slotName(id, editorMode, haveDwellers ? &dwellers : nullptr).c_str(),
                        why.empty() ? "(no log line)" : why.c_str());
        }
        const bool unexplained =
            (!r.preloadOk || !r.loadAllOk) && failures == failuresBefore && skipped == skippedBefore;
        for (const auto& line : r.generalLines)
            std::printf("NOTE [%s] %s\n", mode, toUtf8(line).c_str());
        if (unexplained) {
            ++failures;
            std::printf("FAIL [%s] the load failed without a failing slot\n", mode);
        }
        std::printf("%s: %u of %u slots loaded, %u bytes of texture memory, load time %.3f s\n", mode,
                    r.loaded, r.handles, r.memory, r.seconds);
    }
    // Every language pack: its keys, its characters in its code page, its fonts' cells. A
    // folder of pictures alone (no English table) has no texts to check.
    if (!FileStream(Titles::filePath(), FileStream::ModeRead).isOpen()) {
        std::printf("NOTE no text table in this folder: the language packs are not checked\n");
    } else {
        const LanguagePack chosen = currentLanguage();
        setCurrentLanguage(LanguagePack());
        Titles english{Titles::NoFile{}};
        {
            LogCapture quiet;
            english.loadFile(Titles::filePath());
        }
        for (const LanguageInfo& info : languages()) {
            const std::vector<std::u16string> problems = languagePackProblems(packOf(info.code), english);
            for (const std::u16string& problem : problems)
                std::printf("FAIL [language %s] %s\n", toUtf8(info.code).c_str(), toUtf8(problem).c_str());
            failures += int(problems.size());
            if (problems.empty())
                std::printf("language %s: every key, character and glyph cell present\n",
                            toUtf8(info.code).c_str());
        }
        setCurrentLanguage(chosen);
    }
    if (skipped)
        std::printf("%d land slot failures skipped\n", skipped);
    std::printf("%s\n", failures ? "content check FAILED" : "content check passed");
    return failures ? 1 : 0;
}

ToolCommand registration("content check", "content check [GAME_FOLDER] [--skip-land]", contentCheck);

} // namespace
} // namespace lv::tool
