#include "core/pending_application_core.h"

void AddToFlashMessageLogTxt(std::string_view) {}

bool VTWinHelp(HWND, const std::string&, uint32_t, uint32_t) {
    return true;
}

void VTSetFocus(HWND) {}

int BrowseTo(const void*, std::string_view) {
    return 0;
}

std::string GetAWEControlName(int) {
    return {};
}
