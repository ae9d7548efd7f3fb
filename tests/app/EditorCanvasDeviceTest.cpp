// The editor's canvases through the real device: the opaque column and the transparent
// overlay with the selection's checker reach the back surface as drawn.
#include "editor/EditorCanvas.h"
#include "graphics/PixelFormat.h"
#include "graphics/Renderer.h"
#include "graphics/Surface.h"
#include "graphics/sdl/SdlDeviceBackend.h"
#include "screens/editor/EditorCanvasTexture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace lv {
namespace {

// Draws two editor canvases in memory, uploads them to textures and composes them over a clear
// colour, then reads single pixels of the back surface to check the result. Each parameter pairs
// an SDL video driver with a render driver. The fixture builds the window and the renderer from
// that pair, and the test is skipped where the video driver or the window can't be had.
struct DriverCase {
    const char* video;
    const char* render;
};

class EditorCanvasDevice : public ::testing::TestWithParam<DriverCase> {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", GetParam().video, 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            GTEST_SKIP() << "no " << GetParam().video << " video driver";
        }
        window_ = SDL_CreateWindow("test", 0, 0, 800, 600, SDL_WINDOW_HIDDEN);
        if (!window_) {
            GTEST_SKIP() << "no window";
        }
        renderer_ = std::make_unique<Renderer>(createSdlDeviceBackend(GetParam().render));
        ASSERT_TRUE(renderer_->init(window_, false));
    }
    // Runs after a skipped SetUp too, so the window may be null and the renderer empty. Textures
    // go before the renderer that made them, the renderer before its window, and SDL last.
    void TearDown() override {
        textures_.clear();
        renderer_.reset();
        if (window_)
            SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    // Finds the pixel by the surface's own pitch, at 4 bytes a pixel, and drops the top byte so
    // that results compare with plain RGB values.
    uint32_t backPixel(int x, int y) {
        uint32_t pitch = 0;
        uint8_t* bits = renderer_->backSurface()->lockSurface(pitch, true);
        uint32_t v = 0;
        if (bits)
            std::memcpy(&v, bits + size_t(y) * pitch + size_t(x) * 4, 4);
        renderer_->backSurface()->unlockSurface();
        return v & 0xFFFFFFu;
    }
    // The fixture keeps ownership. The returned pointer stays good while the vector grows, because
    // only the unique_ptr moves.
    Surface* texture(const EditorCanvas& c) {
        textures_.push_back(renderer_->createBlankTexture(uint32_t(c.width()), uint32_t(c.height()), ARGB_8));
        return textures_.back().get();
    }

    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::vector<std::unique_ptr<Surface>> textures_;
};

} // namespace

TEST_P(EditorCanvasDevice, ColumnAndOverlayReachTheBackSurface) {
    EditorCanvas column(650, 0, 150, 600, false);
    column.begin(0xE0E0E0);
    column.frameRect(700, 50, 740, 70, CanvasBrush::solid(0));
    EditorCanvas overlay(0, 0, 800, 600, true);
    overlay.begin();
    overlay.setPen(CanvasPen::none());
    overlay.setBrush(CanvasBrush::checker());
    overlay.setRop(CanvasRop::MaskPen);
    // The checker takes two passes over one shape: this one ANDs the brush into the canvas, the
    // next ORs it. In the second, black leaves a pixel alone and white turns it white.
    overlay.ellipse(80, 80, 120, 120);
    overlay.setRop(CanvasRop::MergePen);
    overlay.setBackgroundColour(0x000000);
    overlay.setTextColour(0xFFFFFF);
    overlay.ellipse(80, 80, 120, 120);
    Surface* columnTexture = texture(column);
    Surface* overlayTexture = texture(overlay);
    ASSERT_NE(columnTexture, nullptr);
    ASSERT_NE(overlayTexture, nullptr);
    ASSERT_TRUE(uploadCanvas(column, *columnTexture));
    ASSERT_TRUE(uploadCanvas(overlay, *overlayTexture));
    renderer_->setClearColour(0x204060);
    ASSERT_TRUE(renderer_->beginScene(true));
    drawCanvas(*renderer_, column, *columnTexture);
    // The overlay spans the whole screen and is drawn last, so the column pixels read below also
    // show that its untouched parts let the column through.
    drawCanvas(*renderer_, overlay, *overlayTexture);
    renderer_->endScene(true);
    EXPECT_EQ(backPixel(660, 300), 0xE0E0E0u); // the column's fill
    EXPECT_EQ(backPixel(700, 50), 0u);         // the frame's corner
    EXPECT_EQ(backPixel(720, 60), 0xE0E0E0u);  // inside the frame
    EXPECT_EQ(backPixel(300, 300), 0x204060u); // nothing drawn: the board shows
    EXPECT_EQ(backPixel(101, 100), 0xFFFFFFu); // a 0 bit of the checker: white
    EXPECT_EQ(backPixel(100, 100), 0x204060u); // a 1 bit: what lies below
}

INSTANTIATE_TEST_SUITE_P(Drivers, EditorCanvasDevice,
                         ::testing::Values(DriverCase{"offscreen", "opengl"},
                                           DriverCase{"dummy", "software"}),
                         [](const auto& info) { return std::string(info.param.render); });

} // namespace lv
