#pragma once
// Attaches a bonus of one kind to the sphere under the pointer.
#include "editor/EditorEntity.h"

#include <cstdint>

namespace lv {

class EditorEntity_Bonus : public EditorEntity {
public:
    EditorEntity_Bonus(SceneManager& board, ToolHost& host, uint32_t kind);
    bool place() override;
    void revert() override;

private:
    uint32_t kind_;
};

} // namespace lv
