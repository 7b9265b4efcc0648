/*
 * Provides two fixed-layout progress dialogs and a translucent progress window for work that runs
 * on the UI thread. The work opens a level, calls an update at each step and polls WantToAbort,
 * which the Cancel button sets. Update calls can run pending events, so the window repaints and
 * Cancel can be clicked. TProgressForm has one bar; TProgress2LevelForm has two levels that open
 * and close on their own and stays shown while either is open. The user cannot close either
 * dialog, since only their close calls hide them. TProgressWindow shows or hides itself, and sets
 * the busy cursor, from the value passed to SetPercent.
 */
#include "ui/progress_window.h"

#include <cmath>

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

#include "ui/code_built_dialog.h"
#include "ui/colour_fade.h"
#include "ui/painted_controls_widget.h"

// Null until PossiblyCreateProgress2LevelForm makes the window.
TProgress2LevelForm* Progress2LevelForm = nullptr;

namespace {

// The window flags of a single border without title-bar buttons.
constexpr Qt::WindowFlags kProgressFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

void repaintNow(QWidget* w) {
    w->repaint();
}

}  // namespace

void ProgressBackground::paintEvent(QPaintEvent*) {
    // Darker at the top and bottom edges, the button face in the middle.
    const QColor face = palette().color(QPalette::Button);
    // Packs red into the low byte, green into the next and blue into the third; the darker edge
    // colour is that packed value minus a fixed offset.
    const TColor faceRgb =
        static_cast<TColor>(face.red() | (face.green() << 8) | (face.blue() << 16));
    QPainter painter(this);
    DrawPaintBoxColorFade(&painter, width(), height(), faceRgb - 2105376, faceRgb, 50);
}

// --------------------------------------------------------- one level

TProgressForm::TProgressForm(QWidget* parent) : ProgressBackground(parent, kProgressFlags) {
    setWindowTitle("Progress");
    // Fixed size, with every control below placed at an absolute position inside it.
    setFixedSize(392, 98);
    ProgressFileLabel = new QLabel("Processing Filename", this);
    ProgressFileLabel->setGeometry(8, 8, 377, 17);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(8, 32, 377, 20);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    AbortButton = new QPushButton("Cancel", this);
    AbortButton->setGeometry(161, 60, 70, 28);
    // Not auto-default, so the button never becomes the default that Enter presses.
    AbortButton->setAutoDefault(false);
    connect(AbortButton, &QPushButton::clicked, this, &TProgressForm::AbortButtonClick);
    Txplatform::centerOnScreen(this);
}

void TProgressForm::OpenProgress(const std::string& text) {
    show();
    // Every open starts over: the abort flag is cleared and both the bar and the count go back to
    // 0.
    WantToAbort = false;
    ProgressBar1->setValue(0);
    ProgressAmt = 0;
    ProgressFileLabel->setText(qs(text));
    // repaint paints at once instead of waiting for the event loop, which the caller's work may
    // not return to for a while.
    repaintNow(this);
}

void TProgressForm::SetCaption(const std::string& text) {
    ProgressFileLabel->setText(qs(text));
    repaintNow(ProgressFileLabel);
}

void TProgressForm::UpdateProgress(bool doProcessMessages) {
    // Each call adds one step; the bar's range is 0..100, so after 100 calls the bar stays full
    // while ProgressAmt keeps counting.
    ++ProgressAmt;
    ProgressBar1->setValue(std::min(ProgressAmt, ProgressBar1->maximum()));
    if (doProcessMessages) {
        // Without this, the Cancel click is not delivered, and WantToAbort cannot change while the
        // work runs.
        QCoreApplication::processEvents();
    }
}

void TProgressForm::CloseProgress() {
    hide();
}

void TProgressForm::AbortButtonClick() {
    WantToAbort = true;
}

void TProgressForm::keyPressEvent(QKeyEvent* event) {
    // The window is closed by its work, not by Escape.
    if (event->key() != Qt::Key_Escape) {
        ProgressBackground::keyPressEvent(event);
    }
}

void TProgressForm::closeEvent(QCloseEvent* event) {
    // Ignored, so the user cannot close the window; only CloseProgress hides it.
    event->ignore();
}

// -------------------------------------------------------- two levels

TProgress2LevelForm::TProgress2LevelForm(QWidget* parent)
    : ProgressBackground(parent, kProgressFlags | Qt::WindowStaysOnTopHint) {
    setWindowTitle("Progress");
    setFixedSize(396, 180);
    for (int i = 0; i < 2; ++i) {
        // Level 0 starts at y 4 and level 1 at y 78, each inside a 66-pixel sunken frame.
        const int top = 4 + i * 74;
        Level& level = levels[i];
        level.bevel = new QFrame(this);
        level.bevel->setFrameShape(QFrame::StyledPanel);
        level.bevel->setFrameShadow(QFrame::Sunken);
        level.bevel->setGeometry(4, top, 385, 66);
        level.label = new QLabel("Processing Filename", this);
        level.label->setWordWrap(true);
        level.label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        level.label->setGeometry(8, top + 4, 377, 33);
        level.bar = new QProgressBar(this);
        level.bar->setGeometry(8, top + 41, 377, 17);
        level.bar->setTextVisible(false);
        level.bevel->hide();
        level.label->hide();
        // Every part of a level starts hidden until openLevel shows it.
        level.bar->hide();
    }
    AbortButton = new QPushButton("Cancel", this);
    AbortButton->setGeometry(150, 149, 96, 26);
    AbortButton->setAutoDefault(false);
    connect(AbortButton, &QPushButton::clicked, this, &TProgress2LevelForm::AbortButtonClick);
    Txplatform::centerOnScreen(this);
}

