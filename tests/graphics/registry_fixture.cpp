/*
 * Builds a throwaway content folder for one test and deletes it afterwards. The constructor makes
 * an empty folder and fills a table of ini values; writeAll turns that table and the dweller text
 * into the two ini files, then asks ContentList for its definitions and writes a tiny picture for
 * each texture and each animation that has a frame size. Settings have to exist before the
 * definitions are asked for, which fixes the order inside writeAll. The remaining methods damage,
 * delete or measure files already written. Paths passed in are relative to the folder and use
 * forward slashes.
 */
#include "registry_fixture.h"

#include "data/DataScriptParser.h"
#include "data/GameSettings.h"
#include "graphics/ContentList.h"
#include "graphics/DwellerPictures.h"
#include "platform/Log.h"
#include "platform/Text.h"

#include <cstdio>
#include <fstream>
#include <jpeglib.h>
#include <memory>
#include <png.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace lv::test {
namespace {

// These names go into game.ini letter for letter, mixed case included, and each gets the same
// quoted pair of numbers.
const char* kFrameKeys[] = {"bonuses",
                            "bonuses_appear_small",
                            "bonuses_appear_medium",
                            "bonuses_appear_big",
                            "bonuses_light_small",
                            "bonuses_light_medium",
                            "bonuses_light_big",
                            "bonus_unfreeze_disappear",
                            "bonus_time_explode",
                            "bonus_time_dust",
                            "bonus_boost_activate",
                            "spheres_small_appear",
                            "spheres_medium_appear",
                            "spheres_big_appear",
                            "spheres_small_explode",
                            "spheres_medium_explode",
                            "spheres_big_explode",
                            "obstacle_explode_small",
                            "obstacle_explode_big",
                            "salute",
                            "coin",
                            "gems",
                            "gems_big",
                            "gems_appear",
                            "gems_dust",
                            "freeze_appear_small_size",
                            "freeze_appear_medium_size",
                            "freeze_appear_big_size",
                            "freeze_disappear_small_size",
                            "freeze_disappear_medium_size",
                            "freeze_disappear_big_size",
                            "buy_cooper",
                            "buy_gold",
                            "buy_silver",
                            "interface_shining",
                            "ocean",
                            "water_fall",
                            "waterfall_lake",
                            "river_lake",
                            "sunflowers",
                            "cast_cloud",
                            "leaf",
                            "fish",
                            "waves",
                            "flag",
                            "treasure_shine",
                            "cast_salute",
                            "cast_portal",
                            "splash",
                            "KaravellaTurn",
                            "KaravellaDepart",
                            "MineWheel",
                            "notes",
                            "CaptainStay",
                            "CaptainWheel",
                            "quest_sign",
                            "salute_rain",
                            "salute_sphere_big",
                            "salute_sphere_small",
                            "Galera_frameSize",
                            "button",
                            "ingame_timer_full",
                            "sorter"};

} // namespace

// Content names separate folders with backslashes, which POSIX paths treat as ordinary characters:
// a\b.png becomes a/b.png. Going byte by byte is fine in UTF-8, because no byte of a multi-byte
// character equals a backslash.
std::string relPath(const std::u16string& contentPath) {
    std::string s = toUtf8(contentPath);
    for (char& c : s)
        if (c == '\\')
            c = '/';
    return s;
}

// Has to run inside a test, since current_test_info returns null outside one. Suite, test name and
// process id together keep tests that run in parallel out of each other's folders.
ContentFixture::ContentFixture() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() / (std::string("lv_content_") + info->test_suite_name() +
                                                      "_" + info->name() + "_" + std::to_string(::getpid()));
    // A run that was killed may have left a folder under the same name, as process ids come round
    // again.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "system");
    // The inner quotes are part of the value and end up in the file, unlike the plain 8 of the
    // shine sizes below.
    for (const char* key : kFrameKeys)
        ini_[key] = "\"8 8\"";
    for (const char* key : {"ShineAlwaysSmallSize", "ShineAlwaysMediumSize", "ShineAlwaysBigSize",
                            "ShineOnceSmallSize", "ShineOnceMediumSize", "ShineOnceBigSize"})
        ini_[key] = "8";
    for (const char* key : {"font0_params", "font1_params", "font2_params", "font1_glow_params"})
        ini_[key] = "\"1 1 8\"";
}

