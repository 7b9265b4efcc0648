/*
 * Implements an image button whose look comes from a table indexed by state and then by mouse
 * status (none, over, down), and a grey chrome button built on it. The assignGfx family fills the
 * table, mostly by cutting strips into cells with the image-strip helpers. m_ownbmp records
 * whether the table came from strips, and possiblyFreeBitmaps checks it before clearing anything.
 * Mouse events move m_status and repaint, and press and release fire the user actions. A press can
 * become a drag, tracked in m_dragging so that the mouse-up after a drop is swallowed.
 */
#include "ui/image_button_widget.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QFontMetrics>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include "ui/image_strip.h"
#include "ui/ui_glyphs.h"

TXbutton::TXbutton(QWidget* owner, int totalStates) : QWidget(owner) {
    init();
    resizeTable(totalStates);
}

// The copy starts unhovered, and setState with sizing gives it the size of the source state's none
// image.
TXbutton::TXbutton(QWidget* owner, const TXbutton& source) : QWidget(owner) {
    init();
    // The tag is copied because a drag sends it as its data.
    setProperty("tag", source.property("tag"));
    onClickAction = source.onClickAction;
    onReleaseAction = source.onReleaseAction;
    m_allowDrag = source.m_allowDrag;
    wordWrap = source.wordWrap;
    txtMargin = source.txtMargin;
    setToolTip(source.toolTip());
    caption = source.caption;
    showCaption = source.showCaption;
    m_bmp = source.m_bmp;  // shared, not owned
    m_status = MouseStatus::MS_NONE;
    setState(source.m_bmpidx, true);
}

void TXbutton::init() {
    // 1 x 1 until an image arrives; setState with sizing later resizes to the image.
    resize(1, 1);
    QFont f = font();
    f.setFixedPitch(true);
    f.setPixelSize(11);
    setFont(f);
}

void TXbutton::resizeTable(int totalStates) {
    // A negative count gives an empty table; every look of each new state starts null.
    m_bmp.assign(std::max(0, totalStates), Images{});
}

bool TXbutton::assignGfx(int state, std::shared_ptr<Tbmp> none, std::shared_ptr<Tbmp> over,
                         std::shared_ptr<Tbmp> down) {
    if (state < 0 || state >= totalStates()) {
        return false;
    }
    // A missing over or down look falls back to the none look, so one image can serve all three
    // mouse states.
    m_bmp[state] = {none, over ? over : none, down ? down : none};
    // The images belong to the caller, so possiblyFreeBitmaps will leave them alone.
    m_ownbmp = false;
    setState(state, true);
    return true;
}

bool TXbutton::assignGfx(const Tbmp* strip, int totalStates, int mouseColumns) {
    if (!strip || mouseColumns < 1) {
        return false;
    }
    // Only a changed state count rebuilds the table; with the same count the cells are overwritten
    // in place.
    if (totalStates != this->totalStates()) {
        possiblyFreeBitmaps();
        resizeTable(totalStates);
    }
    m_ownbmp = true;
    // Row s of the strip fills state s: e.g. a 90 x 48 strip with 2 states and 3 columns gives six
    // 30 x 24 cells.
    for (int s = 0; s < totalStates; ++s) {
        assignGfxState(strip, totalStates, s, s, mouseColumns);
    }
    return true;
}

bool TXbutton::assignGfx(const std::string& filePath, int totalStates, int mouseColumns) {
    // A failed load returns false and leaves the table untouched.
    std::unique_ptr<Tbmp> strip = loadStripFile(filePath);
    return strip && assignGfx(strip.get(), totalStates, mouseColumns);
}

bool TXbutton::assignGfx(const std::string& filePath) {
    // Both counts stay 1 when the base name lacks the markers: "play_s2_m3.bmp" gives 2 states and
    // 3 columns, while "play.bmp" gives one state whose single column serves every look.
    int states = 1, columns = 1;
    parseFileName(filePath, "_s", states);
    parseFileName(filePath, "_m", columns);
    return assignGfx(filePath, states, columns);
}

