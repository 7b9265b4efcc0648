/*
 * Builds three fixed-layout notice dialogs on NoticeForm, with controls placed in pixels. Each
 * function wires its buttons to answer codes through closeWith, picks the default button, and sets
 * the result of cancelling. It then runs the form modally with exec and returns the answer the
 * form closed with, or whether that answer was OK.
 */
#include "platform/message_box_dialog.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "platform/notice_form_dialog.h"

namespace {

// Ids of the controls, as the program's dialog code knows them.
enum : int { kOkId = 1, kCancelId = 2, kLabelId = 200, kFrameId = 100, kMemoId = 201 };

// Only x changes; y stays where the form already is. The full screen geometry is used, e.g. a
// 1920-wide screen and a 379-wide form give x = 960 - 189 = 771.
void CentreHorizontallyOnScreen(QWidget* form) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        form->move(screen->geometry().width() / 2 - form->width() / 2, form->y());
}

// A read-only text without a border on the colour of a button face.
QPlainTextEdit* AddFaceMemo(QWidget* parent, const QString& text, const QRect& place) {
    // With NoFocus the memo never takes keyboard focus; its text is bold and black on the button
    // colour.
    auto* memo = new QPlainTextEdit(text, parent);
    memo->setGeometry(place);
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setFocusPolicy(Qt::NoFocus);
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    palette.setColor(QPalette::Text, Qt::black);
    memo->setPalette(palette);
    QFont bold = memo->font();
    bold.setBold(true);
    memo->setFont(bold);
    return memo;
}

}  // namespace

// True only when the form closes with kAnswerOk; cancelling gives false.
bool RunPauseBoxDialog(QWidget* owner, const PauseBox& box) {
    const int width = box.big ? 384 : 387;
    const int height = box.big ? 256 : 158;
    // Only the big box is parented to the owner; the small one has no parent.
    NoticeForm form(box.big ? owner : nullptr, width, height, "Message");
    auto* label = new QLabel(NoticeText(box.text), &form);
    label->setGeometry(8, 8, box.big ? 371 : 371, box.big ? 199 : 103);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    QFont font = NoticeForm::labelFont();
    // The "System" family is used only for a big box that asks for the system font.
    if (box.big && box.systemFont)
        font.setFamily("System");
    label->setFont(font);
    SetNoticeControlId(label, kLabelId);
    QPushButton* ok = box.big ? form.addButton("&OK", kOkId, 154, 214, 74, 33)
                              : form.addButton("&OK", kOkId, 155, 118, 74, 33);
    form.closeWith(ok, kAnswerOk);
    form.makeDefault(ok);
    form.setCancelResult(kAnswerCancel);
    // The big box keeps its designed caption.
    if (!box.big && !box.caption.empty())
        form.setWindowTitle(NoticeText(box.caption));
    return form.exec() == kAnswerOk;
}

int RunTwoButtonDialog(QWidget* owner, const TwoButtonBox& box) {
    // The designed check box is never shown: its 21 pixels go to the text.
    constexpr int kCheckBoxHeight = 21;
    // A width or height of zero or less falls back to 379 by 188.
    NoticeForm form(owner, box.width > 0 ? box.width : 379, box.height > 0 ? box.height : 188,
                    NoticeText(box.caption));
    const int clientWidth = form.width();
    auto* frame = new QGroupBox(&form);
    // The frame spans the client width less 10 pixels on each side and is 112 + 21 = 133 pixels
    // high.
    frame->setGeometry(10, 8, clientWidth - 20, 112 + kCheckBoxHeight);
    AddFaceMemo(frame, NoticeText(box.text),
                QRect(2, 15, frame->width() - 4, 95 + kCheckBoxHeight));
    // Two equal buttons with 10-pixel margins and a 10-pixel gap, e.g. a width of 379 gives (379 -
    // 30) / 2 = 174 each, with the second at x = 194.
    const int buttonWidth = (clientWidth - 30) / 2;
    QPushButton* first = form.addButton(NoticeText(box.firstText), 0, 10, 155, buttonWidth, 21);
    QPushButton* second = form.addButton(NoticeText(box.secondText), kCancelId,
                                         10 + buttonWidth + 10, 155, buttonWidth, 21);
    // yesNo makes the buttons answer Yes/No instead of OK/Cancel.
    form.closeWith(first, box.yesNo ? kAnswerYes : kAnswerOk);
    form.closeWith(second, box.yesNo ? kAnswerNo : kAnswerCancel);
    form.makeDefault(first);
    form.setCancelResult(kAnswerCancel, false);
    CentreHorizontallyOnScreen(&form);
    // Returns the form's exec result directly.
    return form.exec();
}

int RunLongTextDialog(QWidget* owner, const LongTextBox& box) {
    NoticeForm form(owner, 884, 614, NoticeText(box.caption));
    auto* frame = new QGroupBox(NoticeText(box.frameText), &form);
    frame->setGeometry(5, 5, 871, 568);
    SetNoticeControlId(frame, kFrameId);
    auto* memo = new QPlainTextEdit(NoticeText(box.text), frame);
    memo->setGeometry(3, 18, 865, 543);
    memo->setReadOnly(true);
    memo->setFocusPolicy(Qt::ClickFocus);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont tahoma("Tahoma");
    tahoma.setStyleHint(QFont::SansSerif);
    tahoma.setPointSize(12);
    memo->setFont(tahoma);
    SetNoticeControlId(memo, kMemoId);
    QPushButton* close = form.addButton(NoticeText(box.closeText), 0, 663, 584, 82, 25);
    form.closeWith(close, kAnswerOk);
    if (!box.linkText.empty()) {
        QPushButton* link = form.addButton(NoticeText(box.linkText), 0, 330, 584, 288, 25);
        // box is captured by reference and outlives the dialog, because exec returns before this
        // call does. A click does nothing when openLink is empty.
        QObject::connect(link, &QPushButton::clicked, &form, [&box] {
            if (box.openLink)
                box.openLink();
        });
    }
    form.makeDefault(close);
    form.setCancelResult(kAnswerCancel);
    // With an owner, the form is centred on the owner's top-level window; otherwise it stays where
    // NoticeForm placed it.
    if (owner)
        form.move(owner->window()->geometry().center() - form.rect().center());
    return form.exec();
}
