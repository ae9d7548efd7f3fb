/*
 * Reads a waypoints script into a tree of nodes and then hands out the tasks of that tree one by
 * one, in an endless loop. Named blocks of the script become point lists, and Route blocks become
 * nodes that refer to those lists, so a path has to stand before the route that uses it. At run
 * time start() enters the first node that accepts, and advance() then draws tasks from the current
 * node until it is used up and moves on to the next one that can be entered. Conditions are tested
 * on entering a node, so a section under way is finished even if its condition stops holding. The
 * nodes own the tasks, and the same task objects come back on each lap.
 */
#include "land/DwellerRoute.h"

#include "data/FileStream.h"
#include "data/StripComments.h"
#include "land/Dweller.h"
#include "land/DwellerAITasks.h"
#include "land/DwellerManager.h"
#include "platform/Log.h"
#include "platform/Text.h"

#include <cstdlib>
#include <map>

namespace lv {

// ---- Nodes ------------------------------------------------------------------------

DwellerRouteNode_Task::DwellerRouteNode_Task(std::unique_ptr<DwellerAITask> task) : task_(std::move(task)) {}
// Defined here because the header only forward-declares DwellerAITask, and unique_ptr needs the
// complete type to delete it.
DwellerRouteNode_Task::~DwellerRouteNode_Task() = default;

// Gives the task once per enter(): the flag is cleared as the task is handed out, so the next call
// returns null and the caller moves on. The pointer stays owned by this node.
DwellerAITask* DwellerRouteNode_Task::nextTask(const RouteWorld&) {
    if (!armed_)
        return nullptr;
    armed_ = false;
    return task_.get();
}

// A timer condition compares one activity timer with the threshold, and equality does not count.
// Otherwise the items are alternatives: one that holds is enough, and an empty list never holds.
bool RouteCondition::holds(const RouteWorld& world) const {
    if (timer)
        return world.activityTimer(activity) > threshold;
    for (const Item& item : items) {
        // The state must match exactly, so a basic item does not hold for a site in state 2. With
        // negate the result is turned round: for a site in state 0, a plain item fails and a
        // negated one holds.
        bool built = world.siteState(item.site) == (item.upgrade ? 2u : 1u);
        if (built != item.negate)
            return true;
    }
    return false;
}

// Succeeds if the condition holds and some child can be entered too, leaving current_ on that
// child. A section with no children, or with nothing but nested sections that refuse, is therefore
// passed over by the caller.
bool DwellerRouteNode_ConditionBlock::enter(const RouteWorld& world) {
    if (!condition.holds(world))
        return false;
    for (current_ = 0; current_ < children.size(); ++current_)
        if (children[current_]->enter(world))
            return true;
    return false;
}

// Draws from the current child until it returns null, then enters the next willing one and loops
// back to ask it. When no child is left, current_ equals the child count and further calls return
// null until enter() resets it.
DwellerAITask* DwellerRouteNode_ConditionBlock::nextTask(const RouteWorld& world) {
    while (current_ < children.size()) {
        if (DwellerAITask* t = children[current_]->nextTask(world))
            return t;
        // The child is used up: the next one that can be entered gives its task.
        while (++current_ < children.size())
            if (children[current_]->enter(world))
                break;
    }
    return nullptr;
}

// Must succeed before advance() gives anything. It enters the node it settles on, so the first
// advance() can take a task from it directly. Calling it again restarts the route from the front.
bool DwellerRoute::start(const RouteWorld& world) {
    started_ = false;
    for (cursor_ = 0; cursor_ < nodes.size(); ++cursor_)
        if (nodes[cursor_]->enter(world)) {
            started_ = true;
            return true;
        }
    cursor_ = 0;
    return false;
}

// The current node is asked first, as a section may still have tasks left. After that the
// following nodes are entered in order, which tests their conditions afresh.
DwellerAITask* DwellerRoute::advance(const RouteWorld& world) {
    if (!started_ || nodes.empty())
        return nullptr;
    if (DwellerAITask* t = nodes[cursor_]->nextTask(world))
        return t;
    // At most one pass round the loop and back to the node we began at.
    for (size_t step = 1; step <= nodes.size(); ++step) {
        // With three nodes and the cursor on 2, the steps try nodes 0, 1 and 2. The last step
        // returns to the starting node, which lets a route with a single node repeat itself.
        size_t i = (cursor_ + step) % nodes.size();
        if (!nodes[i]->enter(world))
            continue;
        cursor_ = i;
        if (DwellerAITask* t = nodes[i]->nextTask(world))
            return t;
    }
    return nullptr;
}

// ---- Reader -----------------------------------------------------------------------

namespace {

bool isSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}
bool isIdentStart(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}
bool isIdentChar(char16_t c) {
    return isIdentStart(c) || (c >= u'0' && c <= u'9');
}
bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

std::u16string trimmed(std::u16string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && isSpace(s[a]))
        ++a;
    while (b > a && isSpace(s[b - 1]))
        --b;
    return std::u16string(s.substr(a, b - a));
}

