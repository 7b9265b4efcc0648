/*
 * Builds a player address from HelpVideoPageBase, a video id and a start second, and opens it
 * through XLaunchWebPage.
 */
#include "core/help_video_page.h"

#include "core/program_launch.h"

std::string HelpVideoPageBase = "https://www.jamvera.org/videos/play.html";

std::string HelpVideoPageAddress(const std::string& videoId, uint32_t startSecond) {
    // Id "abc" from second 30 gives the base followed by "?vidid=abc&autoplay=1&start=30&os=Win".
    return HelpVideoPageBase + "?vidid=" + videoId +
           "&autoplay=1&start=" + std::to_string(startSecond) + "&os=Win";
}

void LaunchHelpVideoPage(const std::string& videoId, uint32_t startSecond) {
    XLaunchWebPage(HelpVideoPageAddress(videoId, startSecond));
}

void LaunchHelpVideoPage(const std::string& videoId) {
    LaunchHelpVideoPage(videoId, 0);
}
