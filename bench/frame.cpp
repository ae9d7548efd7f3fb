// One board-like frame (background, 60 spheres with shadow, rim and shine, tinted
// glyphs, interface sprites, sparkles and a few rotated chain lines: ~400 quads) drawn
// through our sprite batching and device, against two plain ways of drawing the same
// quads with SDL: one SDL_RenderGeometry per group and one SDL_RenderCopy per sprite.
// Every figure is also printed as a ratio to the empty frame (background + present).
// "software" is the pure software path the game takes without a GPU: SDL's software
// renderer into the window's own framebuffer (SDL_HINT_FRAMEBUFFER_ACCELERATION "0"),
// never presented through GL. Goals: ours within 3x the empty frame, at least 5x faster
// than one geometry call per group.
// Run with SDL_VIDEODRIVER=offscreen (set here when unset).
#include "app/FullscreenDefault.h"
#include "app/GameManager.h"
#include "app/ShellWindow.h"
#include "board/MoneyManager.h"
#include "contexts/QuickplayLevelContext.h"
#include "contexts/SavedGames.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "graphics/Sprite2D.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/Surface.h"
#include "graphics/sdl/SdlDeviceBackend.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "screens/level/GameStateLevel.h"
#include "testing/FakeDeviceBackend.h"
#include "tutorial/TutorialManager.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace lv;

// These counts give 396 quads a frame: four for each of the 60 spheres (240), then 6 lines, 40
// glyphs, 30 interface sprites and 80 sparkles. Line i joins the centres of spheres i and i + 1,
// so kLines must stay below kSpheres.
constexpr int kSpheres = 60;
constexpr int kGlyphs = 40;
constexpr int kInterface = 30;
constexpr int kSparkles = 80;
constexpr int kLines = 6;

// Deterministic positions without the game's generator.
struct Lcg {
    uint32_t s = 12345;
    // The state steps on with 32-bit wrap-around, and its top 24 bits, which a float holds
    // exactly, become a fraction from 0 to just under 1 that is scaled into the range lo to hi.
    // The same sequence of calls gives the same positions in every run.
    float next(float lo, float hi) {
        s = s * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(s >> 8) / float(1u << 24);
    }
};

// Pixel sources of the generated textures.
struct Image {
    uint32_t w, h;
    std::vector<uint32_t> argb;
};

// The pattern restarts every 64 pixels, so a 256 x 64 image holds four discs, while an image
// smaller than a cell gets just the upper left part of one. The seed shifts the colours and leaves
// the shape alone.
Image makeImage(uint32_t w, uint32_t h, uint32_t seed) {
    Image im{w, h, std::vector<uint32_t>(size_t(w) * h)};
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            // Discs on a grid of 64-pixel cells: shaded, with soft transparent corners.
            const float cx = float(x % 64) - 31.5f, cy = float(y % 64) - 31.5f;
            const float d = std::sqrt(cx * cx + cy * cy) / 32.0f;
            // Full opacity holds out to d = 0.875, 28 pixels from the centre, then falls to
            // nothing at 32. At 30 pixels d is 0.9375, which gives 0.5 and an alpha of 127. These
            // soft edges make the devices really blend.
            const uint32_t a = d < 1.0f ? uint32_t(255 * std::fmin(1.0f, (1.0f - d) * 8.0f)) : 0;
            // The sum lies between 80 and 250 and the exclusive-or touches the low five bits
            // alone, so v stays below 256 and fits the red byte unmasked. Green and blue can pass
            // 255 and are masked below.
            const uint32_t v = uint32_t(80 + 170 * std::fmax(0.0f, 1.0f - d)) ^ (seed & 0x1F);
            im.argb[size_t(y) * w + x] =
                (a << 24) | (v << 16) | (((v + seed) & 0xFF) << 8) | ((v * 3) & 0xFF);
        }
    return im;
}

