// Stand-ins for the services of video and media playback that are called before it is built, under
// their final names: queries answer "none" and actions that would show or play something do
// nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <string>

bool SoundTrackWindowIsOpen();

void MediaPreviewDialog(const std::string& file);

void CopySongVideoBesideSong();

void ClearVideoForNewSong();

void ImportSongVideo();

void AuditionThisMediaFile(const std::string& caption, const std::string& fileName);