// Recursive-descent reader over the whole text. All methods share pos_, and each leaves it just
// behind what it consumed; the bounds test before each read of t_[pos_] is what keeps a truncated
// script from running past the end.
class RouteReader {
public:
    RouteReader(std::u16string text, const char16_t* kind, Dweller* owner)
        : t_(std::move(text)), kind_(kind), owner_(owner) {}

    // Top level: a sequence of name { ... } blocks. Several Route blocks append to the same node
    // list, and nodes read before a fault stay in the route even when the result is false.
    bool run(DwellerRoute& route) {
        skipSpace();
        while (pos_ < t_.size()) {
            if (!isIdentStart(t_[pos_])) {
                logFormat(u"Waypoints %s: identifier expected, '%c' found", kind_, unsigned(t_[pos_]));
                return false;
            }
            std::u16string id = identifier();
            skipSpace();
            if (pos_ >= t_.size() || t_[pos_] != u'{') {
                logFormat(u"Waypoints %s: expected '{' after %s at line %u", kind_, id.c_str(), lineAt(pos_));
                return false;
            }
            ++pos_;
            if (id == u"Route") {
                // A list that stopped early has not consumed its closing brace. Skipping it, if it
                // comes next, lets the following block still be read.
                if (!statements(route.nodes))
                    skipClosingBrace();
            } else {
                pathBlock(id);
            }
            skipSpace();
        }
        return true;
    }

private:
    void skipSpace() {
        while (pos_ < t_.size() && isSpace(t_[pos_]))
            ++pos_;
    }
    void skipClosingBrace() {
        skipSpace();
        if (pos_ < t_.size() && t_[pos_] == u'}')
            ++pos_;
    }
    // Moves past the entire identifier but returns at most its first 63 characters, so names that
    // differ only after that count as the same.
    std::u16string identifier() {
        size_t start = pos_;
        while (pos_ < t_.size() && isIdentChar(t_[pos_]))
            ++pos_;
        return t_.substr(start, std::min<size_t>(pos_ - start, 63));
    }
    // Line numbers start at 1 and are counted from the text after comment stripping.
    uint32_t lineAt(size_t at) const {
        uint32_t line = 1;
        for (size_t i = 0; i < at && i < t_.size(); ++i)
            if (t_[i] == u'\n')
                ++line;
        return line;
    }

    // Numbers are taken alternately as x and y: "120,80 200,95" gives the points (120, 80) and
    // (200, 95). Only digits have a meaning here; a sign or decimal point is skipped like any
    // other character, so 12.5 reads as the two numbers 12 and 5.
    void pathBlock(const std::u16string& name) {
        std::vector<LandPoint> points;
        bool haveX = false;
        float x = 0.0f;
        while (pos_ < t_.size() && t_[pos_] != u'}') {
            char16_t c = t_[pos_];
            if (isDigit(c)) {
                uint32_t v = 0;
                while (pos_ < t_.size() && isDigit(t_[pos_]))
                    v = v * 10 + uint32_t(t_[pos_++] - u'0');
                if (haveX)
                    points.push_back({x, float(v)});
                else
                    x = float(v);
                haveX = !haveX;
                continue;
            }
            // A comma is expected between x and y, when haveX is set. Elsewhere it is reported and
            // then skipped.
            if (c == u',' && !haveX)
                logFormat(u"Waypoints, path %s: unexpected ','", name.c_str());
            // Anything else in a path is skipped, so that a stray character cannot stall the reader.
            ++pos_;
        }
        if (pos_ < t_.size())
            ++pos_;
        // An x left without its y is reported and dropped; the complete points before it are kept.
        if (haveX)
            logFormat(u"Waypoints reader, path %s: - unexpected end of path", name.c_str());
        // A path without points is not stored, so a route naming it gets the undefined block
        // message. A later path of the same name replaces the earlier one for the routes that
        // follow.
        if (!points.empty())
            paths_[name] = std::move(points);
    }