void TProgress2LevelForm::openLevel(int i, const std::string& text, int max, bool cancelIsVisible) {
    // The most recent open decides whether Cancel shows, for both levels.
    AbortButton->setVisible(cancelIsVisible);
    show();
    raise();
    // Runs pending events so the window appears before the caller's work resumes.
    QCoreApplication::processEvents();
    // Opening either level clears any abort request made before it.
    WantToAbort = false;
    Level& level = levels[i];
    // A max below 1 falls back to a range of 0..100.
    level.bar->setRange(0, max >= 1 ? max : 100);
    level.bar->setValue(0);
    amount(i) = 0;
    level.label->setText(qs(text));
    isOpen(i) = true;
    level.bar->show();
    level.label->show();
    level.bevel->show();
    repaintNow(this);
}

void TProgress2LevelForm::updateLevel(int i, bool doProcessMessages, int step) {
    // A step below 1 counts up by one; otherwise the step becomes the new position. From amount 4,
    // step 0 gives 5 and step 7 gives 7, and the bar shows at most its maximum.
    amount(i) = step < 1 ? amount(i) + 1 : step;
    levels[i].bar->setValue(std::min(amount(i), levels[i].bar->maximum()));
    // Another window may have taken the top place meanwhile.
    raise();
    if (doProcessMessages) {
        QCoreApplication::processEvents();
    }
}

void TProgress2LevelForm::closeLevel(int i) {
    isOpen(i) = false;
    levels[i].bar->hide();
    levels[i].label->hide();
    levels[i].bevel->hide();
    // The window stays while the other level is still open; only closing the last open level hides
    // it.
    if (isOpen(1 - i)) {
        return;
    }
    QCoreApplication::processEvents();
    hide();
}

void TProgress2LevelForm::OpenProgress1(const std::string& text, int max, bool cancelIsVisible) {
    openLevel(0, text, max, cancelIsVisible);
}

void TProgress2LevelForm::UpdateProgress1(bool doProcessMessages, int step) {
    updateLevel(0, doProcessMessages, step);
}

void TProgress2LevelForm::CloseProgress1() {
    closeLevel(0);
}

void TProgress2LevelForm::OpenProgress2(const std::string& text, int max, bool cancelIsVisible) {
    openLevel(1, text, max, cancelIsVisible);
}

void TProgress2LevelForm::UpdateProgress2(bool doProcessMessages, int step) {
    updateLevel(1, doProcessMessages, step);
}

void TProgress2LevelForm::CloseProgress2() {
    closeLevel(1);
}

void TProgress2LevelForm::SetCaption1(const std::string& text) {
    levels[0].label->setText(qs(text));
    repaintNow(levels[0].label);
}

void TProgress2LevelForm::SetCaption2(const std::string& text) {
    levels[1].label->setText(qs(text));
    repaintNow(levels[1].label);
}

void TProgress2LevelForm::AbortButtonClick() {
    WantToAbort = true;
}

void TProgress2LevelForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape works as Cancel only while Cancel is shown and never closes the window; with
        // Cancel hidden, it does nothing.
        if (AbortButton->isVisible()) {
            AbortButton->click();
        }
        return;
    }
    ProgressBackground::keyPressEvent(event);
}

void TProgress2LevelForm::closeEvent(QCloseEvent* event) {
    event->ignore();
}

void PossiblyCreateProgress2LevelForm() {
    if (!Progress2LevelForm) {
        // Made once, without a parent, and kept in the global.
        Progress2LevelForm = new TProgress2LevelForm();
    }
}

TProgressWindow::TProgressWindow(QWidget* owner) : QWidget(owner, Qt::Window) {}

TProgressWindow::TProgressWindow(QWidget* owner, int w, int h) : TProgressWindow(owner) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // 200/255 gives an opacity of about 0.78.
    setWindowOpacity(200.0 / 255.0);
    resize(w, h);
    // The margin is 5% of the height, rounded down. For defWin's 350 by 60 the margin is 3, so the
    // label sits at (3, 3) and is 344 wide, and the bar starts at y 26 and is 31 high, which is
    // what is left after the label and three margins.
    const int m = static_cast<int>(std::floor(h * 0.05));
    lbl = new QLabel(this);
    lbl->setGeometry(m, m, w - 2 * m, 20);
    progBar = new TProgress(this, m, lbl->geometry().bottom() + 1 + m, w - 2 * m,
                            h - lbl->height() - 3 * m);
    Txplatform::centerOnScreen(this);
}

void TProgressWindow::SetPercent(float percent, const std::string& msg) {
    if (!msg.empty()) {
        lbl->setText(QString::fromStdString(msg));
    }
    // Below 1 the work is running, so the wait cursor is pushed once and the window is shown; at 1
    // or above, the cursor is popped once and the window is hidden. busyCursor_ keeps each push
    // paired with one pop across many calls.
    if (percent < 1.0f) {
        if (autoCursor && !busyCursor_) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            busyCursor_ = true;
        }
        if (autoShowHide) {
            show();
        }
    } else {
        if (autoCursor && busyCursor_) {
            QApplication::restoreOverrideCursor();
            busyCursor_ = false;
        }
        if (autoShowHide) {
            hide();
        }
    }
    progBar->SetPercent(percent);
    // Halves go to the even neighbour, as the default rounding mode does.
    progBar->setCaption(QString::number(static_cast<int>(std::nearbyint(percent * 100.0))) + "%");
    QApplication::processEvents();
}

TProgressWindow* TProgressWindow::defWin() {
    // A function-local static, made on the first call and not deleted here; every caller gets the
    // same window.
    static TProgressWindow* const DEF_WIN = new TProgressWindow(nullptr, 350, 60);
    return DEF_WIN;
}
