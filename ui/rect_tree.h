// Divides a rectangle into tiles described by a group string such as
// "h[v[x][x]][x]"; each tile's leaf says how large its content is and how it
// is aligned, and the tree works out the smallest picture and every tile's
// rectangle. Nothing is cached: each query recomputes from the leaves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/colour_arithmetic.h"

enum class TLayout { LAYOUT_NONE, HORIZONTAL, VERTICAL };
enum class eSnapAlign { eAlignTopLeft, eAlignCenter, eAlignBottomRight };

class TLeaf {
  public:
    virtual ~TLeaf() = default;
    virtual JvPoint dimensions() const = 0;
    virtual std::string title() const = 0;
    virtual TColor color() const = 0;
    virtual eSnapAlign alignH() const = 0;
    virtual eSnapAlign alignV() const = 0;
    // Used by every branch without a leaf of its own; not owned by the tree.
    static TLeaf* DEFAULT_LEAF;
};

class TBranch {
  public:
    explicit TBranch(TBranch* parent = nullptr) : parent_(parent) {}
    TBranch(const TBranch&) = delete;
    TBranch& operator=(const TBranch&) = delete;

    bool defineTree(const std::string& parseStr);
    static bool parseGroupStr(const std::string& s, TLayout& layout,
                              std::vector<std::string>& innerGroups);

    int totalSplits(int assign);
    bool isEndPoint() const { return branches_.empty(); }
    int totalBranches(bool splits, bool ends) const;
    int totalEndPoints() const { return totalBranches(false, true); }
    int totalSplitPoints() const { return totalBranches(true, false); }
    bool getBranch(unsigned idx, bool ends, TBranch*& branch);
    bool getEndPoint(unsigned idx, TBranch*& endPoint) { return getBranch(idx, true, endPoint); }
    bool getSplitPoint(unsigned idx, TBranch*& splitPoint) {
        return getBranch(idx, false, splitPoint);
    }

    JvPoint minDimensions() const;
    JvPoint maxDimensions() const;
    JvPoint excessDimensions() const;
    JvPoint excessDimensions(const TBranch* child) const;
    JvPoint getOffset() const;
    JvPoint getBranchOffset(const TBranch* branch) const;
    JvRect getRect(bool outer) const;
    bool getFarWall(const TBranch* branch, JvRect& outerWall) const;

    TLeaf* getLeaf() const;
    void setLeaf(std::unique_ptr<TLeaf> leaf) { leaf_ = std::move(leaf); }

    TLayout layout = TLayout::LAYOUT_NONE;
    std::string id;
    TBranch* parent() const { return parent_; }
    const std::vector<std::unique_ptr<TBranch>>& branches() const { return branches_; }

  private:
    std::unique_ptr<TLeaf> leaf_;
    TBranch* parent_;
    std::vector<std::unique_ptr<TBranch>> branches_;
};
