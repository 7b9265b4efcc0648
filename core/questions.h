// Message boxes and yes/no questions of the program's logic, shown through
// the user-notice interface: a Qt box in the program, recorded in tests.
#pragma once

#include <cstdint>
#include <string_view>

// A yes/no question; true for yes. `code` is 0 (the box gives no other answer).
bool PopBoolean(std::string_view question, bool defaultYes, int32_t& code);
bool AskYesNo(std::string_view question);
// A message the user acknowledges.
void PauseMessage(std::string_view text);
