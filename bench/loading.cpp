// The registry's bulk load against the bare decode of the same files in one thread.
// The reader thread should hide the file reads behind the decoding, so loadAll ought
// to cost little more than decoding alone (target: within 1.3x).
//
// Content: the game folder when it holds the pictures, else a generated folder of
// PNGs and JPEGs of realistic sizes (800 x 600 backgrounds, 512 x 256 sheets).
#include "data/GameSettings.h"
#include "graphics/ContentList.h"
#include "graphics/FakeDeviceBackend.h"
#include "graphics/FileImage.h"
#include "graphics/FrameGrid.h"
#include "graphics/FrameGridLoader.h"
#include "graphics/GameContentProvider.h"
#include "graphics/ImageArena.h"
#include "graphics/ImageDecoder.h"
#include "graphics/Renderer.h"
#include "graphics/Surface.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace lv {
namespace {

// In generated content each of these keys gets the value "64 64" in system/game.ini. The table
// goes unused when the real game folder is chosen, because generate() is then not called.
constexpr const char* kFrameKeys[] = {"bonuses",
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
                                      "button",
                                      "ingame_timer_full"};

// Smooth colour with some grain: compresses about as well as painted art.
uint8_t pixel(uint32_t x, uint32_t y, uint32_t c, uint32_t seed) {
    // The unsigned products wrap, which is well defined, so the same position, channel and seed
    // give the same grain on each run and generated pictures are reproducible.
    uint32_t h = (x * 73856093u) ^ (y * 19349663u) ^ (c * 83492791u) ^ seed;
    h ^= h >> 13;
    // Halving the masked gradient gives 0 to 127 and the grain adds 0 to 63, so the sum peaks at
    // 190 and fits a byte. With x 10, y 20, c 1 and seed 1 the gradient is 91, halved to 45, and
    // the result lies between 45 and 108.
    return uint8_t(((x + y * 2 + c * 40 + seed) & 0xFF) / 2 + (h & 0x3F));
}

// Writes an 8-bit RGBA picture row by row. The fourth channel comes from pixel() too, so alpha
// varies across the picture like the colours do.
void writePng(const std::filesystem::path& p, uint32_t w, uint32_t h, uint32_t seed) {
    std::filesystem::create_directories(p.parent_path());
    FILE* f = std::fopen(p.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // One row buffer serves the whole picture, since libpng is done with a row when png_write_row
    // returns. Widening w first keeps the size calculation in size_t.
    std::vector<uint8_t> row(size_t(w) * 4);
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x)
            for (uint32_t c = 0; c < 4; ++c)
                row[x * 4 + c] = pixel(x, y, c, seed);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    // png_init_io only borrows the FILE, so destroying the libpng structs does not close it and
    // fclose has to follow.
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// Compresses an RGB picture into memory first and writes the file in one go afterwards. The calls
// follow libjpeg's fixed order: error manager, create, destination, parameters, start, rows,
// finish.
void writeJpeg(const std::filesystem::path& p, uint32_t w, uint32_t h, uint32_t seed) {
    std::filesystem::create_directories(p.parent_path());
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    // A null buffer with size 0 makes jpeg_mem_dest allocate one and grow it as needed. Both
    // variables hold their final values only after jpeg_finish_compress.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = 3;
    // This has to be set before jpeg_set_defaults, which derives the file's colour space and
    // component settings from it.
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // Comes after jpeg_set_defaults, which would otherwise put its own quality tables over these.
    // TRUE keeps the tables within the baseline range.
    jpeg_set_quality(&cinfo, 85, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(size_t(w) * 3);
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x)
            for (uint32_t c = 0; c < 3; ++c)
                row[x * 3 + c] = pixel(x, y, c, seed);
        // jpeg_write_scanlines takes an array of row pointers, so the address of this single
        // pointer stands for an array of one.
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(out), std::streamsize(size));
    jpeg_destroy_compress(&cinfo);
    // libjpeg leaves the memory destination's buffer to the caller, so jpeg_destroy_compress does
    // not free it. It was obtained with malloc, hence free and not delete.
    std::free(out);
}

std::filesystem::path nativeOf(const std::u16string& contentPath) {
    std::u16string p = contentPath;
    for (auto& c : p)
        if (c == u'\\')
            c = u'/';
    return gameFolder() / toUtf8(p);
}

// The folder the benchmarks load, prepared once.
struct Content {
    std::filesystem::path folder;
    // Created after setGameFolder in both branches of the constructor. Being declared before the
    // renderer, it is also destroyed after it.
    std::unique_ptr<GameSettings> settings;
    std::unique_ptr<Renderer> renderer;
    struct File {
        ResourceDefinition definition;
        std::vector<uint8_t> bytes;
    };
    std::vector<File> files; // the slots after the preload range, the ones loadAll reads
    // Sum of the compressed file sizes, not of the decoded pixels. Both benchmarks report
    // throughput from this total, so their figures compare directly.
    size_t bytes = 0;

