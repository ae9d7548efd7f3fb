// The software canvas: edges, the checker highlight, figures' bounding boxes, lines
// without their end point, and the change detection that decides uploads.
#include "editor/EditorCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace lv;

namespace {

constexpr uint32_t kGrey = 0xFF808080u;

} // namespace

TEST(EditorCanvas, RectanglesLeaveOutTheirRightAndBottomEdges) {
    EditorCanvas c(100, 50, 20, 20, false);
    c.begin(0x808080);
    c.fillRect(102, 52, 106, 55, CanvasBrush::solid(rgb(255, 0, 0)));
    EXPECT_EQ(c.pixel(102, 52), 0xFFFF0000u);
    EXPECT_EQ(c.pixel(105, 54), 0xFFFF0000u);
    EXPECT_EQ(c.pixel(106, 54), kGrey);
    EXPECT_EQ(c.pixel(105, 55), kGrey);
    c.frameRect(110, 60, 115, 65, CanvasBrush::solid(0));
    EXPECT_EQ(c.pixel(110, 60), 0xFF000000u);
    EXPECT_EQ(c.pixel(114, 64), 0xFF000000u);
    EXPECT_EQ(c.pixel(112, 62), kGrey); // inside the frame
    EXPECT_EQ(c.pixel(115, 62), kGrey);
}

TEST(EditorCanvas, CheckerMaskThenMergeWhitensHalfThePixels) {
    EditorCanvas c(0, 0, 16, 16, false);
    c.begin(0x808080);
    c.setPen(CanvasPen::none());
    c.setBrush(CanvasBrush::checker());
    c.setRop(CanvasRop::MaskPen);
    c.setBackgroundColour(0xFFFFFF);
    c.setTextColour(0x000000);
    c.ellipse(0, 0, 16, 16);
    // Pass one: the 0 bits of 0xAA / 0x55 turn black, the 1 bits keep the picture.
    EXPECT_EQ(c.pixel(8, 8), kGrey); // row 8 is 0xAA: x 8 reads bit 7, a 1
    EXPECT_EQ(c.pixel(9, 8), 0xFF000000u);
    c.setRop(CanvasRop::MergePen);
    c.setBackgroundColour(0x000000);
    c.setTextColour(0xFFFFFF);
    c.ellipse(0, 0, 16, 16);
    EXPECT_EQ(c.pixel(8, 8), kGrey);
    EXPECT_EQ(c.pixel(9, 8), 0xFFFFFFFFu);
    EXPECT_EQ(c.pixel(8, 9), 0xFFFFFFFFu); // row 9 is 0x55
    EXPECT_EQ(c.pixel(9, 9), kGrey);
    // Corners lie outside the ellipse.
    EXPECT_EQ(c.pixel(0, 0), kGrey);
}

TEST(EditorCanvas, OverNothingOnlyTheKnownResultsOfTheHighlightAreWritten) {
    EditorCanvas c(0, 0, 8, 8, true);
    c.begin();
    c.setPen(CanvasPen::none());
    c.setBrush(CanvasBrush::checker());
    c.setRop(CanvasRop::MaskPen);
    c.ellipse(-20, -20, 28, 28);
    c.setRop(CanvasRop::MergePen);
    c.setBackgroundColour(0x000000);
    c.setTextColour(0xFFFFFF);
    c.ellipse(-20, -20, 28, 28);
    EXPECT_EQ(c.pixel(1, 0), 0xFFFFFFFFu); // a 0 bit: white
    EXPECT_EQ(c.pixel(0, 0), 0u);          // a 1 bit: the board shows through
}

TEST(EditorCanvas, EllipseKeepsToItsBoundingBox) {
    EditorCanvas c(0, 0, 20, 20, false);
    c.begin(0x808080);
    c.setBrush(CanvasBrush::solid(rgb(0, 0, 255)));
    c.ellipse(2, 2, 12, 12);                // covers 2..11
    EXPECT_EQ(c.pixel(2, 7), 0xFF000000u);  // the black pen on the left edge
    EXPECT_EQ(c.pixel(11, 7), 0xFF000000u); // and on the right
    EXPECT_EQ(c.pixel(12, 7), kGrey);
    EXPECT_EQ(c.pixel(7, 7), 0xFF0000FFu);
    c.begin(0x808080);
    c.setPen(CanvasPen::none());
    c.setBrush(CanvasBrush::solid(rgb(0, 0, 255)));
    c.ellipse(2, 2, 12, 12); // no pen: one pixel smaller on the right and bottom
    EXPECT_EQ(c.pixel(2, 6), 0xFF0000FFu);
    EXPECT_EQ(c.pixel(11, 6), kGrey);
    EXPECT_EQ(c.pixel(10, 6), 0xFF0000FFu);
}

TEST(EditorCanvas, WideCircleStaysNearItsRadius) {
    EditorCanvas c(0, 0, 100, 100, true);
    c.begin();
    c.setBrush(CanvasBrush::hollow());
    c.setPen(CanvasPen::solid(rgb(255, 0, 0), 2));
    c.ellipse(10, 10, 90, 90); // radius 40 around (49.5, 49.5)
    int drawn = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (c.pixel(x, y)) {
                ++drawn;
                const double dx = x - 49.5, dy = y - 49.5;
                const double d = std::sqrt(dx * dx + dy * dy);
                EXPECT_NEAR(d, 39.5, 1.6) << x << "," << y;
            }
    EXPECT_GT(drawn, 400);
    EXPECT_EQ(c.pixel(50, 50), 0u);
}

