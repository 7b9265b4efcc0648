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

namespace TVideoExportDialog {
// Opens the folder of the exported videos; not built yet.
void LaunchVideoFolder();
}  // namespace TVideoExportDialog

namespace TVideoLLDlg {
// Shows the log of the last video render; not built yet.
void showErrorLog();
}  // namespace TVideoLLDlg

// The video window follows the song; no video window yet.
void PossiblyResyncVideo();
void PossiblySyncVideoToMainProgram();