    // The order matters: the folder is set first, then the settings are created and the pictures
    // generated if needed, then the renderer is set up, and only then are the slots defined and
    // their files read.
    Content() {
        const std::filesystem::path game = LV_GAME_DIR;
        // This one background decides for the whole folder: if it is there, the game folder is
        // used as it is and nothing is generated.
        if (std::filesystem::exists(game / "gfx" / "backgrounds" / "background1.jpg")) {
            folder = game;
            setGameFolder(folder);
            settings = std::make_unique<GameSettings>();
        } else {
            folder = std::filesystem::temp_directory_path() / "lv_bench_loading";
            setGameFolder(folder);
            generate();
        }
        renderer = std::make_unique<Renderer>(std::make_unique<FakeDeviceBackend>());
        LogCapture quiet;
        renderer->init(nullptr, false);
        ContentList list(false, nullptr);
        // Starting past kLastPreloadId leaves out what preload() handles, which BM_LoadAll keeps
        // outside its timing as well.
        for (int id = kLastPreloadId + 1; id < kResourceSlots; ++id) {
            bool ok = true;
            ResourceDefinition d = list.define(id, ok);
            if (d.kind != HandleKind::Texture && d.kind != HandleKind::Animation)
                continue;
            std::ifstream in(nativeOf(d.name), std::ios::binary);
            // Reads the whole file into memory, so BM_BareDecode never touches the disk. A file
            // that cannot be opened stays in the list with no bytes.
            File f{d, std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {})};
            bytes += f.bytes.size();
            files.push_back(std::move(f));
        }
    }

    // The ini and the settings are made anew on each run, while the pictures are written only when
    // the folder has no gfx directory. After changing pixel() or the picture sizes, delete the
    // generated folder to see the effect.
    void generate() {
        std::string ini;
        for (const char* key : kFrameKeys)
            ini += std::string(key) + " = \"64 64\"\r\n";
        for (const char* key : {"ShineAlwaysSmallSize", "ShineAlwaysMediumSize", "ShineAlwaysBigSize",
                                "ShineOnceSmallSize", "ShineOnceMediumSize", "ShineOnceBigSize"})
            ini += std::string(key) + " = 64\r\n";
        for (const char* key : {"font0_params", "font1_params", "font2_params", "font1_glow_params"})
            ini += std::string(key) + " = \"1 1 8\"\r\n";
        std::filesystem::create_directories(folder / "system");
        // The two leading bytes are the UTF-16 little-endian byte order mark, and binary mode
        // keeps the encoded text unaltered. The temporary stream closes at the end of the
        // statement, so the file is complete before GameSettings is constructed.
        std::ofstream(folder / "system" / "game.ini", std::ios::binary)
            << "\xFF\xFE" + encodeUtf16LE(fromUtf8(ini));
        settings = std::make_unique<GameSettings>();
        if (std::filesystem::exists(folder / "gfx"))
            return; // generated by an earlier run
        LogCapture quiet;
        ContentList list(false, nullptr);
        uint32_t seed = 1;
        // Unlike the constructor's loop this one includes the preload range, because BM_LoadAll
        // calls preload() on the same folder.
        for (int id = 1; id < kResourceSlots; ++id) {
            bool ok = true;
            ResourceDefinition d = list.define(id, ok);
            const std::filesystem::path p = nativeOf(d.name);
            // Advances for each slot, even one that writes no picture, so a picture's seed is its
            // id plus one and does not depend on the other slots' kinds.
            ++seed;
            if (d.kind == HandleKind::Texture) {
                // The extension picks the encoder. Other textures become PNGs, 512 x 512 for slots
                // 2 to 5 and 256 x 256 for the rest.
                if (p.extension() == ".jpg")
                    writeJpeg(p, 800, 600, seed);
                else if (id >= 2 && id <= 5)
                    writePng(p, 512, 512, seed);
                else
                    writePng(p, 256, 256, seed);
            } else if (d.kind == HandleKind::Animation && d.frameWidth * d.frameHeight > 0) {
                // Eight frames a row, four rows (small preview sheets stay small).
                writePng(p, d.frameWidth * 8, d.frameHeight * 4, seed);
            }
        }
    }
};

