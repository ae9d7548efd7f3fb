#pragma once
// A number of the level panel, drawn from the top-left point the panel's art gives
// (the counters' rows), rebuilt only when its value changes.
#include "graphics/TextMesh.h"
#include "ui/mGUIWidget.h"

#include <cstdint>

namespace lv {

class PanelNumber final : public mGUIWidget {
public:
    PanelNumber(GUIWindow* window, float left, float top, int fontId);

    bool isValid() const override { return font_ != nullptr; }
    void draw(float dt) override;

    void setValue(uint32_t value);
    uint32_t value() const { return value_; }
    bool hasValue() const { return shown_; }
    const TextMesh& mesh() const { return mesh_; }

private:
    const Font* font_;
    float left_, top_;
    uint32_t value_ = 0;
    bool shown_ = false;
    TextMesh mesh_;
};

} // namespace lv
