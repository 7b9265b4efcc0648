// Stand-ins for the services of the automation requests that are called before they are built,
// under their final names. The commit that builds a real one deletes its stand-in.
#pragma once

#include <string>
#include <vector>

#include "platform/window_messages.h"

// Reports a text of the automation mode. Until the automation log exists the
// texts are kept in order (AutomationTexts) and written to standard error.
void THMessage(HWND window, const std::string& text);

std::vector<std::string>& AutomationTexts();
