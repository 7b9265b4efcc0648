/*
 * Builds a tree of TBranch nodes from a group string and works out sizes and positions on demand.
 * Minimum sizes come up from the leaves: they are summed along a node's layout axis and the
 * largest is taken across it. The room a node may fill comes down from above. maxDimensions asks
 * the parent for this child's share of the parent's spare room, which needs the parent's own
 * maxDimensions, up to the root. A node's offset is its parent's offset plus the slots of its
 * earlier siblings.
 */
#include "ui/rect_tree.h"

#include <algorithm>
#include <cmath>

// Starts null; while it stays null, a leafless end point measures 0 by 0 and getRect leaves its
// corner unaligned.
TLeaf* TLeaf::DEFAULT_LEAF = nullptr;

namespace {

// Index of the "]" matching the "[" at open, or npos.
size_t matchingBracket(const std::string& s, size_t open) {
    // Depth counts the bracket at open itself, so nested pairs are skipped: in "[a[b]]c" from 0
    // the result is 5.
    int depth = 0;
    for (size_t i = open; i < s.size(); ++i) {
        if (s[i] == '[') {
            ++depth;
        } else if (s[i] == ']' && --depth == 0) {
            return i;
        }
    }
    return std::string::npos;
}

// The share of spare room a child gets: an even split that nudges each share
// so that the child's size comes out even.
int nudgedShare(int rem, int n, int childMin) {
    // Example: 7 spare pixels over 2 children with a 10-pixel minimum give 3, which is nudged to 2
    // so the child is 12; a zero share is raised to 1 only while room remains.
    int s = int(std::floor(double(rem) / n));
    if ((childMin + s) % 2 != 0) {
        if (s > 0) {
            --s;
        } else if (rem > 0) {
            ++s;
        }
    }
    return s;
}

}  // namespace

bool TBranch::parseGroupStr(const std::string& s, TLayout& layout,
                            std::vector<std::string>& innerGroups) {
    layout = TLayout::LAYOUT_NONE;
    innerGroups.clear();
    if (s.size() < 2 || (s[0] != 'h' && s[0] != 'v' && s[0] != '[')) {
        return false;
    }
    size_t pos = 0;
    if (s[0] != '[') {
        layout = s[0] == 'h' ? TLayout::HORIZONTAL : TLayout::VERTICAL;
        pos = 1;
    }
    // Consecutive groups are collected, and an unmatched "[" ends the scan keeping what was found:
    // "h[v[x][x]][x]" gives HORIZONTAL with "v[x][x]" and "x".
    while (pos < s.size() && s[pos] == '[') {
        size_t close = matchingBracket(s, pos);
        if (close == std::string::npos) {
            break;
        }
        innerGroups.push_back(s.substr(pos + 1, close - pos - 1));
        pos = close + 1;
    }
    if (innerGroups.empty()) {
        return false;
    }
    if (innerGroups.size() == 1) {
        innerGroups.clear();  // a single group is a tile, not a split
    }
    return true;
}

bool TBranch::defineTree(const std::string& parseStr) {
    TLayout parsed;
    std::vector<std::string> groups;
    if (!parseGroupStr(parseStr, parsed, groups)) {
        totalSplits(0);
        return false;
    }
    totalSplits(int(groups.size()));
    layout = parsed;
    for (size_t i = 0; i < groups.size(); ++i) {
        // A child whose group fails to parse, such as "x", becomes an end point; the result is not
        // checked.
        branches_[i]->defineTree(groups[i]);
    }
    return true;
}

int TBranch::totalSplits(int assign) {
    // A negative assign only reports the child count; otherwise every child and its subtree is
    // replaced by assign new end points.
    if (assign < 0) {
        return int(branches_.size());
    }
    branches_.clear();
    for (int i = 0; i < assign; ++i) {
        branches_.push_back(std::make_unique<TBranch>(this));
    }
    return assign;
}

int TBranch::totalBranches(bool splits, bool ends) const {
    int n = isEndPoint() ? (ends ? 1 : 0) : (splits ? 1 : 0);
    for (const auto& b : branches_) {
        n += b->totalBranches(splits, ends);
    }
    return n;
}

bool TBranch::getBranch(unsigned idx, bool ends, TBranch*& branch) {
    branch = nullptr;
    // Pre-order walk counting only the kind asked for.
    std::vector<TBranch*> stack{this};
    unsigned seen = 0;
    while (!stack.empty()) {
        TBranch* b = stack.back();
        stack.pop_back();
        if (b->isEndPoint() == ends) {
            if (seen++ == idx) {
                branch = b;
                return true;
            }
        }
        // Children are pushed in reverse so the first is popped first; in "h[v[x][x]][x]" end
        // points 0 and 1 are the inner tiles and 2 is the right tile.
        for (auto it = b->branches_.rbegin(); it != b->branches_.rend(); ++it) {
            stack.push_back(it->get());
        }
    }
    return false;
}

