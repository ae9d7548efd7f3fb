/*
 * Fills a table of resource slots in two stages and answers lookups from it. Each stage first
 * creates the handles a ContentList defines, then loads their files through a pipeline of worker
 * threads that reports results in slot order. preload runs first and leaves its arena and reader
 * behind for loadAll, which releases them at the end. Progress and results cross threads through
 * atomics, while the slots themselves have no lock, so lookups rely on the loading stages having
 * finished with a slot. Restoring after a device loss and reloading a single texture work on the
 * same slots.
 */
#include "graphics/GameContentProvider.h"

#include "graphics/AnimationHandle.h"
#include "graphics/FileReader.h"
#include "graphics/FontHandle.h"
#include "graphics/ImageArena.h"
#include "graphics/ImageDecoder.h"
#include "graphics/Renderer.h"
#include "graphics/Surface.h"
#include "graphics/TextureHandle.h"
#include "platform/Log.h"
#include "platform/Thread.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace lv {
namespace {

// Whole milliseconds only: 1234.9 ms gives 1.234. The steady clock keeps the figure right when the
// system time is changed.
double secondsSince(std::chrono::steady_clock::time_point start) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    return double(ms.count()) * 0.001;
}

} // namespace

GameContentProvider::GameContentProvider(bool editorMode, TextureFactory* factory)
    : editorMode_(editorMode), factory_(factory) {}

// Defined here because the header only forward-declares the handle, arena and reader types, and
// their unique_ptr members need the complete types to delete them.
GameContentProvider::~GameContentProvider() = default;

void GameContentProvider::setDwellerPictures(const DwellerPictures& pictures) {
    dwellers_ = pictures;
    haveDwellers_ = true;
}

// Looked up on each call, so the Renderer may be registered after this object is constructed.
TextureFactory* GameContentProvider::factory() const {
    return factory_ ? factory_ : Renderer::instance();
}

void GameContentProvider::notify(int id, SlotEvent event) const {
    if (observer_)
        observer_(id, event);
}

// Clears ok when a definition fails but never sets it, so one flag can gather the outcome of a
// whole range. A slot that stays empty although its definition succeeded is no failure.
void GameContentProvider::createHandle(int id, const ContentList& list, bool& ok) {
    bool defined = true;
    ResourceDefinition d = list.define(id, defined);
    if (!defined)
        ok = false;
    switch (d.kind) {
    case HandleKind::Texture:
        slots_[id] = std::make_unique<TextureHandle>(d.name);
        break;
    case HandleKind::Animation:
        slots_[id] = std::make_unique<AnimationHandle>(d.name, d.frameWidth, d.frameHeight, d.singleTexture);
        break;
    case HandleKind::Font:
        slots_[id] = std::make_unique<FontHandle>(d.name, d.fontTextureId, d.fontColour);
        break;
    case HandleKind::None:
        break;
    }
    if (slots_[id])
        notify(id, SlotEvent::Created);
    else
        notify(id, defined ? SlotEvent::Empty : SlotEvent::DefinitionFailed);
}

unsigned GameContentProvider::defaultLoadThreads() {
    // hardware_concurrency may return 0 when the count is unknown, which becomes 1; 16 processors
    // give 4.
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMaxLoadThreads);
}

