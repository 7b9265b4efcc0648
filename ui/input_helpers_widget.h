// Keyboard, mouse and edit-box helpers that the program's controls share.
#pragma once

#include <QPoint>
#include <Qt>
#include <cstdint>

class QDialog;
class QLineEdit;
class QObject;
class QWidget;

bool xShift(Qt::KeyboardModifiers shift);
bool xAlt(Qt::KeyboardModifiers shift);
bool xCtrl(Qt::KeyboardModifiers shift);
// The command modifier of this platform is Ctrl.
bool xCommand(Qt::KeyboardModifiers shift);
// Shift, Ctrl and Alt held now.
Qt::KeyboardModifiers xGetShiftState();
bool xMouseIsDown();
int xGetDoubleClickTime();
bool xIsRightClick(Qt::MouseButton button);
QPoint xGetCursorPos();
// A control's bottom-left corner on the screen (pop-up menus open there),
// otherwise the cursor position.
QPoint controlBottomLeftOrMouse(QObject* sender);
// The form's focused control is an edit box or memo.
bool isTextControlActiveInForm(const QWidget* form, bool mustBeVisible);
// The same for the active window, or with `allWindows` for any window.
bool isTextControlActive(bool allWindows, bool mustBeVisible);
// Repaints every enabled, visible control the parent owns, then the parent.
void InvalidateAllControlsOfControl(QWidget* parent);
void editSetInt(QLineEdit* edit, int32_t number);
// False without an edit; a text that is no integer gives low - 1.
bool editGetInt(QLineEdit* edit, int32_t& number, int16_t low, int16_t high);
bool editGetSmallInt(QLineEdit* edit, int16_t& number, int16_t low, int16_t high);
int formShowModal(QDialog* form);
