// Option dialogs bind each control (by its id) to one field of a record. A
// table of bindings shows the fields and reads them back with their ranges,
// so every option dialog shows and reads the same way; builders place the
// labelled controls in tidy rows.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/record_types.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

enum class BoundKind : uint8_t {
    Check,          // a check box shows the flag
    CheckInverted,  // a check box shows the flag's negation
    Number,         // an edit with a whole number in low..high
    List,           // a drop-down list whose item index is the value
    Note,           // an edit with a note name for a note number in low..high
};

struct BoundControl {
    int id;
    BoundKind kind;
    std::variant<PBool*, bool*, uint8_t*, int16_t*, uint16_t*, int32_t*> field;
    int32_t low = 0;
    int32_t high = 0;
};
using Bindings = std::vector<BoundControl>;

// Sets the text of the control with this id wherever it sits in the form (a
// caption, title or entry); nothing when there is none.
void SetControlText(QWidget* form, int id, const std::string& text);

void ShowBindings(QWidget* form, const Bindings& bindings);
// Reads every control back; a refused number keeps the field's old value and
// leaves its id in BadEntry (the first one refused is the one reported).
void ReadBindings(QWidget* form, const Bindings& bindings);

// Controls with their ids, owned by `form`.
QCheckBox* AddCheck(QWidget* form, QBoxLayout* into, int id, const QString& text);
QPushButton* AddButton(QWidget* form, QBoxLayout* into, int id, const QString& text);
QLineEdit* MakeEdit(QWidget* form, int id, int characters);
QComboBox* MakeList(QWidget* form, int id);
QLabel* MakeLabel(QWidget* form, int id, const QString& text, QWidget* buddy = nullptr);
QGroupBox* MakeGroup(QWidget* form, int id, const QString& title);
// One row of a grid: label (with the control as its buddy), then the control,
// then an optional unit text after it.
void AddGridRow(QGridLayout* grid, QWidget* form, int labelId, const QString& label,
                QWidget* control, const QString& unit = {});
// The row of closing buttons, right-aligned: OK (the default), Cancel, Help.
struct ClosingButtons {
    QPushButton* ok;
    QPushButton* cancel;
    QPushButton* help;
};
ClosingButtons AddClosingButtons(QWidget* form, QBoxLayout* into, const QString& okText = "&OK",
                                 const QString& cancelText = "&Cancel");

// Gives every bound field of the preferences record its factory value (other
// bound variables are left to the caller).
void ResetBoundFieldsToDefaults(const Bindings& bindings);
