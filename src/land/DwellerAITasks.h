#pragma once
// The tasks a land character performs. Lengths are in seconds; "plays" counts whole
// plays of an animation row (frames × frame time).
#include "land/DwellerAITask.h"

#include <memory>
#include <string_view>
#include <vector>

namespace lv {

// Base of the tasks a route script can name.
class DwellerAITask_Function : public DwellerAITask {
public:
    DwellerAITask_Function(Dweller* owner, std::u16string name)
        : DwellerAITask(owner), name_(std::move(name)) {}
    std::u16string name() const override { return name_; }

protected:
    std::u16string name_;
};

class DwellerAITask_Path : public DwellerAITask {
public:
    DwellerAITask_Path(Dweller* owner, std::vector<LandPoint> points)
        : DwellerAITask(owner), points_(std::move(points)) {}
    float timeEstimate() const override;
    uint32_t startDirection() const override;
    uint32_t endDirection() const override;
    bool start() override;
    bool update(float dt) override;
    std::u16string name() const override { return u"Path"; }
    TaskKind kind() const override { return TaskKind::Path; }
    const std::vector<LandPoint>& points() const { return points_; }

private:
    std::vector<LandPoint> points_;
    size_t next_ = 0;
    uint32_t direction_ = kNoDirection;
};

class DwellerAITask_SetPosition : public DwellerAITask_Function {
public:
    explicit DwellerAITask_SetPosition(Dweller* o) : DwellerAITask_Function(o, u"SetPosition") {}
    // Placing needs no turn first.
    uint32_t startDirection() const override { return kNoDirection; }
    uint32_t endDirection() const override { return direction_; }
    bool start() override;
    bool update(float) override { return false; }
    uint32_t argumentCount() const override { return 3; }
    bool setArguments(const std::vector<uint32_t>& args, const char16_t* kindName) override;
    float x = 0.0f, y = 0.0f;

private:
    uint32_t direction_ = 0;
};

// Stands playing "Stay" in one row, with random idle pauses between plays.
class DwellerAITask_Stay : public DwellerAITask_Function {
public:
    explicit DwellerAITask_Stay(Dweller* o, std::u16string name = u"Stay")
        : DwellerAITask_Function(o, name) {}
    float timeEstimate() const override;
    uint32_t startDirection() const override;
    uint32_t endDirection() const override { return startDirection(); }
    bool start() override;
    bool update(float dt) override;
    void onFinished() override;
    uint32_t argumentCount() const override { return 2; }
    bool setArguments(const std::vector<uint32_t>& args, const char16_t* kindName) override;
    // A conversation's listener: a fixed length facing the speaker.
    void setFixed(float length, uint32_t direction) {
        fixedLength_ = length;
        direction_ = direction;
    }
    uint32_t plays = 1;
    uint32_t row = 0;

private:
    float length() const;
    float fixedLength_ = -1.0f;
    uint32_t direction_ = kNoDirection;
    float phase_ = 0.0f;
    bool idle_ = false;
    float savedPeriod_ = 0.0f;
};

class DwellerAITask_Wait : public DwellerAITask_Function {
public:
    explicit DwellerAITask_Wait(Dweller* o) : DwellerAITask_Function(o, u"Wait") {}
    uint32_t startDirection() const override { return direction_; }
    uint32_t endDirection() const override { return direction_; }
    bool start() override;
    bool update(float dt) override;
    uint32_t argumentCount() const override { return 2; }
    bool setArguments(const std::vector<uint32_t>& args, const char16_t* kindName) override;
    uint32_t milliseconds = 0;

private:
    uint32_t direction_ = 0;
};

class DwellerAITask_Rotate : public DwellerAITask_Function {
public:
    // A turn passes at most three directions on its way.
    explicit DwellerAITask_Rotate(Dweller* o) : DwellerAITask_Function(o, u"Rotate") { steps_.reserve(3); }
    DwellerAITask_Rotate(Dweller* o, uint32_t from, uint32_t to) : DwellerAITask_Function(o, u"Rotate") {
        steps_.reserve(3);
        setDirections(from, to);
    }
    void setDirections(uint32_t from, uint32_t to);
    uint32_t startDirection() const override { return from_; }
    uint32_t endDirection() const override { return to_; }
    float timeEstimate() const override;
    bool start() override;
    bool update(float dt) override;
    bool setArguments(const std::vector<uint32_t>&, const char16_t*) override { return true; }
    TaskKind kind() const override { return TaskKind::Turn; }
    bool fromScript = false;

private:
    float stepTime() const;
    std::vector<uint32_t> steps_; // the intermediate directions
    uint32_t from_ = kNoDirection, to_ = kNoDirection;
    size_t step_ = 0;
    float stepLeft_ = 0.0f;
};

// Plays one animation row for a number of plays: Farm, Sit, Dance, script Talk, Wave.
class DwellerAITask_Play : public DwellerAITask_Function {
public:
    DwellerAITask_Play(Dweller* o, std::u16string name, uint32_t anim)
        : DwellerAITask_Function(o, name), anim_(anim) {}
    float timeEstimate() const override;
    uint32_t startDirection() const override { return direction_; }
    uint32_t endDirection() const override;
    bool start() override;
    bool update(float dt) override;
    uint32_t argumentCount() const override { return 1; }
    bool setArguments(const std::vector<uint32_t>& args, const char16_t* kindName) override;
    uint32_t plays = 1;
    // A fixed length instead of plays (the final celebration's dance and wave), 0: none.
    float fixedLength = 0.0f;

protected:
    virtual void onStart() {}
    virtual void onEnd() {}
    float playLength() const;
    uint32_t anim_;
    uint32_t playedAnim_ = kNoAnim;
    uint32_t direction_ = kNoDirection;
};

class DwellerAITask_Farm : public DwellerAITask_Play {
public:
    explicit DwellerAITask_Farm(Dweller* o) : DwellerAITask_Play(o, u"Farm", AnimFarm) {}

protected:
    void onStart() override;
    void onEnd() override;
};
class DwellerAITask_Sit : public DwellerAITask_Play {
public:
    explicit DwellerAITask_Sit(Dweller* o) : DwellerAITask_Play(o, u"Sit", AnimSit) {}
};
class DwellerAITask_Dance : public DwellerAITask_Play {
public:
    explicit DwellerAITask_Dance(Dweller* o) : DwellerAITask_Play(o, u"Dance", AnimDance) {}

protected:
    void onStart() override;
};
class DwellerAITask_Wave : public DwellerAITask_Play {
public:
    explicit DwellerAITask_Wave(Dweller* o, std::u16string name = u"Wave")
        : DwellerAITask_Play(o, name, AnimWave) {
        direction_ = 0;
    }
    bool start() override;
    bool setArguments(const std::vector<uint32_t>& args, const char16_t* kindName) override;
};
// The script's "Talk": talking alone facing a direction.
class DwellerAITask_Talk : public DwellerAITask_Play {
public:
    explicit DwellerAITask_Talk(Dweller* o) : DwellerAITask_Play(o, u"Talk(wp)", AnimTalk) {}
    uint32_t argumentCount() const override { return 2; }
    bool setArguments(const std::vector<uint32_t>& args, const char16_t* kindName) override;
};

// One talk bubble of a conversation ("Talk", or "Sing" for a character without it).
class DwellerAITask_TalkSimple : public DwellerAITask {
public:
    DwellerAITask_TalkSimple(Dweller* o, uint32_t direction);
    float timeEstimate() const override { return started_ ? remaining_ : length_; }
    uint32_t startDirection() const override { return direction_; }
    uint32_t endDirection() const override { return direction_; }
    bool start() override;
    bool update(float dt) override;
    std::u16string name() const override { return u"Talk"; }
    float length() const { return length_; }

private:
    uint32_t anim_;
    uint32_t sequence_ = 0;
    uint32_t direction_;
    float length_ = 0.0f;
    bool started_ = false;
};

class DwellerAITask_Cast : public DwellerAITask_Function {
public:
    DwellerAITask_Cast(Dweller* o, bool rain)
        : DwellerAITask_Function(o, rain ? u"CastRain" : u"CastFirework"), rain_(rain) {}
    float timeEstimate() const override;
    uint32_t startDirection() const override { return row == 0 ? 3u : 5u; }
    uint32_t endDirection() const override { return startDirection(); }
    bool start() override;
    bool update(float dt) override;
    uint32_t argumentCount() const override { return 1; }
    bool setArguments(const std::vector<uint32_t>& args, const char16_t* kindName) override;
    TaskKind kind() const override { return TaskKind::Cast; }
    uint32_t row = 0;

private:
    bool rain_;
    bool effectDone_ = false;
};

class DwellerAITask_Teleport : public DwellerAITask_Function {
public:
    explicit DwellerAITask_Teleport(Dweller* o) : DwellerAITask_Function(o, u"Teleport") {}
    float timeEstimate() const override;
    uint32_t startDirection() const override { return 0; }
    uint32_t endDirection() const override { return 0; }
    bool start() override;
    bool update(float dt) override;
    uint32_t argumentCount() const override { return 2; }
    bool setArguments(const std::vector<uint32_t>& args, const char16_t* kindName) override;
    TaskKind kind() const override { return TaskKind::Teleport; }
    float x = 0.0f, y = 0.0f;
    bool forced = false;
    // Removes the character once it has vanished.
    bool vanish = false;

private:
    int phase_ = 0;
    float phaseLeft_ = 0.0f;
    float destX_ = 0.0f, destY_ = 0.0f;
    bool badLuck_ = false;
};

// The Mage's fall into the lake after a teleport went wrong.
class DwellerAITask_Fall : public DwellerAITask {
public:
    explicit DwellerAITask_Fall(Dweller* o) : DwellerAITask(o) {}
    uint32_t startDirection() const override { return 0; }
    uint32_t endDirection() const override { return 0; }
    bool start() override;
    bool update(float dt) override;
    void interrupt() override;
    void onFinished() override;
    std::u16string name() const override { return u"Fall"; }
    TaskKind kind() const override { return TaskKind::Fall; }

private:
    void enterPhase(int phase);
    int phase_ = 0;
    float phaseLeft_ = 0.0f;
};

class DwellerAITask_Disappear : public DwellerAITask_Function {
public:
    explicit DwellerAITask_Disappear(Dweller* o) : DwellerAITask_Function(o, u"Disappear") {}
    float timeEstimate() const override;
    uint32_t startDirection() const override { return direction_; }
    uint32_t endDirection() const override { return direction_; }
    bool start() override;
    bool update(float dt) override;
    uint32_t argumentCount() const override { return 3; }
    bool setArguments(const std::vector<uint32_t>& args, const char16_t* kindName) override;
    float seconds = 1.0f;
    bool water = false;

private:
    uint32_t direction_ = 7;
    int phase_ = 0;
    float phaseLeft_ = 0.0f;
};

class DwellerAITask_SilenceAdj : public DwellerAITask_Function {
public:
    DwellerAITask_SilenceAdj(Dweller* o, bool begin)
        : DwellerAITask_Function(o, begin ? u"StartSilence" : u"EndSilence"), begin_(begin) {}
    bool start() override;
    bool update(float) override;
    TaskKind kind() const override { return TaskKind::Silence; }

private:
    bool begin_;
};

class DwellerAITask_Income : public DwellerAITask_Function {
public:
    DwellerAITask_Income(Dweller* o, std::u16string name, uint32_t income)
        : DwellerAITask_Function(o, name), income_(income) {}
    bool start() override;
    bool update(float) override { return false; }
    uint32_t argumentCount() const override { return 1; }
    bool setArguments(const std::vector<uint32_t>& args, const char16_t* kindName) override;
    uint32_t delayMs = 0;

private:
    uint32_t income_;
};

// The Donkey's two states; the Donkey brain switches between them.
class DwellerAITask_Follow : public DwellerAITask {
public:
    DwellerAITask_Follow(Dweller* o, Dweller* leader) : DwellerAITask(o), leader_(leader) {}
    float timeEstimate() const override { return -1.0f; }
    bool start() override;
    bool update(float dt) override;
    std::u16string name() const override { return u"Follow"; }

private:
    Dweller* leader_;
};
class DwellerAITask_StayTillCalled : public DwellerAITask {
public:
    DwellerAITask_StayTillCalled(Dweller* o, uint32_t direction) : DwellerAITask(o), direction_(direction) {}
    float timeEstimate() const override { return -1.0f; }
    bool start() override;
    bool update(float dt) override;
    std::u16string name() const override { return u"Stay"; }

private:
    uint32_t direction_;
    float phase_ = 0.0f;
    bool idle_ = false;
};

// Route scripts.
bool isRouteAction(std::u16string_view name);
std::unique_ptr<DwellerAITask> makeRouteTask(std::u16string_view name, Dweller* owner);
std::unique_ptr<DwellerAITask> makePathTask(std::vector<LandPoint> points, bool reversed, Dweller* owner);
// A random idle pause between "MinStayIdleTime" and "MaxStayIdleTime".
float randomIdlePause(const Dweller& d);
// A one-off land animation beside a character (notes, portals, a splash); a life of 0
// plays it once.
void addDisposable(Dweller& d, uint32_t animation, float x, float y, float life = 0.0f);

} // namespace lv
