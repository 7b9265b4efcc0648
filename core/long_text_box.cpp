/*
 * Shows gHugeString in the long-text box; in automation mode it instead writes the caption and
 * text to the automation log and answers kAnswerOk without showing anything.
 */
#include "core/long_text_box.h"

#include "core/code_page.h"
#include "core/globals_gen.h"
#include "core/pending_automation.h"
#include "core/program_launch.h"
#include "platform/user_notices.h"

std::string gHugeString;

uint8_t RunHugeMemo(HWND, const std::string& aCaption, const std::string& aURL,
                    const std::string& aHTTP) {
    // Nobody is there to read it: the report goes to the automation log.
    if (THACtive) {
        THMessage(0, aCaption + ": " + gHugeString);
        return kAnswerOk;
    }
    LongTextBox box;
    box.caption = ShownText(aCaption);
    box.text = ShownText(gHugeString);
    box.linkText = ShownText(aURL);
    // The address is cut to 255 characters and captured by value, so the link button does not
    // depend on the caller's string.
    const std::string address = aHTTP.substr(0, 255);
    box.openLink = [address] { BrowseTo(0, address); };
    return static_cast<uint8_t>(Notices().longTextBox(box));
}