TLeaf* TBranch::getLeaf() const {
    return leaf_ ? leaf_.get() : TLeaf::DEFAULT_LEAF;
}

JvPoint TBranch::minDimensions() const {
    if (isEndPoint()) {
        TLeaf* leaf = getLeaf();
        return leaf ? leaf->dimensions() : JvPoint{};
    }
    JvPoint out;
    for (const auto& b : branches_) {
        JvPoint m = b->minDimensions();
        // Any layout other than horizontal stacks children, so children of 30 by 10 and 20 by 15
        // give 50 by 15 side by side and 30 by 25 stacked.
        if (layout == TLayout::HORIZONTAL) {
            out.x += m.x;
            out.y = std::max(out.y, m.y);
        } else {
            out.x = std::max(out.x, m.x);
            out.y += m.y;
        }
    }
    return out;
}

JvPoint TBranch::maxDimensions() const {
    // The root's room is its minimum; below the root, every query climbs through excessDimensions
    // to the root, since nothing is cached.
    if (!parent_) {
        return minDimensions();
    }
    JvPoint own = minDimensions(), parentMin = parent_->minDimensions();
    JvPoint extra = excessDimensions();
    if (parent_->layout == TLayout::HORIZONTAL) {
        return {own.x + (own.x % 2 != 0 ? 1 : 0) + extra.x, parentMin.y};
    }
    return {parentMin.x, own.y + extra.y};
}

JvPoint TBranch::excessDimensions() const {
    return parent_ ? parent_->excessDimensions(this) : JvPoint{};
}

JvPoint TBranch::excessDimensions(const TBranch* child) const {
    JvPoint allotted = maxDimensions(), own = minDimensions();
    // Children share the spare room in order, each taking nudgedShare of what is left over the
    // children left, with parity judged against the asked child's minimum for every share.
    JvPoint e{allotted.x - own.x, allotted.y - own.y};
    if (isEndPoint() || !child) {
        return e;
    }
    JvPoint rem = e, result = e;
    int n = int(branches_.size());
    JvPoint m = child->minDimensions();
    for (const auto& b : branches_) {
        JvPoint s{nudgedShare(rem.x, n, m.x), nudgedShare(rem.y, n, m.y)};
        rem.x -= s.x;
        rem.y -= s.y;
        --n;
        if (b.get() == child) {
            result = s;
        }
    }
    return result;
}

JvPoint TBranch::getOffset() const {
    return parent_ ? parent_->getBranchOffset(this) : JvPoint{};
}

JvPoint TBranch::getBranchOffset(const TBranch* branch) const {
    JvPoint p = getOffset();
    for (const auto& b : branches_) {
        if (b.get() == branch) {
            break;
        }
        JvPoint size = b->maxDimensions();
        if (layout == TLayout::HORIZONTAL) {
            p.x += size.x;
        } else {
            p.y += size.y;
        }
    }
    return p;
}

JvRect TBranch::getRect(bool outer) const {
    JvPoint corner = getOffset();
    JvPoint size = outer ? maxDimensions() : minDimensions();
    // Only an end point's inner rectangle moves within its slot: centring takes half the free room
    // rounded down (5 spare give 2), bottom-right takes all of it.
    if (!outer && isEndPoint()) {
        JvPoint most = maxDimensions();
        JvPoint free{most.x - size.x, most.y - size.y};
        TLeaf* leaf = getLeaf();
        auto shift = [](eSnapAlign a, int room) {
            return a == eSnapAlign::eAlignCenter        ? room / 2
                   : a == eSnapAlign::eAlignBottomRight ? room
                                                        : 0;
        };
        if (leaf) {
            corner.x += shift(leaf->alignH(), free.x);
            corner.y += shift(leaf->alignV(), free.y);
        }
    }
    return {corner.x, corner.y, corner.x + size.x, corner.y + size.y};
}

bool TBranch::getFarWall(const TBranch* branch, JvRect& outerWall) const {
    // Only a split whose last child is branch reports a far wall, its own outer rectangle;
    // otherwise the wall is emptied.
    if (!isEndPoint() && branches_.back().get() == branch) {
        outerWall = getRect(true);
        return true;
    }
    outerWall = {};
    return false;
}
