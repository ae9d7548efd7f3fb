// Clearing rims is how a level is won, so a rim must stand out on every sphere it can sit
// on. For each colour and size, the plain sphere and the sphere with each rim are laid
// over a board tone and compared over the rim's ring in CIELAB; the mean distance of every
// pair must clear a threshold that reads at a glance on screen.
#include "content/ContentPack.h"

#include "data/GameSettings.h"
#include "graphics/ImageArena.h"
#include "graphics/ImageDecoder.h"
#include "platform/Paths.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace lv::contenttest {
namespace {

// Rims drawn as a bright band against the sphere's edge, framed dark, read at a glance
// from a mean CIE76 distance of about 38 over the part of the ring that lies on the
// sphere; rims that blended with the sphere's own edge (gold on a golden yellow at 35,
// silver on a silvery white at 33) were nearly invisible on the board.
constexpr double kMinMeanDistance = 37.5;
constexpr int kColours = 7;
constexpr int kSphereColumns = 16;
constexpr double kRadius[3] = {18.5, 22.5, 27.0};
// A dusky board: the boards' paintings sit between twilight greens and blues.
constexpr std::array<double, 3> kBoard = {58, 74, 56};

struct Picture {
    std::vector<uint8_t> bytes;
    RawImage raw;
};

bool decode(const std::string& rel, ImageArena& arena, Picture& out) {
    out.bytes = readBytes(gameDir() / rel);
    FileImage file{out.bytes.data(), uint32_t(out.bytes.size()), 0};
    return decodeToRawImage(file, arena, out.raw);
}

std::array<double, 4> texel(const RawImage& img, uint32_t x, uint32_t y) {
    const uint8_t* p = img.pixels + (size_t(y) * img.width + x) * img.channels;
    return {double(p[0]), double(p[1]), double(p[2]), img.channels == 4 ? p[3] / 255.0 : 1.0};
}

std::array<double, 3> over(const std::array<double, 4>& top, const std::array<double, 3>& under) {
    return {top[0] * top[3] + under[0] * (1 - top[3]), top[1] * top[3] + under[1] * (1 - top[3]),
            top[2] * top[3] + under[2] * (1 - top[3])};
}

std::array<double, 3> lab(const std::array<double, 3>& rgb) {
    auto linear = [](double c) {
        c /= 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double r = linear(rgb[0]), g = linear(rgb[1]), b = linear(rgb[2]);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    const auto la = lab(a), lb = lab(b);
    return std::sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) +
                     (la[2] - lb[2]) * (la[2] - lb[2]));
}

TEST(RimContrast, EveryRimStandsOutOnEverySphere) {
    LV_SKIP_WITHOUT_CONTENT();
    setGameFolder(gameDir());
    GameSettings settings(GameSettings::NoFile{});
    ASSERT_TRUE(settings.readFile(u"system\\game.ini"));
    const Setting sideKeys[3] = {Setting::SmallSphereSize, Setting::MediumSphereSize, Setting::BigSphereSize};
    const char* names[3] = {"small", "medium", "big"};
    const char* rimNames[2] = {"gold", "silver"};

    std::string table = "colour size    gold  silver\n";
    for (int s = 0; s < 3; ++s) {
        ImageArena arena(size_t(8) << 20);
        Picture spheres, rims;
        ASSERT_TRUE(decode(std::string("gfx/elements/spheres_") + names[s] + ".png", arena, spheres));
        ASSERT_TRUE(decode(std::string("gfx/elements/rims_") + names[s] + ".png", arena, rims));
        const int32_t side = settings.get(sideKeys[s]);
        ASSERT_EQ(spheres.raw.width, uint32_t(side * kSphereColumns));
        ASSERT_EQ(rims.raw.width, uint32_t(side * kColours));
        ASSERT_EQ(rims.raw.height, uint32_t(side * 2));

        // The ring is where the rim's picture covers; it must be more than a hairline.
        const double r = kRadius[s];
        for (int colour = 0; colour < kColours; ++colour) {
            char row[64];
            std::snprintf(row, sizeof row, "%6d %-6s", colour, names[s]);
            table += row;
            for (int rim = 0; rim < 2; ++rim) {
                double sum = 0;
                int count = 0;
                for (int y = 0; y < side; ++y)
                    for (int x = 0; x < side; ++x) {
                        const auto top =
                            texel(rims.raw, uint32_t(colour * side + x), uint32_t(rim * side + y));
                        const auto ball = texel(spheres.raw, uint32_t(x), uint32_t(colour * side + y));
                        // Over the board any rim differs; what must read is the rim
                        // against the sphere's own edge.
                        if (top[3] < 0.1 || ball[3] < 0.9)
                            continue;
                        const auto plain = over(ball, kBoard);
                        const auto rimmed = over(top, plain);
                        sum += distance(plain, rimmed);
                        ++count;
                    }
                // At least a ring 8 % of the radius wide over the sphere.
                EXPECT_GT(count, 2 * 3.14159 * r * 0.08 * r) << rimNames[rim] << " rim on colour " << colour;
                const double mean = sum / count;
                std::snprintf(row, sizeof row, " %6.1f", mean);
                table += row;
                EXPECT_GE(mean, kMinMeanDistance)
                    << "the " << rimNames[rim] << " rim on colour " << colour << " (" << names[s] << ")";
            }
            table += "\n";
        }
    }
    std::printf("%s", table.c_str());
}

} // namespace
} // namespace lv::contenttest
