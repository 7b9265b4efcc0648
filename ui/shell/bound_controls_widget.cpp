/*
 * Shows and reads option dialog controls through a table of bindings, each pairing a control id
 * with a pointer to a field of one of several integer widths. ShowBindings writes every field into
 * its control according to its kind. ReadBindings reads the controls back and stores a value only
 * when the control gives one the range accepts, keeping the first refused id in BadEntry. The
 * builders create controls owned by the form, tag them with their ids so the lookup helpers can
 * find them, and place them in layouts. ResetBoundFieldsToDefaults copies factory values from a
 * freshly defaulted record into the bound fields that lie inside JVWI.
 */
#include "ui/shell/bound_controls_widget.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstring>
#include <memory>

#include "core/globals_gen.h"
#include "core/jvwi_defaults.h"
#include "song/files/song_info.h"
#include "ui/control_access_widget.h"

namespace {

// Reads the field through whichever pointer type the variant holds, widened to int32_t.
int32_t valueOf(const BoundControl& b) {
    return std::visit([](auto* p) { return static_cast<int32_t>(*p); }, b.field);
}

void store(const BoundControl& b, int32_t v) {
    // The cast narrows v to the field's own type; for example, 300 stored into a uint8_t field
    // becomes 44, so range checks belong to the callers in read.
    std::visit([v](auto* p) { *p = static_cast<std::remove_reference_t<decltype(*p)>>(v); },
               b.field);
}

void show(QWidget* form, const BoundControl& b) {
    const int32_t v = valueOf(b);
    switch (b.kind) {
        case BoundKind::Check:
            SetBooleanD(form, b.id, v != 0);
            break;
        // The box is ticked exactly when the field is 0.
        case BoundKind::CheckInverted:
            SetBooleanD(form, b.id, v == 0);
            break;
        case BoundKind::Number:
            SetControlText(form, b.id, std::to_string(v));
            break;
        case BoundKind::List:
            SetComboD(form, b.id, v);
            break;
        case BoundKind::Note:
            // The note number is cast to a byte and shown as its note name.
            SetControlText(form, b.id, ByteToMIDINoteName(static_cast<uint8_t>(v)));
            break;
    }
}

void read(QWidget* form, const BoundControl& b) {
    switch (b.kind) {
        case BoundKind::Check:
        case BoundKind::CheckInverted: {
            bool on = false;
            GetBooleanD(form, b.id, on);  // answers the box's state, not whether it was found
            // A Check stores the box state as it is, and a CheckInverted stores its negation; for
            // example, an inverted box that is ticked gives false == true, which stores 0.
            store(b, (b.kind == BoundKind::Check) == on);
            break;
        }
        case BoundKind::Number: {
            int32_t v = valueOf(b);
            // A refusal may overwrite BadEntry; when an earlier control had already set it, the
            // earlier id is put back, so the first refusal is the one kept.
            const int saved = BadEntry;
            // v enters holding the old value, so a refusal leaves the field as it was.
            if (GetIntD(form, b.id, v, b.low, b.high))
                store(b, v);
            else if (saved != 0)
                BadEntry = saved;  // the first refusal is the one the dialog focuses
            break;
        }
        case BoundKind::List: {
            // A negative index (nothing chosen) leaves the field untouched; otherwise the index is
            // clamped, so index 7 with a range of 0..4 stores 4.
            const int index = GetComboD(form, b.id);
            if (index >= 0)
                store(b, std::clamp(index, b.low, b.high));
            break;
        }
        case BoundKind::Note: {
            // Starts from the current note, so a refused entry keeps it.
            uint8_t note = static_cast<uint8_t>(valueOf(b));
            const int saved = BadEntry;
            if (GetNoteD(form, b.id, note, static_cast<uint8_t>(b.low),
                         static_cast<uint8_t>(b.high)))
                store(b, note);
            else if (saved != 0)
                BadEntry = saved;
            break;
        }
    }
}

}  // namespace

// Tries a line edit, a label, any button and a group box, in that order; a control of another
// type, or no control at all, is left as it is.
void SetControlText(QWidget* form, int id, const std::string& text) {
    QWidget* control = FindId(form, id);
    const QString value = QString::fromStdString(text);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(value);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(value);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(value);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(value);
}

