#pragma once
// The one-window explanations. Each only chooses what it points at and when it ends;
// the window, its time and the end flags are Tutorial_SimpleHint's. They are kept in
// one file because each is a few lines of target choice.
#include "tutorial/Tutorial_SimpleHint.h"

namespace lv {

class Ball;

// A sphere hint that waits until the board is whole and holds a sphere it wants; of
// several it points at the one its window leaves the play clearest around.
class Tutorial_SphereHint : public Tutorial_SimpleHint {
public:
    Tutorial_SphereHint(uint32_t classNumber, TutorialManager& manager, uint32_t endFlags,
                        const char16_t* key)
        : Tutorial_SimpleHint(classNumber, manager, endFlags), key_(key) {}
    void start() override;
    bool update(float dt) override;

protected:
    virtual bool wants(const Ball& ball) const = 0;
    // Points at the best sphere wanted, once the board is whole.
    void choose();

private:
    const char16_t* key_;
};

// A hint at a fixed point of the level panel.
class Tutorial_PanelHint : public Tutorial_SimpleHint {
public:
    Tutorial_PanelHint(uint32_t classNumber, TutorialManager& manager, uint32_t endFlags, const char16_t* key,
                       float x, float y)
        : Tutorial_SimpleHint(classNumber, manager, endFlags), key_(key), x_(x), y_(y) {}
    void start() override;

private:
    const char16_t* key_;
    float x_, y_;
};

class Tutorial_GatheringGoldRims : public Tutorial_SphereHint {
public:
    explicit Tutorial_GatheringGoldRims(TutorialManager& manager);
    void onChainCompleted(const std::vector<ChainLink>& chain) override;

protected:
    bool wants(const Ball& ball) const override;
};

class Tutorial_Gold : public Tutorial_PanelHint {
public:
    explicit Tutorial_Gold(TutorialManager& manager);
};

class Tutorial_Time : public Tutorial_PanelHint {
public:
    explicit Tutorial_Time(TutorialManager& manager);
};

class Tutorial_SilverRim : public Tutorial_SphereHint {
public:
    explicit Tutorial_SilverRim(TutorialManager& manager);

protected:
    bool wants(const Ball& ball) const override;
};

class Tutorial_RimsPanel : public Tutorial_PanelHint {
public:
    explicit Tutorial_RimsPanel(TutorialManager& manager);
};

// Classes 10 and 11: a sphere that froze from the start (10) or during play (11).
class Tutorial_FrozenSpheres : public Tutorial_SimpleHint {
public:
    explicit Tutorial_FrozenSpheres(TutorialManager& manager, bool fromStart = true);
    void start() override;
    bool update(float dt) override;

private:
    bool look();
    bool fromStart_;
};

class Tutorial_GradualFrozenSpheres : public Tutorial_FrozenSpheres {
public:
    explicit Tutorial_GradualFrozenSpheres(TutorialManager& manager);
};

class Tutorial_Obstacle5x : public Tutorial_SimpleHint {
public:
    explicit Tutorial_Obstacle5x(TutorialManager& manager);
    void start() override;
};

class Tutorial_InvObstacle : public Tutorial_SimpleHint {
public:
    explicit Tutorial_InvObstacle(TutorialManager& manager);
    void start() override;
};

class Tutorial_Bonus : public Tutorial_SimpleHint {
public:
    // kind must be a bonus kind; the manager checks before creating.
    Tutorial_Bonus(TutorialManager& manager, uint32_t kind);
    void start() override;
    uint32_t classId() const override;

private:
    uint32_t kind_;
};

class Tutorial_Gem : public Tutorial_PanelHint {
public:
    // gemKind 1-4; the manager checks before creating.
    Tutorial_Gem(TutorialManager& manager, uint32_t gemKind);
    void start() override;
    uint32_t classId() const override;

private:
    uint32_t gemKind_;
};

} // namespace lv
