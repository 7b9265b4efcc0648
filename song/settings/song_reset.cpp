/*
 * Resets the song to a default form, clearing every bar's chords and setting the chorus to bars
 * 1..32. Small helpers sit beside it: the style letter of a song file's extension, random picks
 * among two or three values, and the mute bit of the style's pattern mask in SV. MGXTrack and
 * MGXFile test the V7 track-type bytes of tracks 5 and 6. StyleCh relies on MGXFile when the style
 * number cannot be used.
 */
#include "song/settings/song_reset.h"

#include "core/globals_gen.h"
#include "core/random_source.h"
#include "core/string_lookup.h"
#include "song/pending_application_core.h"
#include "song/settings/song_settings.h"
#include "song/timeline/chord_timeline.h"
#include "song/tracks/track_store.h"

namespace {

// The style's mute and numeral mask: 40 rows of 30 pattern cells.
constexpr int kMaskOffset = 7318;
constexpr int kRows = 40;
constexpr int kColumns = 30;

// Cell (2, 5) is the byte at 7318 + 2 * 30 + 5 = 7383 of SV. The result is null while SV is null.
uint8_t* MaskCell(uint8_t row, uint8_t column) {
    return SV ? &reinterpret_cast<uint8_t*>(SV)[kMaskOffset + row * kColumns + column] : nullptr;
}

}  // namespace

void BlankSongVariables(bool withFileName) {
    // The title is string 407 cut to 60 characters.
    SongTitle.assign(SR80(407).substr(0, 60));
    SongKeyNum = 1;
    SongNewTempo = 120;
    for (int bar = 1; bar <= 255; ++bar) {
        NV->BarNewPart[bar] = 0;
        for (int beat = 1; beat <= 4; ++beat) {
            (*BarRootNum)[bar][beat] = 0;
            (*BarChordNum)[bar][beat] = 0;
            (*BarSlashNum)[bar][beat] = 0;
        }
    }
    if (withFileName) {
        NewVar->gUserSongNameBig.assign(SR80(408) + ".SG" + StyleCh());
    }
    SongGenericLoopDesirable = true;
    SongChorusBegin = 1;
    SongChorusEnd = 32;
    SongTotalChoruses = 3;
    SongVaryMiddleStyle = true;
    SongTagExists = false;
    SongTagJump = SongChorusEnd;
    // With the chorus end at 32, the tag jump is 32, the tag begins at 37 and it ends at 40.
    SongTagBegin = static_cast<uint8_t>(SongChorusEnd + 5);
    SongTagEnd = static_cast<uint8_t>(SongTagBegin + 3);
    SongFInteger11 = 0;
    SongFInteger12 = 0;
    // Bar 1's part is set after the loop has cleared every bar, so it survives.
    NV->BarNewPart[1] = 1;
    StartBar = 1;
    ToBar = 5;
    NumberRepeat = 8;
    AssignRCChords();
}

char StyleCh() {
    if (!JVWI->AllowOnlyUOrXExtensions && ZZStyleIsLoaded && ZZExtensionOKForFileSave) {
        // Style numbers below 10 give a digit and larger ones give a letter: 12 gives 'C'.
        return static_cast<char>(SongStyleNum < 10 ? '0' + SongStyleNum : 'A' + SongStyleNum - 10);
    }
    return MGXFile(true) ? 'X' : 'U';
}

int32_t choose2(int32_t a, int32_t b) {
    return RandomInt(2) == 0 ? a : b;
}

int32_t choose3(int32_t a, int32_t b, int32_t c) {
    // Results 0 and 1 pick a and b; any other result picks c.
    switch (RandomInt(3)) {
        case 0:
            return a;
        case 1:
            return b;
        default:
            return c;
    }
}

bool ValidRowCol(uint8_t row, uint8_t column) {
    return row < kRows && column < kColumns;
}

bool PatternMuted(uint8_t row, uint8_t column) {
    // A cell outside the 40 by 30 mask, or any cell while SV is null, counts as muted.
    if (!ValidRowCol(row, column) || !MaskCell(row, column)) {
        return true;
    }
    // Bit 7 is the mute flag. xMuteToggle flips only that bit and leaves the low seven bits as
    // they are.
    return (*MaskCell(row, column) & 0x80) != 0;
}

void xMuteToggle(uint8_t row, uint8_t column) {
    if (ValidRowCol(row, column) && MaskCell(row, column)) {
        *MaskCell(row, column) ^= 0x80;
    }
}

bool MGXTrack(uint8_t tk, bool trackMustHaveData) {
    if (tk != 5 && tk != 6) {
        return false;
    }
    // Tracks 5 and 6 read consecutive type bytes. Types 21 and above count as type 0, so only a
    // stored 1 qualifies.
    uint8_t type = GetSongByte(v7::kTrackType + tk - 5);
    if (type >= 21) {
        type = 0;
    }
    return type == 1 && (!trackMustHaveData || (Tr[tk] && Tr[tk]->PlayEvCount > 0));
}

bool MGXFile(bool trackMustHaveData) {
    return MGXTrack(5, trackMustHaveData) || MGXTrack(6, trackMustHaveData);
}