// Built on the first call and shared by both benchmarks. Each calls it ahead of its timing loop,
// so generating and reading the files is not measured.
Content& content() {
    static Content c;
    return c;
}

void BM_LoadAll(benchmark::State& state) {
    Content& c = content();
    for (auto _ : state) {
        // A fresh provider per iteration makes loadAll start from an unloaded state each time. Its
        // construction, preload() and destruction all fall in paused stretches, leaving loadAll as
        // the measured work.
        state.PauseTiming();
        LogCapture quiet;
        auto provider = std::make_unique<GameContentProvider>(false, c.renderer.get());
        provider->preload();
        state.ResumeTiming();
        bool ok = provider->loadAll();
        benchmark::DoNotOptimize(ok);
        state.PauseTiming();
        provider.reset();
        state.ResumeTiming();
    }
    state.counters["files"] = double(c.files.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(c.bytes));
}

// Decoding alone: the same decoders on files already in memory, one after the other.
void BM_BareDecode(benchmark::State& state) {
    Content& c = content();
    // Allocated once ahead of the loop, so setting up the arena does not count as decoding time.
    ImageArena arena(ImageArena::kBulkCapacity);
    LogCapture quiet;
    for (auto _ : state) {
        // Results are kept and freed outside the timing, as the registry keeps its own.
        std::vector<std::unique_ptr<Surface>> textures;
        std::vector<std::unique_ptr<FrameGrid>> grids;
        // All files could be of one kind, so each list reserves room for the full count and no
        // push_back reallocates.
        textures.reserve(c.files.size());
        grids.reserve(c.files.size());
        for (Content::File& f : c.files) {
            FileImage image{f.bytes.data(), uint32_t(f.bytes.size()), 0};
            if (f.definition.kind == HandleKind::Texture) {
                // Rewinds the shared arena before each texture, so one texture's decoding does not
                // use up the space of the next.
                arena.reset();
                textures.push_back(decodeToTexture(image, arena, *c.renderer));
            } else {
                // The grid has to exist before createAnimation can fill it. It stays in the list
                // whatever the result, and is freed with the others after the pass.
                grids.push_back(std::make_unique<FrameGrid>(f.definition.frameWidth, f.definition.frameHeight,
                                                            f.definition.singleTexture));
                bool ok =
                    createAnimation(arena, image, *grids.back(), f.definition.name.c_str(), *c.renderer);
                benchmark::DoNotOptimize(ok);
            }
        }
        state.PauseTiming();
        textures.clear();
        grids.clear();
        // This capture outlives the loop, unlike the one in BM_LoadAll, so it is emptied after
        // each pass, again outside the timing.
        quiet.clear();
        state.ResumeTiming();
    }
    state.counters["files"] = double(c.files.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(c.bytes));
}

BENCHMARK(BM_LoadAll)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareDecode)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace lv

BENCHMARK_MAIN();
