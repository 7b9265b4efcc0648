/*
 * Wraps Qt's modifier, mouse-button and cursor queries in small functions. Finds whether a text
 * control has focus, either in one window or across all top-level windows. Reads and writes
 * integers in line edits, with the reading going through boundIntFromText.
 */
#include "ui/input_helpers_widget.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyleHints>
#include <QTextEdit>

#include "ui/dialog_values.h"

bool xShift(Qt::KeyboardModifiers shift) {
    return shift.testFlag(Qt::ShiftModifier);
}

bool xAlt(Qt::KeyboardModifiers shift) {
    return shift.testFlag(Qt::AltModifier);
}

bool xCtrl(Qt::KeyboardModifiers shift) {
    return shift.testFlag(Qt::ControlModifier);
}

bool xCommand(Qt::KeyboardModifiers shift) {
    return xCtrl(shift);
}

Qt::KeyboardModifiers xGetShiftState() {
    // Masked to Shift, Ctrl and Alt, so Meta and keypad flags never appear.
    return QGuiApplication::queryKeyboardModifiers() &
           (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

bool xMouseIsDown() {
    return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}

int xGetDoubleClickTime() {
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

bool xIsRightClick(Qt::MouseButton button) {
    return button == Qt::RightButton;
}

QPoint xGetCursorPos() {
    return QCursor::pos();
}

QPoint controlBottomLeftOrMouse(QObject* sender) {
    if (auto* control = qobject_cast<QWidget*>(sender)) {
        // The screen point at the control's lower-left edge: a 20-high control whose top-left is
        // at (100,50) on screen gives (100,70).
        return control->mapToGlobal(QPoint(0, control->height()));
    }
    return xGetCursorPos();
}

namespace {

// Only these three edit classes and their subclasses count.
bool isTextControl(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w);
}

}  // namespace

bool isTextControlActiveInForm(const QWidget* form, bool mustBeVisible) {
    if (!form || (mustBeVisible && !form->isVisible())) {
        return false;
    }
    // focusWidget keeps the form's last focused child even while the form is inactive, so an
    // inactive form can still report true.
    return isTextControl(form->focusWidget());
}

bool isTextControlActive(bool allWindows, bool mustBeVisible) {
    if (!allWindows) {
        return isTextControlActiveInForm(QApplication::activeWindow(), mustBeVisible);
    }
    // Stops at the first window that qualifies; hidden windows count too unless mustBeVisible is
    // set.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (isTextControlActiveInForm(window, mustBeVisible)) {
            return true;
        }
    }
    return false;
}

void InvalidateAllControlsOfControl(QWidget* parent) {
    // Only direct children are asked to repaint, not their own children.
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isEnabled() && child->isVisible()) {
            child->update();
        }
    }
    parent->update();
}

void editSetInt(QLineEdit* edit, int32_t number) {
    if (edit) {
        edit->setText(QString::number(number));
    }
}

bool editGetInt(QLineEdit* edit, int32_t& number, int16_t low, int16_t) {
    if (!edit) {
        return false;
    }
    const int32_t value = boundIntFromText(edit->text().toStdString());
    // A text that is no integer stores low - 1, one below the range, e.g. 0 for low 1.
    number = value == kNotAnInteger ? low - 1 : value;
    return true;
}

bool editGetSmallInt(QLineEdit* edit, int16_t& number, int16_t low, int16_t high) {
    int32_t wide = 0;
    if (!editGetInt(edit, wide, low, high)) {
        return false;
    }
    // Only the low 16 bits are kept: a parsed 70000 becomes 4464.
    number = static_cast<int16_t>(wide & 0xFFFF);
    return true;
}

int formShowModal(QDialog* form) {
    // Blocks until the dialog closes and returns its result code.
    return form->exec();
}
