#include "core/pending_shell.h"

#include <cstdio>

void FlashMessage(const std::string& text, int) {
    std::fprintf(stderr, "jamvera: %s\n", text.c_str());
}

void FlashMessageImportant(const std::string& text, int ms) {
    FlashMessage(text, ms);
}

void FlashMessageSilent(const std::string& text) {
    FlashMessage(text, 0);
}

std::string programLanguageName(int) {
    return {};
}

std::string programLanguageFontName(bool fixedPitch) {
    return fixedPitch ? "Courier New" : "Arial";
}

int programLanguageCharset() {
    return 0;
}
