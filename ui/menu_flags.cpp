/*
 * Decodes one menu item's enabled and checked bits from a per-item flag text, falling back to the
 * defaults.
 */
#include "ui/menu_flags.h"

#include <cstring>

MenuItemFlags MenuItemFlagsAt(const char* flags, int index) {
    MenuItemFlags state;
    // A count of -1 for no text puts every index out of range, so a null pointer is never read.
    const int count = flags ? static_cast<int>(std::strlen(flags)) : -1;
    // Index == count reads the terminator, which leaves the defaults.
    if (index < 0 || index > count) {
        return state;
    }
    const auto code = static_cast<unsigned char>(flags[index]);
    if (code > 47) {
        state.enabled = (code & 1) != 0;
        state.checked = (code & 2) != 0;
    }
    return state;
}
