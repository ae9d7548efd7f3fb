#pragma once
// Places an obstacle of one kind (the third kind is indestructible).
#include "editor/EditorEntity.h"

#include <cstdint>

namespace lv {

class EditorEntity_Barrier : public EditorEntity {
public:
    EditorEntity_Barrier(SceneManager& board, ToolHost& host, uint32_t kind);
    bool place() override;
    void revert() override;

private:
    uint32_t kind_;
};

} // namespace lv