// With counting set, as loadAll does, a cancel stops the work and each loaded slot advances
// loaded_; preload passes false and gets neither. Like createHandle, it only ever clears ok.
void GameContentProvider::runPipeline(int first, int last, bool counting, bool& ok) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) {
        ResourceHandle* h = slots_[id].get();
        // Fonts are built afterwards from images already loaded; they have no file.
        if (h && !dynamic_cast<FontHandle*>(h))
            ids.push_back(id);
    }
    if (ids.empty())
        return;
    const size_t count = ids.size();

    // Each thread claims the next slot, reads the following file while it decodes this one
    // and holds back its log lines. What the rest of the program sees (the lines, the
    // progress, the observer) is handed on strictly in slot order, one slot at a time, by
    // whichever thread completes the slot that is next in turn.
    struct Result {
        std::vector<std::u16string> lines;
        bool loaded = false;
        bool done = false;
    };
    std::vector<Result> results(count);
    std::mutex resultsMutex;  // guards results
    std::mutex handOverMutex; // guards handedOver and ok; one thread hands on at a time
    size_t handedOver = 0;
    std::atomic<size_t> nextClaim{0};

    // If the second and third slots finish while the first is still decoding, both calls return at
    // once, and the thread that completes the first hands on all three. No result is missed: a
    // worker marks its slot done before it calls this, and waits here if another thread is still
    // handing on.
    auto handOver = [&] {
        std::lock_guard handing(handOverMutex);
        while (handedOver < count) {
            Result r;
            {
                // Held just for the move, so that other workers can store results while this one
                // logs and calls the observer.
                std::lock_guard lock(resultsMutex);
                if (!results[handedOver].done)
                    return;
                r = std::move(results[handedOver]);
            }
            if (counting && cancelled())
                return;
            for (const std::u16string& line : r.lines)
                logLine(line);
            if (r.loaded && counting)
                loaded_.fetch_add(1, std::memory_order_acq_rel);
            if (!r.loaded)
                ok = false;
            notify(ids[handedOver], r.loaded ? SlotEvent::Loaded : SlotEvent::LoadFailed);
            ++handedOver;
        }
    };

    auto work = [&](FileReader& reader, ImageArena& arena) {
        const ResourceLoadContext context{&reader, &arena, factory(), this};
        // Relaxed order is enough, as the counter only has to give each index to one thread; the
        // results travel under their mutex.
        size_t current = nextClaim.fetch_add(1, std::memory_order_relaxed);
        if (current < count)
            reader.requestFile(slots_[ids[current]]->name());
        while (current < count) {
            size_t next;
            {
                // This block ends before handOver is called, so the deferral is over when the
                // collected lines are logged.
                LogDeferral held;
                const bool read = reader.waitFile();
                // Stops after the file it was waiting for.
                if (counting && cancelled())
                    return;
                // Claimed before decoding, so the next file is read in the meantime. From the
                // request on, reader.path() names the next file, while data() and size() still
                // describe the current one, which sits in the other buffer.
                next = nextClaim.fetch_add(1, std::memory_order_relaxed);
                if (next < count)
                    reader.requestFile(slots_[ids[next]]->name());
                // A failed read skips the decoding but is still stored as done; otherwise the
                // hand-over would stop at this slot for good.
                const bool loaded = read && slots_[ids[current]]->load(context);
                std::lock_guard lock(resultsMutex);
                results[current] = {held.take(), loaded, true};
            }
            handOver();
            current = next;
        }
    };

    // The calling thread is one of the workers, with the reader and arena it already has;
    // every further one gets its own (the arena's pages are touched only as far as its
    // largest picture needs).
    struct Helper {
        std::unique_ptr<FileReader> reader;
        std::unique_ptr<ImageArena> arena;
        std::thread thread;
    };
    // At least 1, as count is not 0 here. With a limit of 4 and two files this gives 2: one helper
    // and the caller.
    const unsigned threads =
        unsigned(std::min<size_t>(loadThreads_ ? loadThreads_ : defaultLoadThreads(), count));
    std::vector<Helper> helpers(threads - 1);
    for (Helper& helper : helpers) {
        helper.reader = std::make_unique<FileReader>(FileReader::kStartupCapacity);
        helper.arena = std::make_unique<ImageArena>(ImageArena::kBulkCapacity);
        FileReader& reader = *helper.reader;
        ImageArena& arena = *helper.arena;
        // Without the thread the others do its share.
        startThread(helper.thread, [&work, &reader, &arena] { work(reader, arena); });
    }
    work(*reader_, *arena_);
    // The helpers use results, the mutexes and the lambdas of this stack frame by reference, so
    // they must end before it does.
    for (Helper& helper : helpers)
        if (helper.thread.joinable())
            helper.thread.join();
    handOver();
    // With every helper joined, handedOver can be read without its mutex.
    if (handedOver < count)
        ok = false; // cancelled
}

