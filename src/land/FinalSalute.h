#pragma once
// The fireworks of the final celebration: the Mage's rockets and the three bursts they
// end in, sharing one set of settings read when the salute task is made.
#include "land/DwellerAITask.h"
#include "land/MenuEntity.h"

#include <memory>

namespace lv {

class GameSettings;

struct FinalSaluteSettings {
    LandPoint rainShift, sphereBigShift, sphereSmallShift;
    float rocketScaleStart = 0.0f, rocketScaleEnd = 0.0f;
    int32_t cascadePeriodMin = 0, cascadePeriodMax = 0; // milliseconds
    int32_t cascadeCountMin = 10, cascadeCountMax = 15;
    uint32_t colours[10];
    float rainFps = 20.0f, sphereFps = 20.0f, cascadeFps = 20.0f;
    float cascadeRadius = 70.0f;

    // From game.ini; what is missing keeps its default.
    static FinalSaluteSettings read(const GameSettings& settings);
};

class FinalSaluteRocket : public MenuEntity {
public:
    FinalSaluteRocket(LandPoint target, const FinalSaluteSettings& settings, LandPoint launch);
    void update(float dt, DwellerManager& land) override;
    float flightTime() const { return flight_; }
    float remaining() const { return remaining_; }
    float alpha() const { return alpha_; }

private:
    LandPoint target_;
    // A copy: the last rockets and their bursts outlive the salute task that read it.
    FinalSaluteSettings settings_;
    LandPoint velocity_;
    float flight_;
    float remaining_;
    float scale_;
    float scaleRate_;
    float alpha_ = 1.0f;
};

// A burst: one or two pictures played once in a colour, or a cascade of sparks.
class SaluteBurst : public MenuEntity {
public:
    enum Kind { Sphere, Rain, Cascade };
    SaluteBurst(Kind kind, LandPoint at, const FinalSaluteSettings& settings, DwellerManager& land);
    void update(float dt, DwellerManager& land) override;
    Kind kind() const { return kind_; }

private:
    Kind kind_;
    LandPoint at_;
    // A copy: the last rockets and their bursts outlive the salute task that read it.
    FinalSaluteSettings settings_;
    LandAnimator first_, second_;
    uint32_t colour1_, colour2_;
    // Cascade.
    uint32_t sparksLeft_ = 0;
    float sparkCountdown_ = 0.0f;
    struct Spark {
        LandPoint at;
        uint32_t colour;
        float time;
    };
    Spark sparks_[25];
    uint32_t alive_ = 0;
    uint32_t sparkFrames_ = 8;
};

// The Mage's salute: the cast held at frame 8, rockets launched again and again.
class DwellerAITask_CastFinalSalute : public DwellerAITask {
public:
    explicit DwellerAITask_CastFinalSalute(Dweller* owner);
    float timeEstimate() const override { return remaining_; }
    uint32_t startDirection() const override { return 5; }
    uint32_t endDirection() const override { return 5; }
    bool start() override;
    bool update(float dt) override;
    std::u16string name() const override { return u"CastFinalSalute"; }
    TaskKind kind() const override { return TaskKind::Cast; }
    uint32_t rocketsLaunched() const { return rockets_; }

private:
    std::unique_ptr<FinalSaluteSettings> settings_;
    int phase_ = 0;
    float phaseLeft_ = 0.0f;
    uint32_t rockets_ = 0;
};

} // namespace lv
