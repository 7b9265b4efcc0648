/*
 * Reaches dialog controls by an integer id kept in a widget property rather than by widget type.
 * FindId searches nested children, while FindHandle and SetDlgItemTextD look only at direct
 * children. Text, number, check box, radio, combo and list helpers each cast the found widget and
 * do nothing, or return a neutral value, when the cast fails. Number getters validate through the
 * entry checks and, on refusal, record the id in BadEntry and show a message. SendDlgItemMessageD
 * turns message codes with wParam/lParam arguments into the matching Qt calls, with lParam
 * carrying text pointers.
 */
#include "ui/control_access_widget.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include "core/globals_gen.h"
#include "core/message_boxes.h"
#include "core/string_lookup.h"
#include "platform/user_notices.h"
#include "song/files/song_info.h"
#include "ui/control_entry.h"

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

QList<QWidget*> ownedControls(QWidget* owner) {
    return owner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

bool hasId(const QWidget* control, int id) {
    // A control without the property never matches, so an id of 0 cannot match an untagged
    // control.
    const QVariant tag = control->property(kControlIdProperty);
    return tag.isValid() && tag.toInt() == id;
}

QWidget* findIdEx(QWidget* owner, int id) {
    for (QWidget* control : ownedControls(owner)) {
        // Only children with more than one direct child are searched, and they are searched before
        // the child's own id is checked. The search is depth-first in child order, and the first
        // match wins.
        if (ownedControls(control).size() > 1) {
            if (QWidget* found = findIdEx(control, id)) {
                return found;
            }
        }
        if (hasId(control, id)) {
            return control;
        }
    }
    return nullptr;
}

// The first direct control with the id, without descending.
QWidget* findDirect(QWidget* form, int id) {
    for (QWidget* control : ownedControls(form)) {
        if (hasId(control, id)) {
            return control;
        }
    }
    return nullptr;
}

}  // namespace

std::string ControlText(const QWidget* control) {
    QString text;
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) {
        text = button->text();
    } else if (auto* group = qobject_cast<const QGroupBox*>(control)) {
        text = group->title();
    } else if (auto* label = qobject_cast<const QLabel*>(control)) {
        text = label->text();
    } else if (auto* edit = qobject_cast<const QLineEdit*>(control)) {
        text = edit->text();
    } else if (auto* memo = qobject_cast<const QPlainTextEdit*>(control)) {
        text = memo->toPlainText();
    }
    // Returns at most 255 characters; widget types other than those listed give an empty string.
    return text.left(255).toStdString();
}

namespace {

void setTextOf(QWidget* control, const QString& text) {
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(text);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        memo->setPlainText(text);
    }
}

// Shows the refusal, records the id and keeps the variable.
bool refuse(int id, const EntryCheck& check) {
    // BadEntry keeps the id of the last refused control; the caller's variable is left unchanged.
    BadEntry = id;
    if (check.beep) {
        softbeep();
    }
    Notices().showMessage(check.refusal->text, check.refusal->caption);
    return false;
}

template <typename T>
T* find(QWidget* form, int id) {
    // qobject_cast yields null when the control has a different type, so callers treat a wrong
    // type as a missing control.
    return form ? qobject_cast<T*>(FindId(form, id)) : nullptr;
}

void setChecked(QAbstractButton* button, bool on) {
    // Setting a state never runs the dialog's click logic.
    const QSignalBlocker blocker(button);
    // Qt will not uncheck an auto-exclusive button that is checked, so exclusivity is turned off
    // for an uncheck and restored afterwards. A check keeps it, which unchecks the group's other
    // buttons.
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(exclusive && on);
    button->setChecked(on);
    button->setAutoExclusive(exclusive);
}

void replaceItem(QComboBox* combo, int index, const QString& text, int total) {
    // Compares against the caller's total rather than the combo's count; for example, index 5 with
    // a total of 3 appends.
    if (index < 0 || index >= total) {
        combo->addItem(text);
    } else {
        combo->setItemText(index, text);
    }
}

}  // namespace

void SetControlId(QObject* control, int id) {
    control->setProperty(kControlIdProperty, id);
}

int DGetDlgCtrlID(const QObject* control) {
    // A null control, or one without the property, gives 0.
    return control ? control->property(kControlIdProperty).toInt() : 0;
}

