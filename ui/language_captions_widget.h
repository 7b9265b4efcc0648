// Translated captions and control texts of the program's forms, and the
// fonts that show the program language's script. Controls are named by form
// and control id; a missing control or an empty translation changes nothing.
#pragma once

#include <string>

class QWidget;

// The window's title, only when text is not empty.
void CaptionText(QWidget* window, const std::string& text);
// The control's text, only when text is not empty.
void ControlText(QWidget* window, const std::string& text, int id);
// The control's text, also when empty.
void ControlTextString(QWidget* window, const std::string& text, int id);
void SetControlString(QWidget* window, int id, const std::string& text);
// Controls 1, 2 and 5 (OK, Cancel, Help) get texts 705, 706 and 707.
void OKCancelHelpText(QWidget* window);
// The same texts for controls 1, 2 and 3.
void OKCancelHelp3UNUSUALIDNUMText(QWidget* window);

// The control takes the program language's font, when it is not English.
void AsianFontLabel(QWidget* control);
// Chinese and Japanese forms take the language's font at height 13.
void AsianFormFonts(QWidget* form);

// Arial (or the Asian language's font) at height 16 for text controls.
void SetArialFont(QWidget* window, int id);
// The system font for Chinese Traditional and Japanese, else small Arial.
void SetArialFontD(QWidget* window, int id);
void SetSystemFontD(QWidget* window, int id);
// A fixed-pitch font; "MS Gothic" for Chinese Traditional and Japanese.
void SetFixedFontx(QWidget* window, int id);

// Forms designed in "MS Sans Serif" take Tahoma or Arial at height 12, on
// every screen or (largeFontsOnly) only above 96 pixels per inch.
void FormChangeMSSansSerifFont(QWidget* form, bool largeFontsOnly);
void LargeFontsFix(QWidget* form);
