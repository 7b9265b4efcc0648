/*
 * Does the integer geometry of code-built dialogs. Relative placement sets the follower's main
 * coordinate from the root, then lets one of the two align helpers set the cross coordinate.
 * Caption sizing fills in a width or height below 1 from the measured text. Window placement
 * clamps, centres or moves a form against one work area or a list of monitors: keepFormInRect is
 * the core test that keepFormInMonitors and isFormInMonitor build on, and restrictToWorkArea falls
 * back to centeredOn. No function keeps state.
 */
#include "ui/dialog_geometry.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The cross coordinate for placements beside the root (left/right).
void alignVertically(DlgBounds& f, const DlgBounds& root, int alignment) {
    // Any alignment other than these three, alLeft and alRight included, leaves top as it was.
    // alClient centres: for a root with top 100 and height 50 and a follower of height 20, the top
    // becomes 100 + 15 = 115; an odd difference loses the half pixel to integer division.
    switch (alignment) {
        case alTop:
            f.top = root.top;
            break;
        case alBottom:
            f.top = root.top + root.height - f.height;
            break;
        case alClient:
            f.top = root.top + (root.height - f.height) / 2;
            break;
        default:
            break;
    }
}

// Mirrors alignVertically on the other axis, so here alTop and alBottom leave left unchanged.
void alignHorizontally(DlgBounds& f, const DlgBounds& root, int alignment) {
    switch (alignment) {
        case alLeft:
            f.left = root.left;
            break;
        case alRight:
            f.left = root.left + root.width - f.width;
            break;
        case alClient:
            f.left = root.left + (root.width - f.width) / 2;
            break;
        default:
            break;
    }
}

}  // namespace

// Only left and, through the alignment, top change; width and height are kept. For a root at left
// 10 with width 80 and a gap of 5, the follower's left becomes 95.
DlgBounds rightOf(DlgBounds follower, const DlgBounds& root, int alignment, int gap) {
    follower.left = root.left + root.width + gap;
    alignVertically(follower, root, alignment);
    return follower;
}

DlgBounds leftOf(DlgBounds follower, const DlgBounds& root, int alignment, int gap) {
    // The follower's right edge ends up `gap` pixels before the root's left: for a root at left
    // 100, a gap of 5 and a width of 30, left becomes 65.
    follower.left = root.left - gap - follower.width;
    alignVertically(follower, root, alignment);
    return follower;
}

DlgBounds belowOf(DlgBounds follower, const DlgBounds& root, int alignment, int gap) {
    follower.top = root.top + root.height + gap;
    alignHorizontally(follower, root, alignment);
    return follower;
}

DlgBounds aboveOf(DlgBounds follower, const DlgBounds& root, int alignment, int gap) {
    follower.top = root.top - gap - follower.height;
    alignHorizontally(follower, root, alignment);
    return follower;
}

// The edge variants ignore alignment and leave the cross coordinate untouched.
DlgBounds rightOfEdge(DlgBounds follower, int gap) {
    follower.left = gap;
    return follower;
}

DlgBounds leftOfEdge(DlgBounds follower, int parentClientWidth, int gap) {
    // For a client width of 400, a gap of 10 and a width of 80, left becomes 310.
    follower.left = parentClientWidth - gap - follower.width;
    return follower;
}

DlgBounds belowOfEdge(DlgBounds follower, int gap) {
    follower.top = gap;
    return follower;
}

DlgBounds aboveOfEdge(DlgBounds follower, int parentClientHeight, int gap) {
    follower.top = parentClientHeight - gap - follower.height;
    return follower;
}

// A negative value works as padding added to the text: w = -4 with a text width of 50 gives 54,
// and w = 0 gives 50.
bool getDimensionsForCaption(int textWidth, int textHeight, int& w, int& h) {
    if (w >= 1 && h >= 1) {
        return false;
    }
    if (w < 1) {
        w = std::abs(w) + textWidth;
    }
    if (h < 1) {
        h = std::abs(h) + textHeight;
    }
    return true;
}

void checkBoxDimensions(int textWidth, int textHeight, int& w, int& h) {
    // Taken before w and h are rewritten. If either was measured the width grows by the final
    // height, even when w itself was given: h = -2 and w = 0 with text 60 by 16 give h = 18 and w
    // = 60 + 18 + 4 = 82.
    const bool measured = w < 1 || h < 1;
    if (h < 1) {
        h = std::abs(h) + textHeight;
    }
    if (w < 1) {
        w = std::abs(w) + textWidth;
    }
    if (measured) {
        w += h + 4;
    }
}

