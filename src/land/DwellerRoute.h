#pragma once
// A character's route: the nodes its waypoints script describes (walks, actions and
// conditional sections), walked one task at a time and looping forever.
#include "land/LandTypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

class Dweller;
class DwellerAITask;

// What a route's conditions look at.
class RouteWorld {
public:
    virtual ~RouteWorld() = default;
    virtual float activityTimer(uint32_t activity) const = 0;
    // 0 empty, 1 basic structure, 2 upgrade.
    virtual uint32_t siteState(uint32_t site) const = 0;
};

class DwellerRouteNode {
public:
    virtual ~DwellerRouteNode() = default;
    virtual bool enter(const RouteWorld& world) = 0;
    // The node's next task; null when it is used up.
    virtual DwellerAITask* nextTask(const RouteWorld& world) = 0;
};

// A path walk or an action: one task per arming.
class DwellerRouteNode_Task : public DwellerRouteNode {
public:
    explicit DwellerRouteNode_Task(std::unique_ptr<DwellerAITask> task);
    ~DwellerRouteNode_Task() override;
    bool enter(const RouteWorld&) override {
        armed_ = true;
        return true;
    }
    DwellerAITask* nextTask(const RouteWorld&) override;
    DwellerAITask* task() const { return task_.get(); }

private:
    std::unique_ptr<DwellerAITask> task_;
    bool armed_ = false;
};
using DwellerRouteNode_Path = DwellerRouteNode_Task;
using DwellerRouteNode_Function = DwellerRouteNode_Task;

struct RouteCondition {
    bool timer = false;
    uint32_t activity = LastFarming;
    float threshold = 0.0f;
    struct Item {
        uint32_t site = 0;
        bool upgrade = false;
        bool negate = false;
    };
    std::vector<Item> items;
    bool holds(const RouteWorld& world) const;
};

class DwellerRouteNode_ConditionBlock : public DwellerRouteNode {
public:
    RouteCondition condition;
    std::vector<std::unique_ptr<DwellerRouteNode>> children;

    bool enter(const RouteWorld& world) override;
    DwellerAITask* nextTask(const RouteWorld& world) override;

private:
    size_t current_ = 0;
};

class DwellerRoute {
public:
    std::vector<std::unique_ptr<DwellerRouteNode>> nodes;

    // Puts the cursor on the first node that can run; false when none can.
    bool start(const RouteWorld& world);
    // The next task, looping past the end; null when the route yields nothing.
    DwellerAITask* advance(const RouteWorld& world);
    bool started() const { return started_; }

private:
    size_t cursor_ = 0;
    bool started_ = false;
};

// Reads a route script's text (without its byte-order mark) into the route. Tasks are
// made for `owner` (may be null when only the script is checked); `kindName` names the
// character in messages. False when the reading ended at a fault of the file's blocks.
bool readRouteText(std::u16string text, const char16_t* kindName, Dweller* owner, DwellerRoute& route);
// "system\waypoints\<kind><route>_waypoints.txt"; false when it cannot be opened.
bool loadRoute(Dweller& owner, DwellerRoute& route);

} // namespace lv