    // Reads statements up to and including the list's "}". False when it stopped early.
    bool statements(std::vector<std::unique_ptr<DwellerRouteNode>>& out) {
        bool reversed = false;
        for (;;) {
            skipSpace();
            // The end of the text closes the list as a brace would, without a message.
            if (pos_ >= t_.size())
                return true;
            char16_t c = t_[pos_];
            if (c == u'}') {
                ++pos_;
                return true;
            }
            if (c == u'~') {
                // The mark applies to the next statement and is cleared after it. Only a path
                // makes use of it.
                reversed = true;
                ++pos_;
                continue;
            }
            if (!isIdentStart(c)) {
                logFormat(u"Waypoints %s: failed to parse", kind_);
                ++pos_;
                return false;
            }
            std::u16string id = identifier();
            if (id == u"if") {
                if (!ifSection(out))
                    return false;
            } else if (isRouteAction(id)) {
                if (!action(id, out))
                    return false;
            } else {
                // An undefined path is reported and left out, and the rest of the list is still
                // read.
                auto it = paths_.find(id);
                if (it == paths_.end()) {
                    logFormat(u"Waypoints %s: route block contains reference to undefined block %s", kind_,
                              id.c_str());
                } else {
                    out.push_back(
                        std::make_unique<DwellerRouteNode_Path>(makePathTask(it->second, reversed, owner_)));
                }
            }
            reversed = false;
        }
    }

    // Reads "(arguments)" and adds the named task. False stops the surrounding list; true lets it
    // go on, even if this action was dropped.
    bool action(const std::u16string& name, std::vector<std::unique_ptr<DwellerRouteNode>>& out) {
        skipSpace();
        if (pos_ >= t_.size() || t_[pos_] != u'(') {
            logFormat(u"Waypoints %s: expected '(' after '%s'", kind_, name.c_str());
            return false;
        }
        ++pos_;
        size_t close = t_.find(u')', pos_);
        if (close == std::u16string::npos) {
            logFormat(u"Waypoints %s: ')' was not matched correctly", kind_);
            pos_ = t_.size();
            return false;
        }
        std::u16string_view list(t_.data() + pos_, close - pos_);
        pos_ = close + 1;
        std::vector<uint32_t> args;
        // Arguments are unsigned whole numbers separated by white space: "5 10" gives 5 and 10.
        // Any other character, a comma included, drops the action.
        for (size_t i = 0; i < list.size();) {
            if (isSpace(list[i])) {
                ++i;
                continue;
            }
            if (!isDigit(list[i])) {
                logFormat(u"%s waypoints: function %s - invalid arguments list", kind_, name.c_str());
                return true; // the action is dropped, the list goes on
            }
            uint32_t v = 0;
            while (i < list.size() && isDigit(list[i]))
                v = v * 10 + uint32_t(list[i++] - u'0');
            args.push_back(v);
        }
        std::unique_ptr<DwellerAITask> task = makeRouteTask(name, owner_);
        // The task itself decides whether the arguments fit. A refusal ends the list, unlike a
        // malformed argument list, which costs just this action.
        if (!task->setArguments(args, kind_)) {
            logFormat(u"Waypoints %s: failed to parse %s params", kind_, name.c_str());
            return false;
        }
        out.push_back(std::make_unique<DwellerRouteNode_Function>(std::move(task)));
        return true;
    }

    // Reads "(condition) { statements }", with the body handled by statements() so that sections
    // can nest. The condition ends at the first ")" and cannot contain parentheses of its own.
    bool ifSection(std::vector<std::unique_ptr<DwellerRouteNode>>& out) {
        skipSpace();
        if (pos_ >= t_.size() || t_[pos_] != u'(') {
            logFormat(u"Waypoints %s: expected '(' after 'if'", kind_);
            return false;
        }
        ++pos_;
        size_t close = t_.find(u')', pos_);
        if (close == std::u16string::npos) {
            logFormat(u"Waypoints %s: ')' was not matched correctly", kind_);
            pos_ = t_.size();
            return false;
        }
        std::u16string text = t_.substr(pos_, close - pos_);
        pos_ = close + 1;
        auto node = std::make_unique<DwellerRouteNode_ConditionBlock>();
        node->condition = parseCondition(text);
        skipSpace();
        // Without a body the condition is discarded and reading goes on, so the statements after
        // it join the surrounding list unconditionally.
        if (pos_ >= t_.size() || t_[pos_] != u'{') {
            logFormat(u"Waypoints %s: expected '{' to start 'if' block", kind_);
            return true;
        }
        ++pos_;
        // The section is kept with the children read so far even if its body stopped early, and
        // the surrounding list continues.
        bool whole = statements(node->children);
        out.push_back(std::move(node));
        if (!whole)
            skipClosingBrace();
        return true;
    }

