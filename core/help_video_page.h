// Tutorial videos of the dialogs, opened in the desktop's web browser.
#pragma once

#include <cstdint>
#include <string>

// The page that plays a video given by its id; a setting.
extern std::string HelpVideoPageBase;

// The address that plays `videoId` from second `startSecond`.
std::string HelpVideoPageAddress(const std::string& videoId, uint32_t startSecond);
void LaunchHelpVideoPage(const std::string& videoId, uint32_t startSecond);
void LaunchHelpVideoPage(const std::string& videoId);
