#pragma once
// A still picture placed by its top-left corner; fades in over half a second.
#include "land/MenuEntity.h"

namespace lv {

class StaticMenuEntity : public MenuEntity {
public:
    StaticMenuEntity(LandEntityId id, int32_t depth, LandPicture picture, uint32_t index, float left,
                     float top, float alpha);
    void update(float dt, DwellerManager& land) override;
    LandPicture picture() const { return picture_; }
    uint32_t index() const { return index_; }

protected:
    LandPicture picture_;
    uint32_t index_;
    float alpha_;
};

} // namespace lv
