/*
 * Shows flash messages in a frameless, always-on-top tool window at the bottom-right corner of the
 * screen, stacked as a fixed set of panels. InstallFlashWindow routes the flash-message hooks to
 * the window, which is created on the first message. sendMessage asks getPriorityLabel for a
 * panel; that retires panels over the limits through FlashOverflow and rotates the stack so the
 * new message lands on top. Each panel change calls callbackUpdate, which lays out the visible
 * panels from the top, sets each place's fading, resizes the window to fit and hides it when no
 * panel is visible.
 */
#include "ui/shell/flash_window.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "core/flash_messages.h"
#include "song/flash_message_actions.h"
#include "ui/bitmap_wrapper.h"
#include "ui/shell/flash_stack.h"
#include "ui/ui_glyphs.h"

namespace {

constexpr int kCloseWidth = 70;
constexpr int kCloseHeight = 35;
constexpr TColor kGrey = RGBColor(128, 128, 128);

// Paint the new panel at once, without taking user input in the middle of
// the caller's work.
void PaintNow() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

// ---------------------------------------------------------------- panel

TFlashMessage::TFlashMessage(TFlashWindow* window, QWidget* parent)
    : TCustomControlx(parent), flashWindow(window) {
    // The label fills the panel, so a click anywhere on it retires the panel and runs its action.
    lbl = new TXbutton(this, 1);
    lbl->showCaption = true;
    lbl->wordWrap = true;
    lbl->textVAlign = TextVAlign::Top;
    lbl->txtMargin = 0;
    lbl->lineSpace = 3;
    lbl->m_allowDrag = false;
    lbl->setFont(parent->font());
    lbl->onClickAction = [this](TXbutton*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        lblClick();
    };
    btnClose = new TXbutton(this, 1);
    if (bmp_xbox_button_385x35)
        btnClose->assignGfx(bmp_xbox_button_385x35, 1, 1);
    btnClose->showCaption = true;
    btnClose->caption = QStringLiteral("Close");
    btnClose->textHAlign = TextHAlign::Centre;
    btnClose->m_allowDrag = false;
    btnClose->resize(kCloseWidth, kCloseHeight);
    // setMessage shows the Close button only for action messages.
    btnClose->hide();
    btnClose->onReleaseAction = [this](TXbutton*, Qt::MouseButton, Qt::KeyboardModifiers, int,
                                       int) { retireAndRestack(); };
    tmr = new QTimer(this);
    // Single-shot, so a timed message is retired once.
    tmr->setSingleShot(true);
    connect(tmr, &QTimer::timeout, this, [this] { retireAndRestack(); });
    // A new panel starts hidden and empty, so the layout gives it no height.
    retire();
}

void TFlashMessage::setMessage(const std::string& text, int ms, int32_t newAction,
                               uint32_t newFlags) {
    // The panel is made visible before callbackUpdate so that the layout counts it.
    setVisible(true);
    resize(width(), TFlashWindow::kPanelHeight);
    lbl->caption = QString::fromStdString(text);
    lbl->update();
    action = newAction;
    flags = FlashPanelFlags(newFlags, newAction);
    desat = 0;
    btnClose->setVisible((flags & kFlashAction) != 0);
    // Stopping first drops any time left over from the panel's previous message; with ms of 0 or
    // less the message stays up until it is clicked or closed.
    tmr->stop();
    if (ms > 0)
        tmr->start(ms);
    flashWindow->callbackUpdate();
}

void TFlashMessage::retire() {
    tmr->stop();
    lbl->caption.clear();
    setVisible(false);
}

TColor TFlashMessage::colour() const {
    return FlashPanelColour(flags, action);
}

void TFlashMessage::retireAndRestack() {
    retire();
    flashWindow->callbackUpdate();
}

void TFlashMessage::lblClick() {
    // The panel goes first: the action may open a modal dialog.
    const int32_t clicked = action;
    retireAndRestack();
    // An action below 0 only closes the panel.
    if (clicked >= 0)
        PostFlashMessageActionMouseDown(clicked);
}

void TFlashMessage::resizeEvent(QResizeEvent*) {
    // The label is inset 4 pixels on each side; the Close button sits 4 pixels from the
    // bottom-right corner and is raised above the label.
    lbl->setGeometry(4, 4, std::max(1, width() - 8), std::max(1, height() - 8));
    btnClose->move(width() - btnClose->width() - 4, height() - btnClose->height() - 4);
    btnClose->raise();
}

void TFlashMessage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const TColor c = desaturateColor(colour(), desat);
    JvRect r = getRect();
    p.setBrush(Qt::NoBrush);
    // Draws four border rings from the outside in, each one pixel inside the last, dimmed by
    // factors 0.72, 0.79, 0.86 and 0.93; the inner rectangle gets a horizontal gradient from the
    // colour dimmed by 1.6 to the colour itself.
    for (int n = 4; n >= 1; --n) {
        p.setPen(toQColor(DimColor(c, 1.0f - float(n) * 0.07f)));
        p.drawRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1);
        r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    canvasHorzGradientRect(p, DimColor(c, 1.6f), c, r);
}