    // A ">" anywhere makes it a timer test, "name > number". Otherwise the text is a
    // comma-separated list of site keys, each of which may begin with "!".
    RouteCondition parseCondition(const std::u16string& text) {
        RouteCondition c;
        size_t gt = text.find(u'>');
        if (gt != std::u16string::npos) {
            c.timer = true;
            std::u16string name = trimmed(std::u16string_view(text).substr(0, gt));
            float v[1] = {0.0f};
            bool number = scanFloatValue(std::u16string_view(text).substr(gt + 1), v[0]);
            bool known = false;
            for (uint32_t a = 0; a < kActivityCount; ++a)
                if (name == kActivityNames[a]) {
                    c.activity = a;
                    known = true;
                }
            // An unknown name or unreadable number falls back to LastFarming above 100, so the
            // section still has a usable timer condition.
            if (!known || !number) {
                logFormat(u"%s waypoints: ConditionBlock: %s - unknown variable", kind_, text.c_str());
                c.activity = LastFarming;
                c.threshold = 100.0f;
            } else {
                c.threshold = v[0];
            }
            return c;
        }
        size_t pos = 0;
        // The test includes pos == size, so an empty text or a trailing comma yields one empty
        // item, which goes through the same lookup as the others.
        while (pos <= text.size()) {
            size_t comma = text.find(u',', pos);
            std::u16string item = trimmed(std::u16string_view(text).substr(
                pos, comma == std::u16string::npos ? text.npos : comma - pos));
            RouteCondition::Item it;
            std::u16string key = item;
            if (!key.empty() && key[0] == u'!') {
                it.negate = true;
                key = trimmed(std::u16string_view(key).substr(1));
            }
            bool found = false;
            for (uint32_t s = 0; s < kSiteCount && !found; ++s) {
                if (key == kBasicKeys[s]) {
                    it.site = s;
                    found = true;
                } else if (key == kUpgradeKeys[s]) {
                    it.site = s;
                    it.upgrade = true;
                    found = true;
                }
            }
            // Unknown items are reported and left out. If none remains, the condition has no items
            // and never holds.
            if (found) {
                c.items.push_back(it);
            } else {
                std::u16string owner = formatU16(u"%s waypoints: ConditionBlock: %s", kind_, text.c_str());
                logFormat(u"%s: unknown or invalid param: %s", owner.c_str(), item.c_str());
            }
            if (comma == std::u16string::npos)
                break;
            pos = comma + 1;
        }
        return c;
    }

    // Converts to narrow characters for strtof, turning non-ASCII ones into "?", which ends the
    // number. Trailing text is accepted, so "12 days" gives 12; false means that no number was
    // found at the start.
    static bool scanFloatValue(std::u16string_view s, float& out) {
        std::string narrow;
        for (char16_t ch : s)
            narrow.push_back(ch < 128 ? char(ch) : '?');
        char* end = nullptr;
        out = std::strtof(narrow.c_str(), &end);
        return end != narrow.c_str();
    }

    std::u16string t_;
    const char16_t* kind_;
    Dweller* owner_;
    size_t pos_ = 0;
    std::map<std::u16string, std::vector<LandPoint>> paths_;
};

} // namespace

bool readRouteText(std::u16string text, const char16_t* kindName, Dweller* owner, DwellerRoute& route) {
    // Comments go first, because the reader has no notion of them and would take their words for
    // identifiers.
    stripComments(text);
    RouteReader reader(std::move(text), kindName, owner);
    return reader.run(route);
}

bool loadRoute(Dweller& owner, DwellerRoute& route) {
    std::u16string name =
        formatU16(u"system\\waypoints\\%s%s_waypoints.txt", owner.kindName(), owner.routeName().c_str());
    // A route source, when set, replaces the disk entirely: if it fails, the file is not tried.
    if (const auto& source = owner.land().routeSource()) {
        std::u16string text;
        if (!source(name, text)) {
            logFormat(u"Can't find waypoints file - %s", name.c_str());
            return false;
        }
        return readRouteText(std::move(text), owner.kindName(), &owner, route);
    }
    FileStream file(name, FileStream::ModeRead);
    if (!file.isOpen()) {
        logFormat(u"Can't find waypoints file - %s", name.c_str());
        return false;
    }
    std::string bytes;
    readAllBytes(file, kTextFileLimit, bytes, u"loadRoute()");
    // Only whole code units after the mark.
    std::u16string text =
        bytes.size() >= 2 ? decodeUtf16LE(bytes.data() + 2, (bytes.size() - 2) & ~size_t(1)) : u"";
    return readRouteText(std::move(text), owner.kindName(), &owner, route);
}

} // namespace lv
