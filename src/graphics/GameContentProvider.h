#pragma once
// The registry of every picture and font: kResourceSlots slots addressed by resource id
// (named in ResourceIds.h). The preload range loads on the main thread, the rest on the
// loading thread while the loading screen shows progress; afterwards the registry is read-only except for the
// level preview slots and the restore after a device loss.
#include "graphics/ContentList.h"
#include "platform/Singleton.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace lv {

class AnimationHandle;
class FileReader;
class Font;
class FontHandle;
class ImageArena;
class ResourceHandle;
class TextureFactory;
class TextureHandle;
struct FrameGrid;
struct TextureFrame;

class GameContentProvider : public Singleton<GameContentProvider> {
public:
    // What happened to a slot, for tools that explain a failed load.
    enum class SlotEvent {
        Created,          // its handle exists
        Empty,            // no resource in this mode, or an optional file is absent
        DefinitionFailed, // a missing game.ini key left it empty and fails the load
        Loaded,
        LoadFailed,
    };
    // Called one at a time and in slot order, on the loading thread or one of its
    // decoding threads for loadAll; lines logged since the previous event belong to this one.
    using SlotObserver = std::function<void(int id, SlotEvent event)>;

    // factory null: the registered Renderer.
    explicit GameContentProvider(bool editorMode = false, TextureFactory* factory = nullptr);
    ~GameContentProvider();

    // From Dwellers.ini, before loadAll creates the character pictures.
    void setDwellerPictures(const DwellerPictures& pictures);
    void setObserver(SlotObserver observer) { observer_ = std::move(observer); }

    // Threads that decode side by side in preload and loadAll; 0 (the default): from the
    // processor count, at most kMaxLoadThreads.
    static constexpr unsigned kMaxLoadThreads = 4;
    void setLoadThreads(unsigned threads) { loadThreads_ = threads; }
    static unsigned defaultLoadThreads();

    // Main thread: the preload range (kFirstPreloadId..kLastPreloadId) and the eight fonts.
    bool preload();
    // Loading thread: every slot after the preload range. False when any resource failed or loading was
    // cancelled.
    bool loadAll();
    // Main thread, after a device loss or a display-mode switch.
    bool restoreAll();
    // Main thread: (re)loads one texture slot (level previews). With a required size, a
    // PNG whose header claims another size is refused before anything is allocated:
    // the files come from the player's folder, not from the game.
    bool loadTexture(int id, const std::u16string& path, uint32_t requiredWidth = 0,
                     uint32_t requiredHeight = 0);
    // Logs every handle's size; returns the total in bytes.
    uint32_t memoryReport() const;

    // Set at exit; loadAll stops after the file it is waiting for. The owner then joins
    // the loading thread before destroying the registry.
    void cancel() { cancel_.store(true, std::memory_order_release); }
    bool cancelled() const { return cancel_.load(std::memory_order_acquire); }
    // True while preload's arena and reader are kept for loadAll, or loadAll runs.
    bool loading() const { return loading_.load(std::memory_order_acquire); }

    // Progress for the loading screen.
    uint32_t loadedCount() const { return loaded_.load(std::memory_order_acquire); }
    uint32_t total() const { return total_.load(std::memory_order_acquire); }
    bool preloadResult() const { return preloadResult_.load(std::memory_order_acquire); }
    bool mainLoadResult() const { return mainLoadResult_.load(std::memory_order_acquire); }
    bool editorMode() const { return editorMode_; }

    // Slot access; callers know which kind each id holds. Null when empty or of another kind.
    ResourceHandle* handle(int id) const;
    TextureHandle* texture(int id) const;
    AnimationHandle* animation(int id) const;
    FontHandle* fontHandle(int id) const;
    const Font* font(int id) const;
    const TextureFrame* frame(int id) const;
    const FrameGrid* grid(int id) const;
    // The same by name (ResourceIds.h).
    ResourceHandle* handle(ResourceId id) const { return handle(resourceIndex(id)); }
    TextureHandle* texture(ResourceId id) const { return texture(resourceIndex(id)); }
    AnimationHandle* animation(ResourceId id) const { return animation(resourceIndex(id)); }
    FontHandle* fontHandle(ResourceId id) const { return fontHandle(resourceIndex(id)); }
    const Font* font(ResourceId id) const { return font(resourceIndex(id)); }
    const TextureFrame* frame(ResourceId id) const { return frame(resourceIndex(id)); }
    const FrameGrid* grid(ResourceId id) const { return grid(resourceIndex(id)); }

private:
    void createHandle(int id, const ContentList& list, bool& ok);
    // Loads the slots with files in [first, last] on up to loadThreads_ threads, each
    // reading its next file while it decodes the current one.
    void runPipeline(int first, int last, bool counting, bool& ok);
    void notify(int id, SlotEvent event) const;
    TextureFactory* factory() const;
    void releaseLoadState();

    const bool editorMode_;
    TextureFactory* factory_;
    DwellerPictures dwellers_{};
    bool haveDwellers_ = false;
    SlotObserver observer_;
    unsigned loadThreads_ = 0;
    std::unique_ptr<ResourceHandle> slots_[kResourceSlots];
    std::unique_ptr<ImageArena> arena_;
    std::unique_ptr<FileReader> reader_;
    std::atomic<uint32_t> total_{kResourceSlots};
    std::atomic<uint32_t> loaded_{0};
    std::atomic<bool> mainLoadResult_{false};
    std::atomic<bool> preloadResult_{false};
    std::atomic<bool> cancel_{false};
    std::atomic<bool> loading_{false};
};

} // namespace lv
