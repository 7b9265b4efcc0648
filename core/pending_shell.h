// Stand-ins for the services of the application shell and main window that are called before it is
// built, under their final names: queries answer "none" and actions that would show or play
// something do nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <string>

// Non-modal flash messages of the main window.
void FlashMessage(const std::string& text, int ms);

void FlashMessageImportant(const std::string& text, int ms);

void FlashMessageSilent(const std::string& text);
