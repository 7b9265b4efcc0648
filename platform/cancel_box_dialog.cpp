/*
 * Builds a fixed-size box with a text label and OK and Cancel buttons. Both buttons record their
 * result and call shutDown, and so does reject, for the close icon and Escape. HasOKButton must be
 * set before the box is shown, because showEvent reads it to hide OK and centre Cancel. showEvent
 * also disables the main window. shutDown runs once: it enables the main window again and posts
 * the outcome together with the box pointer. If the box is destroyed without a shutDown, the
 * destructor posts cancel plus kCancelBoxDestroyed.
 */
#include "platform/cancel_box_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

#include "platform/message_dispatch.h"
#include "platform/notice_form_dialog.h"

namespace {

enum : int { kOkResult = 1, kCancelResult = 2, kTextId = 101, kCancelId = 2 };

// The first top-level QMainWindow, or nullptr when there is none, in which case enabling is
// skipped.
QWidget* MainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget))
            return widget;
    }
    return nullptr;
}

}  // namespace

TMSGCANCEL::TMSGCANCEL(QWidget* owner, HWND notify) : QDialog(owner), WinToSendMsg(notify) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFixedSize(308, 108);
    setModal(false);
    text_ = new QLabel(this);
    text_->setGeometry(16, 16, 277, 49);
    text_->setAlignment(Qt::AlignCenter);
    text_->setWordWrap(true);
    SetNoticeControlId(text_, kTextId);
    QPalette palette = text_->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    text_->setPalette(palette);
    ok_ = new QPushButton("OK", this);
    ok_->setGeometry(81, 74, 70, 25);
    ok_->setDefault(true);
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setGeometry(159, 74, 70, 25);
    SetNoticeControlId(cancel_, kCancelId);
    connect(ok_, &QPushButton::clicked, this, [this] {
        modalResult_ = kOkResult;
        shutDown(0);
    });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        modalResult_ = kCancelResult;
        shutDown(0);
    });
}

TMSGCANCEL::~TMSGCANCEL() {
    // A box destroyed before any button was pressed still notifies, with the 256 bit set.
    if (!IsShutDown)
        shutDown(kCancelBoxDestroyed);
    enableMainWindow(true);
}

void TMSGCANCEL::setText(const QString& text) {
    text_->setText(text);
}

void TMSGCANCEL::showEvent(QShowEvent* event) {
    if (!HasOKButton) {
        ok_->hide();
        ok_->setEnabled(false);
        cancel_->setDefault(true);
        // With a 308-wide box and a 70-wide button, Cancel moves to x 119.
        cancel_->move(qRound(width() / 2.0 - cancel_->width() / 2.0), cancel_->y());
    }
    enableMainWindow(false);
    QDialog::showEvent(event);
}

// The close icon, and Escape, end the box too, so that the main window is
// never left disabled.
void TMSGCANCEL::reject() {
    shutDown(0);
    QDialog::reject();
}

void TMSGCANCEL::shutDown(WPARAM extra) {
    if (IsShutDown)
        return;
    IsShutDown = true;
    enableMainWindow(true);
    // Any result other than OK, including 0 from the close icon, is reported as cancel (2).
    const WPARAM outcome = modalResult_ == kOkResult ? kOkResult : kCancelResult;
    PostMessage(WinToSendMsg, kCancelBoxMessage, outcome + extra, reinterpret_cast<LPARAM>(this));
}

void TMSGCANCEL::enableMainWindow(bool enabled) {
    if (QWidget* main = MainWindow(); main && main != this)
        main->setEnabled(enabled);
}
