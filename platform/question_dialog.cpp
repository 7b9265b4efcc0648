/*
 * Builds the yes/no, choice and string-entry boxes on NoticeForm, using hard-coded pixel layouts.
 * RunYesNoDialog picks one of three layouts by the box's form and adds the caller's button texts.
 * For the don't-ask-again form it also adds a check box, whose state it writes back into the box.
 * RunChoiceDialog shows up to four choice buttons under read-only bold text and shrinks itself for
 * the buttons it hides. RunStringEntryDialog edits box.text through an EntryMemo that caps its
 * length, and writes the text back only on OK. Each answer is the exec result set by closeWith or
 * setCancelResult.
 */
#include "platform/question_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "platform/notice_form_dialog.h"

namespace {

// These are the control ids the forms attach through SetNoticeControlId; choice buttons get 0
// instead.
enum : int {
    kOkId = 1,
    kCancelId = 2,
    kYesId = 6,
    kNoId = 7,
    kPromptId = 100,
    kFieldId = 101,
    kLabelId = 200,
    kDontAskAgainId = 451
};

// Holds the form's client size and the places of its label and three buttons, in 96-dpi pixels.
struct YesNoLayout {
    int width, height;
    QRect label, yes, no, cancel;
};

// The designed places of the plain, custom and don't-ask-again forms.
constexpr YesNoLayout kYesNoLayouts[] = {
    {434, 192, {8, 8, 418, 134}, {103, 151, 70, 32}, {181, 151, 70, 32}, {259, 151, 70, 32}},
    {445, 223, {8, 8, 429, 134}, {31, 151, 157, 32}, {199, 151, 156, 32}, {367, 151, 70, 32}},
    // Three buttons side by side, a gap between them.
    {313, 175, {8, 8, 291, 91}, {8, 105, 97, 32}, {107, 105, 97, 32}, {206, 105, 97, 32}},
};

QLabel* AddMessageLabel(QWidget* form, const std::string& text, const QRect& place, int id) {
    auto* label = new QLabel(NoticeText(text), form);
    label->setGeometry(place);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text, so a message containing '<' is never read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(NoticeForm::labelFont());
    SetNoticeControlId(label, id);
    return label;
}

// The entry field: Enter presses OK instead of breaking the line, and no
// more than `limit` characters go in, typed or pasted.
class EntryMemo : public QPlainTextEdit {
  public:
    EntryMemo(QWidget* parent, int limit, QPushButton* ok)
        : QPlainTextEdit(parent), limit_(limit), ok_(ok) {
        connect(this, &QPlainTextEdit::textChanged, this, [this] {
            const QString text = toPlainText();
            // Over-long text, for example from a paste, is cut to limit_ and the cursor goes to
            // the end. Signals are blocked so the cut does not re-enter this handler.
            if (text.size() > limit_) {
                const QSignalBlocker block(this);
                setPlainText(text.left(limit_));
                moveCursor(QTextCursor::End);
            }
        });
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Enter clicks OK, so the box ends through the same closeWith path as a mouse click.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            ok_->click();
            return;
        }
        // With a selection, typing replaces it, so the key passes even at the limit and the
        // textChanged cut catches any excess. Keys without printable text, such as arrows or
        // Backspace, always pass.
        const bool inserts =
            !event->text().isEmpty() && event->text()[0].isPrint() && !textCursor().hasSelection();
        if (inserts && toPlainText().size() >= limit_)
            return;
        QPlainTextEdit::keyPressEvent(event);
    }

  private:
    int limit_;
    QPushButton* ok_;
};

}  // namespace

int RunYesNoDialog(QWidget* owner, YesNoBox& box) {
    // The table is indexed by the enum's numeric value, so its order must follow the enum's order.
    const YesNoLayout& at = kYesNoLayouts[static_cast<int>(box.form)];
    // This caption stays only when the caller gives none.
    NoticeForm form(owner, at.width, at.height, "? Question");
    if (box.form == YesNoBox::Form::Plain)
        form.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (!box.caption.empty())
        form.setWindowTitle(NoticeText(box.caption));
    AddMessageLabel(&form, box.text, at.label, kLabelId);
    QPushButton* yes = form.addButton(NoticeText(box.yesText), kYesId, at.yes.x(), at.yes.y(),
                                      at.yes.width(), at.yes.height());
    QPushButton* no = form.addButton(NoticeText(box.noText), kNoId, at.no.x(), at.no.y(),
                                     at.no.width(), at.no.height());
    QPushButton* cancel = form.addButton("&Cancel", kCancelId, at.cancel.x(), at.cancel.y(),
                                         at.cancel.width(), at.cancel.height());
    // A stacked box widens yes to 260 and puts no 2 pixels below it at the same width. For
    // example, yes at y 151 with height 32 puts no at y 185.
    if (box.stacked) {
        yes->setFixedWidth(260);
        no->setGeometry(yes->x(), yes->y() + yes->height() + 2, 260, no->height());
    }
    QCheckBox* check = nullptr;
    if (box.form == YesNoBox::Form::DontAskAgain) {
        check = new QCheckBox(NoticeText(box.dontAskAgainText), &form);
        check->setGeometry(107, 143, 198, 17);
        check->setChecked(box.dontAskAgain);
        SetNoticeControlId(check, kDontAskAgainId);
    }
    form.closeWith(yes, kAnswerYes);
    form.closeWith(no, kAnswerNo);
    form.closeWith(cancel, kAnswerCancel);
    // Escape and the close icon answer cancel, the same as the Cancel button.
    form.setCancelResult(kAnswerCancel);
    // Enter presses yes or no, as the caller chose; Cancel is never the default.
    form.makeDefault(box.yesIsDefault ? yes : no);
    const int result = form.exec();
    // The check state is written back whichever button closed the box, cancel included.
    if (check)
        box.dontAskAgain = check->isChecked();
    return result;
}

