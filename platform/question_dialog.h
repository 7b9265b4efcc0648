// The program's question boxes: the three yes/no forms (plain, with the
// caller's button texts, with a don't-ask-again check box), the choice among
// up to four buttons and the string-entry box.
#pragma once

#include "platform/user_notices.h"

class QWidget;

// Owned by `owner`; the plain form stays on top of other windows.
int RunYesNoDialog(QWidget* owner, YesNoBox& box);
// Unowned, centred horizontally on the screen.
int RunChoiceDialog(const ChoiceBox& box);
bool RunStringEntryDialog(QWidget* owner, StringEntryBox& box);
