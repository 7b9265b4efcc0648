// The rectangle layout tree: group strings, sizes and tile rectangles.
#include <gtest/gtest.h>

#include "ui/rect_tree.h"

namespace {

// A leaf of a fixed size, always centred horizontally, with its vertical alignment set by the
// caller. The tests use it so each tile's minimum size is known.
class SizedLeaf : public TLeaf {
  public:
    SizedLeaf(int w, int h, eSnapAlign v = eSnapAlign::eAlignTopLeft) : size_{w, h}, v_(v) {}
    JvPoint dimensions() const override { return size_; }
    std::string title() const override { return "tile"; }
    TColor color() const override { return 0; }
    eSnapAlign alignH() const override { return eSnapAlign::eAlignCenter; }
    eSnapAlign alignV() const override { return v_; }

  private:
    JvPoint size_;
    eSnapAlign v_;
};

// Builds a tree and gives its tiles, in order, leaves of the sizes given.
struct Tree {
    TBranch root;
    // Parses the layout, reports the result through parsed when it is given, and gives the tiles
    // leaves in end-point order. Sizes beyond the tile count are dropped, because getEndPoint
    // fails for them.
    Tree(const std::string& layout, std::vector<JvPoint> sizes, bool* parsed = nullptr) {
        bool ok = root.defineTree(layout);
        if (parsed) {
            *parsed = ok;
        }
        for (size_t i = 0; i < sizes.size(); ++i) {
            TBranch* tile;
            if (root.getEndPoint(unsigned(i), tile)) {
                tile->setLeaf(
                    std::make_unique<SizedLeaf>(sizes[i].x, sizes[i].y, eSnapAlign::eAlignCenter));
            }
        }
    }
    JvRect tile(unsigned i, bool outer) {
        TBranch* t = nullptr;
        root.getEndPoint(i, t);
        // A missing tile yields the impossible rectangle {-1, -1, -1, -1}, so a bad index fails
        // the comparison instead of crashing.
        return t ? t->getRect(outer) : JvRect{-1, -1, -1, -1};
    }
};

TEST(RectTree, GroupStringsMakeTheirTiles) {
    struct Case {
        const char* text;
        bool parsed;
        int tiles, splits;
    };
    // Odd strings show what the parser keeps. "x", "q[x][x]", "" and "h[" are rejected and leave
    // one tile. "h[x] [x]" and the unclosed "h[x][x" are accepted but keep only the first group.
    // In "h[[x][x]][]", the unnamed inner group and the empty group make three tiles.
    const Case cases[] = {
        {"[x]", true, 1, 0},         {"h[x]", true, 1, 0},     {"x", false, 1, 0},
        {"h[x][x]", true, 2, 1},     {"[x][x]", true, 2, 1},   {"v[h[x][x]][x]", true, 3, 2},
        {"h[x] [x]", true, 1, 0},    {"q[x][x]", false, 1, 0}, {"h[x][x", true, 1, 0},
        {"h[[x][x]][]", true, 3, 2}, {"", false, 1, 0},        {"h[", false, 1, 0},
    };
    for (const auto& c : cases) {
        bool parsed;
        Tree t(c.text, {}, &parsed);
        EXPECT_EQ(parsed, c.parsed) << c.text;
        EXPECT_EQ(t.root.totalEndPoints(), c.tiles) << c.text;
        EXPECT_EQ(t.root.totalSplitPoints(), c.splits) << c.text;
    }
}

TEST(RectTree, SpareRoomIsSharedAndCentred) {
    // The left column stacks two 320 by 240 tiles into 320 by 480. Next to the 640 by 600 tile,
    // the root needs 960 by 600.
    Tree t("h[v[x][x]][x]", {{320, 240}, {320, 240}, {640, 600}});
    JvPoint root = t.root.minDimensions();
    EXPECT_EQ(root.x, 960);
    EXPECT_EQ(root.y, 600);
    // The spare 120 in height is split evenly, so each left tile gets 300. Each leaf of 240 is
    // centred in its tile, from 30 to 270.
    EXPECT_EQ(t.tile(0, true), (JvRect{0, 0, 320, 300}));
    EXPECT_EQ(t.tile(1, true), (JvRect{0, 300, 320, 600}));
    EXPECT_EQ(t.tile(2, true), (JvRect{320, 0, 960, 600}));
    EXPECT_EQ(t.tile(0, false), (JvRect{0, 30, 320, 270}));
    // A split point's inner rectangle is not moved.
    TBranch* split;
    ASSERT_TRUE(t.root.getSplitPoint(1, split));
    EXPECT_EQ(split->getRect(false), (JvRect{0, 0, 320, 480}));
}

TEST(RectTree, OddSizesAreEvenedOut) {
    // 241 plus 240 needs 481, which still fits in 600, so the split stays at 300 each.
    Tree t("h[v[x][x]][x]", {{320, 241}, {320, 240}, {640, 600}});
    EXPECT_EQ(t.tile(0, true), (JvRect{0, 0, 320, 300}));
    EXPECT_EQ(t.tile(1, true), (JvRect{0, 300, 320, 600}));

    Tree wide("h[x][x]", {{321, 240}, {320, 240}});
    EXPECT_EQ(wide.root.minDimensions().x, 641);
    // The odd width 321 is rounded up to 322, so the row ends at 642, one more than the reported
    // minimum of 641.
    EXPECT_EQ(wide.tile(0, true), (JvRect{0, 0, 322, 240}));
    EXPECT_EQ(wide.tile(1, true), (JvRect{322, 0, 642, 240}));
}

TEST(RectTree, NoLetterStacksLikeVertical) {
    Tree plain("[x][x]", {{100, 50}, {80, 40}});
    Tree vertical("v[x][x]", {{100, 50}, {80, 40}});
    for (unsigned i = 0; i < 2; ++i) {
        EXPECT_EQ(plain.tile(i, true), vertical.tile(i, true));
        EXPECT_EQ(plain.tile(i, false), vertical.tile(i, false));
    }
    // Tile 1 sits below the 50-high tile. Its 80-wide leaf is centred in the 100-wide column, from
    // 10 to 90.
    EXPECT_EQ(plain.tile(1, false), (JvRect{10, 50, 90, 90}));
}

TEST(RectTree, PreOrderNumberingAndFarWall) {
    Tree t("v[h[x][x]][x]", {{10, 10}, {20, 20}, {30, 30}});
    TBranch* b;
    ASSERT_TRUE(t.root.getEndPoint(2, b));
    EXPECT_EQ(b->parent(), &t.root);
    ASSERT_TRUE(t.root.getEndPoint(1, b));
    EXPECT_EQ(b->getLeaf()->dimensions().x, 20);
    // A failed lookup also sets the out pointer to null.
    EXPECT_FALSE(t.root.getEndPoint(3, b));
    EXPECT_EQ(b, nullptr);
    ASSERT_TRUE(t.root.getSplitPoint(0, b));
    EXPECT_EQ(b, &t.root);
    ASSERT_TRUE(t.root.getSplitPoint(1, b));
    EXPECT_EQ(b, t.root.branches()[0].get());
    // Three tiles plus two groups make 5 branches.
    EXPECT_EQ(t.root.totalBranches(true, true), 5);

    JvRect wall;
    // The last branch of the root gets the root's outer rectangle as its far wall. The first
    // branch gets false and an empty rectangle.
    EXPECT_TRUE(t.root.getFarWall(t.root.branches()[1].get(), wall));
    EXPECT_EQ(wall, t.root.getRect(true));
    EXPECT_FALSE(t.root.getFarWall(t.root.branches()[0].get(), wall));
    EXPECT_EQ(wall, JvRect{});
}

TEST(RectTree, TilesWithoutLeafUseTheDefault) {
    SizedLeaf fallback(64, 48);
    // Tiles without a leaf take their size from this static default, so two side by side measure
    // 128 by 48.
    TLeaf::DEFAULT_LEAF = &fallback;
    {
        TBranch root;
        root.defineTree("h[x][x]");
        EXPECT_EQ(root.minDimensions().x, 128);
        EXPECT_EQ(root.minDimensions().y, 48);
        root.defineTree("x");  // a bad string leaves one tile
        EXPECT_TRUE(root.isEndPoint());
        EXPECT_EQ(root.getRect(true), (JvRect{0, 0, 64, 48}));
    }
    // Cleared before fallback goes out of scope; otherwise the static would keep pointing at a
    // destroyed leaf.
    TLeaf::DEFAULT_LEAF = nullptr;
}

}  // namespace