int RunChoiceDialog(const ChoiceBox& box) {
    // There is no owner and no caption, and the close icon is removed next; Escape still ends the
    // box through reject with 0.
    NoticeForm form(nullptr, 600, 331, QString());
    form.setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto* frame = new QGroupBox(&form);
    frame->setGeometry(8, 8, 584, 139);
    auto* text = new QPlainTextEdit(NoticeText(box.text), frame);
    text->setGeometry(2, 2, 580, 135);
    text->setReadOnly(true);
    text->setFrameShape(QFrame::NoFrame);
    text->setFocusPolicy(Qt::NoFocus);
    QPalette palette = text->palette();
    // The button colour is used as the background, so the read-only text reads like a label rather
    // than an input.
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    palette.setColor(QPalette::Text, Qt::black);
    text->setPalette(palette);
    QFont bold = text->font();
    bold.setBold(true);
    text->setFont(bold);

    constexpr QRect kChoicePlaces[4] = {
        {8, 153, 584, 27}, {8, 190, 584, 27}, {8, 223, 584, 27}, {8, 259, 584, 26}};
    QPushButton* choices[4] = {};
    for (int i = 0; i < 4; ++i) {
        const QRect& at = kChoicePlaces[i];
        // Choice buttons carry control id 0, and each answers its 1-based position; for example,
        // the third answers 3.
        choices[i] = form.addButton(NoticeText(box.choices[static_cast<size_t>(i)]), 0, at.x(),
                                    at.y(), at.width(), at.height());
        form.closeWith(choices[i], i + 1);
    }
    QPushButton* cancel = form.addButton(NoticeText(box.cancelText), kCancelId, 179, 296, 241, 26);
    // 0 means cancelled, whether by the button or by Escape.
    form.closeWith(cancel, 0);
    form.setCancelResult(0);

    int height = form.height();
    if (!box.allowCancel) {
        cancel->hide();
        // Each hidden control frees its own height plus a 10-pixel gap. For example, without
        // cancel the height 331 becomes 331 - 26 - 10 = 295.
        height -= cancel->height() + 10;
    }
    // An empty fourth, then third, choice hides its button and the form
    // shrinks by it.
    for (int i = 3; i >= 2; --i) {
        // This uses continue, not break, so an empty third choice is hidden even when the fourth
        // has text.
        if (!box.choices[static_cast<size_t>(i)].empty())
            continue;
        choices[i]->hide();
        height -= choices[i]->height() + 10;
        if (box.allowCancel)
            cancel->move(cancel->x(), height - cancel->height() - 10);
    }
    // The width stays as it is and only the reduced height is applied.
    form.setFixedSize(form.width(), height);
    const int defaultChoice =
        box.defaultChoice >= 1 && box.defaultChoice <= 4 ? box.defaultChoice : 1;
    form.makeDefault(choices[defaultChoice - 1]);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        form.move(screen->geometry().width() / 2 - form.width() / 2, form.y());
    return form.exec();
}

bool RunStringEntryDialog(QWidget* owner, StringEntryBox& box) {
    // The close icon and the system menu are removed, so only OK, Cancel or Escape can end the
    // box.
    NoticeForm form(owner, 373, 191, NoticeText(box.caption));
    form.setWindowFlag(Qt::WindowCloseButtonHint, false);
    form.setWindowFlag(Qt::WindowSystemMenuHint, false);
    AddMessageLabel(&form, box.prompt, QRect(8, 8, 360, 77), kPromptId);
    QPushButton* ok = form.addButton(NoticeText(box.okText), kOkId, 113, 158, 70, 25);
    QPushButton* cancel = form.addButton(NoticeText(box.cancelText), kCancelId, 191, 158, 70, 25);
    auto* field = new EntryMemo(&form, box.size, ok);
    field->setGeometry(8, 91, 358, 56);
    field->setFont(NoticeForm::labelFont());
    field->setTabChangesFocus(true);
    SetNoticeControlId(field, kFieldId);
    // The field starts with the caller's text, cut to box.size characters.
    field->setPlainText(NoticeText(box.text).left(box.size));
    form.closeWith(ok, kAnswerOk);
    form.closeWith(cancel, kAnswerCancel);
    form.setCancelResult(kAnswerCancel);
    form.makeDefault(ok);
    // The focus moves to the field after makeDefault gave it to OK. Typing therefore starts in the
    // field, while Enter still reaches OK through EntryMemo.
    field->setFocus();
    if (box.noHighlight)
        field->moveCursor(QTextCursor::Start);
    else
        field->selectAll();
    // Only OK changes box.text, as UTF-8; cancel leaves the text as the caller gave it.
    const bool entered = form.exec() == kAnswerOk;
    if (entered)
        box.text = field->toPlainText().toStdString();
    return entered;
}