// On the normal path loading_ stays true and the arena and reader are kept, even if some resource
// failed; only when no handle could be created are they released here.
bool GameContentProvider::preload() {
    loading_.store(true, std::memory_order_release);
    arena_ = std::make_unique<ImageArena>(ImageArena::kBulkCapacity);
    const auto start = std::chrono::steady_clock::now();
    bool ok = true;

    ContentList list(editorMode_, haveDwellers_ ? &dwellers_ : nullptr);
    // The fonts are cut from pictures of this range, so they come after it.
    for (int id = kFirstPreloadId; id < kFirstFontId; ++id)
        createHandle(id, list, ok);
    for (int id = kLastFontId + 1; id <= kLastPreloadId; ++id)
        createHandle(id, list, ok);

    reader_ = std::make_unique<FileReader>(FileReader::kStartupCapacity);
    bool any = false;
    for (int id = kFirstPreloadId; id < kResourceSlots && !any; ++id)
        any = slots_[id] != nullptr;
    if (!any) {
        logLine(u"Can not load resources (no resources created)");
        releaseLoadState();
        preloadResult_.store(false, std::memory_order_release);
        return false;
    }
    runPipeline(kFirstPreloadId, kLastPreloadId, false, ok);

    // Fonts get no reader, arena or factory: they reach their picture through this registry, which
    // is why the pipeline has to finish first.
    ResourceLoadContext fontContext{nullptr, nullptr, nullptr, this};
    for (int id = kFirstFontId; id <= kLastFontId; ++id) {
        createHandle(id, list, ok);
        ResourceHandle* h = slots_[id].get();
        if (h)
            h->load(fontContext);
        if (!h || !h->isLoaded()) {
            // A font that failed leaves an empty slot, so font() returns null for it.
            slots_[id].reset();
            ok = false;
            notify(id, SlotEvent::LoadFailed);
        } else {
            notify(id, SlotEvent::Loaded);
        }
    }

    logFormat(u"Preload resources loading time: %3.4f seconds", secondsSince(start));
    preloadResult_.store(ok, std::memory_order_release);
    return ok;
}

void GameContentProvider::releaseLoadState() {
    reader_.reset(); // joins the reader thread
    arena_.reset();
    loading_.store(false, std::memory_order_release);
}

bool GameContentProvider::loadAll() {
    loading_.store(true, std::memory_order_release);
    const auto start = std::chrono::steady_clock::now();
    bool ok = true;
    // Normally both are still there from preload; they are made anew if it did not run or released
    // them.
    if (!arena_)
        arena_ = std::make_unique<ImageArena>(ImageArena::kBulkCapacity);
    if (!reader_)
        reader_ = std::make_unique<FileReader>(FileReader::kStartupCapacity);

    ContentList list(editorMode_, haveDwellers_ ? &dwellers_ : nullptr);
    for (int id = kLastPreloadId + 1; id < kResourceSlots; ++id)
        createHandle(id, list, ok);

    uint32_t count = 0;
    for (int id = kLastPreloadId + 1; id < kResourceSlots; ++id)
        count += slots_[id] ? 1 : 0;
    // Until here total_ holds kResourceSlots; now it becomes the number of occupied slots in this
    // range, set before the first one is counted as loaded.
    total_.store(count, std::memory_order_release);
    if (count == 0)
        logLine(u"Can not load resources (no resources created)");
    else
        runPipeline(kLastPreloadId + 1, kResourceSlots - 1, true, ok);

    logFormat(u"Resources loading time: %3.4f seconds", secondsSince(start));
    releaseLoadState();
    mainLoadResult_.store(ok, std::memory_order_release);
    return ok;
}

// Works in two passes. The first offers no reader or arena, so handles can restore what needs no
// file or answer Reload; one Failed ends it at once. If any asked for a reload, the second pass
// calls every handle again with both at hand.
bool GameContentProvider::restoreAll() {
    ResourceLoadContext none{nullptr, nullptr, factory(), this};
    bool reload = false;
    for (auto& slot : slots_) {
        if (!slot)
            continue;
        RestoreResult r = slot->restore(none);
        if (r == RestoreResult::Failed)
            return false;
        reload = reload || r == RestoreResult::Reload;
    }
    if (!reload)
        return true;
    std::unique_ptr<ImageArena> arena;
    std::unique_ptr<FileReader> reader;
    // Borrows the arena and reader kept for loading if they exist; otherwise the local ones serve
    // and are freed on return.
    ResourceLoadContext context{reader_.get(), arena_.get(), factory(), this};
    if (!context.arena) {
        arena = std::make_unique<ImageArena>(ImageArena::kBulkCapacity);
        context.arena = arena.get();
    }
    if (!context.reader) {
        reader = std::make_unique<FileReader>(FileReader::kStartupCapacity);
        context.reader = reader.get();
    }
    for (auto& slot : slots_)
        if (slot)
            slot->restore(context);
    return true;
}

