// The program's message boxes: the small and the big one-button box, the
// question window with two buttons of the caller's choosing, and the
// long-text box.
#pragma once

#include "platform/user_notices.h"

class QWidget;

// The small box is unowned; the big one belongs to `owner`.
bool RunPauseBoxDialog(QWidget* owner, const PauseBox& box);
int RunTwoButtonDialog(QWidget* owner, const TwoButtonBox& box);
// Placed in the centre of `owner`.
int RunLongTextDialog(QWidget* owner, const LongTextBox& box);
