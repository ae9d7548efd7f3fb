/*
 * Builds a small throwaway content folder under the system temp directory and deletes it again at
 * the end. The constructor creates the folder and fills the settings map with a value for each key
 * the content lists ask for. iniText() renders that map afresh on each call, so edits made through
 * ini() reach the next GameSettings that reads the text, and the file on disk only once writeIni()
 * or writeAll() runs again. The damaging helpers work on files that writeAll() has already put
 * there.
 */
#include "RegistryFixture.h"

#include "support/ContentPictures.h"

#include "data/DataScriptParser.h"
#include "data/GameSettings.h"
#include "graphics/ContentList.h"
#include "land/DwellerPictures.h"
#include "platform/Log.h"
#include "platform/Text.h"

#include <fstream>
#include <memory>
#include <unistd.h>

#include <gtest/gtest.h>

namespace lv::test {

ContentFixture::ContentFixture() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite, test name and process id together keep tests that run at the same time out of each
    // other's folder. current_test_info() is null outside a running test, so the fixture can only
    // be built inside one.
    root_ = std::filesystem::temp_directory_path() / (std::string("lv_content_") + info->test_suite_name() +
                                                      "_" + info->name() + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "system");
    for (const char* key : frameSizeKeys())
        ini_[key] = "\"8 8\"";
    for (const char* key : squareSideKeys())
        ini_[key] = "8";
    for (const char* key : fontParamsKeys())
        ini_[key] = "\"1 1 8\"";
}

ContentFixture::~ContentFixture() {
    // The error_code overload reports a failed removal instead of throwing, and an exception
    // leaving a destructor would end the whole test program.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

std::u16string ContentFixture::iniText() const {
    std::string text;
    for (const auto& [key, value] : ini_)
        text += key + " = " + value + "\r\n";
    return fromUtf8(text);
}

void ContentFixture::writeIni() const {
    std::string bytes = "\xFF\xFE" + encodeUtf16LE(iniText());
    std::ofstream(root_ / "system" / "game.ini", std::ios::binary) << bytes;
}

void ContentFixture::writeAll() {
    writeIni();
    LogCapture quiet;
    std::unique_ptr<GameSettings> own;
    // A caller's settings are used as they are; a temporary set is made only when there is none.
    // It lives until the function returns, so it covers the content lists built below.
    if (!GameSettings::instance()) {
        own = std::make_unique<GameSettings>(GameSettings::NoFile{});
        own->readText(iniText());
    }
    std::string dwellerBytes = "\xFF\xFE" + encodeUtf16LE(fromUtf8(dwellers_));
    std::ofstream(root_ / "system" / "Dwellers.ini", std::ios::binary) << dwellerBytes;
    DataScriptParser parser;
    parser.parseText(fromUtf8(dwellers_), u"Dwellers.ini");
    const DwellerPictures pictures = dwellerPicturesFrom(parser);
    // Tiny pictures; font images of 16 x 16 cells with ink.
    const PictureSizes sizes{256, 8, 8, 8, 8, 2, 1, inkPattern, stripePattern};
    // The game and editor lists name different pictures, so both are written and one folder serves
    // either mode.
    for (bool editor : {false, true})
        writeContentPictures(root_, ContentList(editor, &pictures), sizes);
}

void ContentFixture::writePng(const std::string& rel, uint32_t w, uint32_t h, int channels,
                              int bitDepth) const {
    // A failed ASSERT returns from this helper only; the calling test carries on, marked as
    // failed.
    ASSERT_TRUE(test::writePng(root_ / rel, w, h, channels, bitDepth, inkPattern)) << "writing " << rel;
}

void ContentFixture::writeJpeg(const std::string& rel, uint32_t w, uint32_t h, int components) const {
    ASSERT_TRUE(test::writeJpeg(root_ / rel, w, h, components, stripePattern)) << "writing " << rel;
}

void ContentFixture::truncate(const std::string& rel, size_t keepBytes) const {
    // resize_file throws when the file does not exist, so the picture has to be written first.
    std::filesystem::resize_file(root_ / rel, keepBytes);
}

void ContentFixture::remove(const std::string& rel) const {
    std::filesystem::remove(root_ / rel);
}

size_t ContentFixture::fileSize(const std::string& rel) const {
    return std::filesystem::file_size(root_ / rel);
}

} // namespace lv::test
