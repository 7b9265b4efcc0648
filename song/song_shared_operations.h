// Small shared operations that stand on the song: whether a track may be
// embellished, the style loaded when no song is, the style's display name,
// the guard that refuses commands while the soloist is written, the lyric
// rows shift and the translation of a built-in English text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The song's embellishment switch, for the whole song (negative track) or
// for a track that may be embellished; false for one that may not.
bool FnSongEmbellishOK(int32_t track);
// Refreshes every track label and description.
void DrumColor();
// The style loaded when the program starts with no song: the name the data
// folder's "DefaultStyleToLoad.txt" gives when that style exists (checked
// once per run), else the built-in name of the current style number.
std::string PreferredFirstStyleName();
// Forgets the check of "DefaultStyleToLoad.txt" (tests).
void ResetPreferredFirstStyleName();
// The current style's file name without folder, cached on the full name.
std::string LFNgUserSTYName12();
// The recorded parts' shared data folder: "Data/" below the LiveLayers
// folder, or the program's data folder when that is missing.
std::string LLDataPathSlash();
// Redraws the notation when `track` (its low byte) is 99 or the notation's
// track.
void UpdateNotationPatch(int32_t track);

// The message was shown in this run; never cleared.
extern bool SavedUserPausing_ShownOnce;
// True while the soloist is written (the caller must not go on); asks the
// main window to tell the user, which it does once per run.
bool SoloPreventsMessage();
void DisplayNoCanDoMessageForSolo();

// Moves the line lyrics up (n < 0) or down by |n| rows; with `showMessage`
// asks before moving up over lyrics that would be lost. Line 65 stays.
void ShiftLyricsByRows(int32_t n, bool showMessage);
// The current language's text of a built-in English text of the strings
// 30000..31999; the text itself in English, with `lownum` set, or when no
// string has it.
std::string TranslateString(std::string_view text, int32_t lownum, int32_t highNum);
