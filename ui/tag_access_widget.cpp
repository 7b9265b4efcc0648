// Reading and writing controls that form-based dialogs hold or find by tag,
// as the standard dialogs offer it.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

#include "ui/control_access_widget.h"
#include "ui/file_choice_rules.h"
#include "ui/standard_dialog.h"

namespace {

// Check boxes and radio buttons are the only controls accepted here, which is what lets setCheck
// and getCheck cast straight to QAbstractButton; a null control fails both casts.
bool isCheckable(QWidget* control) {
    return qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control);
}

// A control's caption: the text of a label, button or group box title.
bool captionOf(QWidget* control, QString& text) {
    // Labels are tried first, then any button, then group boxes. With no match the text is left
    // untouched and false is returned, so getControlString can go on to textOf.
    if (auto* label = qobject_cast<QLabel*>(control))
        text = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        text = button->text();
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        text = group->title();
    else
        return false;
    return true;
}

// Mirrors captionOf: false means the control has no caption, which makes setControlString try
// setTextOf instead.
bool setCaptionOf(QWidget* control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
    else
        return false;
    return true;
}

// The typed text of an edit, memo or editable list.
bool textOf(QWidget* control, QString& text) {
    // A combo box yields its current text whether or not it is editable.
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        text = edit->text();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        text = memo->toPlainText();
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        text = rich->toPlainText();
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        text = combo->currentText();
    else
        return false;
    return true;
}

bool setTextOf(QWidget* control, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        memo->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        rich->setPlainText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable())
        combo->setEditText(text);
    else
        return false;
    return true;
}

// Collects the parent's direct radio children whose tag lies in [lowTag, lowTag + numRadios). For
// example, lowTag 300 with numRadios 3 takes tags 300, 301 and 302. A null parent, or a count of
// zero or less, gives an empty list.
std::vector<QRadioButton*> radiosInRange(QWidget* parent, int lowTag, int numRadios) {
    std::vector<QRadioButton*> radios;
    if (!parent)
        return radios;
    for (auto* radio : parent->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        const int tag = DGetDlgCtrlID(radio);
        if (tag >= lowTag && tag < lowTag + numRadios)
            radios.push_back(radio);
    }
    return radios;
}

}  // namespace

// readInt32Entry reports through `readable` whether the text parsed. The value is written only
// when the text parsed and the number lies within [minVal, maxVal] inclusive; otherwise it keeps
// its old contents.
bool Txdlg::getInt(const std::string& text, int32_t& value, int32_t minVal, int32_t maxVal,
                   bool showWarning) {
    bool readable = false;
    const int32_t number = readInt32Entry(text, readable);
    if (readable && number >= minVal && number <= maxVal) {
        value = number;
        return true;
    }
    if (showWarning)
        showInvalidNumber(number, minVal, maxVal);
    return false;
}

bool Txdlg::getInt(QLineEdit* edit, int32_t& value, int32_t minVal, int32_t maxVal,
                   bool showWarning) {
    // A null edit fails at once, without showing a warning.
    return edit && getInt(edit->text().toStdString(), value, minVal, maxVal, showWarning);
}

bool Txdlg::getInt(QLineEdit* edit, int16_t& value, int32_t minVal, int32_t maxVal,
                   bool showWarning) {
    int32_t wide = value;
    if (!getInt(edit, wide, minVal, maxVal, showWarning))
        return false;
    // The range check runs on the 32-bit number and only its low 16 bits are stored. A range
    // inside the int16 limits therefore keeps the accepted number unchanged.
    value = static_cast<int16_t>(wide & 0xFFFF);
    return true;
}

bool Txdlg::getByte(const std::string& text, uint8_t& value, uint8_t minVal, uint8_t maxVal,
                    bool showWarning) {
    // Both bounds are bytes, so any accepted number is within 0..255 and the mask below leaves it
    // as it is.
    int32_t wide = value;
    if (!getInt(text, wide, minVal, maxVal, showWarning))
        return false;
    value = static_cast<uint8_t>(wide & 0xFF);
    return true;
}

bool Txdlg::getByte(QLineEdit* edit, uint8_t& value, uint8_t minVal, uint8_t maxVal,
                    bool showWarning) {
    return edit && getByte(edit->text().toStdString(), value, minVal, maxVal, showWarning);
}

void Txdlg::setInt(QLineEdit* edit, int32_t value) {
    if (edit)
        edit->setText(QString::number(value));
}

