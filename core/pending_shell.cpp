#include "core/pending_shell.h"

std::string programLanguageName(int) {
    return {};
}

std::string programLanguageFontName(bool fixedPitch) {
    return fixedPitch ? "Courier New" : "Arial";
}

int programLanguageCharset() {
    return 0;
}