QWidget* FindId(QWidget* form, int id) {
    return form ? findIdEx(form, id) : nullptr;
}

QWidget* FindHandle(QWidget* form, int id) {
    QWidget* control = form ? findDirect(form, id) : nullptr;
    // Only direct children are searched, and labels are treated as not found.
    return qobject_cast<QLabel*>(control) ? nullptr : control;
}

void SetDlgItemTextD(QWidget* form, int id, const std::string& text) {
    // A missing control gives a null pointer, and setTextOf then does nothing.
    setTextOf(form ? findDirect(form, id) : nullptr, qs(text));
}

std::string GetDlgItemTextD(QWidget* form, int id) {
    QWidget* control = FindId(form, id);
    return control ? ControlText(control) : std::string{};
}

std::string GetStringD(QWidget* form, int id, int limit) {
    // A negative limit is treated as 0 and gives an empty string.
    return GetDlgItemTextD(form, id).substr(0, static_cast<size_t>(std::max(limit, 0)));
}

void SetIntD(QWidget* form, int id, int32_t value) {
    SetDlgItemTextD(form, id, std::to_string(value));
}

void SetByteD(QWidget* form, int id, int32_t value) {
    // Only the low byte is shown, so 300 displays as 44.
    SetDlgItemTextD(form, id, std::to_string(value & 0xFF));
}

void SetNoteD(QWidget* form, int id, uint8_t note) {
    SetDlgItemTextD(form, id, ByteToMIDINoteName(note));
}

bool GetByteD(QWidget* form, int id, uint8_t& value, uint8_t low, uint8_t high) {
    const EntryCheck check =
        checkNumberEntry(EntryKind::Byte, GetDlgItemTextD(form, id), low, high);
    // An empty value means the entry check refused the text, whether it was not a number or out of
    // range.
    if (!check.value) {
        return refuse(id, check);
    }
    value = static_cast<uint8_t>(*check.value);
    return true;
}

bool GetIntD(QWidget* form, int id, int32_t& value, int32_t low, int32_t high) {
    const EntryCheck check = checkNumberEntry(EntryKind::Int, GetDlgItemTextD(form, id), low, high);
    if (!check.value) {
        return refuse(id, check);
    }
    value = static_cast<int32_t>(*check.value);
    return true;
}

bool GetSmallInt(QWidget* form, int id, int16_t& value, int32_t low, int32_t high) {
    // The current value is only a placeholder; GetIntD replaces it on success.
    int32_t wide = value;
    if (!GetIntD(form, id, wide, low, high)) {
        return false;
    }
    // Keeps the low 16 bits, so 40000 wraps to -25536 unless the range given prevents it.
    value = static_cast<int16_t>(wide & 0xFFFF);
    return true;
}

bool GetLongIntD(QWidget* form, int id, int32_t& value, int32_t low, int32_t high) {
    const EntryCheck check =
        checkNumberEntry(EntryKind::LongInt, GetDlgItemTextD(form, id), low, high);
    if (!check.value) {
        return refuse(id, check);
    }
    value = static_cast<int32_t>(*check.value);
    return true;
}

bool GetNoteD(QWidget* form, int id, uint8_t& value, uint8_t low, uint8_t high) {
    const EntryCheck check = checkNoteEntry(GetDlgItemTextD(form, id), low, high);
    if (!check.value) {
        return refuse(id, check);
    }
    value = static_cast<uint8_t>(*check.value);
    return true;
}

void SetBooleanD(QWidget* form, int id, bool on) {
    if (auto* button = find<QAbstractButton>(form, id);
        qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
        setChecked(button, on);
    }
}

bool GetBooleanD(QWidget* form, int id, bool& on) {
    auto* button = find<QAbstractButton>(form, id);
    // A missing or non-checkable control reads as off, and the result is also the return value.
    on = (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) &&
         button->isChecked();
    return on;
}

void SetRadios(QWidget* form, int firstId, int count, int onIndex) {
    for (int i = 0; i < count; ++i) {
        // Every id in the run is set separately, so an out-of-range onIndex leaves all of them
        // unchecked.
        SetBooleanD(form, firstId + i, i == onIndex);
    }
}