Image makeBackground() {
    // A plain gradient with full alpha. Blue falls from 140 to 66 down the 600 rows, so the
    // unsigned subtraction cannot wrap.
    Image im{800, 600, std::vector<uint32_t>(800 * 600)};
    for (uint32_t y = 0; y < 600; ++y)
        for (uint32_t x = 0; x < 800; ++x)
            im.argb[size_t(y) * 800 + x] =
                0xFF000000u | ((40 + y / 5) << 16) | ((60 + x / 8) << 8) | (140 - y / 8);
    return im;
}

// One sprite described twice: as six ready vertices for the batching and the geometry baseline,
// and as rectangles, angle and tint for the copy baseline. Both descriptions must cover the same
// pixels, or the paths would no longer be comparable.
struct Quad {
    int texture; // index into the scene's images
    uint32_t layer;
    Vertex v[6];
    // For the copy-per-sprite baseline.
    SDL_Rect src;
    SDL_FRect dst;
    // In degrees, as SDL's copy calls expect; the sprites themselves are turned in radians.
    double angle;
    uint32_t colour;
};

// The scene as quads, built once through Sprite2D so that every path draws the same.
struct Scene {
    std::vector<Image> images; // 0 background, 1 spheres, 2 glyphs, 3 interface, 4 sparkle, 5 line
    std::vector<Quad> quads;

    // The images are pushed in the order of the indices that the quads carry, and both devices
    // create their textures in that same order. A new image therefore belongs at the end, or every
    // index after it has to change.
    Scene() {
        images.push_back(makeBackground());
        images.push_back(makeImage(256, 64, 1));
        images.push_back(makeImage(256, 256, 7));
        images.push_back(makeImage(256, 256, 13));
        images.push_back(makeImage(16, 16, 21));
        images.push_back(makeImage(32, 8, 3));
        Lcg rnd;
        // Kept so that the lines can run between spheres already placed.
        std::vector<std::pair<float, float>> centres;
        for (int i = 0; i < kSpheres; ++i) {
            const float x = rnd.next(30, 620), y = rnd.next(30, 570);
            centres.push_back({x, y});
            const uint32_t tints[4] = {0xFFFF6060u, 0xFF60FF60u, 0xFF6060FFu, 0xFFFFFFFFu};
            add(1, 3, 0, x + 4, y + 5, 0.0f, 0x80000000u); // shadow
            add(1, 4, 1, x, y, 0.0f, tints[i % 4]);        // body
            add(1, 5, 2, x, y, 0.0f, 0xFFFFFFFFu);         // rim
            add(1, 6, 3, x - 6, y - 6, 0.0f, 0xC0FFFFFFu); // shine
        }
        // Lines go on layer 8, above the four sphere layers 3 to 6 and below interface, text and
        // sparkles. The order of adding matters only within a layer, because every path draws
        // layer by layer.
        for (int i = 0; i < kLines; ++i) {
            const auto [x0, y0] = centres[size_t(i)];
            const auto [x1, y1] = centres[size_t(i + 1)];
            addLine(x0, y0, x1, y1);
        }
        for (int i = 0; i < kGlyphs; ++i)
            addGlyph(660.0f + float(i % 10) * 13.0f, 40.0f + float(i / 10) * 20.0f, i);
        // At scale 0.5 a 64-pixel cell covers 32 x 32 pixels, so the columns 40 apart and the rows
        // 42 apart do not touch. This makes the copy baseline shrink its sprites as well.
        for (int i = 0; i < kInterface; ++i)
            add(3, 10, i % 16, 680.0f + float(i % 3) * 40.0f, 150.0f + float(i / 3) * 42.0f, 0.0f,
                0xFFFFFFFFu, 0.5f);
        for (int i = 0; i < kSparkles; ++i)
            add(4, 14, -1, rnd.next(0, 650), rnd.next(0, 600), 0.0f, 0x80FFFFC0u);
    }

