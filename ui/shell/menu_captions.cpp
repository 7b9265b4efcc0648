/*
 * Turns "\t" caption marks into tabs and recognises the cut, copy and paste accelerators.
 */
#include "ui/shell/menu_captions.h"

std::string NewCaptionWithTab(const std::string& caption) {
    std::string s = caption.substr(0, 255);
    const size_t p = s.find("\\t");
    if (p == std::string::npos || p == 0)
        return s;
    // "&Open...\tF3" becomes "&Open...", a tab, then "F3 "; only the first pair is replaced.
    return s.substr(0, p) + '\t' + s.substr(p + 2) + ' ';
}

bool IsCutCopyPasteAccel(int32_t accelerator) {
    switch (accelerator) {
        case 4111:
        case 4112:
        case 4201:
        case 4202:
        case 4203:
            return true;
        default:
            return false;
    }
}
