/*
 * Builds the fixed-size modal dialogs that the question and message boxes are made from.
 * NoticeText turns UTF-8 text with carriage-return line breaks into a QString. The constructor
 * fixes size, caption and modality; callers then add buttons with addButton, bind each to a result
 * with closeWith and choose the Enter button with makeDefault. Escape and the close icon both go
 * through reject, which ends the dialog with the result stored by setCancelResult. keyPressEvent
 * lets a button's mnemonic letter press that button without Alt.
 */
#include <QKeyEvent>
#include <QPushButton>

#include "platform/notice_form_dialog.h"

// The program breaks its lines with carriage returns as well.
QString NoticeText(std::string_view text) {
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // The pairs are replaced first, so that "\r\n" becomes one line break rather than two.
    shown.replace("\r\n", "\n");
    shown.replace('\r', '\n');
    return shown;
}

void SetNoticeControlId(QObject* control, int id) {
    // Stored as a dynamic Qt property named "tag", which property("tag") reads back later.
    control->setProperty("tag", id);
}

NoticeForm::NoticeForm(QWidget* owner, int clientWidth, int clientHeight,
                       const QString& designedCaption)
    : QDialog(owner) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(clientWidth, clientHeight);
    setWindowTitle(designedCaption);
    setModal(true);
}

QFont NoticeForm::labelFont() {
    QFont font("Arial");
    font.setStyleHint(QFont::SansSerif);
    // QFont() is the application's default font, so only the family changes and the system point
    // size is kept.
    font.setPointSizeF(QFont().pointSizeF());
    return font;
}

QPushButton* NoticeForm::addButton(const QString& text, int id, int x, int y, int w, int h) {
    auto* button = new QPushButton(text, this);
    button->setGeometry(x, y, w, h);
    // With auto-default on, a focused button would take over Enter and override the button chosen
    // by makeDefault.
    button->setAutoDefault(false);
    SetNoticeControlId(button, id);
    return button;
}

void NoticeForm::closeWith(QAbstractButton* button, int result) {
    connect(button, &QAbstractButton::clicked, this, [this, result] { done(result); });
}

void NoticeForm::makeDefault(QPushButton* button) {
    // The default flag is cleared on every other push button, so only one button answers Enter.
    for (QPushButton* other : findChildren<QPushButton*>())
        other->setDefault(other == button);
    button->setFocus();
}

void NoticeForm::setCancelResult(int result, bool escapeCloses) {
    cancelResult_ = result;
    escapeCloses_ = escapeCloses;
}

void NoticeForm::reject() {
    done(cancelResult_);
}

// A letter that a visible button marks with "&" presses that button, with or
// without Alt.
void NoticeForm::keyPressEvent(QKeyEvent* event) {
    // The key is accepted here so that QDialog never sees it and never calls reject.
    if (event->key() == Qt::Key_Escape && !escapeCloses_) {
        event->accept();
        return;
    }
    const QString typed = event->text().toLower();
    // Ctrl or Meta turns the key into something other than a mnemonic. Shift is allowed because
    // both sides are lowered, so "C" matches as well as "c".
    const bool plain = (event->modifiers() & ~(Qt::AltModifier | Qt::ShiftModifier)) == 0;
    if (plain && typed.size() == 1 && typed[0].isLetterOrNumber()) {
        for (QPushButton* button : findChildren<QPushButton*>()) {
            const QString text = button->text().toLower();
            const qsizetype amp = text.indexOf('&');
            // Only the first '&' in a text counts. For example, "&Cancel" lowered is "&cancel", so
            // typing c or C clicks it, as long as the button is visible and enabled.
            if (button->isVisible() && button->isEnabled() && amp >= 0 && amp + 1 < text.size() &&
                text[amp + 1] == typed[0]) {
                button->click();
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}