int GetRadios(QWidget* form, int firstId, int count) {
    for (int i = 0; i < count; ++i) {
        bool on = false;
        if (GetBooleanD(form, firstId + i, on)) {
            return i;
        }
    }
    // When nothing is checked, the result is 0, the same as when the first radio is checked.
    return 0;
}

void FillComboD(QWidget* form, int id, const std::string& text) {
    if (auto* combo = find<QComboBox>(form, id)) {
        combo->addItem(qs(text));
    }
}

void PolyFillComboD(QWidget* form, int id, int count, int32_t first) {
    for (int i = 0; i < count; ++i) {
        // Adds the strings with GR240 ids first, first + 1, and so on, count in all.
        FillComboD(form, id, GR240(first + i));
    }
}

void EmptyComboD(QWidget* form, int id) {
    if (auto* combo = find<QComboBox>(form, id)) {
        combo->clear();
    }
}

void SetComboD(QWidget* form, int id, int index) {
    if (auto* combo = find<QComboBox>(form, id)) {
        // An index at or past the end clears the selection.
        combo->setCurrentIndex(index < combo->count() ? index : -1);
    }
}

int GetComboD(QWidget* form, int id) {
    auto* combo = find<QComboBox>(form, id);
    return combo ? combo->currentIndex() : -1;
}

std::string GetComboString(QWidget* form, int id, int index) {
    auto* combo = find<QComboBox>(form, id);
    return combo ? combo->itemText(index).left(255).toStdString() : std::string{};
}

void ReplaceComboStringD(QWidget* form, int id, int index, const std::string& text, int total) {
    if (auto* combo = find<QComboBox>(form, id)) {
        replaceItem(combo, index, qs(text), total);
    }
}

void FillList(QWidget* form, int id, const std::string& text) {
    if (auto* list = find<QListWidget>(form, id)) {
        list->addItem(qs(text));
    }
}

void EmptyList(QWidget* form, int id) {
    if (auto* list = find<QListWidget>(form, id)) {
        list->clear();
    }
}

void SetList(QWidget* form, int id, int index) {
    // A negative index leaves the current row unchanged.
    if (auto* list = find<QListWidget>(form, id); list && index >= 0) {
        list->setCurrentRow(index);
    }
}

int GetList(QWidget* form, int id) {
    auto* list = find<QListWidget>(form, id);
    // No list, or no current row, reads as row 0.
    return list && list->currentRow() >= 0 ? list->currentRow() : 0;
}

std::string GetListString(QWidget* form, int id, int index) {
    auto* list = find<QListWidget>(form, id);
    QListWidgetItem* item = list ? list->item(index) : nullptr;
    return item ? item->text().left(255).toStdString() : std::string{};
}

void ReplaceListStringD(QWidget* form, int id, int index, const std::string& text, int total) {
    if (auto* list = find<QListWidget>(form, id)) {
        // Unlike the combo version, this also appends when index is past the list's actual count.
        if (index < 0 || index >= total || index >= list->count()) {
            list->addItem(qs(text));
        } else {
            list->item(index)->setText(qs(text));
        }
    }
}

void SetEnableD(QWidget* form, int id, bool on) {
    if (QWidget* control = FindId(form, id)) {
        control->setEnabled(on);
    }
}

void SetVisibleD(QWidget* form, int id, bool on) {
    if (QWidget* control = FindId(form, id)) {
        control->setVisible(on);
    }
}