// --------------------------------------------------------------- window

TFlashWindow* TFlashWindow::DEF = nullptr;

TFlashWindow::TFlashWindow()
    : Txplatform(nullptr, "flash message", 50, 50, kWidth, kPanelHeight, bsNone) {
    Form->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowDoesNotAcceptFocus);
    Form->setNeverDisable(true);
    Form->setNeverActivateOnClick(true);
    Form->setWinLevelBehaviour(winLevelFloatingOnTopAll);
    Form->setFocusPolicy(Qt::NoFocus);
    Form->setCoords(50, 50, kWidth, kPanelHeight);
    QPalette pal = Form->palette();
    pal.setColor(QPalette::Window, toQColor(kGrey));
    Form->setPalette(pal);
    Form->setAutoFillBackground(true);
    Form->setWindowOpacity(225 / 255.0);
    // Closing it only hides it, with its panels.
    Form->onClose = [this](TxForm*) { resetLabels(); };
    for (int i = 0; i < kPanels; ++i) {
        auto* panel = new TFlashMessage(this, Form);
        panel->resize(kWidth, kPanelHeight);
        labels.push_back(panel);
    }
    callbackUpdate();
}

TFlashWindow* TFlashWindow::Window() {
    if (!DEF) {
        // The window is created on first use and kept in DEF.
        DEF = Txplatform::construct<TFlashWindow>();
        DEF->showForm(false, false, false, false);
        DEF->callbackUpdate();
    }
    return DEF;
}

void TFlashWindow::sendMessage(const std::string& text, int ms, int32_t action, uint32_t flags) {
    getPriorityLabel(flags)->setMessage(text, ms, action, flags);
    PaintNow();
}

void TFlashWindow::setVisible(bool v) {
    toggleVisible(v);
}

void TFlashWindow::callbackUpdate() {
    int y = 0;
    for (size_t place = 0; place < labels.size(); ++place) {
        TFlashMessage* panel = labels[place];
        // Hidden panels are placed too, but only visible ones move y down, so the visible panels
        // stack with no gaps.
        panel->setGeometry(0, y, Form->width(), panel->height());
        const uint8_t d = FlashPlaceDesaturation(int(place));
        if (panel->desat != d) {
            panel->desat = d;
            panel->update();
        }
        if (panel->isVisibleTo(Form))
            y += panel->height();
    }
    // With no panel visible the height is left unchanged and the window is hidden.
    if (y > 0)
        Form->resize(Form->width(), y);
    toggleVisible(y > 0);
}

void TFlashWindow::toggleVisible(bool v) {
    if (v) {
        // Places the window in the bottom-right corner of the primary screen's available area, 2
        // pixels from the right edge and 5 pixels above the bottom.
        setCornerPosition(-2, -5);
        Form->raise();
    } else {
        // Hiding retires every visible panel, so old messages do not come back the next time the
        // window shows.
        resetLabels();
    }
    Form->setVisible(v);
}

void TFlashWindow::setCornerPosition(int dx, int dy) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // area.right() is the last pixel column and area.bottom() the last row, hence the +1.
    Form->move(area.right() + 1 + dx - Form->width(), area.bottom() + 1 + dy - Form->height());
}

bool TFlashWindow::hideOverflow(uint32_t flags, int maxNormal, int maxImportant) {
    std::vector<FlashSlot> panels;
    for (const TFlashMessage* panel : labels)
        panels.push_back({panel->isVisibleTo(Form), panel->flags});
    const std::vector<int> closed = FlashOverflow(panels, flags, maxNormal, maxImportant);
    for (int place : closed)
        labels[place]->retire();
    return !closed.empty();
}

TFlashMessage* TFlashWindow::getPriorityLabel(uint32_t flags) {
    // Leaves at most one normal and three important panels, the new message included.
    hideOverflow(flags, 1, 3);
    if (labels.front()->isVisibleTo(Form))
        std::rotate(labels.rbegin(), labels.rbegin() + 1, labels.rend());
    return labels.front();
}

void TFlashWindow::resetLabels() {
    for (TFlashMessage* panel : labels)
        if (panel->isVisibleTo(Form))
            panel->retire();
}

void InstallFlashWindow() {
    FlashWindowHooks hooks;
    hooks.show = [](const std::string& text, int ms, int32_t action, uint32_t flags) {
        TFlashWindow::Window()->sendMessage(text, ms, action, flags);
    };
    hooks.hide = [] {
        // A hide before any message does nothing, because no window has been created yet.
        if (TFlashWindow::DEF) {
            TFlashWindow::DEF->setVisible(false);
            PaintNow();
        }
    };
    InstallFlashWindowHooks(hooks);
}
