/*
 * Carries out Edit-Copy. Audio, notation-track and piano-roll selections are offered the copy
 * first, and the first one that takes it ends the command. Otherwise, with no marked range shown,
 * the current cell's two chords go to the one-cell clipboard. With a marked range, each bar's
 * chords, rests, pushes and bar settings are copied into the scrap arrays from index 1.
 * ClipboardType records which kind was copied: 1 for a cell, 0 for a range.
 */
#include "ui/shell/copy_command.h"

#include <algorithm>

#include "core/chord/chord_entry.h"
#include "core/globals_gen.h"
#include "song/pending_application_core.h"
#include "song/pending_audio_editor.h"
#include "song/pending_mixer_windows.h"
#include "song/pending_notation.h"
#include "song/settings/chorus_bar_changes.h"
#include "song/settings/song_settings.h"

namespace {

constexpr uint8_t kSong = 0;
constexpr uint8_t kScrap = 1;

void CopyOneCell() {
    ClipboardType = 1;
    NewVar->OneCellClipboardValid = true;
    // Each bar has two cells: an even cell covers beats 1 and 2, an odd cell beats 3 and 4.
    const int32_t bar = BarOfCell(CurrentCell);
    const int32_t beat = CurrentCell % 2 == 0 ? 1 : 3;
    AssignVariablesToTChord(NewVar->OneCellClipboardFirstChord, bar, beat);
    AssignVariablesToTChord(NewVar->OneCellClipboardSecondChord, bar, beat + 1);
}

void CopyBar(int32_t source, int32_t k) {
    // Beats run 1 to 4 in each bar.
    for (int beat = 1; beat <= 4; ++beat) {
        (*ScrapBarChordNum)[k][beat] = (*BarChordNum)[source][beat];
        (*ScrapBarRootNum)[k][beat] = (*BarRootNum)[source][beat];
        (*ScrapBarSlashNum)[k][beat] = (*BarSlashNum)[source][beat];
        (*ScrapSongPushes)[k][beat] = (*SongPushes)[source][beat];
        (*ScrapRestNumber)[k][beat] = (*RestNumber)[source][beat];
    }
    (*ScrapBarNewPart)[k] = NV->BarNewPart[source];
    SetScrapf5ChorusChanges(k, source);
    (*ScrapBarStyleNum)[k] = NV->BarStyleNum[source];
    (*ScrapBarTimeSig)[k] = NV->BarTimeSig[source];
    (*ScrapBarTempoNum)[k] = (*BarTempoNum)[source];
    // kSong and kScrap choose which store the accessor reads from or writes to.
    InternalSetPercentTempoChange(k, InternalGetPercentTempoChange(source, kSong), kScrap);
    InternalSetNotationLayoutNewLine(k, InternalGetNotationLayoutNewLine(source, kSong), kScrap);
    SetPedalBassType(k, GetPedalBassType(source, kSong), kScrap);
    SetPedalBassNumBars(k, GetPedalBassNumBars(source, kSong), kScrap);
    SetBarSongKeyNum(k, GetBarSongKeyNum(source, kSong), kScrap);
    SetSongByteType(v7::kSubstyleBoost + k, GetSongByteType(v7::kSubstyleBoost + source, kSong),
                    kScrap);
}

void CopyRange() {
    ClipboardType = 0;
    // The mark's start and finish may come in either order.
    const int32_t from = std::min(Scrap.BlackStart, Scrap.BlackFinish);
    const int32_t to = std::max(Scrap.BlackStart, Scrap.BlackFinish);
    // Bars past the scrap's size, and past the song's last bar, are left out.
    const int32_t count = std::min({to - from + 1, kScrapBars, 255 - from + 1});
    Scrap.StoredSize = count;
    ImmediatePlayBack = false;
    // Scrap bars are numbered from 1.
    for (int32_t k = 1; k <= count; ++k)
        CopyBar(from + k - 1, k);
}

}  // namespace

void JVWCopyChosen() {
    if (CopyAudioScrap() || CopyNotationTrackScrap(0) || PianoRollCopySelectionIfFocused())
        return;
    if (!Scrap.Displayed) {
        CopyOneCell();
        return;
    }
    // A start or finish of 0 means the mark is incomplete, so the command only beeps.
    if (Scrap.BlackStart == 0 || Scrap.BlackFinish == 0) {
        Beep();
        return;
    }
    CopyRange();
}
