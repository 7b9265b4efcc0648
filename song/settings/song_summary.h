// The song memo (kept in V7) and the song summary: a generated text that
// songs carry, describing the song's form, tracks, settings, style and
// recorded parts. The memo window itself belongs to the UI.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The memo, at most 1,999 characters, zero-terminated in V7[5203..7202].
std::string GetSongMemo();
// Stores at most 1,999 characters; false when the text was longer and cut.
bool SetSongMemo(std::string_view text);
// The song memo window is shown (SongMemoWindow is set).
bool MemoWindowIsOpen();

// The audio memo beside the song file ("_AudioMemo" with .WMA, else .MP3)
// and the video memo (the last "*.WMV" of the song's folder whose name
// begins with the song name and "_VideoMemo"; empty when none).
std::string AudioMemoName();
std::string VideoMemoName();
// The video memo with the song's folder; empty when none.
std::string VideoMemoPath();

uint8_t ChorusHigh();
bool AnyTempoChanges();
bool AnyBarPatchChanges();
bool AnyTimeSigChanges();
bool AnyHarmonyChanges();
bool AnySongKeyNumChanges();
bool AnyStyleChanges(bool allChoruses);
bool AnyStyleChangesForBar(bool allChoruses, int32_t theBar);
bool AnyNotationLayout();
bool LoopOrOwnLayersInTrack(uint8_t tk);
bool TrackIsPresentInStyle(uint8_t tk);

std::string CRLF();
std::string LoopNameForTrack(uint8_t tk);
std::string OwnLayersNameForTrack(uint8_t tk);
std::string ProcessOwnLayerName(std::string_view s);
std::string LiveKitsFromSongStyle();
std::string rLivelayersStringForTrack(uint8_t tk);
std::string LivelayersStringForTrack(uint8_t tk);

// The summary text as the song summary shows it.
std::string BuildSongSummary();
// Rebuilds the summary (SongSummaryText) when the MemoSummary preference is
// on; otherwise leaves it as it was. With `updateToo` the memo typed in the
// memo window is stored first.
void PutSummary(bool updateToo);
// The memo window, while it exists: stores the memo typed in it, and shows
// each summary built.
extern void (*StoreMemoFromWindowHook)();
extern void (*ShowSummaryInWindowHook)();
// The last summary built; the song writer stores it (at most 9,999
// characters) in the song file.
extern std::string SongSummaryText;
