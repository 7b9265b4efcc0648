/*
 * Turns buttons into help-video buttons and runs their click. Both SetHelpVideoButton overloads
 * share one styling routine. The code-built button applies that routine to itself once its
 * geometry is set, and on each click it passes its stored id and start time to
 * LaunchHelpVideoPage.
 */
#include "ui/help_video_button_widget.h"

#include <QPixmap>
#include <QPushButton>

#include "core/help_video_page.h"
#include "ui/bitmap_wrapper.h"
#include "ui/dialog_translation.h"
#include "ui/ui_glyphs.h"

namespace {

constexpr int32_t kHelpVideoHint = 36635;

void SetHelpVideoLook(QAbstractButton* button) {
    // The width must be final before this runs: a 24-pixel-wide button gets the 15 x 15 glyph, a
    // 25-pixel one the 19 x 19.
    const bool small = button->width() < 25;
    const Tbmp* glyph = small ? bmp_helpVid_15x15 : bmp_helpVid_19x19;
    const int side = small ? 15 : 19;
    // Without a glyph the icon is left as it was, but the icon size is still set.
    if (glyph)
        button->setIcon(QPixmap::fromImage(glyph->toDrawable()));
    button->setIconSize(QSize(side, side));
    sr80hint(button, kHelpVideoHint, true);
}

}  // namespace

TVTHelpVideoButton::TVTHelpVideoButton(QWidget* owner, int left, int top, int width, int height,
                                       uint32_t start, const std::string& id)
    : QToolButton(owner), youtubeID(id), startTime(start) {
    // Geometry comes before the styling call because the glyph is chosen from the width.
    setGeometry(left, top, width, height);
    connect(this, &QToolButton::clicked, this, &TVTHelpVideoButton::Clicked);
    SetHelpVideoButton(this);
}

void TVTHelpVideoButton::Clicked() {
    LaunchHelpVideoPage(youtubeID, startTime);
}

void SetHelpVideoButton(QPushButton* button) {
    SetHelpVideoLook(button);
}

void SetHelpVideoButton(QToolButton* button) {
    SetHelpVideoLook(button);
    button->setAutoRaise(false);
    button->setCheckable(false);
}
