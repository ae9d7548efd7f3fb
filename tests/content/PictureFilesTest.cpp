// The game's start-up reader takes files of at most 3 MiB and its image decoder only
// 8-bit RGB/RGBA PNGs and colour JPEGs; frame grids must divide their pictures exactly.
// Any of these going wrong stops the game at start-up, so the whole pack is checked.
#include "content/ContentPack.h"

#include "data/GameSettings.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <cstring>
#include <map>

namespace lv::contenttest {
namespace {

// 3,145,728 bytes. The size test compares with a strict less-than, so a file of exactly this
// length fails as well.
constexpr uintmax_t kReaderBuffer = 3u * 1024u * 1024u;

// PNG stores integers high byte first: 00 00 01 40 gives 320. Each of the upper bytes is widened
// before its shift, so a high byte of 0x80 or more cannot run into a sign bit. The caller
// guarantees four readable bytes.
uint32_t be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// The other fields mean something only when ok is true; otherwise they keep their zeros.
struct PngHeader {
    bool ok = false;
    uint32_t width = 0, height = 0;
    int depth = 0, colourType = 0, interlace = 0;
};

// The 33 bytes asked for are the signature (8) and a whole IHDR chunk: length (4), type (4), data
// (13) and CRC (4). That covers every fixed offset read below; the CRC itself is not compared.
PngHeader pngHeader(const std::vector<uint8_t>& b) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    PngHeader h;
    if (b.size() < 33 || !std::equal(sig, sig + 8, b.begin()) ||
        std::string(b.begin() + 12, b.begin() + 16) != "IHDR")
        return h;
    h.ok = true;
    h.width = be32(&b[16]);
    h.height = be32(&b[20]);
    h.depth = b[24];
    h.colourType = b[25];
    h.interlace = b[28];
    return h;
}

// The frame marker of a JPEG and its component count.
bool jpegFrame(const std::vector<uint8_t>& b, int& marker, int& components) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8)
        return false;
    // Segments are walked from just after the two-byte start-of-image marker.
    size_t i = 2;
    while (i + 4 <= b.size()) {
        if (b[i] != 0xFF)
            return false;
        const int m = b[i + 1];
        // The length is big-endian and counts its own two bytes but not the marker's.
        const size_t len = size_t(b[i + 2]) << 8 | b[i + 3];
        // C0 to CF are frame markers except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
        // coding conditioning).
        const bool sof = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (sof) {
            // The component count follows marker (2), length (2), precision (1), height (2) and
            // width (2), so it sits at offset 9 and needs ten bytes.
            if (i + 10 > b.size())
                return false;
            marker = m;
            components = b[i + 9];
            return true;
        }
        // A segment at 2 with length 16 leads to the next at 20. Even a zero length advances by
        // two, so the loop ends on damaged data.
        i += 2 + len;
    }
    return false;
}

TEST(PictureFiles, EveryContentFileFitsTheReaderBuffer) {
    LV_SKIP_WITHOUT_CONTENT();
    for (const char* folder : {"system", "gfx", "sound"})
        for (const auto& path : filesUnder(folder))
            EXPECT_LT(std::filesystem::file_size(path), kReaderBuffer) << path;
}

TEST(PictureFiles, PngsAre8BitRgbOrRgbaAndNotInterlaced) {
    LV_SKIP_WITHOUT_CONTENT();
    for (const auto& path : filesUnder("gfx", ".png")) {
        const PngHeader h = pngHeader(readBytes(path));
        // Stops here, since the checks below would otherwise judge default zeros.
        ASSERT_TRUE(h.ok) << path << " is not a PNG";
        EXPECT_EQ(h.depth, 8) << path;
        // Type 2 is RGB and 6 is RGBA; greyscale and palette pictures fail.
        EXPECT_TRUE(h.colourType == 2 || h.colourType == 6) << path << " colour type " << h.colourType;
        EXPECT_EQ(h.interlace, 0) << path;
    }
}

TEST(PictureFiles, JpegsAreBaselineColour) {
    LV_SKIP_WITHOUT_CONTENT();
    for (const auto& path : filesUnder("gfx", ".jpg")) {
        int marker = 0, components = 0;
        ASSERT_TRUE(jpegFrame(readBytes(path), marker, components)) << path << " has no JPEG frame header";
        // A progressive file has frame marker C2 and fails here; a greyscale one has a single
        // component and fails on the next line.
        EXPECT_EQ(marker, 0xC0) << path << " is not baseline";
        EXPECT_EQ(components, 3) << path;
    }
}

