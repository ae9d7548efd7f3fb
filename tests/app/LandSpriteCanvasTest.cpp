// The land's canvas over the loaded content pack: which registry slot and frame each
// land picture names, pictures placed by their corner, and the land drawn in the order
// it was submitted even where textures alternate (the painting's depth order).
#include "MenuFixture.h"

#include "content/ResourceIds.h"
#include "graphics/FrameGrid.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "graphics/TextureFrame.h"
#include "land/LandEntities.h"
#include "screens/mainmenu/LandSpriteCanvas.h"

#include <algorithm>

namespace lv::test {
namespace {

class LandSpriteCanvasTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        if (IsSkipped())
            return;
        start(false);
        waitForLoader();
        registry = &manager->services().contentProvider();
    }
    LandSprite picture(LandPicture p, uint32_t index, uint32_t anim = 0, uint32_t row = 0,
                       uint32_t frame = 0) {
        LandSprite s;
        s.picture = p;
        s.index = index;
        s.anim = anim;
        s.row = row;
        s.frame = frame;
        return s;
    }
    std::vector<Surface*> drawnTextures(size_t from) const {
        std::vector<Surface*> out;
        for (size_t i = from; i < device->calls.size(); ++i)
            if (device->calls[i].kind == FakeDeviceBackend::Call::Draw)
                out.push_back(device->calls[i].surface);
        return out;
    }
    GameContentProvider* registry = nullptr;
};

TEST_F(LandSpriteCanvasTest, EachPictureNamesItsSlot) {
    struct Case {
        LandSprite sprite;
        ResourceId slot;
    };
    const Case cases[] = {
        {picture(LandPicture::Animation, AnimFlag), ResourceId::Flag},
        {picture(LandPicture::Structure, 3), ResourceId(uint32_t(ResourceId::StructureOnLand) + 3)},
        {picture(LandPicture::Upgrade, 9), ResourceId(uint32_t(ResourceId::UpgradeOnLand) + 9)},
        {picture(LandPicture::Overlay, 0), ResourceId::Hider},
        {picture(LandPicture::Dweller, 8, 2), dweller(8, 2)},
        {picture(LandPicture::Rocket, 0), ResourceId::SaluteRocket},
        {picture(LandPicture::ResourceIcon, 0), ResourceId::Coin},
        {picture(LandPicture::ResourceIcon, 3), ResourceId::Gems},
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that resolve() itself wrote the slot.
        int32_t slot = -1;
        uint32_t frame = 99;
        ASSERT_TRUE(LandSpriteCanvas::resolve(*registry, c.sprite, slot, frame)) << resourceIndex(c.slot);
        EXPECT_EQ(slot, resourceIndex(c.slot));
    }
    // A gem's icon is its row of the gem sheet; a character's row is a row of its grid.
    const FrameGrid* gems = registry->grid(ResourceId::Gems);
    ASSERT_NE(gems, nullptr);
    int32_t slot = 0;
    uint32_t frame = 0;
    ASSERT_TRUE(
        LandSpriteCanvas::resolve(*registry, picture(LandPicture::ResourceIcon, 3, 0, 0, 1), slot, frame));
    // Icon 3 lands on row 2 of the gem sheet, since the coin takes index 0 and has a sheet of its
    // own. With 8 columns, frame 1 of that row would be 17.
    EXPECT_EQ(frame, 2 * gems->columns + 1);
    const FrameGrid* walk = registry->grid(dweller(0, 0));
    ASSERT_NE(walk, nullptr);
    ASSERT_TRUE(LandSpriteCanvas::resolve(*registry, picture(LandPicture::Dweller, 0, 0, 2, 1), slot, frame));
    // Here the row comes from the sprite's own row field instead of its index, with the same
    // row-times-columns sum.
    EXPECT_EQ(frame, 2 * walk->columns + 1);
    // Indices past a family are refused, not drawn from the next family.
    EXPECT_FALSE(LandSpriteCanvas::resolve(*registry, picture(LandPicture::Structure, 10), slot, frame));
    EXPECT_FALSE(LandSpriteCanvas::resolve(*registry, picture(LandPicture::Dweller, 14), slot, frame));
    EXPECT_FALSE(LandSpriteCanvas::resolve(*registry, picture(LandPicture::Overlay, 16), slot, frame));
    EXPECT_FALSE(LandSpriteCanvas::resolve(*registry, picture(LandPicture::ResourceIcon, 5), slot, frame));
}

