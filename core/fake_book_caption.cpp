/*
 * Formats the multi-song print status from the current song name and the two counters, and sets it
 * as the print window's caption.
 */
#include "core/fake_book_caption.h"

#include "core/string_lookup.h"
#include "platform/message_dispatch.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

std::string PrintFakeBookCaptionText() {
    return SR80(2794) + NewVar->gUserSongNameBig.str() + " (" +
           std::to_string(NewVar->PrintFakeBookCurrentSong + 1) + SR80(2795) +
           std::to_string(NewVar->PrintFakeBookTotal) + " )";
}

void PrintFakeBookCaption(const std::string& text) {
    if (IsWindow(gPrintFakeBookWindow))
        SendMessage(gPrintFakeBookWindow, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void PrintFakeBookCaptionCurrentSong() {
    PrintFakeBookCaption(PrintFakeBookCaptionText());
}