    // A sprite of a 64 x 64 cell (or the whole image for cell -1).
    void add(int image, uint32_t layer, int cell, float x, float y, float angle, uint32_t colour,
             float scale = 1.0f) {
        const Image& im = images[size_t(image)];
        // This is 0 for the 16-pixel sparkle and the 32-pixel line image. The divisions by it sit
        // behind the cell test, so those images must be added with cell -1.
        const int columns = int(im.w / 64);
        TextureFrame f{0, 0, 1, 1, nullptr};
        SDL_Rect src{0, 0, int(im.w), int(im.h)};
        if (cell >= 0) {
            src = SDL_Rect{(cell % columns) * 64, (cell / columns) * 64, 64, 64};
            // Cell 5 of a 256 x 256 image is column 1, row 1: the source starts at (64, 64) and
            // the texture coordinates run from 0.25 to 0.5 both ways.
            f = TextureFrame{float(src.x) / im.w, float(src.y) / im.h, float(src.x + 64) / im.w,
                             float(src.y + 64) / im.h, nullptr};
        }
        Sprite2D s(f, 0, x, y);
        const float hw = float(src.w) * 0.5f * scale, hh = float(src.h) * 0.5f * scale;
        s.setHalfSize(hw, hh);
        s.setColour(colour);
        if (angle != 0.0f)
            s.rotate(angle);
        // x and y are the sprite's centre, so the target rectangle starts half a size to the left
        // and above. The factor turns radians into degrees.
        Quad q{image, layer, {}, src, SDL_FRect{x - hw, y - hh, 2 * hw, 2 * hh}, angle * 57.29578, colour};
        // The vertices are copied out because the sprite is a local that ends with this call. Take
        // them after size, colour and rotation are set, or the quad would miss those settings.
        std::memcpy(q.v, s.vertices(), sizeof q.v);
        quads.push_back(q);
    }

    // Stretches the line image to the distance between the two points, 8 pixels thick, and turns
    // it about the midpoint. From (0, 0) to (30, 40) the length is 50, the centre (15, 20) and the
    // angle about 53.13 degrees; the unrotated target is (-10, 16) with size 50 x 8.
    void addLine(float x0, float y0, float x1, float y1) {
        const Image& im = images[5];
        const float len = std::hypot(x1 - x0, y1 - y0);
        Sprite2D s(TextureFrame{0, 0, 1, 1, nullptr}, 0, (x0 + x1) / 2, (y0 + y1) / 2);
        s.setHalfSize(len / 2, 4.0f);
        s.setColour(0xFFFFFFFFu);
        const float angle = std::atan2(y1 - y0, x1 - x0);
        s.rotate(angle);
        Quad q{5,
               8,
               {},
               SDL_Rect{0, 0, int(im.w), int(im.h)},
               SDL_FRect{(x0 + x1) / 2 - len / 2, (y0 + y1) / 2 - 4, len, 8},
               angle * 57.29578,
               0xFFFFFFFFu};
        std::memcpy(q.v, s.vertices(), sizeof q.v);
        quads.push_back(q);
    }

    // Text meshes use their own vertex order; the tint is the font colour.
    void addGlyph(float x, float y, int g) {
        // Glyph cells are 16 pixels wide in a 256-pixel image, so one is a sixteenth of the
        // texture. Glyph 17 is column 1, row 1, with u and v from 0.0625 to 0.125 and its source
        // at (16, 16).
        const float u0 = float(g % 16) / 16.0f, v0 = float(g / 16) / 16.0f, u1 = u0 + 1 / 16.0f,
                    v1 = v0 + 1 / 16.0f;
        const uint32_t c = 0xFFFFE080u;
        // Unlike add, x and y are the top left corner here. The two triangles share the diagonal
        // from top left to bottom right.
        const Vertex lt{x, y, 0, c, u0, v0}, lb{x, y + 16, 0, c, u0, v1}, rb{x + 16, y + 16, 0, c, u1, v1},
            rt{x + 16, y, 0, c, u1, v0};
        Quad q{2,
               12,
               {lt, lb, rb, lt, rb, rt},
               SDL_Rect{(g % 16) * 16, (g / 16) * 16, 16, 16},
               SDL_FRect{x, y, 16, 16},
               0.0,
               c};
        quads.push_back(q);
    }
};

