// Context help: a dialog's Help button names the dialog's help id, which the
// table of HelpHook turns into a topic of the program's help file.
#pragma once

#include <cstdint>

// The help context id of a dialog help id; 0 (nothing to open) for ids not
// in the table.
int32_t HelpContextOf(uint16_t id);
// Opens the help file at the topic of a dialog help id.
void HelpHook(uint16_t id);
// Opens the help file at a context id; nothing for 0. When the help cannot
// be opened the user is told so, with the file's name.
void DisplayHelp(int32_t helpContextId);
// For dialogs with a help context of their own; the command is not used.
void ApplicationHelpCommand(int32_t command, int32_t data);