DlgBounds centeredOn(const DlgBounds& form, const WorkAreaRect& area) {
    DlgBounds result = form;
    // The offset is deliberately not shifted by the area's own left and top.
    result.left = std::max(area.left, (area.right - area.left - form.width) / 2);
    result.top = std::max(area.top, (area.bottom - area.top - form.height) / 2);
    return result;
}

// In the oversize case only the too-large axis is shrunk to the area and pinned to its edge, and
// the other axis is not checked; for an area 1000 wide, a form 1200 wide gets width 1000 and left
// 0.
bool restrictToWorkArea(DlgBounds& form, const WorkAreaRect& area) {
    const int availableWidth = area.right - area.left;
    const int availableHeight = area.bottom - area.top;
    if (form.width > availableWidth || form.height > availableHeight) {
        if (form.width > availableWidth) {
            form.width = availableWidth;
            form.left = area.left;
        }
        if (form.height > availableHeight) {
            form.height = availableHeight;
            form.top = area.top;
        }
        return true;
    }
    // Edges count as inside, so a corner lying exactly on the right or bottom edge passes.
    auto inside = [&](int h, int v) {
        return area.left <= h && h <= area.right && area.top <= v && v <= area.bottom;
    };
    if (inside(form.left, form.top) && inside(form.left + form.width, form.top + form.height)) {
        return false;
    }
    // A form that fits in size but sticks out is recentred at its own size.
    form = centeredOn(form, area);
    return true;
}

bool keepFormInRect(DlgBounds& form, const WorkAreaRect& rect, bool move,
                    const std::optional<Allowance>& allowance) {
    // Works on a copy, so the caller's rect is unchanged; the allowance widens it outward, letting
    // the form overhang by that many pixels on each side.
    WorkAreaRect r = rect;
    if (allowance) {
        r.left -= allowance->left;
        r.top -= allowance->top;
        r.right += allowance->right;
        r.bottom += allowance->bottom;
    }
    bool outside = false;
    int top = form.top;
    // The top edge wins when both edges are out. For a bottom of 800, a form at top 700 with
    // height 200 gets top 600.
    if (form.top < r.top) {
        outside = true;
        top = r.top;
    } else if (form.top + form.height > r.bottom) {
        outside = true;
        top = r.bottom - form.height;
    }
    int left = form.left;
    if (form.left < r.left) {
        outside = true;
        left = r.left;
    } else if (form.left + form.width > r.right) {
        outside = true;
        left = r.right - form.width;
    }
    // With move false the form stays put and only the verdict is returned, which the monitor scan
    // relies on when it probes.
    if (outside && move) {
        form.left = left;
        form.top = top;
    }
    return outside;
}

bool keepFormInMonitors(DlgBounds& form, std::span<const WorkAreaRect> monitors, bool move,
                        const std::optional<Allowance>& allowance, int monitorIndex) {
    // Any monitor: each is probed without moving, the last first, and the first one that wholly
    // holds the form ends the call with false. If none does, monitor 0 is used and, with move, the
    // form is moved into it. An empty span skips the loop and then returns false at the next
    // check.
    if (monitorIndex < 0) {
        for (auto it = monitors.rbegin(); it != monitors.rend(); ++it) {
            DlgBounds probe = form;
            if (!keepFormInRect(probe, *it, false, allowance)) {
                return false;
            }
        }
        monitorIndex = 0;
    }
    // An index past the end counts as not outside, so nothing is moved.
    if (monitorIndex >= static_cast<int>(monitors.size())) {
        return false;
    }
    return keepFormInRect(form, monitors[static_cast<size_t>(monitorIndex)], move, allowance);
}

bool isFormInMonitor(const DlgBounds& form, std::span<const WorkAreaRect> monitors,
                     int monitorIndex) {
    // A monitor that does not exist holds no form.
    if (monitorIndex >= static_cast<int>(monitors.size())) {
        return false;
    }
    // Widening each side by the form's size less one makes the form outside only when it does not
    // overlap by a pixel. On a monitor with left 0 and a form 200 wide, left -199 still overlaps
    // at pixel 0, but left -200 is outside.
    const Allowance overlap{form.width - 1, form.height - 1, form.width - 1, form.height - 1};
    DlgBounds probe = form;
    return !keepFormInMonitors(probe, monitors, false, overlap, monitorIndex);
}

// Aggregate order follows WorkAreaRect's fields (top, left, bottom, right): bounds with left 10,
// top 20, width 100 and height 50 give top 20, left 10, bottom 70, right 110.
WorkAreaRect rectOfBounds(const DlgBounds& bounds) {
    return {bounds.top, bounds.left, bounds.top + bounds.height, bounds.left + bounds.width};
}
