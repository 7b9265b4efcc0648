/*
 * Checks the Qt-backed global clipboard and the in-process clipboard. The in-process one starts
 * with no text, and setting an empty string still counts as having text.
 */
#include <gtest/gtest.h>

#include "platform/clipboard.h"

TEST(Clipboard, TheDesktopClipboardThroughQt) {
    UseQtClipboard();
    Clipboard().setText("C7 | F7 \xE2\x99\xAD");
    EXPECT_TRUE(Clipboard().hasText());
    EXPECT_EQ(Clipboard().text(), "C7 | F7 \xE2\x99\xAD");
    // Clears the global clipboard so later tests do not use the Qt one.
    SetClipboard(nullptr);
}

TEST(Clipboard, TheInProcessOneStartsEmpty) {
    InProcessClipboard clipboard;
    EXPECT_FALSE(clipboard.hasText());
    clipboard.setText("");
    EXPECT_TRUE(clipboard.hasText());
    EXPECT_EQ(clipboard.text(), "");
}
