/*
 * A frameless, always-on-top tool window that closes itself when it loses activation; closing only
 * hides it and delete-on-close stays off, so the owner can show it again.
 */
#include "ui/popup_form_widget.h"

#include <QCloseEvent>

TPopupForm::TPopupForm(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_DeleteOnClose, false);
}

bool TPopupForm::event(QEvent* e) {
    if (e->type() == QEvent::WindowDeactivate && isVisible()) {
        close();
    }
    return QWidget::event(e);
}

void TPopupForm::closeEvent(QCloseEvent* e) {
    // Hidden, not freed: the owner shows it again.
    e->accept();
    hide();
}
