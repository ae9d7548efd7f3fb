// Batching into layers and groups, as seen by the device: which draw calls, in which
// order, and how the tables and the pool grow after an overflow.
#include "graphics/Renderer.h"
#include "graphics/Sprite2D.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/Surface.h"
#include "testing/FakeDeviceBackend.h"

#include <gtest/gtest.h>

#include <vector>

namespace lv {
namespace {

// The renderer owns the device backend; fake is a plain pointer to it, valid only as long as the
// renderer lives.
class SpriteBatching : public ::testing::Test {
protected:
    SpriteBatching() {
        auto b = std::make_unique<FakeDeviceBackend>();
        // Taken before the move, after which b is empty.
        fake = b.get();
        renderer = std::make_unique<Renderer>(std::move(b));
        renderer->init(nullptr, false);
        sprites = std::make_unique<SpriteRenderer>(renderer.get());
        for (int i = 0; i < 40; ++i)
            textures.push_back(renderer->createBlankTexture(8, 8, ARGB_8));
    }

    Sprite2D sprite(int texture, uint32_t layer, float x = 10.0f) {
        return Sprite2D(TextureFrame{0, 0, 1, 1, textures[size_t(texture)].get()}, layer, x, 10.0f);
    }

    // (texture index, vertex count) of every draw of one frame.
    std::vector<std::pair<int, uint32_t>> frame(const std::vector<std::pair<int, uint32_t>>& submissions) {
        // Drops the calls of earlier frames and of the set-up, so the draws returned belong to
        // this frame alone.
        fake->reset();
        renderer->beginScene(true);
        sprites->beginFrame();
        for (auto [texture, layer] : submissions)
            sprite(texture, layer).submit();
        // Sprites are only collected until here; the flush turns them into draw calls and so has
        // to happen inside the scene.
        sprites->flush();
        renderer->endScene(true);
        std::vector<std::pair<int, uint32_t>> draws;
        for (const auto& c : fake->calls) {
            if (c.kind != FakeDeviceBackend::Call::Draw)
                continue;
            // Stays -1 for a surface that is none of the test's textures, so a stray draw shows up
            // as a mismatch.
            int index = -1;
            for (size_t i = 0; i < textures.size(); ++i)
                if (textures[i].get() == c.surface)
                    index = int(i);
            draws.emplace_back(index, c.count);
        }
        return draws;
    }

    FakeDeviceBackend* fake;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<SpriteRenderer> sprites;
    std::vector<std::unique_ptr<Surface>> textures;
};

using Draws = std::vector<std::pair<int, uint32_t>>;

// A sprite is 6 vertices and a group takes 64 sprites, so 65 of them give 64 x 6 = 384 vertices
// and then 6. In the last case layer 0 comes first with textures 2 and 1 in order of submission,
// followed by layers 9 and 17.
TEST_F(SpriteBatching, GroupsPerLayerAndTexture) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, uint32_t>> submit; // texture, layer
        Draws expected;                               // texture, vertices
    };
    std::vector<std::pair<int, uint32_t>> many(65, {0, 3});
    const Case cases[] = {
        {"65 sprites of one texture make two groups", many, {{0, 384}, {0, 6}}},
        {"a layer draws by texture in order of first appearance",
         {{1, 4}, {2, 4}, {1, 4}},
         {{1, 12}, {2, 6}}},
        {"layers are drawn in ascending order",
         {{1, 9}, {2, 0}, {3, 17}, {1, 0}},
         {{2, 6}, {1, 6}, {1, 6}, {3, 6}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frame(c.submit), c.expected) << c.what;
}

// A layer's table starts with 32 groups, and each new texture needs one. Texture 32 finds no room
// and is left out of the first frame; the overflow is counted, and the table grows for the next
// frame to 32 + 1.
TEST_F(SpriteBatching, The33rdTextureIsDroppedOnceThenTheTableGrows) {
    std::vector<std::pair<int, uint32_t>> submit;
    for (int t = 0; t < 33; ++t)
        submit.push_back({t, 1});
    Draws first = frame(submit);
    ASSERT_EQ(first.size(), 32u);
    EXPECT_EQ(first.back().first, 31);
    EXPECT_EQ(sprites->layer(1).overflowCount(), 1u);

    Draws second = frame(submit);
    EXPECT_EQ(second.size(), 33u);
    EXPECT_EQ(sprites->layer(1).maxGroups(), 33u);
    // The overflow count is never cleared, so the table keeps growing by it.
    frame({});
    EXPECT_EQ(sprites->layer(1).maxGroups(), 34u);
    // Growth is per layer: layer 0 never overflowed and keeps its size.
    EXPECT_EQ(sprites->layer(0).maxGroups(), 32u);
}

TEST_F(SpriteBatching, PoolShortfallGrowsThePoolUpToItsLimit) {
    // Each new group reserves 64 quads; fill every layer with distinct textures until
    // the 1 MiB pool is short.
    std::vector<std::pair<int, uint32_t>> submit;
    // 18 layers with 8 textures each make 144 groups. At 64 quads apiece they reserve 9216 quads,
    // although each holds a single sprite.
    for (uint32_t layer = 0; layer < 18; ++layer)
        for (int t = 0; t < 8; ++t)
            submit.push_back({t, layer});
    frame(submit);
    const uint32_t shortfall = sprites->poolShortfall();
    EXPECT_GT(shortfall, 0u);
    // The shortfall is only recorded during the frame; the pool grows by it when the next frame is
    // run.
    EXPECT_EQ(sprites->poolCapacity(), SpriteRenderer::kInitialPool);
    Draws next = frame(submit);
    EXPECT_EQ(sprites->poolCapacity(), SpriteRenderer::kInitialPool + shortfall);
    EXPECT_EQ(next.size(), submit.size());
    // Even empty frames go on growing the pool by the recorded shortfall, until it is held at
    // kMaxPool.
    for (int i = 0; i < 10; ++i)
        frame({});
    EXPECT_EQ(sprites->poolCapacity(), SpriteRenderer::kMaxPool);
}

// The 60 sprites leave 4 free slots in their group of 64. Of the 100 added with the same layer and
// texture, 4 go there and the other 96 share one group made to that size, beyond the usual 64.
TEST_F(SpriteBatching, AddSpritesFillsFreeSlotsThenOneLargeGroup) {
    fake->reset();
    renderer->beginScene(true);
    sprites->beginFrame();
    for (int i = 0; i < 60; ++i)
        sprite(0, 2).submit();
    std::vector<Vertex> text(6 * 100, Vertex{0, 0, 0.5f, 0xFFFFFFFFu, 0, 0});
    sprites->addSprites(text.data(), 2, textures[0].get(), 100);
    EXPECT_EQ(sprites->layer(2).groupCount(), 2u);
    EXPECT_EQ(sprites->layer(2).group(0).used, 64u);
    EXPECT_EQ(sprites->layer(2).group(1).used, 96u);
    EXPECT_EQ(sprites->layer(2).group(1).capacity, 96u);
    // Flushing empties the layer's groups, so their contents have to be checked before it.
    sprites->flush();
    EXPECT_EQ(sprites->layer(2).groupCount(), 0u);
}

} // namespace
} // namespace lv
