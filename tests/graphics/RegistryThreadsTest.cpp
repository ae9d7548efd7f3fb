// The bulk load on several decoding threads against the load on one: the same pictures
// in the same slots, each slot loaded once, and what the rest of the program sees (log
// lines, progress, observer events) in slot order, as from one thread.
#include "RegistryFixture.h"
#include "data/GameSettings.h"
#include "graphics/AnimationHandle.h"
#include "graphics/ContentList.h"
#include "graphics/FrameGrid.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "graphics/Surface.h"
#include "graphics/TextureHandle.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "testing/FakeDeviceBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <thread>
#include <utility>
#include <vector>

namespace lv {
namespace {

using Event = GameContentProvider::SlotEvent;

class RegistryThreadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer_.init(nullptr, false);
        setGameFolder(fixture_.root());
        GameSettings settings(GameSettings::NoFile{});
        settings.readText(fixture_.iniText());
        fixture_.writeAll();
        // A picture of its own for every plain texture after the preload range, so that
        // a picture in the wrong slot shows.
        ContentList list(false, nullptr);
        for (int id = kLastPreloadId + 1; id < kResourceSlots; ++id) {
            bool ok = true;
            const ResourceDefinition d = list.define(id, ok);
            const std::string rel = test::relPath(d.name);
            if (d.kind == HandleKind::Texture && rel.ends_with(".png")) {
                ASSERT_TRUE(test::writePng(fixture_.root() / rel, 8 + id % 5, 8 + id % 3, 4, 8,
                                           test::paintedPattern, uint32_t(id)));
            }
        }
    }
    void TearDown() override { setGameFolder({}); }

    struct Outcome {
        bool preload = false, loadAll = false;
        uint32_t loaded = 0, total = 0;
        // In the order they came; each event with the lines logged since the previous one.
        std::vector<std::pair<int, Event>> events;
        std::vector<std::vector<std::u16string>> linesBefore;
        bool overlapped = false;
        // Every slot's pixels: its texture's, or its animation's frames'.
        std::map<int, std::vector<uint8_t>> pixels;
    };

    static void addPixels(std::vector<uint8_t>& into, const Surface* s) {
        if (!s)
            return;
        into.insert(into.end(), s->shadow(), s->shadow() + s->shadowBytes());
    }

    // slowObserver: each event takes a while, so that the other threads run ahead.
    Outcome load(unsigned threads, bool slowObserver = false) {
        GameSettings settings(GameSettings::NoFile{});
        settings.readText(fixture_.iniText());
        LogCapture capture;
        GameContentProvider provider;
        provider.setLoadThreads(threads);
        Outcome o;
        size_t mark = 0;
        std::atomic<bool> inside{false};
        provider.setObserver([&](int id, Event event) {
            if (inside.exchange(true))
                o.overlapped = true;
            const std::vector<std::u16string> all = capture.lines();
            std::vector<std::u16string> fresh;
            for (size_t i = mark; i < all.size(); ++i)
                fresh.push_back(all[i]);
            mark = all.size();
            o.events.emplace_back(id, event);
            o.linesBefore.push_back(std::move(fresh));
            if (slowObserver)
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            inside.store(false);
        });
        o.preload = provider.preload();
        o.loadAll = provider.loadAll();
        o.loaded = provider.loadedCount();
        o.total = provider.total();
        provider.setObserver(nullptr);
        for (int id = 1; id < kResourceSlots; ++id) {
            std::vector<uint8_t> bytes;
            if (const TextureHandle* t = provider.texture(id))
                addPixels(bytes, t->texture());
            if (const FrameGrid* g = provider.grid(id))
                for (const TextureFrame& f : g->frames)
                    addPixels(bytes, f.texture);
            if (!bytes.empty())
                o.pixels[id] = std::move(bytes);
        }
        return o;
    }

    // Each loaded or failed slot is reported once, and the reports ascend by slot
    // within the preload range and within the rest.
    static void expectOnceInOrder(const Outcome& o) {
        std::map<int, int> reported;
        int previous = 0;
        for (const auto& [id, event] : o.events) {
            if (event != Event::Loaded && event != Event::LoadFailed)
                continue;
            EXPECT_EQ(++reported[id], 1) << "slot " << id << " reported twice";
            if (id > kLastPreloadId) {
                EXPECT_GT(id, std::max(previous, kLastPreloadId)) << "slot " << id << " out of order";
            }
            previous = id;
        }
    }

    Renderer renderer_{std::make_unique<FakeDeviceBackend>()};
    test::ContentFixture fixture_;
};

TEST_F(RegistryThreadsTest, SeveralThreadsLoadWhatOneLoads) {
    const Outcome one = load(1);
    ASSERT_TRUE(one.preload);
    ASSERT_TRUE(one.loadAll);
    ASSERT_GT(one.total, 100u);
    EXPECT_EQ(one.loaded, one.total);
    expectOnceInOrder(one);
    for (unsigned threads : {2u, 4u}) {
        SCOPED_TRACE(threads);
        const Outcome many = load(threads, threads == 4);
        EXPECT_TRUE(many.preload);
        EXPECT_TRUE(many.loadAll);
        EXPECT_EQ(many.loaded, one.loaded);
        EXPECT_EQ(many.total, one.total);
        EXPECT_FALSE(many.overlapped);
        expectOnceInOrder(many);
        EXPECT_EQ(many.events, one.events);
        EXPECT_EQ(many.pixels.size(), one.pixels.size());
        for (const auto& [id, bytes] : one.pixels) {
            auto it = many.pixels.find(id);
            ASSERT_NE(it, many.pixels.end()) << "slot " << id;
            EXPECT_EQ(it->second, bytes) << "slot " << id;
        }
    }
}

TEST_F(RegistryThreadsTest, AFailureIsReportedWithItsLinesAtItsSlot) {
    // Two broken files far apart, which different threads meet.
    fixture_.remove("gfx/elements/obstacle0.png");
    fixture_.truncate("gfx/backgrounds/background2.jpg",
                      fixture_.fileSize("gfx/backgrounds/background2.jpg") - 40);
    const Outcome one = load(1);
    EXPECT_FALSE(one.loadAll);
    EXPECT_EQ(one.loaded + 2, one.total);
    const Outcome many = load(4, true);
    EXPECT_FALSE(many.loadAll);
    EXPECT_EQ(many.loaded, one.loaded);
    EXPECT_EQ(many.events, one.events);
    // Each slot's lines come just before its event, as on one thread (the timing lines
    // carry their seconds and are left out).
    auto withoutTimes = [](std::vector<std::vector<std::u16string>> all) {
        for (auto& lines : all)
            std::erase_if(lines, [](const std::u16string& l) { return l.find(u"loading time") != l.npos; });
        return all;
    };
    EXPECT_EQ(withoutTimes(many.linesBefore), withoutTimes(one.linesBefore));
    int failed = 0;
    for (size_t i = 0; i < many.events.size(); ++i) {
        if (many.events[i].second != Event::LoadFailed)
            continue;
        ++failed;
        EXPECT_FALSE(many.linesBefore[i].empty()) << "slot " << many.events[i].first << " failed unexplained";
    }
    EXPECT_EQ(failed, 2);
    bool missing = false;
    for (const auto& lines : many.linesBefore)
        for (const auto& line : lines)
            missing = missing || line == u"gfx\\elements\\obstacle0.png - error while reading the file";
    EXPECT_TRUE(missing);
}

} // namespace
} // namespace lv