TEST_F(LandSpriteCanvasTest, TheLandIsDrawnInItsOwnOrderAndPlacedByCorners) {
    LandSpriteCanvas canvas(registry, &manager->services().spriteRenderer(), nullptr);
    LandSprite ground = picture(LandPicture::Overlay, 0);
    ground.topLeft = true;
    canvas.sprite(ground);
    canvas.sprite(picture(LandPicture::Structure, 0));
    canvas.sprite(picture(LandPicture::Overlay, 0));
    canvas.sprite(picture(LandPicture::Overlay, 0));
    EXPECT_EQ(canvas.pending(), 4u);
    EXPECT_EQ(canvas.missing(), 0u);

    Renderer& renderer = manager->services().renderer();
    ASSERT_TRUE(renderer.beginScene(true));
    const size_t before = device->calls.size();
    const size_t vertexBefore = device->drawnVertices.size();
    canvas.drawLand(renderer);
    renderer.endScene(false);
    const std::vector<Surface*> drawn = drawnTextures(before);
    // Ground, structure, then the two grounds in one call: nothing moved in front.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0], drawn[2]);
    EXPECT_NE(drawn[0], drawn[1]);
    EXPECT_EQ(canvas.pending(), 0u);

    // The painting placed by its corner covers the screen from (0, 0).
    ASSERT_GE(device->drawnVertices.size(), vertexBefore + 6);
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (size_t i = vertexBefore; i < vertexBefore + 6; ++i) {
        minX = std::min(minX, device->drawnVertices[i].x);
        maxX = std::max(maxX, device->drawnVertices[i].x);
        minY = std::min(minY, device->drawnVertices[i].y);
        maxY = std::max(maxY, device->drawnVertices[i].y);
    }
    EXPECT_NEAR(minX, 0.0f, 1.0f);
    EXPECT_NEAR(minY, 0.0f, 1.0f);
    EXPECT_NEAR(maxX, 800.0f, 1.0f);
    EXPECT_NEAR(maxY, 600.0f, 1.0f);
}

// A picture moves back into the last batch of its texture only over pictures it does not
// overlap: two coins far from a structure are one draw, a coin on the structure stays after it.
TEST_F(LandSpriteCanvasTest, PicturesOfOneTextureBatchOverPicturesTheyDoNotOverlap) {
    LandSpriteCanvas canvas(registry, &manager->services().spriteRenderer(), nullptr);
    auto at = [&](LandSprite s, float x, float y) {
        s.x = x;
        s.y = y;
        canvas.sprite(s);
    };
    const LandSprite coin = picture(LandPicture::ResourceIcon, 0),
                     structure = picture(LandPicture::Structure, 0);
    at(coin, 15.0f, 15.0f);
    at(structure, 400.0f, 300.0f);
    at(coin, 785.0f, 585.0f); // far from the structure: joins the first coin
    at(coin, 400.0f, 300.0f); // on the structure: must stay in front of it
    at(coin, 15.0f, 585.0f);  // may join the coin on the structure, nothing lies between
    ASSERT_EQ(canvas.pending(), 5u);
    Renderer& renderer = manager->services().renderer();
    ASSERT_TRUE(renderer.beginScene(true));
    const size_t before = device->calls.size();
    canvas.drawLand(renderer);
    renderer.endScene(false);
    std::vector<uint32_t> vertices;
    for (size_t i = before; i < device->calls.size(); ++i)
        if (device->calls[i].kind == FakeDeviceBackend::Call::Draw)
            vertices.push_back(device->calls[i].count);
    const std::vector<Surface*> drawn = drawnTextures(before);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0], drawn[2]);
    EXPECT_NE(drawn[0], drawn[1]);
    EXPECT_EQ(vertices, (std::vector<uint32_t>{12, 6, 12}));
    EXPECT_EQ(canvas.lastDrawCalls(), 3u);
    EXPECT_EQ(canvas.lastPictures(), 5u);
}

TEST_F(LandSpriteCanvasTest, AFullFrameDropsWhatDoesNotFitAndCountsIt) {
    LandSpriteCanvas canvas(registry, &manager->services().spriteRenderer(), nullptr);
    for (uint32_t i = 0; i < LandSpriteCanvas::kMaxSprites + 5; ++i)
        canvas.sprite(picture(LandPicture::Overlay, 1));
    EXPECT_EQ(canvas.pending(), LandSpriteCanvas::kMaxSprites);
    EXPECT_EQ(canvas.dropped(), 5u);
    canvas.clear();
    EXPECT_EQ(canvas.pending(), 0u);
}

} // namespace
} // namespace lv::test
