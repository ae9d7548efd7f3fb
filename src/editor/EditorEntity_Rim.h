#pragma once
// Puts a gold or silver rim on the sphere under the pointer.
#include "editor/EditorEntity.h"

#include <cstdint>

namespace lv {

class EditorEntity_Rim : public EditorEntity {
public:
    EditorEntity_Rim(SceneManager& board, ToolHost& host, uint32_t rim);
    bool place() override;
    void revert() override;

private:
    uint32_t rim_;
};

} // namespace lv