Scene& scene() {
    // Built on the first call and then shared by all devices. RawDevice keeps pointers into its
    // quads, so nothing may be added or removed once a device exists.
    static Scene s;
    return s;
}

// ---- our path ----------------------------------------------------------------------

struct OurDevice {
    // The sprite renderer holds a plain pointer to the renderer, so the renderer is made first.
    // Textures are filled and handed over here, which keeps that work out of the timed loops;
    // callers look at ok before they draw.
    explicit OurDevice(std::unique_ptr<DeviceBackend> backend, SDL_Window* window) {
        renderer = std::make_unique<Renderer>(std::move(backend));
        sprites = std::make_unique<SpriteRenderer>(renderer.get());
        ok = renderer->init(window, false);
        for (const Image& im : scene().images) {
            // The background, recognised by its address as the first image, gets a format without
            // alpha because it covers the whole frame. The others need alpha for their soft edges.
            auto t = renderer->createBlankTexture(im.w, im.h, &im == &scene().images[0] ? RGB_x8 : ARGB_8);
            uint32_t pitch = 0;
            uint8_t* bits = t->lockSurface(pitch);
            // Copied row by row because the surface's pitch may be larger than the image's own w *
            // 4 bytes.
            for (uint32_t y = 0; y < im.h; ++y)
                std::memcpy(bits + size_t(y) * pitch, &im.argb[size_t(y) * im.w], im.w * 4);
            t->unlockSurface();
            textures.push_back(std::move(t));
        }
        renderer->uploadPending();
    }
    // Released in reverse order of creation, so that the renderer outlives the textures it made
    // and the sprite renderer that points to it.
    ~OurDevice() {
        textures.clear();
        sprites.reset();
        renderer.reset();
    }

    // Without the scene this is the empty frame that the ratios divide by; with it, the same frame
    // plus all quads. The difference between the two is therefore the cost of the sprites alone.
    void frame(bool withScene) {
        if (!renderer->beginScene(true))
            return;
        sprites->beginFrame();
        renderer->drawSurface(textures[0].get());
        if (withScene) {
            // The quads go in one at a time and in building order, as a game would submit them, so
            // that sorting them into layers and batches is part of the measured time. The flush
            // has to come before endScene, or the sprites would miss this frame.
            for (const Quad& q : scene().quads)
                sprites->addSprites(q.v, q.layer, textures[size_t(q.texture)].get(), 1);
            sprites->flush();
        }
        renderer->endScene(true);
    }

    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<SpriteRenderer> sprites;
    std::vector<std::unique_ptr<Surface>> textures;
    bool ok = false;
};

// ---- plain SDL baselines -----------------------------------------------------------

