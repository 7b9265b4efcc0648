// The arithmetic of code-built dialogs: placing a control beside another,
// sizing a control to its caption, and placing whole windows on the screens.
// Pure integer geometry, so that it is tested without a display; the widget
// layer applies the results to real controls and windows.
#pragma once

#include <optional>
#include <span>
#include <vector>

// A control's or window's bounds: Left, Top, Width, Height.
struct DlgBounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const DlgBounds&) const = default;
};

// A work area or monitor rectangle, edges included.
struct WorkAreaRect {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// Margins by which a constraining rectangle is widened on each side.
struct Allowance {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The alignment of the second coordinate in relative placement.
enum TAlign { alNone = 0, alTop = 1, alBottom = 2, alLeft = 3, alRight = 4, alClient = 5 };

// Relative placement: the follower's new bounds next to `root`.
DlgBounds rightOf(DlgBounds follower, const DlgBounds& root, int alignment, int gap);
DlgBounds leftOf(DlgBounds follower, const DlgBounds& root, int alignment, int gap);
DlgBounds belowOf(DlgBounds follower, const DlgBounds& root, int alignment, int gap);
DlgBounds aboveOf(DlgBounds follower, const DlgBounds& root, int alignment, int gap);
// Placement at a gap from the parent's edges; the far-edge variants need the
// parent's client extent.
DlgBounds rightOfEdge(DlgBounds follower, int gap);
DlgBounds leftOfEdge(DlgBounds follower, int parentClientWidth, int gap);
DlgBounds belowOfEdge(DlgBounds follower, int gap);
DlgBounds aboveOfEdge(DlgBounds follower, int parentClientHeight, int gap);

// The caption sizing rule: a w below 1 becomes |w| + the text width, an h
// below 1 becomes |h| + the text height. False (nothing changed) when both are
// given.
bool getDimensionsForCaption(int textWidth, int textHeight, int& w, int& h);
// Check boxes: as above, and when either was measured the width grows by the
// height + 4 for the box.
void checkBoxDimensions(int textWidth, int textHeight, int& w, int& h);

// Window placement on a work area. Each returns whether the form was changed
// (restrict) or lay outside (keep).
DlgBounds centeredOn(const DlgBounds& form, const WorkAreaRect& area);
bool restrictToWorkArea(DlgBounds& form, const WorkAreaRect& area);
bool keepFormInRect(DlgBounds& form, const WorkAreaRect& rect, bool move,
                    const std::optional<Allowance>& allowance);
// Against a list of monitors; an index below 0 means any monitor.
bool keepFormInMonitors(DlgBounds& form, std::span<const WorkAreaRect> monitors, bool move,
                        const std::optional<Allowance>& allowance, int monitorIndex);
// At least one pixel of the form overlaps the monitor in each direction.
bool isFormInMonitor(const DlgBounds& form, std::span<const WorkAreaRect> monitors,
                     int monitorIndex);
// A screen rectangle from bounds (right and bottom one past, as a window's
// full bounds are taken).
WorkAreaRect rectOfBounds(const DlgBounds& bounds);