void ShowBindings(QWidget* form, const Bindings& bindings) {
    for (const BoundControl& b : bindings)
        show(form, b);
}

void ReadBindings(QWidget* form, const Bindings& bindings) {
    for (const BoundControl& b : bindings)
        read(form, b);
}

QCheckBox* AddCheck(QWidget* form, QBoxLayout* into, int id, const QString& text) {
    auto* box = new QCheckBox(text, form);
    // The id tag lets FindId and the Set/Get helpers find the control later.
    SetControlId(box, id);
    if (into)
        into->addWidget(box);
    return box;
}

QPushButton* AddButton(QWidget* form, QBoxLayout* into, int id, const QString& text) {
    auto* button = new QPushButton(text, form);
    SetControlId(button, id);
    // Auto-default is off, so a button that merely has focus does not take the Enter key;
    // AddClosingButtons turns it back on for OK only.
    button->setAutoDefault(false);
    if (into)
        into->addWidget(button);
    return button;
}

QLineEdit* MakeEdit(QWidget* form, int id, int characters) {
    auto* edit = new QLineEdit(form);
    SetControlId(edit, id);
    // The width fits characters + 2 zero glyphs plus 8 pixels; with a 7-pixel zero and 3
    // characters, that is 7 * 5 + 8 = 43 pixels.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance('0') * (characters + 2) + 8);
    return edit;
}

QComboBox* MakeList(QWidget* form, int id) {
    auto* list = new QComboBox(form);
    SetControlId(list, id);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

QLabel* MakeLabel(QWidget* form, int id, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, form);
    // An id of 0 leaves the label untagged, so no lookup can reach it.
    if (id != 0)
        SetControlId(label, id);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

QGroupBox* MakeGroup(QWidget* form, int id, const QString& title) {
    auto* group = new QGroupBox(title, form);
    if (id != 0)
        SetControlId(group, id);
    return group;
}

void AddGridRow(QGridLayout* grid, QWidget* form, int labelId, const QString& label,
                QWidget* control, const QString& unit) {
    // The new row goes after the grid's existing rows.
    const int row = grid->rowCount();
    grid->addWidget(MakeLabel(form, labelId, label, control), row, 0);
    // The unit sits right after its control, however wide the column is.
    auto* cell = new QHBoxLayout;
    cell->addWidget(control);
    if (!unit.isEmpty())
        cell->addWidget(new QLabel(unit, form));
    cell->addStretch();
    grid->addLayout(cell, row, 1);
    // Column 1 takes all spare width, so labels stay narrow.
    grid->setColumnStretch(1, 1);
}

ClosingButtons AddClosingButtons(QWidget* form, QBoxLayout* into, const QString& okText,
                                 const QString& cancelText) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    // The closing buttons carry ids 1, 2 and 5 for OK, Cancel and Help.
    ClosingButtons b{AddButton(form, row, 1, okText), AddButton(form, row, 2, cancelText),
                     AddButton(form, row, 5, "&Help")};
    // OK is made both default and auto-default, so Enter presses it.
    b.ok->setDefault(true);
    b.ok->setAutoDefault(true);
    into->addLayout(row);
    return b;
}

void ResetBoundFieldsToDefaults(const Bindings& bindings) {
    // A fresh record on the heap, given the table defaults, serves as the source of factory
    // values.
    auto fresh = std::make_unique<TJVWI>();
    JVWIApplyTableDefaults(*fresh);
    const auto* base = reinterpret_cast<const char*>(JVWI);
    for (const BoundControl& b : bindings)
        std::visit(
            [&](auto* p) {
                const auto* at = reinterpret_cast<const char*>(p);
                // Pointers outside JVWI are skipped, so only fields of the preferences record are
                // reset.
                if (at < base || at >= base + sizeof(TJVWI))
                    return;
                // Copies the field's own size from the same byte offset in the fresh record; a
                // field 40 bytes into JVWI gets the bytes 40 bytes into the fresh record.
                std::memcpy(p, reinterpret_cast<const char*>(fresh.get()) + (at - base), sizeof *p);
            },
            b.field);
}