ContentFixture::~ContentFixture() {
    // With an error code a failed removal is ignored; the throwing form would end the process if
    // it threw from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

// Gives one line per entry, such as coin = "8 8", ended by a carriage return and a line feed.
// writeIni and writeAll both use this text, so the file and the settings in memory agree.
std::u16string ContentFixture::iniText() const {
    std::string text;
    for (const auto& [key, value] : ini_)
        text += key + " = " + value + "\r\n";
    return fromUtf8(text);
}

void ContentFixture::writeIni() const {
    // FF FE is the byte order mark of little-endian UTF-16. Binary mode keeps the line ends from
    // being translated, which would shift the two-byte units.
    std::string bytes = "\xFF\xFE" + encodeUtf16LE(iniText());
    std::ofstream(root_ / "system" / "game.ini", std::ios::binary) << bytes;
}

void ContentFixture::writeAll() {
    writeIni();
    // Catches the log lines of the parsing and defining below, so they don't mix with those a test
    // looks at.
    LogCapture quiet;
    std::unique_ptr<GameSettings> own;
    // Settings that already exist are used as they are; only without them are temporary ones
    // filled from the ini text, and these go when writeAll returns.
    if (!GameSettings::instance()) {
        own = std::make_unique<GameSettings>(GameSettings::NoFile{});
        own->readText(iniText());
    }
    std::string dwellerBytes = "\xFF\xFE" + encodeUtf16LE(fromUtf8(dwellers_));
    std::ofstream(root_ / "system" / "Dwellers.ini", std::ios::binary) << dwellerBytes;
    DataScriptParser parser;
    parser.parseText(fromUtf8(dwellers_), u"Dwellers.ini");
    // The lists below are given this object's address, so it has to outlive them.
    const DwellerPictures pictures = dwellerPicturesFrom(parser);
    // Game and editor lists are both walked, so that files named by just one of them exist too; a
    // file named by both is simply written twice.
    for (bool editor : {false, true}) {
        ContentList list(editor, &pictures);
        // Slot 0 is skipped. Whether an id gets a file depends on the kind it is defined with, and
        // kinds other than the two below get none.
        for (int id = 1; id < kResourceSlots; ++id) {
            bool ok = true;
            ResourceDefinition d = list.define(id, ok);
            if (d.kind == HandleKind::Texture) {
                // The length test further down comes before substr because size() - 4 would wrap
                // around for a shorter name.
                const std::string rel = relPath(d.name);
                if (id >= 2 && id <= 5)
                    writePng(rel, 256, 256); // font images: 16 x 16 cells with ink
                else if (rel.size() > 4 && rel.substr(rel.size() - 4) == ".jpg")
                    writeJpeg(rel, 8, 8);
                else
                    writePng(rel, 8, 8);
            } else if (d.kind == HandleKind::Animation && d.frameWidth * d.frameHeight > 0) {
                // The sheet holds two frames side by side: 8 x 8 frames give a 16 x 8 picture. The
                // condition above leaves out empty sizes, since libpng refuses a picture without
                // width or height.
                writePng(relPath(d.name), d.frameWidth * 2, d.frameHeight);
            }
        }
    }
}

// Takes a bit depth of 8 or 16, as the row size counts whole bytes per channel. The fatal
// assertions leave only this function, so a caller goes on after a failure and the test is still
// marked as failed.
void ContentFixture::writePng(const std::string& rel, uint32_t w, uint32_t h, int channels,
                              int bitDepth) const {
    std::filesystem::path p = root_ / rel;
    std::filesystem::create_directories(p.parent_path());
    FILE* f = std::fopen(p.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error handler given, libpng reports an error by jumping back to this point, so it
    // has to be set before the first call that writes. The branch frees the structures and closes
    // the file before failing.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        FAIL() << "writing " << rel;
    }
    png_init_io(png, f);
    const int type = channels == 4   ? PNG_COLOR_TYPE_RGBA
                     : channels == 3 ? PNG_COLOR_TYPE_RGB
                     : channels == 2 ? PNG_COLOR_TYPE_GRAY_ALPHA
                                     : PNG_COLOR_TYPE_GRAY;
    png_set_IHDR(png, info, w, h, bitDepth, type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Eight RGBA pixels take 32 bytes at depth 8 and 64 at depth 16.
    const size_t rowBytes = size_t(w) * channels * (bitDepth / 8);
    std::vector<uint8_t> row(rowBytes);
    for (uint32_t y = 0; y < h; ++y) {
        // In RGBA the alpha byte of the first two pixels of row 0 is 0 and that of the third, byte
        // 11, is FF, so pictures have both clear and opaque pixels.
        for (size_t i = 0; i < rowBytes; ++i)
            row[i] = uint8_t((i % 3 == 2 || (y + i) % 5 == 0) ? 0xFF : 0x00); // some ink in every cell
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// Compresses into memory first and then writes the file in one go. The standard error manager ends
// the process on a fatal libjpeg error, so there is no failure path here.
void ContentFixture::writeJpeg(const std::string& rel, uint32_t w, uint32_t h, int components) const {
    std::filesystem::path p = root_ / rel;
    std::filesystem::create_directories(p.parent_path());
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // The error manager is set before the compressor is created, because creating it can already
    // report errors.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    // Starting from a null pointer, libjpeg allocates the buffer itself and leaves it to the
    // caller, hence the free at the end.
    jpeg_mem_dest(&cinfo, &out, &outSize);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = components;
    // This has to be known before jpeg_set_defaults, which picks the file's colour space from it.
    // Anything but one component is taken as RGB, so the other usable count is 3.
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 85, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(size_t(w) * components);
    for (uint32_t y = 0; y < h; ++y) {
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = uint8_t((i * 37 + y * 11) & 0xFF);
        JSAMPROW r = row.data();
        // Passes one row per call; all h rows have to be in before jpeg_finish_compress, which
        // treats missing rows as an error.
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The pointer and size are final only after finishing, because the buffer may be moved as it
    // grows.
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(out), std::streamsize(outSize));
    jpeg_destroy_compress(&cinfo);
    std::free(out);
}

// A size above the present one lengthens the file with zeros instead of failing; a missing file
// throws.
void ContentFixture::truncate(const std::string& rel, size_t keepBytes) const {
    std::filesystem::resize_file(root_ / rel, keepBytes);
}

// A file that isn't there is no error.
void ContentFixture::remove(const std::string& rel) const {
    std::filesystem::remove(root_ / rel);
}

size_t ContentFixture::fileSize(const std::string& rel) const {
    return std::filesystem::file_size(root_ / rel);
}

} // namespace lv::test