namespace {

// Width and height from a PNG's header chunk; false when it is not a PNG.
bool pngSize(const uint8_t* data, size_t size, uint32_t& w, uint32_t& h) {
    // 24 bytes reach just past the height: the width is at 16 to 19, the height at 20 to 23, both
    // big-endian. Bytes 00 00 01 00 give 256.
    if (size < 24 || !isPngSignature(data, uint32_t(size)))
        return false;
    auto be32 = [&](size_t at) {
        return uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 |
               data[at + 3];
    };
    w = be32(16);
    h = be32(20);
    return true;
}

} // namespace

bool GameContentProvider::loadTexture(int id, const std::u16string& path, uint32_t requiredWidth,
                                      uint32_t requiredHeight) {
    if (id <= 0 || id >= kResourceSlots)
        return false;
    // The old texture goes before the new one is loaded, so every failure below leaves the slot
    // empty.
    slots_[id].reset();
    ImageArena arena(ImageArena::kSingleCapacity);
    FileReader reader(FileReader::kSingleCapacity);
    auto handle = std::make_unique<TextureHandle>(path);
    reader.requestFile(path);
    if (!reader.waitFile()) {
        logFormat(u"GameContentProvider::loadTexture(%s) - failed to read the file", path.c_str());
        return false;
    }
    // Pass both sizes or neither: once one is set, both are compared with the header.
    if (requiredWidth || requiredHeight) {
        uint32_t w = 0, h = 0;
        if (!pngSize(reader.data(), reader.size(), w, h) || w != requiredWidth || h != requiredHeight) {
            logFormat(u"GameContentProvider::loadTexture(%s) - failed to load texture", path.c_str());
            return false;
        }
    }
    ResourceLoadContext context{&reader, &arena, factory(), this};
    if (!handle->load(context)) {
        logFormat(u"GameContentProvider::loadTexture(%s) - failed to load texture", path.c_str());
        return false;
    }
    // Stored only once loaded, so a lookup never finds a half-built handle here.
    slots_[id] = std::move(handle);
    return true;
}

uint32_t GameContentProvider::memoryReport() const {
    uint32_t total = 0;
    for (const auto& slot : slots_) {
        if (!slot)
            continue;
        const uint32_t bytes = slot->memorySize();
        // Rounded down to units of 1024 bytes, so a font's 3372 shows as 3; the total below is
        // logged in bytes.
        logFormat(u"%s %u", slot->name().c_str(), bytes / 1024);
        total += bytes;
    }
    logFormat(u"Total %u", total);
    return total;
}

// Slot 0 is never handed out. The typed lookups build on this one, and dynamic_cast passes its
// null through.
ResourceHandle* GameContentProvider::handle(int id) const {
    return id > 0 && id < kResourceSlots ? slots_[id].get() : nullptr;
}
TextureHandle* GameContentProvider::texture(int id) const {
    return dynamic_cast<TextureHandle*>(handle(id));
}
AnimationHandle* GameContentProvider::animation(int id) const {
    return dynamic_cast<AnimationHandle*>(handle(id));
}
FontHandle* GameContentProvider::fontHandle(int id) const {
    return dynamic_cast<FontHandle*>(handle(id));
}

const Font* GameContentProvider::font(int id) const {
    FontHandle* h = fontHandle(id);
    return h ? h->font() : nullptr;
}

// Also null while the texture exists but is not loaded, so callers need one check; grid does the
// same.
const TextureFrame* GameContentProvider::frame(int id) const {
    TextureHandle* h = texture(id);
    return h && h->isLoaded() ? &h->frame() : nullptr;
}

const FrameGrid* GameContentProvider::grid(int id) const {
    AnimationHandle* h = animation(id);
    return h && h->isLoaded() ? &h->grid() : nullptr;
}

} // namespace lv
