/*
 * Routes every one-button message down one chain. The PauseMessage family and the MessageBox
 * wrappers reach PauseMessageBox or VTMessageBox, which beeps and passes the text through
 * PauseMessageSilentCaption to RunPauseMessageDialog, where a PauseBox goes to the platform's
 * notices. Questions go through CustomQuestionBox or WLMessageBox, which fill a TwoButtonBox. The
 * file-level YesNoChoice fields are shared state: CustomQuestionBox sets them just before
 * WLMessageBox reads them and clears them afterwards. While THACtive is set, PauseMessageBox,
 * RunPauseMessageDialog and WLMessageBox send the text to THMessage instead of opening a window.
 */
#include "core/message_boxes.h"

#include <algorithm>

#include "core/code_page.h"
#include "core/diagnostic_logs.h"
#include "core/globals_gen.h"
#include "core/main_window_requests.h"
#include "core/number_text.h"
#include "core/pending_automation.h"
#include "core/questions.h"
#include "core/string_lookup.h"
#include "platform/user_notices.h"

namespace {

// The program's short strings hold at most 255 characters.
constexpr size_t kShortString = 255;

std::string Cut(std::string_view text, size_t limit) {
    return std::string(text.substr(0, limit));
}

std::string Text(int32_t number, size_t limit = kShortString) {
    return SR(number, static_cast<int32_t>(limit));
}

// The system's active window; the boxes never use their owner, so the main
// window stands for it.
HWND ActiveWindow() {
    return GWindow;
}

// The pending custom question: the next question window takes its two
// button texts from here.
bool YesNoChoice = false;
std::string YesNoChoice1;
std::string YesNoChoice2;

constexpr uint32_t kYesNoBit = 4;

}  // namespace

bool ForceSystemFont = false;

void softbeep() {
    // JVWI is checked first, so no beep sounds before the preferences exist.
    if (JVWI && JVWI->xBeepOK)
        Notices().beep();
}

void PauseMessage(HWND owner, std::string_view text) {
    PauseMessageBox(owner, Text(410, 30), text);
}

void PauseMessage(std::string_view text) {
    PauseMessage(GWindow, text);
}

void PauseMessageHWindow(HWND owner, std::string_view text) {
    PauseMessage(owner, text);
}

void PauseMessageBox(HWND owner, std::string_view caption, std::string_view text) {
    // The text is cut before the automation check, so both the log and the box see at most 255
    // characters.
    const std::string shortText = Cut(text, kShortString);
    if (THACtive) {
        THMessage(GWindow, "Pause Message :" + shortText);
        return;
    }
    AddToFlashMessageLogTxt(shortText);
    // An empty caption becomes " ", which VTMessageBox then drops again because it is under 3
    // characters, so the box keeps its own caption.
    const std::string shownCaption = caption.empty() ? " " : std::string(caption);
    const std::string shownText = shortText.empty() ? " " : shortText;
    VTMessageBox(owner, shownText.c_str(), shownCaption.c_str());
}

void PauseMessage0(std::string_view text) {
    std::string caption = Text(2796);
    std::string shown(Cut(text, kShortString));
    if (caption.empty())
        caption = " ";
    if (shown.empty())
        shown = " ";
    VTMessageBox(0, shown.c_str(), caption.c_str());
}

int32_t VTMessageBox(HWND owner, const char* text, const char* caption) {
    std::string shownCaption = caption ? caption : "";
    // For example, "OK" (2 characters) is cleared and "Tip" is kept.
    if (shownCaption.size() < 3)
        shownCaption.clear();
    softbeep();
    PauseMessageSilentCaption(owner, shownCaption, text ? text : "");
    // The dialog's result is not passed on, so callers get 1 whatever was pressed.
    return 1;
}

bool PauseMessageSilentCaption(HWND, std::string_view caption, std::string_view text) {
    // The owner given here is not used; the dialog gets GWindow.
    return RunPauseMessageDialog(GWindow, caption, text);
}

