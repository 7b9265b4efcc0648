/*
 * Prints each non-empty flash message to standard error and appends it to the flash-message log;
 * the important and silent forms forward to FlashMessage.
 */
#include "core/pending_shell.h"

#include <cstdio>

#include "core/diagnostic_logs.h"

void FlashMessage(const std::string& text, int) {
    if (text.empty())
        return;  // clears the flash window
    std::fprintf(stderr, "jamvera: %s\n", text.c_str());
    AddToFlashMessageLogTxt(text);
}

void FlashMessageImportant(const std::string& text, int ms) {
    FlashMessage(text, ms);
}

void FlashMessageSilent(const std::string& text) {
    FlashMessage(text, 0);
}
