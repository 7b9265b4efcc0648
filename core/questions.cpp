/*
 * Asks the user yes/no, custom-button, choice and text-entry questions through the platform
 * Notices boxes, and turns each reply into an answer plus a caller-held code. PopBoolean and
 * PopBooleanHWindow pass through QuestionBox, QuestionBoxHWindow and VTQuestionMessageBox down to
 * RunPopBooleanDialog, converting between 1/0/-1 and the 6/7/2 box replies. The custom forms build
 * their box in CustomBox, which stores the button texts in file-scope strings. Each dialog first
 * checks THACtive: in automation mode it logs the question and answers its default without opening
 * a window. After a question, Key2Code is reset to 0, or set to 1 when a text entry is cancelled.
 */
#include "core/questions.h"

#include "core/code_page.h"
#include "core/globals_gen.h"
#include "core/main_menu_items.h"
#include "core/main_window_requests.h"
#include "core/pending_automation.h"
#include "core/pending_diagnostics.h"
#include "core/pending_soloist.h"
#include "core/string_lookup.h"
#include "platform/user_notices.h"

bool DMOKToDisplay = true;

namespace {

// Indexed by the default answer, to log which answer automation gave.
constexpr const char* kBoolString[2] = {"false", "true"};
// VTQuestionMessageBox tests only this bit to decide whether No is the default button.
constexpr uint32_t kDefaultSecondButton = 256;
constexpr uint32_t kYesNoCancelQuestion = 35;
// Custom button texts longer than this stack the buttons.
constexpr size_t kSideBySideLimit = 24;
// Developer prompt texts shorter than this get the how-to-stop sentence.
constexpr size_t kPromptHintLimit = 180;

std::string Text(int32_t number, size_t limit = 255) {
    // This looks up the program's string number, cut to `limit` characters (255 unless given).
    return SR(number, static_cast<int32_t>(limit));
}

void LogAutomaticReply(std::string_view text) {
    THMessage(GWindow, kAutomaticReply + std::string(text));
}

// The pending custom question's button texts (also kept in automation mode).
std::string fYesString;
std::string fNoString;

YesNoBox CustomBox(YesNoBox::Form form, std::string_view caption, std::string_view text,
                   bool yesIsDefault, std::string_view yesText, std::string_view noText) {
    fYesString = yesText;
    fNoString = noText;
    YesNoBox box;
    box.form = form;
    box.caption = ShownText(caption);
    box.text = ShownText(text);
    box.yesIsDefault = yesIsDefault;
    // An empty custom text falls back to the plain "Yes" or "No".
    box.yesText = fYesString.empty() ? "Yes" : ShownText(fYesString);
    box.noText = fNoString.empty() ? "No" : ShownText(fNoString);
    // The buttons stack when either text is longer than 24 characters, for example a 25-character
    // Yes text.
    box.stacked = fYesString.size() > kSideBySideLimit || fNoString.size() > kSideBySideLimit;
    return box;
}

// Asks a developer prompt; answers the question box's reply.
int32_t AskDeveloperPrompt(const std::string& text, const std::string& stopHint) {
    std::string shown = text;
    // For example, a 100-character text gets the stop hint appended after two line breaks, and a
    // 200-character text does not.
    if (shown.size() < kPromptHintLimit)
        shown += "\r\r" + stopHint;
    const bool held = UserPausing;
    // UserPausing is held true while the prompt is open, then restored to its earlier value rather
    // than simply cleared.
    UserPausing = true;
    const int32_t answer = QuestionBox(GWindow, Text(2798), shown, true);
    UserPausing = held;
    Key2Code = 0;
    return answer;
}

}  // namespace

bool PopBoolean(HWND owner, std::string_view text, bool defaultAnswer, int32_t& code) {
    code = 0;
    // In automation mode no box opens: the code becomes 97 and the default answer is both logged
    // and returned.
    if (THACtive) {
        code = kAutomaticReplyCode;
        THMessage(GWindow, kAutomaticReply + std::string(text) + ", answered by " +
                               kBoolString[defaultAnswer]);
        return defaultAnswer;
    }
    const std::string caption = std::string(JVWI && JVWI->xBeepOK ? "? " : "") + Text(402, 80);
    const int32_t answer = QuestionBox(owner, caption, text, defaultAnswer);
    Key2Code = 0;
    // Cancel (-1) keeps the default answer and reports it through code 1.
    if (answer == -1) {
        code = 1;
        return defaultAnswer;
    }
    return answer == 1;
}