struct RawDevice {
    RawDevice(SDL_Window* window, const char* driver) {
        int index = -1;
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, driver) == 0)
                index = i;
        }
        // The game's software path: the window's own framebuffer, not presented through GL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, std::strcmp(driver, "software") == 0 ? "0" : nullptr);
        // Target textures are asked for because each frame is first drawn into back. If creation
        // fails r stays null, the other members stay empty, and the caller must not draw.
        r = SDL_CreateRenderer(window, index, SDL_RENDERER_TARGETTEXTURE);
        if (!r)
            return;
        // The picture is composed here at 800 x 600 and copied to the window once, without
        // blending, so the baselines also pay for an intermediate target and a final copy.
        back = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, 800, 600);
        SDL_SetTextureBlendMode(back, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(back, SDL_ScaleModeLinear);
        for (const Image& im : scene().images) {
            SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                               int(im.w), int(im.h));
            SDL_UpdateTexture(t, nullptr, im.argb.data(), int(im.w * 4));
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            // The game filters linearly; so do the baselines, for the same pixels.
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            textures.push_back(t);
        }
        // The groups our batching makes: per layer, per texture in order of first use.
        for (uint32_t layer = 0; layer < 18; ++layer) {
            std::vector<int> order;
            // Starts empty for each layer, so a texture used on several layers gets a group on
            // each. The sphere image makes four groups, on layers 3 to 6, and the whole scene
            // makes eight, against 396 separate copies.
            std::map<int, size_t> groupOf;
            for (const Quad& q : scene().quads) {
                if (q.layer != layer)
                    continue;
                if (!groupOf.count(q.texture)) {
                    groupOf[q.texture] = groups.size();
                    groups.push_back({q.texture, {}, {}});
                }
                // Looked up again for each quad, since adding a group can move the vector's
                // elements and leave an older reference dangling.
                Group& g = groups[groupOf[q.texture]];
                for (const Vertex& v : q.v) {
                    g.vertices.push_back(v);
                    // Vertex packs its colour as ARGB while SDL wants separate red, green, blue
                    // and alpha bytes. 0xFFFF6060 becomes 255, 96, 96, 255. Doing this once here
                    // keeps the conversion out of the timed frames.
                    g.colours.push_back(SDL_Color{uint8_t(v.colour >> 16), uint8_t(v.colour >> 8),
                                                  uint8_t(v.colour), uint8_t(v.colour >> 24)});
                }
            }
        }
        // Sorts by layer and keeps the building order within a layer, so overlapping sprites cover
        // each other as in the grouped path. A quad on layer 18 or above would be missing from
        // both baselines.
        for (uint32_t layer = 0; layer < 18; ++layer)
            for (const Quad& q : scene().quads)
                if (q.layer == layer)
                    byLayer.push_back(&q);
    }
    ~RawDevice() {
        // Textures go before their renderer: SDL_DestroyRenderer frees the ones still left, and
        // destroying them afterwards would use dead pointers.
        for (SDL_Texture* t : textures)
            SDL_DestroyTexture(t);
        if (back)
            SDL_DestroyTexture(back);
        if (r)
            SDL_DestroyRenderer(r);
    }

    void begin() {
        SDL_SetRenderTarget(r, back);
        SDL_RenderCopy(r, textures[0], nullptr, nullptr);
    }
    void end() {
        // The target has to be the window again before the copy; otherwise back would be copied
        // onto itself and the window would get nothing.
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderCopy(r, back, nullptr, nullptr);
        SDL_RenderPresent(r);
    }
    void geometryPerGroup() {
        begin();
        for (const Group& g : groups) {
            const Vertex* v = g.vertices.data();
            // Positions and texture coordinates are read in place from the vertices with a stride
            // of one Vertex, which needs x, y and u, v to lie side by side. Without indices every
            // three vertices form a triangle; the 40 glyphs are one call with 240 vertices.
            SDL_RenderGeometryRaw(r, textures[size_t(g.texture)], &v[0].x, sizeof(Vertex), g.colours.data(),
                                  sizeof(SDL_Color), &v[0].u, sizeof(Vertex), int(g.vertices.size()), nullptr,
                                  0, 0);
        }
        end();
    }
    void copyPerSprite() {
        begin();
        for (const Quad* q : byLayer) {
            SDL_Texture* t = textures[size_t(q->texture)];
            // Tint and alpha are state of the texture and last until changed, so they are set
            // before each copy. Otherwise the sphere bodies would inherit the black, half
            // transparent tint of the shadows drawn from the same image.
            SDL_SetTextureColorMod(t, uint8_t(q->colour >> 16), uint8_t(q->colour >> 8), uint8_t(q->colour));
            SDL_SetTextureAlphaMod(t, uint8_t(q->colour >> 24));
            // With no centre given SDL turns the sprite about the middle of its target rectangle,
            // which matches the rotation used for the vertices.
            SDL_RenderCopyExF(r, t, &q->src, &q->dst, q->angle, nullptr, SDL_FLIP_NONE);
        }
        end();
    }

    struct Group {
        int texture;
        std::vector<Vertex> vertices;
        std::vector<SDL_Color> colours;
    };
    SDL_Renderer* r = nullptr;
    SDL_Texture* back = nullptr;
    std::vector<SDL_Texture*> textures;
    std::vector<Group> groups;
    std::vector<const Quad*> byLayer;
};

