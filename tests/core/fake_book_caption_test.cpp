/*
 * Checks the caption shown while several songs print: the song name, the zero-based current index
 * shown plus one, and the total. It also checks that the caption reaches the printing window as a
 * WM_SETTEXT message, which a receiver that keeps the last text catches.
 */
#include "core/fake_book_caption.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/message_dispatch.h"
#include "support/startup_fixture.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

class CaptionWindow : public MessageReceiver {
  public:
    LRESULT handleMessage(UINT message, WPARAM, LPARAM lParam) override {
        // Only WM_SETTEXT is recorded; its lParam carries the caption as a C string.
        if (message == WM_SETTEXT)
            caption = reinterpret_cast<const char*>(lParam);
        return 1;
    }
    std::string caption;
};

using FakeBookCaption = StartUpTest;

TEST_F(FakeBookCaption, ShowsTheSongBeingPrinted) {
    NewVar->gUserSongNameBig.assign("Blue Bossa");
    NewVar->PrintFakeBookCurrentSong = 2;
    NewVar->PrintFakeBookTotal = 7;
    const std::string expected = "Print Multiple Songs Status: Printing Blue Bossa (3  of 7 )";
    EXPECT_EQ(PrintFakeBookCaptionText(), expected);

    gPrintFakeBookWindow = 0;
    PrintFakeBookCaptionCurrentSong();  // no printing window: nothing to do
    CaptionWindow window;
    gPrintFakeBookWindow = CreateWindowHandle(window);
    PrintFakeBookCaptionCurrentSong();
    EXPECT_EQ(window.caption, expected);
    DestroyWindowHandle(gPrintFakeBookWindow);
    gPrintFakeBookWindow = 0;
}

}  // namespace
