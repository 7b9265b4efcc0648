/*
 * The soundtrack window is never open, and every preview, import, video and sync call does
 * nothing, including the two dialog-namespace functions.
 */
#include "song/pending_media.h"

bool SoundTrackWindowIsOpen() {
    return false;
}

void MediaPreviewDialog(const std::string&) {}

void CopySongVideoBesideSong() {}

void ClearVideoForNewSong() {}

void ImportSongVideo() {}

void AuditionThisMediaFile(const std::string&, const std::string&) {}

void TVideoExportDialog::LaunchVideoFolder() {}

void TVideoLLDlg::showErrorLog() {}

void PossiblyResyncVideo() {}
void PossiblySyncVideoToMainProgram() {}