bool PopBoolean(std::string_view text, bool defaultAnswer, int32_t& code) {
    return PopBoolean(GWindow, text, defaultAnswer, code);
}

bool PopBoolean(std::string_view text, bool defaultAnswer) {
    int32_t code = 0;
    const bool answer = PopBoolean(GWindow, text, defaultAnswer, code);
    return answer && code != 1;
}

bool PopBooleanHWindow(HWND owner, std::string_view text, bool defaultAnswer, int32_t& code) {
    code = 0;
    const std::string caption = std::string(JVWI && JVWI->xBeepOK ? "? " : "") + Text(402, 80);
    const int32_t answer = QuestionBoxHWindow(owner, caption, text, defaultAnswer);
    Key2Code = 0;
    // After the box closes, the focus is given back to the owner window.
    VTSetFocus(owner);
    if (answer == -1) {
        code = 1;
        return defaultAnswer;
    }
    return answer == 1;
}

int32_t QuestionBoxHWindow(HWND owner, std::string_view caption, std::string_view text,
                           bool defaultYes) {
    if (owner == 0)
        return 0;
    const std::string textCopy(text);
    const std::string captionCopy(caption);
    const uint32_t flags =
        defaultYes ? kYesNoCancelQuestion : kYesNoCancelQuestion | kDefaultSecondButton;
    // Reply 2 (Cancel) becomes -1 and 6 (Yes) becomes 1; 7 (No) and any other reply become 0.
    switch (VTQuestionMessageBox(owner, textCopy.c_str(), captionCopy.c_str(), flags)) {
        case 2:
            return -1;
        case 6:
            return 1;
        default:
            return 0;
    }
}

int32_t QuestionBox(HWND owner, std::string_view caption, std::string_view text, bool defaultYes) {
    if (GWindow == 0)
        return 0;
    // When the owner is 0, the main window is used instead.
    return QuestionBoxHWindow(owner != 0 ? owner : GWindow, caption, text, defaultYes);
}

int32_t VTQuestionMessageBox(HWND, const char* text, const char* caption, uint32_t flags) {
    std::string shownCaption = caption ? caption : "";
    // A caption under three characters is dropped; for example, "? " followed by an empty string
    // text gives no caption at all.
    if (shownCaption.size() < 3)
        shownCaption.clear();
    softbeep();
    // Only the default-button bit of the flags is used, and the box always opens over the main
    // window, whatever owner is passed in.
    return RunPopBooleanDialog(GWindow, shownCaption, text ? text : "",
                               (flags & kDefaultSecondButton) == 0);
}

int32_t RunPopBooleanDialog(HWND, std::string_view caption, std::string_view text,
                            bool yesIsDefault) {
    if (THACtive) {
        LogAutomaticReply(text);
        return yesIsDefault ? kAnswerYes : kAnswerNo;
    }
    YesNoBox box;
    box.caption = ShownText(caption);
    box.text = ShownText(text);
    box.yesIsDefault = yesIsDefault;
    return Notices().yesNoBox(box);
}

bool PopBooleanCustom(std::string_view text, bool defaultAnswer, int32_t& code,
                      std::string_view yesText, std::string_view noText) {
    code = kAutomaticReplyCode;
    // In automation mode this defers to PopBoolean, which logs the question and sets code 97
    // itself.
    if (THACtive)
        return PopBoolean(GWindow, text, defaultAnswer, code);
    code = 0;
    switch (RunPopBoolean2Dialog(GWindow, Text(402, 80), text, defaultAnswer, yesText, noText)) {
        // Cancel keeps the default answer and sets code 1.
        case kAnswerCancel:
            code = 1;
            return defaultAnswer;
        case kAnswerYes:
            return true;
        default:
            return false;
    }
}

bool PopBooleanCustom(HWND, std::string_view text, bool defaultAnswer, int32_t& code,
                      std::string_view yesText, std::string_view noText) {
    return PopBooleanCustom(text, defaultAnswer, code, yesText, noText);
}

bool PopBooleanC(HWND owner, std::string_view text, bool defaultAnswer, int32_t& code,
                 std::string_view yesText, std::string_view noText) {
    return PopBooleanCustom(owner, text, defaultAnswer, code, yesText, noText);
}

int32_t RunPopBoolean2Dialog(HWND, std::string_view caption, std::string_view text,
                             bool yesIsDefault, std::string_view yesText, std::string_view noText) {
    // The box is built before the automation check, so the stored button texts are updated even
    // when no window opens.
    YesNoBox box = CustomBox(YesNoBox::Form::Custom, caption, text, yesIsDefault, yesText, noText);
    if (THACtive) {
        LogAutomaticReply(text);
        return yesIsDefault ? kAnswerYes : kAnswerNo;
    }
    return Notices().yesNoBox(box);
}

