#pragma once
// Freezes the sphere under the pointer.
#include "editor/EditorEntity.h"

#include <cstdint>

namespace lv {

class EditorEntity_Freeze : public EditorEntity {
public:
    EditorEntity_Freeze(SceneManager& board, ToolHost& host);
    bool place() override;
    void revert() override;
};

} // namespace lv
