// The main menu as one table: every item of the menu bar in menu order, each
// with its depth, its component name, its command number (the item's tag) and
// where its caption comes from. The menu is built from it, and translated by
// it when the program runs in another language.
#pragma once

#include <cstdint>
#include <span>
#include <string>

struct MainMenuRow {
    enum Source : uint8_t {
        kSeparator,   // a separator line
        kDesign,      // the caption below, never translated
        kStrings,     // the program's string table, by number
        kSecondTable  // the second string table, by number
    };
    int8_t depth;  // 0 for the menu-bar titles
    const char* name;
    int32_t command;
    Source source;
    int32_t text;
    const char* caption;
};

std::span<const MainMenuRow> MainMenuRows();

// The row's caption in the current language (the design caption for rows
// that have no string number), at most 255 characters.
std::string MainMenuRowCaption(const MainMenuRow& row);