bool PopBooleanCustomDontAskAgain(HWND owner, std::string_view caption, std::string_view text,
                                  bool yesIsDefault, std::string_view yesText,
                                  std::string_view noText, int32_t& code, bool& dontAskAgain) {
    const int32_t answer =
        RunPopBoolean3Dialog(owner, caption, text, yesIsDefault, yesText, noText, dontAskAgain);
    // The code is written only on Cancel; Yes and No leave the caller's value unchanged.
    if (answer == kAnswerCancel)
        code = 1;
    return answer == kAnswerYes;
}

int32_t RunPopBoolean3Dialog(HWND, std::string_view caption, std::string_view text,
                             bool yesIsDefault, std::string_view yesText, std::string_view noText,
                             bool& dontAskAgain) {
    YesNoBox box =
        CustomBox(YesNoBox::Form::DontAskAgain, caption, text, yesIsDefault, yesText, noText);
    if (THACtive) {
        LogAutomaticReply(text);
        return yesIsDefault ? kAnswerYes : kAnswerNo;
    }
    box.dontAskAgainText = "Don't Ask Again";
    // The check box starts with the caller's value, and its state after the box closes is written
    // back whatever the answer. In automation mode the caller's flag is left untouched.
    box.dontAskAgain = dontAskAgain;
    const int32_t answer = Notices().yesNoBox(box);
    dontAskAgain = box.dontAskAgain;
    return answer;
}

int32_t CustomChoiceBox(std::string_view text, std::string_view choice1, std::string_view choice2,
                        std::string_view choice3, std::string_view choice4, bool allowCancel,
                        int32_t defaultChoice) {
    // Nobody is there to choose: the default choice is taken.
    if (THACtive) {
        LogAutomaticReply(text);
        return defaultChoice;
    }
    ChoiceBox box;
    box.text = ShownText(text);
    box.choices = {ShownText(choice1), ShownText(choice2), ShownText(choice3), ShownText(choice4)};
    box.allowCancel = allowCancel;
    box.defaultChoice = defaultChoice;
    // The Cancel button takes its text from string number 706.
    box.cancelText = Text(706);
    return Notices().choiceBox(box);
}

void PM(const std::string& text) {
    // PM acts only when ZQ is set and no jukebox play is running. It logs the text to PRQComment
    // even after its display has been switched off.
    if (!ZQ || DoingJukeBoxPlay)
        return;
    PRQComment("PM: " + text);
    if (AllAnomaliesMode || !PMOKToDisplay)
        return;
    // Any answer other than Yes (No or Cancel) switches PM prompts off, whereas DM below is
    // switched off only by No (0).
    if (AskDeveloperPrompt(text, Text(2797)) != 1)
        PMOKToDisplay = false;
}

void DM(const std::string& text) {
    if (!DebugVersion || DoingJukeBoxPlay || !DMOKToDisplay)
        return;
    const int32_t answer = AskDeveloperPrompt(
        text,
        "Answer NO to stop displaying these messages for the whole session, till reboot program");
    if (answer == 0)
        DMOKToDisplay = false;
}

std::string JVWPopString(HWND, std::string_view prompt, std::string_view initialText,
                         int32_t& code) {
    code = 0;
    Key2Code = 0;
    std::string buffer(initialText);
    // The entry is limited to 80 characters and opens over the main window, whatever owner is
    // passed in.
    if (RunPopStringDialog(GWindow, "", prompt, buffer, 80))
        return buffer;
    Key2Code = 1;
    code = 1;
    return std::string(initialText);
}

bool RunPopStringDialog(HWND, std::string_view caption, std::string_view prompt,
                        std::string& buffer, int32_t bufferSize) {
    // Nobody is there to type: the entry counts as cancelled.
    if (THACtive) {
        THMessage(GWindow,
                  "Automatic cancel of a text entry, called with this " + std::string(prompt));
        return false;
    }
    StringEntryBox box;
    box.caption = ShownText(caption);
    box.prompt = ShownText(prompt);
    box.text = ShownText(buffer);
    box.size = bufferSize;
    // The text's highlighting is turned off only when the Shared record exists and asks for it.
    box.noHighlight = Shared && Shared->PopStringNoHighlightText;
    if (!Notices().stringEntry(box))
        return false;
    // The returned entry is cut to bufferSize characters.
    buffer = box.text.substr(0, static_cast<size_t>(bufferSize));
    return true;
}