TEST(EditorCanvas, LinesLeaveOutTheEndPoint) {
    EditorCanvas c(0, 0, 10, 10, true);
    c.begin();
    c.moveTo(1, 1);
    c.lineTo(6, 1);
    EXPECT_EQ(c.pixel(1, 1), 0xFF000000u);
    EXPECT_EQ(c.pixel(5, 1), 0xFF000000u);
    EXPECT_EQ(c.pixel(6, 1), 0u);
}

TEST(EditorCanvas, PolygonFillsEvenOdd) {
    EditorCanvas c(0, 0, 20, 20, true);
    c.begin();
    c.setPen(CanvasPen::none());
    c.setBrush(CanvasBrush::solid(rgb(224, 0, 0)));
    const int square[4][2] = {{2, 2}, {12, 2}, {12, 12}, {2, 12}};
    c.polygon(square, 4);
    EXPECT_EQ(c.pixel(2, 2), 0xFFE00000u);
    EXPECT_EQ(c.pixel(11, 11), 0xFFE00000u);
    EXPECT_EQ(c.pixel(12, 11), 0u);
}

TEST(EditorCanvas, ChangesAreReportedOncePerDifference) {
    EditorCanvas c(0, 0, 4, 4, false);
    c.begin();
    EXPECT_TRUE(c.takeChanged()); // the first picture is always new
    c.begin();
    EXPECT_FALSE(c.takeChanged());
    c.begin();
    c.text(1, 1, u"a");
    EXPECT_TRUE(c.takeChanged()); // a text counts as a change
    c.begin();
    c.text(1, 1, u"a");
    EXPECT_FALSE(c.takeChanged());
    c.begin();
    c.fillRect(0, 0, 1, 1, CanvasBrush::solid(0));
    EXPECT_TRUE(c.takeChanged());
}

// Only the drawn part of a transparent canvas is put on the screen: every pixel with any
// alpha must lie inside the bounds it reports, and an empty one reports none.
TEST(EditorCanvas, InkBoundsHoldEveryDrawnPixel) {
    struct Case {
        const char* what;
        bool transparent;
        void (*draw)(EditorCanvas&);
        bool any;
    } cases[] = {
        {"nothing on a transparent canvas", true, [](EditorCanvas&) {}, false},
        {"nothing on an opaque canvas", false, [](EditorCanvas&) {}, true},
        {"a rectangle", true,
         [](EditorCanvas& c) { c.fillRect(13, 14, 20, 17, CanvasBrush::solid(rgb(0, 0, 255))); }, true},
        {"a wide circle and a line", true,
         [](EditorCanvas& c) {
             c.setPen(CanvasPen::solid(rgb(255, 255, 0), 3));
             c.ellipse(20, 20, 31, 29);
             c.moveTo(11, 45);
             c.lineTo(40, 12);
         },
         true},
        {"the highlight over nothing", true,
         [](EditorCanvas& c) {
             c.setPen(CanvasPen::none());
             c.setBrush(CanvasBrush::checker());
             c.setRop(CanvasRop::MaskPen);
             c.setTextColour(0);
             c.setBackgroundColour(rgb(255, 255, 255));
             c.roundRect(15, 25, 35, 40);
         },
         true},
        {"figures beyond the edges", true,
         [](EditorCanvas& c) {
             c.setBrush(CanvasBrush::solid(rgb(0, 255, 0)));
             c.ellipse(0, 0, 16, 16);
             c.fillRect(45, 40, 80, 90, CanvasBrush::solid(rgb(9, 9, 9)));
         },
         true},
    };
    for (const Case& c : cases) {
        // A first, larger picture must not leave its bounds behind.
        EditorCanvas canvas(10, 10, 40, 40, c.transparent);
        canvas.begin();
        canvas.fillRect(10, 10, 50, 50, CanvasBrush::solid(rgb(1, 2, 3)));
        canvas.begin();
        c.draw(canvas);
        int left = 0, top = 0, right = 0, bottom = 0;
        ASSERT_EQ(canvas.inkBounds(left, top, right, bottom), c.any) << c.what;
        if (!c.any)
            continue;
        EXPECT_TRUE(0 <= left && left < right && right <= 40 && 0 <= top && top < bottom && bottom <= 40)
            << c.what;
        int inked = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                if ((canvas.pixel(10 + x, 10 + y) >> 24) == 0)
                    continue;
                ++inked;
                EXPECT_TRUE(x >= left && x < right && y >= top && y < bottom)
                    << c.what << " at " << x << "," << y;
            }
        EXPECT_GT(inked, 0) << c.what;
        if (!c.transparent) {
            EXPECT_EQ(left, 0) << c.what;
            EXPECT_EQ(top, 0) << c.what;
            EXPECT_EQ(right, 40) << c.what;
            EXPECT_EQ(bottom, 40) << c.what;
        }
    }
}