// A settings key named after a picture gives that picture's frame size; its frames must
// tile the picture exactly or the load fails.
TEST(PictureFiles, FrameSizesFromSettingsTileTheirPictures) {
    LV_SKIP_WITHOUT_CONTENT();
    // Without pictures no grid could match, and the count at the end would fail.
    if (!hasFilesUnder("gfx"))
        GTEST_SKIP() << "no pictures in this build";
    // The level preview pictures share names with board pictures but have grids fixed in
    // the code; they are checked on their own below.
    std::map<std::string, std::filesystem::path> byStem;
    for (const auto& path : filesUnder("gfx", ".png"))
        if (path.parent_path().filename() != "preview")
            byStem[path.stem().string()] = path;

    setGameFolder(gameDir());
    GameSettings settings(GameSettings::NoFile{});
    ASSERT_TRUE(settings.readFile(u"system\\game.ini"));

    struct Grid {
        std::string stem;
        int w, h;
    };
    std::vector<Grid> grids;
    for (const auto& [key, value] : settings.texts()) {
        // The third slot tells a longer list from a width and height pair; only exact pairs go on.
        int32_t v[3] = {0, 0, 0};
        if (scanInts(value, v, 3) != 2)
            continue;
        std::string stem = toUtf8(key);
        for (const char* suffix : {"_size", "_frameSize"})
            if (stem.size() > std::strlen(suffix) && stem.ends_with(suffix))
                stem.resize(stem.size() - std::strlen(suffix));
        // The full key is tested again because stem has already lost its suffix.
        if (toUtf8(key).ends_with("_frameSize")) {
            // Land structures are "NN-Key" and "NNa-Key"; their build-dialog pictures
            // ("sNN-Key") are plain textures.
            for (const auto& [s, path] : byStem)
                if (s.ends_with("-" + stem) && path.parent_path().filename() == "structures")
                    grids.push_back({s, v[0], v[1]});
        } else {
            // Pairs that describe no picture land here too and drop out at the lookup below.
            grids.push_back({stem, v[0], v[1]});
        }
    }
    // These settings give one number for a square frame, so the scan for pairs cannot supply them.
    // A null stem fills the unused place.
    const struct {
        Setting size;
        const char* stems[2];
    } squares[] = {
        {Setting::SmallSphereSize, {"spheres_small", "rims_small"}},
        {Setting::MediumSphereSize, {"spheres_medium", "rims_medium"}},
        {Setting::BigSphereSize, {"spheres_big", "rims_big"}},
        {Setting::Obstacle1Size, {"obstacle1", nullptr}},
        {Setting::Obstacle2Size, {"obstacle2", nullptr}},
        {Setting::ShineAlwaysSmallSize, {"shine_always_small", nullptr}},
        {Setting::ShineAlwaysMediumSize, {"shine_always_medium", nullptr}},
        {Setting::ShineAlwaysBigSize, {"shine_always_big", nullptr}},
        {Setting::ShineOnceSmallSize, {"shine_once_small", nullptr}},
        {Setting::ShineOnceMediumSize, {"shine_once_medium", nullptr}},
        {Setting::ShineOnceBigSize, {"shine_once_big", nullptr}},
    };
    for (const auto& sq : squares)
        for (const char* stem : sq.stems)
            if (stem)
                grids.push_back({stem, settings.get(sq.size), settings.get(sq.size)});

    // The first letter picks the side: 8 for small, 10 for medium, 12 for big. The "preview/"
    // prefix keeps these entries apart from board pictures of the same name.
    for (const char* size : {"small", "medium", "big"}) {
        const int side = size[0] == 's' ? 8 : size[0] == 'm' ? 10 : 12;
        for (const char* kind : {"spheres_", "gold_", "silver_"})
            byStem[std::string("preview/") + kind + size] =
                gameDir() / "gfx/preview" / (std::string(kind) + size + ".png");
        for (const char* kind : {"spheres_", "gold_", "silver_"})
            grids.push_back({std::string("preview/") + kind + size, side, side});
    }
    byStem["preview/bonuses"] = gameDir() / "gfx/preview/bonuses.png";
    grids.push_back({"preview/bonuses", 8, 8});

    int checked = 0;
    for (const Grid& g : grids) {
        auto it = byStem.find(g.stem);
        // Preview entries were added by name without looking at the disk, so an absent picture is
        // passed over.
        if (it != byStem.end() && !std::filesystem::exists(it->second))
            continue;
        if (it == byStem.end())
            continue;
        const PngHeader h = pngHeader(readBytes(it->second));
        ASSERT_TRUE(h.ok) << it->second;
        // A zero would divide by zero in the remainders below, and a negative size would become a
        // huge unsigned one.
        ASSERT_GT(g.w, 0) << g.stem;
        ASSERT_GT(g.h, 0) << g.stem;
        // A 320x64 picture with 64x32 frames passes; a width of 330 leaves 10 over and fails. The
        // size comparison also catches an empty picture, whose remainder would be zero.
        EXPECT_TRUE(h.width >= uint32_t(g.w) && h.width % uint32_t(g.w) == 0 && h.height >= uint32_t(g.h) &&
                    h.height % uint32_t(g.h) == 0)
            << it->second << " is " << h.width << "x" << h.height << ", frames " << g.w << "x" << g.h;
        ++checked;
    }
    // Keeps the test from passing when every grid was skipped.
    EXPECT_GT(checked, 0) << "no frame-size key matched a picture";
}

} // namespace
} // namespace lv::contenttest
