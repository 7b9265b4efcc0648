// The per-item flag text of menus built from lists: one character per item,
// bit 0 of its code enabled, bit 1 checked ("0" disabled, "1" enabled,
// "2" disabled and checked, "3" enabled and checked).
#pragma once

struct MenuItemFlags {
    bool enabled = true;
    bool checked = false;
};

// The state of item `index` under `flags` (a zero-terminated text, or none).
// A character of code 47 or less (a blank, "-", "."), the terminator, or no
// flag text at all leaves the item enabled and unchecked.
MenuItemFlags MenuItemFlagsAt(const char* flags, int index);