namespace {

const char* textParam(int64_t lParam) {
    return reinterpret_cast<const char*>(lParam);
}

// Copies at most `limit` bytes of the text and a terminating zero.
int32_t copyText(const QString& text, int64_t lParam, size_t limit) {
    char* buffer = reinterpret_cast<char*>(lParam);
    // A null buffer or a zero limit writes nothing and returns 0.
    if (!buffer || limit == 0) {
        return 0;
    }
    // limit - 1 bytes leaves room for the terminating zero; with a limit of 256, at most 255 bytes
    // are copied.
    const std::string bytes = text.toStdString().substr(0, limit - 1);
    std::copy(bytes.begin(), bytes.end(), buffer);
    buffer[bytes.size()] = 0;
    return static_cast<int32_t>(bytes.size());
}

int32_t comboMessage(QComboBox* combo, uint32_t message, uint64_t wParam, int64_t lParam) {
    // wParam is the item index and lParam a pointer to zero-terminated text or to an output
    // buffer.
    const int index = static_cast<int>(wParam);
    switch (message) {
        case CB_ADDSTRING:
            combo->addItem(textParam(lParam));
            break;
        case CB_DELETESTRING:
            combo->removeItem(index);
            break;
        case CB_GETCURSEL:
            return combo->currentIndex();
        case CB_GETLBTEXT:
            return copyText(combo->itemText(index), lParam, 256);
        case CB_INSERTSTRING:
            combo->insertItem(index, textParam(lParam));
            break;
        case CB_RESETCONTENT:
            combo->clear();
            break;
        case CB_SETCURSEL:
            combo->setCurrentIndex(index < combo->count() ? index : -1);
            break;
        default:
            break;
    }
    return 0;
}

int32_t listMessage(QListWidget* list, uint32_t message, uint64_t wParam, int64_t lParam) {
    const int index = static_cast<int>(wParam);
    switch (message) {
        case LB_ADDSTRING:
            list->addItem(textParam(lParam));
            break;
        case LB_INSERTSTRING:
            list->insertItem(index, textParam(lParam));
            break;
        case LB_DELETESTRING:
            // takeItem hands ownership back, so the item is deleted here.
            delete list->takeItem(index);
            break;
        case LB_RESETCONTENT:
            list->clear();
            break;
        case LB_SETSEL:
            // For LB_SETSEL the row comes from lParam and wParam == 1 selects it; any other wParam
            // deselects it.
            if (QListWidgetItem* item = list->item(static_cast<int>(lParam))) {
                item->setSelected(wParam == 1);
            }
            break;
        case LB_SETCURSEL:
            list->setCurrentRow(index);
            break;
        case LB_GETCURSEL:
            return list->currentRow();
        case LB_GETTEXT: {
            QListWidgetItem* item = list->item(index);
            return item ? copyText(item->text(), lParam, 256) : 0;
        }
        case LB_FINDSTRING:
            for (int i = 0; i < list->count(); ++i) {
                // Whole-text, case-insensitive comparison; the first matching row is returned and
                // -1 means none.
                if (list->item(i)->text().compare(textParam(lParam), Qt::CaseInsensitive) == 0) {
                    return i;
                }
            }
            return -1;
        default:
            break;
    }
    return 0;
}

}  // namespace

int32_t SendDlgItemMessageD(QWidget* form, int id, uint32_t message, uint64_t wParam,
                            int64_t lParam) {
    QWidget* control = FindId(form, id);
    if (!control) {
        return 0;
    }
    auto* memo = qobject_cast<QPlainTextEdit*>(control);
    auto* edit = qobject_cast<QLineEdit*>(control);
    auto* checkable = qobject_cast<QAbstractButton*>(control);
    const bool isCheck = qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control);
    switch (message) {
        case 12:  // WM_SETTEXT
            // Labels, buttons and both edit kinds accept new text; other controls ignore it.
            if (memo || edit || checkable || qobject_cast<QLabel*>(control)) {
                setTextOf(control, textParam(lParam));
            }
            return 0;
        case 13:  // WM_GETTEXT
            if (edit) {
                // A single-line edit always copies into a 256-byte buffer, while a memo uses
                // wParam as the buffer size.
                return copyText(edit->text(), lParam, 256);
            }
            if (memo) {
                return copyText(memo->toPlainText(), lParam, static_cast<size_t>(wParam));
            }
            return 0;
        case BM_GETCHECK:
            // Push buttons and other non-checkable controls report 0.
            return isCheck && checkable->isChecked() ? 1 : 0;
        case BM_SETCHECK:
            if (isCheck) {
                setChecked(checkable, wParam == 1);
            }
            return 0;
        default:
            break;
    }
    // Messages that no branch handles, and combo or list messages sent to other widget types,
    // return 0.
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        return comboMessage(combo, message, wParam, lParam);
    }
    if (auto* list = qobject_cast<QListWidget*>(control)) {
        return listMessage(list, message, wParam, lParam);
    }
    return 0;
}
