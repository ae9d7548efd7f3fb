#pragma once
#include "graphics/TextMesh.h"
#include "ui/mGUIWidget.h"

#include <string>
#include <vector>

namespace lv {

// Credits that wait, then scroll up for ever: one line per LF of the text, centred on
// x = 400; lines fade in through the lowest line of the visible area and out through
// its top 10 pixels, and a line that leaves at the top joins the bottom of the list.
class mGUICreditsText : public mGUIWidget {
public:
    static constexpr float kWait = 2.0f;
    static constexpr float kSpeed = 15.0f;
    static constexpr float kFadeOut = 10.0f;

    // The visible area starts at top and holds visibleLines lines.
    mGUICreditsText(GUIWindow* window, float top, int fontId, std::u16string_view text,
                    uint32_t visibleLines);

    bool isValid() const override { return font_ != nullptr && !lines_.empty(); }
    void draw(float dt) override;

    size_t lineCount() const { return lines_.size(); }
    // Middle of line i.
    float lineY(size_t i) const { return lines_[i].y; }
    float lineAlpha(size_t i) const { return lines_[i].alpha; }

private:
    struct Line {
        TextMesh mesh;
        float y;
        float alpha;
    };
    float alphaAt(float y) const;

    const Font* font_;
    float top_;
    float pitch_ = 0.0f;
    float bottomEdge_ = 0.0f;
    float wait_ = kWait;
    std::vector<Line> lines_;
};

} // namespace lv
