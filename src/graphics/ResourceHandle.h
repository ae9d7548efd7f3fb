#pragma once
// One entry of the resource registry: a picture or a font that is loaded once and kept
// until the program ends.
#include <cstdint>
#include <string>

namespace lv {

class FileReader;
class GameContentProvider;
class ImageArena;
class TextureFactory;

// What a load or a restore works with. reader is null where a handle must not read
// (fonts, the first restore pass).
struct ResourceLoadContext {
    FileReader* reader = nullptr;
    ImageArena* arena = nullptr;
    TextureFactory* factory = nullptr;
    const GameContentProvider* provider = nullptr;
};

enum class RestoreResult : int {
    Done = 0,   // nothing (more) to do
    Failed = 1, // the surface could not be brought back
    Reload = 2, // must be refilled from its file
};

class ResourceHandle {
public:
    explicit ResourceHandle(std::u16string name) : name_(std::move(name)) {}
    virtual ~ResourceHandle();
    ResourceHandle(const ResourceHandle&) = delete;
    ResourceHandle& operator=(const ResourceHandle&) = delete;

    virtual bool isLoaded() const = 0;
    // Decodes from the reader's last completed file (fonts ignore the reader).
    virtual bool load(const ResourceLoadContext& context) = 0;
    virtual RestoreResult restore(const ResourceLoadContext& context) = 0;
    // Bytes, for the memory report.
    virtual uint32_t memorySize() const = 0;

    // The file path (fonts: the font's name).
    const std::u16string& name() const { return name_; }

private:
    std::u16string name_;
};

} // namespace lv