bool TXbutton::assignGfxState(const Tbmp* strip, int totalStatesSrc, int stateIdxSrc,
                              int stateIdxDst, int totalMouseStatesSrc) {
    if (!strip || stateIdxDst < 0 || stateIdxDst >= totalStates() || totalStatesSrc < 1 ||
        totalMouseStatesSrc < 1) {
        return false;
    }
    // A strip with fewer than three columns repeats its first for the rest.
    int column = 0;
    for (int look = 0; look < 3; ++look) {
        m_bmp[stateIdxDst][look] =
            cutStripCell(*strip, column, stateIdxSrc, totalMouseStatesSrc, totalStatesSrc);
        // With two columns the looks take columns 0, 1, 0: after look 1, look + 1 = 2 is not below
        // 2, so the column wraps to 0.
        column = look + 1 < totalMouseStatesSrc ? column + 1 : 0;
    }
    // Whichever state was filled, each call shows state 0 again and resizes to its none image.
    setState(0, true);
    return true;
}

// Returns whether any image was dropped. Images the button does not own are never cleared, and the
// table keeps its size with null entries.
bool TXbutton::possiblyFreeBitmaps() {
    if (!m_ownbmp) {
        return false;
    }
    bool any = false;
    for (Images& state : m_bmp) {
        for (auto& img : state) {
            any = any || img != nullptr;
            img.reset();
        }
    }
    return any;
}

void TXbutton::assignGlassyImage(int w, int h, const Tbmp* iconStrip, int totalStates, TColor base,
                                 TColor key) {
    // At least one state, so a zero or negative count still builds one glassy state.
    const int count = std::max(1, totalStates);
    if (count != this->totalStates()) {
        possiblyFreeBitmaps();
        resizeTable(count);
    }
    m_ownbmp = true;
    for (int s = 0; s < count; ++s) {
        std::shared_ptr<Tbmp> icon;
        if (iconStrip) {
            // The icon of state s is row s of the icon strip, read as a single column cut into
            // count rows.
            icon = cutStripCell(*iconStrip, 0, s, 1, count);
        }
        std::unique_ptr<Tbmp> strip = createButtonImageGlassy(w, h, icon.get(), base, key);
        // The glassy strip is one row of three cells (none, over, down), so it fills all three
        // looks of state s.
        assignGfxState(strip.get(), 1, 0, s, 3);
    }
}

void TXbutton::reassignGlassyImage(TColor base, TColor key) {
    for (int s = 0; s < totalStates(); ++s) {
        // The current none look is both the size and the icon, so the new glassy cells are drawn
        // over the previous glassy image; states without a none look are skipped.
        std::shared_ptr<Tbmp> icon = m_bmp[s][0];
        if (!icon) {
            continue;
        }
        std::unique_ptr<Tbmp> strip =
            createButtonImageGlassy(icon->width(), icon->height(), icon.get(), base, key);
        assignGfxState(strip.get(), 1, 0, s, 3);
    }
}

void TXbutton::setFontColors(TColor up, TColor over, TColor down) {
    fcolorUp = up, fcolorOver = over, fcolorDown = down;
    update();
}

// An out-of-range index is ignored. A state without a none image is recorded but causes no resize
// or repaint.
void TXbutton::setState(int index, bool sizing) {
    if (index < 0 || index >= totalStates()) {
        return;
    }
    m_bmpidx = index;
    const Tbmp* none = m_bmp[index][0].get();
    if (!none) {
        return;
    }
    if (sizing) {
        resize(none->width(), none->height());
    }
    update();
}

Tbmp* TXbutton::getMainImage() const {
    // Null for an empty table or for a state without a none image.
    return totalStates() ? m_bmp[m_bmpidx][0].get() : nullptr;
}

bool TXbutton::startDrag() {
    if (m_allowDrag) {
        // 2 arms the drag for mouseMoveEvent. mousePressEvent clears m_dragging before it runs
        // onClickAction, so this must be called from that action or later during the press.
        m_dragging = 2;
    }
    return m_allowDrag;
}

bool TXbutton::changeUpState(int x, int y) {
    // The bounds are inclusive: a point at x == width() still counts as inside.
    const bool inside = x >= 0 && x <= width() && y >= 0 && y <= height();
    m_status = inside ? MouseStatus::MS_OVER : MouseStatus::MS_NONE;
    update();
    return inside;
}

void TXbutton::dragEnded(int x, int y) {
    // 1 makes the coming mouseReleaseEvent return early, so no release action fires after a drop.
    m_dragging = 1;
    changeUpState(x, y);
}