bool StringIsBig(std::string_view text) {
    // Only line feeds are counted: five lines (four "\n") give the small box, six lines (five
    // "\n") give the big one.
    return std::count(text.begin(), text.end(), '\n') > 4;
}

bool RunPauseMessageDialog(HWND, std::string_view caption, std::string_view text) {
    if (THACtive) {
        THMessage(GWindow, "Pause Message :" + std::string(text));
        return false;
    }
    PauseBox box;
    box.big = StringIsBig(text);
    box.caption = ShownText(caption);
    box.text = ShownText(text);
    box.systemFont = ForceSystemFont;
    return Notices().pauseBox(box);
}

void OkMessageBox(std::string_view text) {
    PauseMessage(ActiveWindow(), text);
}

void OkStringMessageBox(std::string_view text) {
    PauseMessage(ActiveWindow(), text);
}

void ErrorStringMessageBox(std::string_view text) {
    PauseMessage(ActiveWindow(), text);
}

void ErrorMessageBox(const char* text) {
    PauseMessage(ActiveWindow(), Cut(text ? text : "", kShortString));
}

void ErrorMessageBox(const std::string& text) {
    PauseMessage(ActiveWindow(), Cut(text, kShortString));
}

void OkStringTitleMessageBox(std::string_view, std::string_view text) {
    PauseMessage(ActiveWindow(), text);
}

void NotImplementedMessage() {
    const std::string text = Text(360);
    PauseMessageBox(GWindow, text, text);
}

bool YesNoMessageBox(std::string_view text) {
    int32_t code = 0;
    const bool answer = PopBoolean(ActiveWindow(), text, true, code);
    // When PopBoolean reports code 1, the answer it returned is discarded and false is returned.
    return code == 1 ? false : answer;
}

bool YesNoStringMessageBox(std::string_view text, uint32_t) {
    return YesNoMessageBox(text);
}

bool OkCancelStringMessageBox(std::string_view text) {
    return YesNoMessageBox(text);
}

bool OKCancelMessageBox(std::string_view text) {
    return CustomQuestionBox(text, Text(705), Text(706), 0, 0);
}

bool CustomQuestionBox(std::string_view text, std::string_view firstButton,
                       std::string_view secondButton, int32_t width, int32_t height) {
    // A string_view need not end in a null, so the text is copied to get a c_str for WLMessageBox.
    const std::string copy(text);
    // This must be set before WLMessageBox, which reads the two texts only while YesNoChoice is
    // true. It is cleared right after, so later plain calls get "&Yes" and "&No" again.
    YesNoChoice = true;
    YesNoChoice1 = firstButton;
    YesNoChoice2 = secondButton;
    // The caption is the application-name buffer, which nothing fills.
    const int32_t answer = WLMessageBox(GWindow, copy.c_str(), "", 32 | kYesNoBit, width, height);
    YesNoChoice = false;
    // 6 is WLMessageBox's Yes answer, which here is the first button.
    return answer == 6;
}

int32_t WLMessageBox(HWND, const char* text, const char* caption, uint32_t flags, int32_t width,
                     int32_t height) {
    const bool yesNo = (flags & kYesNoBit) != 0;
    // Nobody is there to answer: the default first button is taken.
    if (THACtive) {
        THMessage(GWindow, kAutomaticReply + std::string(text ? text : ""));
        // So in automation mode CustomQuestionBox returns true (6).
        return yesNo ? 6 : 1;
    }
    TwoButtonBox box;
    box.text = ShownText(text ? text : "");
    box.caption = ShownText(caption ? caption : "");
    // Without a pending CustomQuestionBox the buttons keep their standard texts.
    box.firstText = YesNoChoice ? ShownText(YesNoChoice1) : "&Yes";
    box.secondText = YesNoChoice ? ShownText(YesNoChoice2) : "&No";
    box.yesNo = yesNo;
    box.width = width;
    box.height = height;
    return Notices().twoButtonBox(box);
}
