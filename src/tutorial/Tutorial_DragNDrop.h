#pragma once
// The second lesson: once every sphere has appeared, a chain of four is marked and the
// drawn cursor drags along it, with "DragHint" in a window clear of the chain. The
// lesson ends with the player's next completed chain.
#include "tutorial/HintWindow.h"
#include "tutorial/Tutorial.h"
#include "tutorial/VirtualCursorPath.h"

namespace lv {

// A sphere of a demonstration, kept by value: the sphere itself may leave the board
// before the tutorial is deleted.
struct ShownSphere {
    float x, y;
    uint32_t size;
};

class Tutorial_DragNDrop : public Tutorial {
public:
    static constexpr uint32_t kMoveLength = 4;
    static constexpr uint32_t kMoveAttempts = 16;
    static constexpr float kMarkAlpha = float(0x88) / 255.0f;

    explicit Tutorial_DragNDrop(TutorialManager& manager);
    ~Tutorial_DragNDrop() override;

    void onChainCompleted(const std::vector<ChainLink>& chain) override;
    bool update(float dt) override;
    bool holdsClock() const override { return window_.shown(); }
    // The shown chain is gone: a new one is shown once the board is dealt again.
    void onBoardShuffled() override;
    void draw(BoardCanvas& canvas) const override;

    bool demonstrating() const { return !shown_.empty(); }
    const std::vector<ShownSphere>& shownChain() const { return shown_; }
    const HintWindow& window() const { return window_; }
    const VirtualCursorPath& cursor() const { return cursor_; }

private:
    bool allSpheresIn() const;
    void begin();

    HintWindow window_;
    VirtualCursorPath cursor_;
    std::vector<ShownSphere> shown_;
};

// Centre for a window of half size (w, h) clear of the spheres and of the lines between
// them, inside the board when it can be, hiding least of the other spheres (the share of
// each that it covers) and then nearest to the shown ones; false when there is none.
bool findClearWindowCentre(const std::vector<ShownSphere>& spheres, const std::vector<ShownSphere>& others,
                           float w, float h, float& x, float& y);
// Marks and lines of a shown chain.
void drawShownChain(BoardCanvas& canvas, const std::vector<ShownSphere>& spheres, float alpha);

} // namespace lv