const Tbmp* TXbutton::currentImage() const {
    if (!totalStates()) {
        return nullptr;
    }
    // The enum order of MouseStatus (none, over, down) matches the order of the looks.
    return m_bmp[m_bmpidx][static_cast<int>(m_status)].get();
}

void TXbutton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // An image whose height differs from the widget's is not drawn at all; only the width may
    // differ, and then the image is stretched horizontally.
    if (const Tbmp* img = currentImage(); img && img->height() == height()) {
        if (img->width() == width()) {
            p.drawImage(0, 0, img->toDrawable());
        } else {
            paintHorizontalStretch(*img, p, {0, 0, width(), height()}, bgMiddleXPixels,
                                   img->transparent);
        }
    }
    if (!showCaption || caption.isEmpty()) {
        return;
    }
    // The caption colour follows the same mouse status as the image.
    const TColor looks[3] = {fcolorUp, fcolorOver, fcolorDown};
    TColor colour = looks[static_cast<int>(m_status)];
    if (!isEnabled()) {
        // A disabled button draws its caption dimmed; changeEvent repaints when the enabled state
        // flips.
        colour = AutoDimColor(colour, 0.5f);
    }
    p.setPen(toQColor(colour));
    const QFontMetrics m(font());
    const int lineHeight = m.height();
    const int textWidth = m.horizontalAdvance(caption);
    // Centre ignores txtMargin, while Right and Left keep it: for width 100, text 40 and margin 4,
    // the x is 30 for centre, 56 for right and 4 for left.
    const int x = textHAlign == TextHAlign::Centre  ? (width() - textWidth) / 2
                  : textHAlign == TextHAlign::Right ? width() - textWidth - txtMargin
                                                    : txtMargin;
    // Top is offset by txtMargin; Bottom sits flush with no margin.
    const int y = textVAlign == TextVAlign::Centre   ? (height() - lineHeight) / 2
                  : textVAlign == TextVAlign::Bottom ? height() - lineHeight
                                                     : txtMargin;
    if (!wordWrap) {
        // drawText takes a baseline, so the ascent is added to the top y.
        p.drawText(x, y + m.ascent(), caption);
        return;
    }
    // Every wrapped line starts at the x worked out for the whole caption.
    QTextLayout layout(caption, font());
    layout.beginLayout();
    int lineY = y;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The wrap width keeps three margins off the button's width and never drops below 1 pixel.
        line.setLineWidth(std::max(1, width() - 3 * txtMargin));
        p.drawText(x, lineY + m.ascent(),
                   caption.mid(line.textStart(), line.textLength()).trimmed());
        lineY += lineHeight + lineSpace;
    }
    layout.endLayout();
}

void TXbutton::enterEvent(QEnterEvent*) {
    // Entering with the left button held does not show the hover look, and a button already down
    // keeps its down look.
    if (!(QApplication::mouseButtons() & Qt::LeftButton) && m_status != MouseStatus::MS_DOWN) {
        m_status = MouseStatus::MS_OVER;
        update();
    }
}

void TXbutton::leaveEvent(QEvent*) {
    // While the left button is held, leaving keeps the current look, so the release decides the
    // final look through changeUpState.
    if (!(QApplication::mouseButtons() & Qt::LeftButton)) {
        m_status = MouseStatus::MS_NONE;
        update();
    }
}

// exec blocks until the drop and offers move or copy, with move as the default.
std::function<Qt::DropAction(QDrag&)> TXbutton::execDrag = [](QDrag& drag) {
    return drag.exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
};

void TXbutton::mousePressEvent(QMouseEvent* e) {
    // Each press clears the old drag state before onClickAction can arm a new one through
    // startDrag.
    m_dragging = 0;
    m_status = MouseStatus::MS_DOWN;
    update();
    const QPoint pt = e->position().toPoint();
    // Kept for the drag threshold and as the drag image's hot spot.
    m_pressPoint = pt;
    if (onClickAction) {
        onClickAction(this, e->button(), e->modifiers(), pt.x(), pt.y());
    }
}

void TXbutton::mouseReleaseEvent(QMouseEvent* e) {
    // After a finished drag (1), or one armed but never started (2), the release only clears the
    // drag state and fires no release action.
    if (m_dragging > 0) {
        m_dragging = 0;
        return;
    }
    // Only a release that follows a press on this button counts.
    if (m_status != MouseStatus::MS_DOWN) {
        return;
    }
    const QPoint pt = e->position().toPoint();
    // changeUpState always runs first and sets the over or none look from the release point; with
    // releaseOnOut the action also fires outside the button.
    if ((changeUpState(pt.x(), pt.y()) || releaseOnOut) && onReleaseAction) {
        onReleaseAction(this, e->button(), e->modifiers(), pt.x(), pt.y());
    }
}

