// Telling the user that a feature is not built yet, in a flash message, so
// that no menu command or request does nothing silently.
#pragma once

#include <string>
#include <string_view>

// Flashes "<feature> is not available yet." for a few seconds.
void FlashNotAvailableYet(std::string_view feature);
// The text of the last such notice of this run; empty when none was given.
const std::string& LastNotAvailableYet();
void ClearLastNotAvailableYet();