void Txdlg::setCheck(QWidget* control, bool value) {
    if (!isCheckable(control))
        return;
    auto* button = static_cast<QAbstractButton*>(control);
    // Signals are blocked so that handlers for toggled or clicked do not run when code sets the
    // box. The earlier blocking state is restored rather than simply unblocked, so a caller that
    // had blocked them keeps that.
    const bool wasBlocked = button->blockSignals(true);
    button->setChecked(value);
    button->blockSignals(wasBlocked);
}

// The value is left as passed for a null or non-checkable control, so callers preset it with their
// default.
void Txdlg::getCheck(QWidget* control, bool& value) {
    if (isCheckable(control))
        value = static_cast<QAbstractButton*>(control)->isChecked();
}

bool Txdlg::setComboIdx(QComboBox* combo, int idx) {
    // A null combo or an index outside 0..count-1 returns false and leaves the selection as it
    // was.
    if (!combo || idx < 0 || idx >= combo->count())
        return false;
    combo->setCurrentIndex(idx);
    return true;
}

std::string Txdlg::getComboString(QComboBox* combo, int idx) {
    if (!combo || idx < 0 || idx >= combo->count())
        return {};
    return combo->itemText(idx).toStdString();
}

// Returns the first control that findChildren lists with a matching tag, so the first one found
// wins when tags repeat. A null parent gives nullptr.
QWidget* Txdlg::getControl(QWidget* parent, int tag, bool checkComponents) {
    if (!parent)
        return nullptr;
    const auto scope = checkComponents ? Qt::FindChildrenRecursively : Qt::FindDirectChildrenOnly;
    for (auto* control : parent->findChildren<QWidget*>(scope))
        if (DGetDlgCtrlID(control) == tag)
            return control;
    return nullptr;
}

// Searches only direct children and reads a caption before typed text. A missing control returns
// an empty string, which cannot be told apart from empty text.
std::string Txdlg::getControlString(QWidget* parent, int tag) {
    QWidget* control = getControl(parent, tag, false);
    QString text;
    if (control && (captionOf(control, text) || textOf(control, text)))
        return text.toStdString();
    return {};
}

bool Txdlg::setControlString(QWidget* parent, int tag, const std::string& captionOrText) {
    QWidget* control = getControl(parent, tag, false);
    const QString text = QString::fromStdString(captionOrText);
    return control && (setCaptionOf(control, text) || setTextOf(control, text));
}

// The index written is the checked radio's tag offset from lowTag, not its position in the list.
// It is written only when some radio in range is checked; otherwise false is returned and
// checkedIdx is untouched.
bool Txdlg::getRadios(QWidget* parent, int lowTag, int numRadios, uint8_t& checkedIdx) {
    for (auto* radio : radiosInRange(parent, lowTag, numRadios)) {
        if (radio->isChecked()) {
            checkedIdx = static_cast<uint8_t>(DGetDlgCtrlID(radio) - lowTag);
            return true;
        }
    }
    return false;
}

// Every radio in range is set on exactly when its tag offset equals checkedIdx, so an index
// outside the range unchecks them all. Auto-exclusion is lifted around each change because Qt
// refuses to uncheck the checked button of an auto-exclusive set. Only the radio that newly
// becomes checked gets an emitted clicked(true), so its handlers run once, as they would for a
// click.
void Txdlg::setRadios(QWidget* parent, int lowTag, int numRadios, int checkedIdx) {
    for (auto* radio : radiosInRange(parent, lowTag, numRadios)) {
        const bool on = DGetDlgCtrlID(radio) - lowTag == checkedIdx;
        // Radios of one group would uncheck each other; each is set on its own.
        const bool becomesChecked = on && !radio->isChecked();
        const bool exclusive = radio->autoExclusive();
        radio->setAutoExclusive(false);
        radio->setChecked(on);
        radio->setAutoExclusive(exclusive);
        if (becomesChecked)
            emit radio->clicked(true);
    }
}

// Every direct child moves by (x, y); negative values move controls left or up.
void Txdlg::shiftControls(QWidget* parent, int x, int y) {
    if (!parent)
        return;
    for (auto* control : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->move(control->x() + x, control->y() + y);
}

void Txdlg::shiftControlsForGroupBox(QWidget*) {}

// A width or height of 0 keeps the current size. The control moves in every case. The result is
// true only when x, y, width and height all change and neither size is 0. For example,
// (10,10,50,20) moved to (20,30,60,0) keeps height 20 and returns false.
bool Txdlg::MoveControlTo(QWidget* control, int x, int y, int w, int h) {
    if (!control)
        return false;
    const QRect before = control->geometry();
    const bool allDiffer = x != before.x() && y != before.y() && w != before.width() &&
                           h != before.height() && w != 0 && h != 0;
    control->move(x, y);
    control->resize(w != 0 ? w : before.width(), h != 0 ? h : before.height());
    return allDiffer;
}
