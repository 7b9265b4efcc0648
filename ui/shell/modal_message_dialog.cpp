#include "ui/shell/modal_message_dialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "core/main_window_requests.h"
#include "core/modeless_messages.h"
#include "core/shared_operations.h"
#include "ui/control_access_widget.h"

namespace {

constexpr int kClientWidth = 399;
// The designed box is 211 pixels high outside and 194 inside.
constexpr int kFrameHeight = ModalMessageFormHeight(true) - 194;

}  // namespace

TMODALMESSAGEDLG::TMODALMESSAGEDLG(QWidget* owner) : TWLForm(owner) {
    setObjectName("MODALMESSAGEDLG");
    setWindowTitle("Message");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);
    QFont f("MS Sans Serif");
    f.setPixelSize(11);
    setFont(f);

    LabelID200 = new QLabel(this);
    SetControlId(LabelID200, 200);
    LabelID200->setGeometry(8, 8, 385, 121);
    LabelID200->setWordWrap(true);
    LabelID200->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Designed outside the visible area and never used.
    LabelID201 = new QLabel(this);
    SetControlId(LabelID201, 201);
    LabelID201->setGeometry(426, 280, 164, 22);
    LabelID201->hide();

    OK = new QPushButton("OK", this);
    SetControlId(OK, 1);
    OK->setGeometry(163, kModalMessageOkTop, 70, kModalMessageOkHeight);
    connect(OK, &QPushButton::clicked, this, &TMODALMESSAGEDLG::OKClick);

    // The form's cancel button: it only takes the Escape key.
    Cancel = new QPushButton("&Cancel", this);
    SetControlId(Cancel, 2);
    Cancel->setGeometry(560, 391, 58, 28);
    Cancel->hide();
    connect(Cancel, &QPushButton::clicked, this, &TMODALMESSAGEDLG::CancelClick);

    FormCreate();
}

void TMODALMESSAGEDLG::FormCreate() {
    SetupWindow();
}

void TMODALMESSAGEDLG::SetupWindow() {
    // Made while the main window starts: it must not take the focus from it.
    PostSetFocus(GWindow);
}

void TMODALMESSAGEDLG::applyHeightRule() {
    setFixedSize(kClientWidth, ModalMessageFormHeight(ModalMessageShowOKButton) - kFrameHeight);
}

void TMODALMESSAGEDLG::showEvent(QShowEvent* event) {
    TWLForm::showEvent(event);
    FormShow();
}

void TMODALMESSAGEDLG::FormShow() {
    applyHeightRule();
}

void TMODALMESSAGEDLG::Update(const std::string& text) {
    LabelID200->setText(QString::fromStdString(text.substr(0, 255)));
    applyHeightRule();
    repaint();
}

void TMODALMESSAGEDLG::OKPressed() {
    hide();
}

void TMODALMESSAGEDLG::CancelPressed() {
    OKPressed();
}

void TMODALMESSAGEDLG::OKClick() {
    OKPressed();
}

void TMODALMESSAGEDLG::CancelClick() {
    setResult(mrCancel);
}

void TMODALMESSAGEDLG::reject() {
    // Escape marks the box cancelled but leaves it on screen.
    CancelClick();
}

void TMODALMESSAGEDLG::hideEvent(QHideEvent* event) {
    // However the box went away, it is no longer open.
    ModalMessageWIndow = 0;
    TWLForm::hideEvent(event);
}

void TMODALMESSAGEDLG::closeEvent(QCloseEvent* event) {
    // The box may always close; closing only hides it.
    if (result() == mrCancel)
        CancelPressed();
    else
        hide();
    event->accept();
}