// A drag asked for by startDrag begins once the mouse has moved past the
// platform's threshold; the platform's drag then takes the mouse until the
// drop, and the look follows the drop point.
void TXbutton::mouseMoveEvent(QMouseEvent* e) {
    // m_dragRunning keeps a second drag from starting while execDrag is still running.
    if (m_dragging != 2 || m_dragRunning || !(e->buttons() & Qt::LeftButton))
        return;
    if ((e->position().toPoint() - m_pressPoint).manhattanLength() <
        QApplication::startDragDistance())
        return;
    m_dragRunning = true;
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    // The tag is sent as decimal text, e.g. tag 7 becomes "7"; a button without a tag property
    // sends "0".
    data->setData(kDragMimeType, QByteArray::number(property("tag").toInt()));
    drag->setMimeData(data);
    // A snapshot of the button is dragged, held at the press point.
    drag->setPixmap(grab());
    drag->setHotSpot(m_pressPoint);
    execDrag(*drag);
    drag->deleteLater();
    m_dragRunning = false;
    // The drop point is read from the cursor after the drag ends, so the over look shows only if
    // the drag ended on the button.
    const QPoint drop = mapFromGlobal(QCursor::pos());
    dragEnded(drop.x(), drop.y());
}

void TXbutton::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) {
        update();
    }
}

TBtnChrome::TBtnChrome(QWidget* owner, int flags) : TXbutton(owner, 1) {
    UIGlyphs::init();
    int states = 1, start = 0;
    // Flags 4 and 8 both give two states, and 8 starts on state 1; with both set, 4 wins.
    if (flags & 4) {
        states = 2;
    } else if (flags & 8) {
        states = 2, start = 1;
    }
    const Tbmp* image = bmp_gray_stretch_btn_shine_27x24;
    if (flags & 1) {
        image = bmp_gray_stretch_arrow_btn_shine_27x24;
    } else if (flags & 2) {
        image = bmp_gray_gear_btn_72x24;
    } else if (flags & 16) {
        image = bmp_gray_stretch_check_btn_shine_147x48;
        states = 2;
        // The caption starts half a cell plus 2 pixels in: for a 147-wide strip, 147 / 3 = 49, 49
        // / 2 = 24, plus 2 = 26.
        txtMargin = (image->width() / 3) / 2 + 2;
        isCheckBox = true;
    }
    textHAlign = isCheckBox ? TextHAlign::Left : TextHAlign::Centre;
    assignGfx(image, states, 3);
    // One cell of the strip: a 147 x 48 check-box strip with two states gives 49 x 24. setState
    // then runs without sizing, so this size stays.
    resize(image->width() / 3, image->height() / states);
    showCaption = true;
    setState(start, false);
}

void TBtnChrome::setChecked(bool checked) {
    // Only check boxes change state; on other buttons this does nothing.
    if (isCheckBox) {
        setState(checked ? 1 : 0, false);
    }
}

void TBtnChrome::click() {
    if (isCheckBox) {
        // The toggle comes first, so onClick sees the new checked state.
        setChecked(!getChecked());
    }
    if (onClick) {
        onClick(this);
    }
}

void TBtnChrome::mousePressEvent(QMouseEvent* e) {
    // Only left-button presses can lead to a click.
    pressed_ = e->button() == Qt::LeftButton;
    TXbutton::mousePressEvent(e);
}

void TBtnChrome::mouseReleaseEvent(QMouseEvent* e) {
    const bool wasPressed = pressed_ && e->button() == Qt::LeftButton;
    pressed_ = false;
    TXbutton::mouseReleaseEvent(e);
    // The click needs the release inside the button whatever releaseOnOut says. It runs after the
    // base release, so the look and the release action come first.
    if (wasPressed && rect().contains(e->position().toPoint())) {
        click();
    }
}

// Double clicks are two clicks, not a double click.
void TBtnChrome::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double click goes through the same press handling, so its release
    // gives a second click.
    mousePressEvent(e);
}
