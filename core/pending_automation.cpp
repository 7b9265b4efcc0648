/*
 * Keeps automation-mode texts in call order in one process-wide list and echoes each text to
 * standard error.
 */
#include "core/pending_automation.h"

#include <cstdio>

void THMessage(HWND, const std::string& text) {
    AutomationTexts().push_back(text);
    std::fprintf(stderr, "jamvera automation: %s\n", text.c_str());
}

std::vector<std::string>& AutomationTexts() {
    static std::vector<std::string> texts;
    return texts;
}
