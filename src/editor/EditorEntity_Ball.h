#pragma once
// Places a sphere of one size and colour (or the random colour).
#include "editor/EditorEntity.h"

#include <cstdint>

namespace lv {

class EditorEntity_Ball : public EditorEntity {
public:
    EditorEntity_Ball(SceneManager& board, ToolHost& host, uint32_t size, uint32_t colour);
    bool place() override;
    void revert() override;
    void reset() override;
    void setSize(uint32_t size);
    uint32_t size() const { return size_; }
    uint32_t colour() const { return colour_; }

private:
    void refreshGhost();
    uint32_t size_;
    uint32_t colour_;
};

} // namespace lv
