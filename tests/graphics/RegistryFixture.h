#pragma once
// A complete, tiny content folder built on the fly: every picture the content lists
// name in either mode, a game.ini with every key they read, and font images with ink.
// Tests then break one thing and look at what the registry says.
#include "support/ContentPictures.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace lv::test {

class ContentFixture {
public:
    ContentFixture();
    ~ContentFixture();
    ContentFixture(const ContentFixture&) = delete;
    ContentFixture& operator=(const ContentFixture&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // Keys of game.ini (values exactly as written, quotes included for text keys).
    std::map<std::string, std::string>& ini() { return ini_; }
    // system/Dwellers.ini as a block script (written by writeAll).
    std::string& dwellers() { return dwellers_; }
    std::u16string iniText() const;
    // Writes system/game.ini and every picture; the caller's GameSettings must hold
    // iniText() (the content lists read frame sizes from it).
    void writeAll();
    void writeIni() const;

    // Pictures: "gfx/elements/coin.png" relative to the root.
    void writePng(const std::string& rel, uint32_t w, uint32_t h, int channels = 4, int bitDepth = 8) const;
    void writeJpeg(const std::string& rel, uint32_t w, uint32_t h, int components = 3) const;
    void truncate(const std::string& rel, size_t keepBytes) const;
    void remove(const std::string& rel) const;
    size_t fileSize(const std::string& rel) const;

private:
    std::filesystem::path root_;
    std::map<std::string, std::string> ini_;
    std::string dwellers_ =
        "Merchant { Anim { FrameWidth 16 FrameHeight 16 Walk { FPS 10 } Talk { FPS 10 } } }\r\n";
};

} // namespace lv::test
