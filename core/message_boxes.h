// Every one-button message of the program and the two-button question whose
// button texts the caller chooses. In automation mode (THACtive) no window
// opens: the text goes to the automation log instead. Texts are the
// program's short strings (at most 255 characters).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/window_messages.h"

// The big message box shows its text in the font named "System".
extern bool ForceSystemFont;

// The warning beep before a box, when the preferences ask for it.
void softbeep();

// The standard message, captioned "Message".
void PauseMessage(HWND owner, std::string_view text);
void PauseMessage(std::string_view text);
void PauseMessageHWindow(HWND owner, std::string_view text);
// Logs the text as a flash message, then shows it; an empty caption keeps
// the box's own.
void PauseMessageBox(HWND owner, std::string_view caption, std::string_view text);
// Shows without logging, with the caption string 2796.
void PauseMessage0(std::string_view text);
// A caption under 3 characters is dropped; always 1 (OK).
int32_t VTMessageBox(HWND owner, const char* text, const char* caption);
bool PauseMessageSilentCaption(HWND owner, std::string_view caption, std::string_view text);
// The small box, or the big one for a text of five or more line feeds. True
// when closed with OK; false for Escape, the close icon, or automation mode.
bool RunPauseMessageDialog(HWND parentForm, std::string_view caption, std::string_view text);
// More than four line feeds.
bool StringIsBig(std::string_view text);

void OkMessageBox(std::string_view text);
void OkStringMessageBox(std::string_view text);
void ErrorStringMessageBox(std::string_view text);
// The text cut to 255 characters.
void ErrorMessageBox(const char* text);
void ErrorMessageBox(const std::string& text);
// The title is not shown.
void OkStringTitleMessageBox(std::string_view title, std::string_view text);
void NotImplementedMessage();

// Yes/no with Yes as the default; false when cancelled.
bool YesNoMessageBox(std::string_view text);
bool YesNoStringMessageBox(std::string_view text, uint32_t flags);
bool OkCancelStringMessageBox(std::string_view text);
// Buttons "OK" and "Cancel"; true for OK. Escape does nothing there.
bool OKCancelMessageBox(std::string_view text);
// True when the first button was pressed. A width or height of 0 keeps the
// designed one.
bool CustomQuestionBox(std::string_view text, std::string_view firstButton,
                       std::string_view secondButton, int32_t width, int32_t height);
// The custom question window: 1 OK, 2 Cancel, 6 Yes, 7 No (Yes/No with the
// Yes/No bit 4 in the flags).
int32_t WLMessageBox(HWND owner, const char* text, const char* caption, uint32_t flags,
                     int32_t width, int32_t height);
