// How the program asks the user and waits for the answer: yes/no questions
// with a default answer, the same with the caller's button texts or a
// don't-ask-again check box, a choice among up to four buttons, the
// developer prompts and the entry of a string. In automation mode (THACtive)
// no window opens: each question takes its default and is logged.
//
// Answer codes, in a variable of the caller: 0 answered, 1 cancelled (Cancel,
// Escape, the close icon), 97 automatic reply in automation mode.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/message_boxes.h"

inline constexpr const char* kAutomaticReply =
    "Automatic reply to a PopBoolean question, called with this ";
inline constexpr int32_t kAutomaticReplyCode = 97;

// Cleared by a No to a developer prompt, until the program ends.
extern bool DMOKToDisplay;

// A cancel answers `defaultAnswer` with code 1.
bool PopBoolean(HWND owner, std::string_view text, bool defaultAnswer, int32_t& code);
bool PopBoolean(std::string_view text, bool defaultAnswer, int32_t& code);
// True only for Yes: a cancel answers false whatever the default.
bool PopBoolean(std::string_view text, bool defaultAnswer);
// Asks over `owner` (nothing when it is 0) and gives it the focus back.
bool PopBooleanHWindow(HWND owner, std::string_view text, bool defaultAnswer, int32_t& code);
// 1 Yes, 0 No, -1 Cancel; 0 without asking before the main window exists.
int32_t QuestionBox(HWND owner, std::string_view caption, std::string_view text, bool defaultYes);
// As QuestionBox, but 0 without asking when `owner` is 0.
int32_t QuestionBoxHWindow(HWND owner, std::string_view caption, std::string_view text,
                           bool defaultYes);
// Yes is the default unless the flags hold the default-second-button bit
// (256). 6 Yes, 7 No, 2 Cancel.
int32_t VTQuestionMessageBox(HWND owner, const char* text, const char* caption, uint32_t flags);
int32_t RunPopBooleanDialog(HWND ownerForm, std::string_view caption, std::string_view text,
                            bool yesIsDefault);

// Questions whose Yes and No buttons read the caller's texts.
bool PopBooleanCustom(std::string_view text, bool defaultAnswer, int32_t& code,
                      std::string_view yesText, std::string_view noText);
bool PopBooleanCustom(HWND owner, std::string_view text, bool defaultAnswer, int32_t& code,
                      std::string_view yesText, std::string_view noText);
bool PopBooleanC(HWND owner, std::string_view text, bool defaultAnswer, int32_t& code,
                 std::string_view yesText, std::string_view noText);
int32_t RunPopBoolean2Dialog(HWND ownerForm, std::string_view caption, std::string_view text,
                             bool yesIsDefault, std::string_view yesText, std::string_view noText);
// True for Yes; Cancel sets `code` to 1 (it is not touched otherwise).
bool PopBooleanCustomDontAskAgain(HWND owner, std::string_view caption, std::string_view text,
                                  bool yesIsDefault, std::string_view yesText,
                                  std::string_view noText, int32_t& code, bool& dontAskAgain);
int32_t RunPopBoolean3Dialog(HWND ownerForm, std::string_view caption, std::string_view text,
                             bool yesIsDefault, std::string_view yesText, std::string_view noText,
                             bool& dontAskAgain);

// The choice 1..4, or 0 when cancelled. An empty third or fourth text hides
// its button.
int32_t CustomChoiceBox(std::string_view text, std::string_view choice1, std::string_view choice2,
                        std::string_view choice3, std::string_view choice4, bool allowCancel,
                        int32_t defaultChoice);

// Developer prompts (developer modes only) that a No switches off.
void PM(const std::string& text);
void DM(const std::string& text);

// The entered text (at most 80 characters); on cancel the initial text with
// code 1 (and Key2Code 1).
std::string JVWPopString(HWND owner, std::string_view prompt, std::string_view initialText,
                         int32_t& code);
// True for OK, when `buffer` holds the entry (at most `bufferSize`
// characters).
bool RunPopStringDialog(HWND ownerForm, std::string_view caption, std::string_view prompt,
                        std::string& buffer, int32_t bufferSize);