// One window for each of the two kinds of device, since an SDL window can have only one renderer
// at a time.
struct Windows {
    SDL_Window* ours = nullptr;
    SDL_Window* raw = nullptr;
};

Windows windowsFor(const std::string& driver) {
    // Kept for the whole run, because the library may call a benchmark function several times
    // while it looks for an iteration count, and each call builds a new device on the same window.
    static std::map<std::string, Windows> all;
    Windows& w = all[driver];
    if (!w.ours) {
        w.ours = SDL_CreateWindow("ours", 0, 0, 800, 600, SDL_WINDOW_HIDDEN);
        w.raw = SDL_CreateWindow("raw", 0, 0, 800, 600, SDL_WINDOW_HIDDEN);
    }
    return w;
}

void BM_Ours(benchmark::State& state, const char* driver, bool withScene) {
    OurDevice d(createSdlDeviceBackend(driver), windowsFor(driver).ours);
    if (!d.ok) {
        state.SkipWithError("no device");
        return;
    }
    // A few frames outside the timing, so that work done only on first use does not count.
    for (int i = 0; i < 3; ++i)
        d.frame(withScene);
    for (auto _ : state)
        d.frame(withScene);
    d.renderer->shutdown();
}

void BM_Raw(benchmark::State& state, const char* driver, bool perGroup) {
    RawDevice d(windowsFor(driver).raw, driver);
    if (!d.r) {
        state.SkipWithError("no renderer");
        return;
    }
    for (auto _ : state) {
        if (perGroup)
            d.geometryPerGroup();
        else
            d.copyPerSprite();
    }
}

// Our own CPU time per frame: batching and the renderer's bookkeeping, with a device
// that only records what it is asked to draw.
void BM_OwnCpu(benchmark::State& state) {
    auto backend = std::make_unique<FakeDeviceBackend>();
    // The renderer takes ownership of the backend, so this pointer is valid only while d lives.
    FakeDeviceBackend* fake = backend.get();
    OurDevice d(std::move(backend), nullptr);
    for (auto _ : state) {
        // Clearing the record before each frame makes the counter below the draws of the last
        // frame, not a sum over all iterations.
        fake->reset();
        d.frame(true);
    }
    state.counters["draws"] = double(fake->count(FakeDeviceBackend::Call::Draw));
}

// ---- the level screen --------------------------------------------------------------

class BenchShell final : public ShellWindow {
public:
    explicit BenchShell(SDL_Window* w) : window_(w) {}
    bool isMinimized() const override { return false; }
    // A fixed position, so that each run sees the pointer in the same place.
    void pointerPosition(int& x, int& y) const override { x = y = 300; }
    void warpPointer(int, int) override {}
    bool setFullscreen(bool) override { return false; }
    void postClose() override {}
    int showCursor(bool) override { return 0; }
    bool isAltDown() const override { return false; }
    void raise() override {}
    void* nativeHandle() const override { return window_; }

private:
    SDL_Window* window_;
};

