#pragma once
// The editor's copy and paste format for board items.

#include <cstdint>
#include <vector>

namespace lv {

class Entity;
class SceneManager;

// The clipboard's bytes for a list of items (spheres, obstacles and indestructible
// obstacles each in list order), and pasting them back. Paste returns the new items.
std::vector<uint8_t> buildClipboard(const std::vector<Entity*>& items);
std::vector<Entity*> pasteClipboardInto(SceneManager& board, const std::vector<uint8_t>& bytes);

} // namespace lv
