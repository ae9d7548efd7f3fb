// What a chain pops up: every label apart from the others for as long as both are seen,
// messages inside the board for their whole rise, a two-line message as one block.
#include "BoardTestSupport.h"

#include "board/BoardArt.h"
#include "board/BoardTextMetrics.h"
#include "board/GamePopupLabel.h"
#include "board/GameStringPopupLabel.h"
#include "board/LinkGraph.h"
#include "data/Titles.h"

#include <set>

namespace lv::test {
namespace {

using Rect = GamePopupLabel::Rect;

struct Seen {
    const GamePopupLabel* label;
    Rect rect;
};

class PopupPlacementTest : public BoardTest {
protected:
    PopupPlacementTest() {
        services_.titles.parse(u"Chain234 = \"Chain of $length\"\nChain567890 = \"Chain of $length\"\n"
                               u"AllSpheresText = \"Splendid!<br>No sphere of this color is left.\"\n"
                               u"RubyText = \"A ruby!\"\nLotsOfRubyText = \"rubies collected!\"\n");
        money_.setUnlockedKinds(5);
    }
    // The labels seen now (not those still waiting).
    std::vector<Seen> seen() const {
        std::vector<Seen> out;
        session_->board().effects().forEachPopup([&](const GamePopupLabel& l, float wait) {
            if (wait <= 0.0f)
                out.push_back(Seen{&l, l.rect()});
        });
        return out;
    }
    void chain(const std::vector<Point2>& at) {
        for (const Point2& p : at)
            click(p.x, p.y);
        click(at.back().x, at.back().y);
    }
};

struct ChainCase {
    const char* name;
    std::vector<BallRecord> spheres;
    std::vector<std::vector<Point2>> chains; // completed one after another, at once
    bool keepColour;                         // another sphere of the colour stays
};

std::vector<BallRecord> rowOf(uint32_t n, float x, float y, float dx, float dy, uint32_t colour,
                              uint32_t rim) {
    std::vector<BallRecord> v;
    for (uint32_t i = 0; i < n; ++i)
        v.push_back(sphere(x + dx * float(i), y + dy * float(i), colour, rim));
    return v;
}

std::vector<Point2> points(const std::vector<BallRecord>& spheres, size_t from, size_t count) {
    std::vector<Point2> p;
    for (size_t i = from; i < from + count; ++i)
        p.push_back(Point2{spheres[i].x, spheres[i].y});
    return p;
}

std::vector<ChainCase> cases() {
    std::vector<ChainCase> out;
    // Three rimmed spheres close together: their amounts and the chain's text meet.
    {
        auto s = rowOf(3, 280, 300, 40, 0, 2, RimGold);
        s.push_back(sphere(100, 500, 2));
        out.push_back({"three close spheres", s, {points(s, 0, 3)}, true});
    }
    // The last spheres of their colour near the top edge: the two-line message.
    {
        auto s = rowOf(3, 40, 25, 40, 0, 3, RimSilver);
        out.push_back({"last of a colour at the top", s, {points(s, 0, 3)}, false});
    }
    // The last of a colour in the right corner, low down.
    {
        auto s = rowOf(3, 545, 575, 40, 0, 4, RimGold);
        out.push_back({"last of a colour in the corner", s, {points(s, 0, 3)}, false});
    }
    // A long chain going down the board: a gem, its text and many amounts.
    {
        auto s = rowOf(9, 300, 60, 0, 60, 5, RimGold);
        s.push_back(sphere(500, 500, 5));
        out.push_back({"long chain", s, {points(s, 0, 9)}, true});
    }
    // Two chains side by side, the second completed while the first one's labels rise.
    {
        auto s = rowOf(3, 200, 300, 40, 0, 1, RimGold);
        for (const BallRecord& b : rowOf(3, 220, 345, 40, 0, 1, RimGold))
            s.push_back(b);
        s.push_back(sphere(100, 100, 1));
        out.push_back({"two chains at once", s, {points(s, 0, 3), points(s, 3, 3)}, true});
    }
    return out;
}

TEST_F(PopupPlacementTest, ChainLabelsNeverOverlapAndMessagesStayInsideTheBoard) {
    for (const ChainCase& c : cases()) {
        SCOPED_TRACE(c.name);
        play(unwinnable(level(c.spheres)));
        for (const std::vector<Point2>& at : c.chains)
            chain(at);
        ASSERT_EQ(session_->chain().chainsCompleted(), c.chains.size());
        size_t messages = 0, amounts = 0;
        std::set<const GamePopupLabel*> counted;
        for (float t = 0.0f; t < 4.0f; t += 0.02f) {
            const std::vector<Seen> now = seen();
            for (size_t i = 0; i < now.size(); ++i) {
                const bool message = now[i].label->id() == effect::kStringPopup;
                if (counted.insert(now[i].label).second)
                    (message ? messages : amounts) += 1;
                if (message) {
                    const Rect& r = now[i].rect;
                    EXPECT_TRUE(r.x0 >= 0.0f && r.x1 <= 650.0f && r.y0 >= 0.0f && r.y1 <= 600.0f)
                        << "message at " << r.x0 << "," << r.y0 << " - " << r.x1 << "," << r.y1 << " after "
                        << t;
                }
                for (size_t j = i + 1; j < now.size(); ++j)
                    EXPECT_FALSE(now[i].rect.overlaps(now[j].rect))
                        << "labels " << i << " and " << j << " after " << t;
            }
            session_->update(0.02f);
        }
        EXPECT_GE(amounts, 3u * c.chains.size()) << "every sphere's gold was shown";
        EXPECT_GE(messages, 1u) << "the chain's text was shown";
    }
}

TEST_F(PopupPlacementTest, TwoLineMessageIsOneLabelWithItsLinesSpacedApart) {
    auto s = rowOf(3, 200, 300, 40, 0, 3, RimGold);
    play(unwinnable(level(s)));
    chain(points(s, 0, 3));
    const GameStringPopupLabel* message = nullptr;
    session_->board().effects().forEachPopup([&](const GamePopupLabel& l, float) {
        if (auto* m = dynamic_cast<const GameStringPopupLabel*>(&l); m && m->lines().size() == 2)
            message = m;
    });
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->lines()[0], u"Splendid!");
    EXPECT_EQ(message->lines()[1], u"No sphere of this color is left.");
    const float line =
        session_->board().effects().textMetrics().lineHeight(art::kPopupFont, message->scale());
    EXPECT_GT(message->lineStep(), line) << "the lines do not touch";
    const Rect r = message->rect();
    EXPECT_GE(r.y1 - r.y0 + 0.01f, line + message->lineStep());
}

} // namespace
} // namespace lv::test
