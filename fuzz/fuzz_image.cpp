// Picture files as the game decodes them: into a new texture of the renderer, again
// into that texture (after a device loss), into a raw image (frame sheets), as a font
// image, and through the registry's own load of one texture slot (level previews, the
// file read by name, with and without a required size).
#include "FuzzSupport.h"

#include "graphics/FileImage.h"
#include "graphics/Font.h"
#include "graphics/GameContentProvider.h"
#include "graphics/ImageArena.h"
#include "graphics/ImageDecoder.h"
#include "graphics/Renderer.h"
#include "graphics/Surface.h"
#include "testing/FakeDeviceBackend.h"

#include <memory>

using namespace lv;

namespace {

struct Device {
    Renderer renderer{std::make_unique<FakeDeviceBackend>()};
    ImageArena arena{ImageArena::kBulkCapacity};
    GameContentProvider registry{false, &renderer};
    Device() { renderer.init(nullptr, false); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Device device;
    if (size > UINT32_MAX)
        return 0;
    FileImage file{data, uint32_t(size), 0};
    device.arena.reset();
    if (std::unique_ptr<Surface> texture = decodeToTexture(file, device.arena, device.renderer)) {
        FileImage again{data, uint32_t(size), 0};
        device.arena.reset();
        decodeIntoTexture(again, device.arena, *texture);
        Font font(0xFFFFFFFFu, 1, 1, 8, texture.get());
        measureText(0, u"Lanternvale", font);
    }
    FileImage raw{data, uint32_t(size), 0};
    RawImage image;
    device.arena.reset();
    if (decodeToRawImage(raw, device.arena, image) && image.width >= 2 && image.height >= 2)
        createTextureFromSubimage(image, 1, 1, image.width - 1, image.height - 1, u"fuzz", device.renderer);

    const std::u16string path = fuzz::writeInput("preview.png", data, size);
    device.registry.loadTexture(400, path);
    device.registry.loadTexture(400, path, 128, 120);
    return 0;
}
