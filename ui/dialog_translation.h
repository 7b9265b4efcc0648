// The built-in English texts of the code-built dialogs, translated from the
// program's string tables, and tool-tip hints of controls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Registers a translation of each built-in text and tells the dialog layer
// whether the language is an Asian one.
void translateXdlg();

class QWidget;
// The control's hint becomes the formatted text (60 characters a line) and
// is shown; nothing for a null control.
void srxhint(QWidget* ctl, int32_t idx, bool removeAdditionalLineBreaks);
void sr80hint(QWidget* ctl, int32_t idx, bool removeAdditionalLineBreaks);
void srxhint(QWidget* ctl, std::string_view text, bool removeAdditionalLineBreaks);
void sr80hint(QWidget* ctl, std::string_view text, bool removeAdditionalLineBreaks);