class BenchClock final : public Clock {
public:
    uint32_t nowMs() override { return now; }
    uint64_t perfCounter() override { return now; }
    // The counter is in milliseconds too, so both ways of reading the clock agree. A sleep moves
    // the time on without waiting, which keeps frame limiting out of the figures.
    uint64_t perfFrequency() override { return 1000; }
    void sleepMs(uint32_t ms) override { now += ms; }
    uint32_t now = 1000;
};

// A frame of the real level screen: the board of a built level with its spheres down,
// the panel, and the options dialog open over the board (the menu would put it away).
// scale: the window is scale times 800 x 600 (the picture drawn at 800 x 600 and scaled
// once at the present).
void BM_LevelScreen(benchmark::State& state, const char* driver, int scale) {
    const std::filesystem::path game = LV_GAME_DIR;
    if (!std::filesystem::exists(game / "system" / "levels")) {
        state.SkipWithError("the game content is not built");
        return;
    }
    setGameFolder(game);
    // A writable array, because mkdtemp replaces the X characters in place; afterwards it holds
    // the real folder name.
    char folder[] = "/tmp/lv-bench-level-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    // The data folder and the saved games are pointed at the temporary folder before the manager
    // exists, so that the run does not work on the player's own files.
    setenv("XDG_DATA_HOME", folder, 1);
    setSavedGameFolder(folder);
    SDL_Window* window = SDL_CreateWindow("level", 0, 0, 800 * scale, 600 * scale, SDL_WINDOW_HIDDEN);
    {
        // The inner block ends the manager, then the clock and shell it refers to, before the
        // window is destroyed and the folder removed.
        BenchShell shell(window);
        BenchClock clock;
        GameManager manager(shell, clock, ServicesConfig{.device = createSdlDeviceBackend(driver)});
        setFullscreenDefault(false);
        if (!manager.setupRenderer()) {
            state.SkipWithError("no device");
        } else {
            manager.postInitialize();
            manager.events().onWindowSize(800 * scale, 600 * scale, false);
            manager.services().contentProvider().loadAll();
            MoneyManager& money = *manager.services().money();
            money.setUnlockedKinds(5);
            auto screen = std::make_unique<GameStateLevel>(manager, manager.services().screens());
            // The manager takes over the screen in addState; this pointer is for driving it
            // directly and must not be used after the screen is gone.
            GameStateLevel* level = screen.get();
            manager.addState(std::move(screen));
            manager.host().startLevel(
                std::make_unique<QuickplayLevelContext>(manager, manager.services().screens(), 3));
            manager.collectRetired();
            constexpr float kStep = 1.0f / 70.0f;
            // 210 steps of 1/70 second are three seconds of game time for the spheres to come
            // down. The 70 steps after openOptions give the dialog one more second, so that the
            // timed loop sees a settled picture.
            for (int i = 0; i < 210; ++i)
                level->update(kStep);
            level->openOptions();
            for (int i = 0; i < 70; ++i)
                level->update(kStep);
            for (auto _ : state)
                level->update(kStep);
            // These counters tell whether the run measured the intended picture: dialog should
            // read 1 and boardAway 0. Otherwise the time belongs to a different screen.
            state.counters["dialog"] = level->modalWindow() ? 1.0 : 0.0;
            state.counters["boardAway"] = level->boardAway() ? 1.0 : 0.0;
            // The level is left and collected while the renderer still works; the shutdown below
            // is shared with the path where the device did not come up.
            manager.host().deactivateCurrentState();
            manager.collectRetired();
        }
        manager.services().renderer().shutdown();
    }
    SDL_DestroyWindow(window);
    setSavedGameFolder({});
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

// Collects the real time of every run to print the ratios after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the median stands for the benchmark; otherwise the last run.
        for (const Run& r : runs) {
            if (r.error_occurred)
                continue;
            // The bare name, without suffixes such as "/real_time" that the library adds to the
            // printed one, so main can look up exactly what it registered.
            const std::string& name = r.run_name.function_name;
            if (r.run_type == Run::RT_Aggregate) {
                if (r.aggregate_name == "median") {
                    times[name] = r.GetAdjustedRealTime();
                    // Once a median is stored, later single runs of that name no longer overwrite
                    // it. Mean, deviation and other aggregates are ignored.
                    medians.insert(name);
                }
            } else if (!medians.count(name)) {
                times[name] = r.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Each time is in its benchmark's own unit: milliseconds for those that main compares,
    // microseconds for own_cpu/fake. Divide only entries of the same unit.
    std::map<std::string, double> times;
    std::set<std::string> medians;
};

} // namespace

int main(int argc, char** argv) {
    // Must happen before SDL_Init, which picks the video driver; a value already set by the user
    // is kept.
    if (!std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_frame: %s\n", SDL_GetError());
        return 1;
    }
    lv::LogCapture quiet; // device set-up lines are not benchmark output
    for (const char* driver : {"software", "opengl"}) {
        const std::string d = driver;
        // The benchmark keeps the driver argument as a bare pointer until it runs, so the string
        // literal is passed and not d.c_str(), which would dangle after this loop turn.
        benchmark::RegisterBenchmark(("empty/" + d).c_str(), BM_Ours, driver, false)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ours/" + d).c_str(), BM_Ours, driver, true)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("geometry_per_group/" + d).c_str(), BM_Raw, driver, true)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("copy_per_sprite/" + d).c_str(), BM_Raw, driver, false)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("level_screen/software", BM_LevelScreen, "software", 1)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("level_screen_2x/software", BM_LevelScreen, "software", 2)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("level_screen_3x/software", BM_LevelScreen, "software", 3)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("own_cpu/fake", BM_OwnCpu)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nquads per frame: %zu\n", scene().quads.size());
    for (const char* driver : {"software", "opengl"}) {
        const std::string d = driver;
        auto& t = reporter.times;
        // A filter on the command line or a missing device can leave the empty frame without a
        // time; there is then nothing to divide by and the driver is passed over.
        if (!t.count("empty/" + d) || t["empty/" + d] <= 0)
            continue;
        const double empty = t["empty/" + d];
        const double ours = t["ours/" + d], geometry = t["geometry_per_group/" + d],
                     copy = t["copy_per_sprite/" + d];
        std::printf("%-9s ratio to the empty frame: ours %.2f (target within 3), geometry per group %.2f, "
                    "copy per sprite %.2f\n",
                    driver, ours / empty, geometry / empty, copy / empty);
        // Subtracting the empty frame shows the gain on the sprites alone. With 1 ms empty, 2 ms
        // ours and 11 ms for geometry, the whole frame is 5.5x faster and the scene alone 10x.
        std::printf(
            "%-9s whole frame: ours %.1fx faster than geometry per group (target at least 5), %.1fx than "
            "copy per sprite; "
            "scene alone (frame minus empty frame): %.1fx and %.1fx\n",
            driver, geometry / ours, copy / ours, (geometry - empty) / (ours - empty),
            (copy - empty) / (ours - empty));
    }
    if (reporter.times.count("level_screen/software") && reporter.times["empty/software"] > 0)
        std::printf(
            "software  level screen (board, panel, a dialog) to the empty frame: %.2f (target within 3)\n",
            reporter.times["level_screen/software"] / reporter.times["empty/software"]);
    if (reporter.times.count("level_screen/software") && reporter.times["level_screen/software"] > 0) {
        auto& t = reporter.times;
        // The larger windows have four and nine times the pixels, but the picture is still drawn
        // at 800 x 600, so only the final scaling should grow. That is why the targets are 2 and
        // 3.
        const double one = t["level_screen/software"];
        std::printf("software  level screen at 2x / 1x: %.2f (target within 2), at 3x / 1x: %.2f (target "
                    "within 3)\n",
                    t["level_screen_2x/software"] / one, t["level_screen_3x/software"] / one);
    }
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
