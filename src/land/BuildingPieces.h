#pragma once
// The moving parts of structures: the galley, the mine door, the mine wheel and the
// caravel with its voyage.
#include "land/MenuEntity.h"

namespace lv {

// A structure picture that animates in place.
class Building_Animated : public MenuEntity {
public:
    Building_Animated(uint32_t id, LandPicture picture, uint32_t index, uint32_t animation, float x, float y,
                      int32_t depth, float period, uint32_t frames);
    void update(float dt, DwellerManager& land) override;

protected:
    LandPicture picture_;
    uint32_t index_;
    uint32_t animation_;
    LandAnimator anim_;
};

class Building_Galera : public Building_Animated {
public:
    Building_Galera(float x, float y, int32_t depth, uint32_t frames);
};

class Building_MineWheel : public Building_Animated {
public:
    Building_MineWheel(float x, float y, int32_t depth, uint32_t frames);
};

// Opens (plays its first row) when the Dwarf goes in; otherwise blinks now and then.
class Building_Door : public Building_Animated {
public:
    Building_Door(float x, float y, int32_t depth, uint32_t frames);
    void update(float dt, DwellerManager& land) override;
    void open() { opening_ = true, anim_.reset(); }
    bool opening() const { return opening_; }

private:
    bool opening_ = false;
    float pause_ = 0.5f;
};

class Building_Karavella : public MenuEntity {
public:
    explicit Building_Karavella(int32_t depth);
    void update(float dt, DwellerManager& land) override { step(dt, land, true); }
    void simulate(float dt, DwellerManager& land) override { step(dt, land, false); }
    int state() const { return state_; }

private:
    void step(float dt, DwellerManager& land, bool visible);
    void enter(int state, DwellerManager& land, bool audible);
    int state_ = 0;
    float elapsed_ = 0.0f;
    float duration_ = 0.0f;
    float startX_ = 0.0f, startY_ = 0.0f;
};

} // namespace lv
