/*
 * Writes bank-select and program-change events into the generated tracks, and follows the style
 * changes that generation meets bar by bar on the bass and drum sides. WritePatchToThisTrack is
 * the one place these events are appended. It first drops patch events already at the end of the
 * track and keeps the composing time no earlier than the last remaining event.
 * WriteGM2PatchChangeToTrack turns either a GM2 number or the bar's stored patch into that call.
 * The style-change writers go through it with WritingStyleChangePatches set. Each side resets the
 * per-bar guard to -1 before its pass, so style patches are written at most once per bar on each
 * side.
 */
#include "arrange/patch_changes.h"

#include <algorithm>

#include "arrange/chord_cursor.h"
#include "arrange/style_file/style_file.h"
#include "core/chord/chord_arrays.h"
#include "core/current_style_name.h"
#include "core/globals_gen.h"
#include "core/text_cuts.h"
#include "midi/patch_model.h"
#include "song/pending_application_core.h"
#include "song/pending_midi_playback.h"
#include "song/pending_recorded_drums.h"
#include "song/settings/bar_markers.h"
#include "song/settings/chorus_bar_changes.h"
#include "song/settings/song_settings.h"
#include "song/settings/style_switch.h"
#include "song/settings/time_signatures.h"
#include "song/style/song_style.h"
#include "song/style/style_changes.h"
#include "song/style/style_instruments.h"
#include "song/timeline/chord_timeline.h"
#include "song/tracks/track_locks.h"
#include "song/tracks/track_store.h"

// Set only around the writes in WriteStyleAndSubstyleChangePatchChanges. While it is true,
// WriteGM2PatchChangeToTrack drops selection 0, so an empty style byte never falls back to the
// bar's stored patch.
bool WritingStyleChangePatches = false;
// Compared with ThisBarNum so that a bar gets its style patches once. BeginBassSideStyleChanges
// and BeginDrumSideStyleChanges reset it to -1 so that bar 1 of a new pass is not skipped.
int32_t LastBarNumForWriteStyleAndSubstyleChangePatchChanges = 1;

namespace {

constexpr uint8_t kDrumTrack = 1;

// A track and the style instrument whose bar patches it plays.
struct TrackInstrument {
    uint8_t track;
    int32_t instrument;
};
// The instrument numbers are the ones passed to the chorus-bar patch lookups for the bar's stored
// patch.
constexpr TrackInstrument kBassPatch{0, 0};
constexpr TrackInstrument kCompingPatches[] = {{2, 1}, {3, 3}, {4, 5}};
constexpr TrackInstrument kDrumPatch{1, 2};

// A track, the style part of its a-patch and the style byte of its b-patch.
struct StylePatch {
    uint8_t track;
    int32_t part;
    int32_t bByte;
};
constexpr StylePatch kDrumStylePatch{1, 0, 153};
// Written in this order on the non-drum side; note that track 4 takes part 3 and track 3 takes
// part 4.
constexpr StylePatch kOtherStylePatches[] = {{0, 1, 154}, {2, 2, 155}, {4, 3, 156}, {3, 4, 157}};

// The status byte is kind plus the track's 1-based channel minus one, so 0xB0 on channel 3 gives
// 0xB2. The event goes at the track's CurTime.
void AppendControllerOrProgram(TTrack& t, uint8_t kind, uint8_t d1, uint8_t d2) {
    t.AppendThisEv(t.CurTime, uint8_t(kind + t.Chan - 1), d1, d2, 0);
}

// Controller 0 carries the MSB and controller 32 the LSB, in that order.
void AppendBankSelects(TTrack& t, uint8_t msb, uint8_t lsb) {
    AppendControllerOrProgram(t, 0xB0, 0, msb);
    AppendControllerOrProgram(t, 0xB0, 32, lsb);
}

// Patch events that end the track give way to the new patch; at most three.
void DropTrailingPatches(TTrack& t) {
    // Steps back from the end, since xPlayHd counts the events written, and stops at the first
    // event that is not a patch. The freed slot is blanked before the count shrinks.
    for (int i = 0; i < 3 && t.xPlayHd > 0; ++i) {
        BigEvent last{};
        t.ReadEvt(last, uint16_t(t.xPlayHd - 1));
        if (!PatchChangeEvent(last))
            return;
        t.WriteEvt(BigEvent{}, uint16_t(t.xPlayHd - 1));
        --t.xPlayHd;
    }
}

// Per-program bank selects of the synth definition, when it carries them.
void AppendSynthBankSelects(TTrack& t, uint8_t program) {
    // As read here, byte 0 set to 1 enables the table. Bytes indexed by the program hold MSBs and
    // bytes at 128 plus the program hold LSBs; bytes 513 and 514 switch each one on.
    if (!xNewGSRecord || !GMPatchesCanHaveBankChanges())
        return;
    const auto& data = static_cast<const GSRecordType*>(xNewGSRecord)->DKNewData;
    if (data[0] != 1)
        return;
    if (data[513] == 1)
        AppendControllerOrProgram(t, 0xB0, 0, data[program]);
    if (data[514] == 1)
        AppendControllerOrProgram(t, 0xB0, 32, data[128 + program]);
}

// Takes the b-patch when bFlag is set and the change is either a substyle change or the style has
// multi patches. On a style change, a b value of 0 falls back to a. On a substyle change a 0 stays
// 0, which WriteGM2PatchChangeToTrack then skips.
uint8_t StylePatchFor(int32_t part, int32_t bByte, bool isSubstyle, bool bFlag) {
    const uint8_t a = NewInstrumentGM2Number(part);
    const uint8_t b = GetStyleByte(bByte, 0);
    uint8_t patch = a;
    if ((isSubstyle && bFlag) || (UsingMultiPatches() && bFlag))
        patch = b;
    if (b == 0 && !isSubstyle)
        patch = a;
    return patch;
}

void WriteStylePatch(const StylePatch& p, bool isSubstyle, bool bFlag) {
    WriteGM2PatchChangeToTrack(p.track, 0, 0, StylePatchFor(p.part, p.bByte, isSubstyle, bFlag));
}

// Style changes are followed unless drum audio is in use without the live-kits allowance.
bool StyleChangesAllowedHere() {
    return OKToChangeStylesWithLiveKits || !UsingDrumAudio();
}

void WriteSubstylePatchesIfNeeded(bool isDrum) {
    if (SubstylePatchChangeNeeded())
        WriteStyleAndSubstyleChangePatchChanges(isDrum, true);
}

// Loads the style a bar asks for and writes that side's style patches.
void ChangeToStyle(const std::string& style, bool isDrum) {
    // The name is recorded even when it is empty or when drum audio prevents loading.
    NewVar->NeedToLoadStyleName.assign(style);
    if (style.empty() || UsingDrumAudio())
        return;
    LoadStyleNeededNow();
    WriteStyleAndSubstyleChangePatchChanges(isDrum, false);
}

// The style bar `checked` asks for counts when it is another style than the
// current one (the loader keeps names upper case, the sheet may not).
bool CountsAsChange(const std::string& style, int32_t b) {
    return !style.empty() && !StringsEqual(style, gUserSTYName12()) && b < Shared->RCTotalBarsSmall;
}

// Looking one bar ahead needs three things: at most two substyles or the early-fill option, the
// last bar as ThisIsLastBar judges it, and the same time signature in b and b+1.
bool EarlyFillsAllowed(int32_t b) {
    return (TotalSubstyles() <= 2 || JVWI->StartMultiStyleFillsOneBarEarly) && ThisIsLastBar() &&
           MaxTimeSig(uint16_t(b)) == MaxTimeSig(uint16_t(b + 1));
}

}  // namespace

bool PatchChangeEvent(const BigEvent& ev) {
    // Masking off the channel nibble leaves the kind: 0xC0 is a program change, and 0xB0 is a bank
    // select only with controller 0 or 32.
    const uint8_t status = ev.Data[0] & 0xF0;
    if (status == 0xC0)
        return true;
    return status == 0xB0 && (ev.Data[1] == 0 || ev.Data[1] == 32);
}

void WritePatchToThisTrack(uint8_t track, uint8_t program, uint8_t bankMSB, uint8_t bankLSB,
                           bool allowGSMapping) {
    // Nothing is written for a locked track, for the drum track when drum patch changes are off,
    // when song patch changes are off, or for a program outside 1..128.
    if (TrackLocked(track) || (track == kDrumTrack && !JVWI->DrumPatchChangesOK) ||
        !NewVar->SongPatchChangesOn || program == 0 || program > 128)
        return;
    TTrack& t = *Tr[track];
    // A track without a channel takes no events at all: its status bytes
    // would land on channel 16 of another kind.
    if (t.Chan == 0 || t.Chan > 16)
        return;
    // The old patch events are removed first, so their times no longer count. CurTime is then
    // raised to the stamp of the last remaining event, so the new events never come before it.
    DropTrailingPatches(t);
    if (t.xPlayHd > 0) {
        const int32_t last = EvStamp(track, uint16_t(t.xPlayHd - 1));
        t.CurTime = std::max(t.CurTime, last);
    }
    // Bank selects from the synth table come first. The explicit bank bytes follow only when bank
    // changes apply or GS mapping is off; an MSB of 128 or above means no explicit bank.
    AppendSynthBankSelects(t, program);
    if ((GMPatchesCanHaveBankChanges() || !allowGSMapping) && bankMSB < 128)
        AppendBankSelects(t, bankMSB, bankLSB);
    // The mapped program is checked again. When it falls outside 1..128, no program change is
    // written.
    if (allowGSMapping)
        program = SongGSTransform(program);
    if (program == 0 || program > 128)
        return;
    // The program is sent 0-based, so program 1 goes out as 0.
    AppendControllerOrProgram(t, 0xC0, uint8_t(program - 1), 0);
}

void WriteGM2PatchChangeToTrack(uint8_t track, int32_t instrument, int32_t bar, uint8_t selection) {
    // Style-change writers pass selection 0 for an empty style byte, and that case is dropped
    // before MaybeAdjustGM2Selection runs.
    if (TrackLocked(track) || (WritingStyleChangePatches && selection == 0))
        return;
    selection = MaybeAdjustGM2Selection(selection);
    // Bar 0 has no stored patch, so without an explicit selection nothing is written.
    if ((bar == 0 && selection == 0) || !NewVar->SongPatchChangesOn)
        return;
    // An explicit GM2 number passes through the GS mapping. A stored HB patch below is written
    // with allowGSMapping false, so its bank bytes always go out.
    if (selection != 0) {
        WritePatchToThisTrack(track, PatchOfGM2(selection), Bank0OfGM2(selection),
                              Bank32OfGM2(selection), true);
        return;
    }
    const int32_t sheet = BarSequence()[PlayedBar(bar)];
    if (sheet == 0)
        return;  // a bar the sheet does not play stores no patch
    const int32_t chorus = ChorusOfBar(bar);
    // An HB patch stored for the chorus, instrument and sheet bar wins over the bar's GM2 number.
    if (GetChorusBarHBPatch(chorus, instrument, sheet, false, gHBPatch) != 0) {
        WritePatchToThisTrack(track, gHBPatch.HBPatchNum, gHBPatch.HBBank0MSBNum,
                              gHBPatch.HBBank32LSBNum, false);
        return;
    }
    const uint8_t g = ChorusBarGetBarGM2Patch(chorus, instrument, sheet, false);
    WritePatchToThisTrack(track, PatchOfGM2(g), Bank0OfGM2(g), Bank32OfGM2(g), true);
}

bool UsingMultiPatches() {
    return GetStyleByte(152, 0) == 151;
}

uint8_t RCSubstyle(int32_t bar) {
    // Bars below 1 read bar 1. Codes 80..119 are always b. Otherwise each block of 40 counts 0..19
    // as a and 20..39 as b, so 25 gives 2, 45 gives 1 and 130 gives 1.
    const uint8_t m = RCModeArray()[PlayedBar(std::max(bar, 1))];
    if (m >= 80 && m <= 119)
        return 2;
    return m % 40 >= 20 ? 2 : 1;
}

bool SubstylePatchChangeNeeded() {
    if (!UsingMultiPatches())
        return false;
    // Bar 1 or earlier always counts as a substyle start.
    return ThisBarNum <= 1 || RCSubstyle(ThisBarNum) != RCSubstyle(ThisBarNum - 1);
}

void WriteStyleAndSubstyleChangePatchChanges(bool isDrum, bool isSubstyle) {
    if (!NewVar->SongStylePatchChangesOn || !NewVar->SongPatchChangesOn ||
        GetSongBoolean(v7::kNoPatchWithStyleChange))
        return;
    if (isSubstyle && !UsingMultiPatches())
        return;
    // A second call in the same bar writes nothing, for example the substyle check that follows a
    // style change.
    if (LastBarNumForWriteStyleAndSubstyleChangePatchChanges == ThisBarNum)
        return;
    // A drum style change patches for the bar it leads into.
    const int32_t flagBar = isDrum && !isSubstyle ? ThisBarNum + 1 : ThisBarNum;
    // bFlag means that bar plays substyle b.
    const bool bFlag = RCSubstyle(flagBar) == 2;
    WritingStyleChangePatches = true;
    if (isDrum) {
        if (DrumPatchesOn())
            WriteStylePatch(kDrumStylePatch, isSubstyle, bFlag);
    } else {
        for (const StylePatch& p : kOtherStylePatches)
            WriteStylePatch(p, isSubstyle, bFlag);
    }
    WritingStyleChangePatches = false;
    LastBarNumForWriteStyleAndSubstyleChangePatchChanges = ThisBarNum;
}

std::string StyleOfPlayedBar(int32_t bar) {
    return GetStyleChangeBEST(ChorusOfBar(bar), BarSequence()[PlayedBar(bar)], bar);
}

void LoadStyleNeededNow() {
    // What the main window's style-load hook does.
    LoadTemporaryStyle();
}

void BeginBassSideStyleChanges() {
    if (!WritingCustomMIDI) {
        NewVar->StyleIsTemporary = false;
        // Saves the song's own style name and clears any pending load. Custom MIDI writing leaves
        // both as they are.
        NewVar->RestoreItStyleName.assign(NV->gUserSTYNameBig.view());
        NewVar->NeedToLoadStyleName.clear();
    }
    LastBarNumForWriteStyleAndSubstyleChangePatchChanges = -1;
}

void WriteBassPatchOfBar(int32_t bar) {
    WriteGM2PatchChangeToTrack(kBassPatch.track, kBassPatch.instrument, bar, 0);
}

void WriteCompingPatchesOfBar(int32_t bar) {
    for (const TrackInstrument& p : kCompingPatches)
        WriteGM2PatchChangeToTrack(p.track, p.instrument, bar, 0);
}

void WriteBassSideStartStylePatches() {
    // The start patches are stamped as bar 1, for both the per-bar guard and RCSubstyle.
    ThisBarNum = 1;
    if (AnyStyleChangesInTheSong(true))
        WriteStyleAndSubstyleChangePatchChanges(false, false);
}

void BassSideStyleChanges(bool barStart) {
    if (barStart && StyleChangesAllowedHere()) {
        const std::string style = StyleOfPlayedBar(ThisBarNum);
        // When a bar names the style already loaded, nothing changes. A differing empty name is
        // recorded, but nothing loads.
        if (!StringsEqual(style, gUserSTYName12())) {
            NewVar->NeedToLoadStyleName.assign(style);
            if (!style.empty()) {
                LoadStyleNeededNow();
                WriteStyleAndSubstyleChangePatchChanges(false, false);
            }
        }
    }
    // Substyle patches are checked on every chunk, not only at bar starts.
    WriteSubstylePatchesIfNeeded(false);
}

void BassSideEndingStyle() {
    ChangeToStyle(StyleOfPlayedBar(ThisBarNum), false);
    WriteSubstylePatchesIfNeeded(false);
}

void BeginDrumSideStyleChanges() {
    // The bass side may have left a later style loaded.
    RestoreStyle();
    ThisBarNum = 1;
    LastBarNumForWriteStyleAndSubstyleChangePatchChanges = -1;
}

void WriteDrumSideStartStylePatches() {
    ThisBarNum = 1;  // a count-in of drum patterns leaves it on its own bars
    if (AnyStyleChangesInTheSong(true))
        WriteStyleAndSubstyleChangePatchChanges(true, false);
    else
        WriteSubstylePatchesIfNeeded(true);
}

void DrumBarPatchesAndStyleChange(int32_t b) {
    WriteGM2PatchChangeToTrack(kDrumPatch.track, kDrumPatch.instrument, b, 0);
    // The bar's straight flag is set from the style loaded now, and set again if the style changes
    // in this very bar.
    NV->RCStyleIsStraight[PlayedBar(b)] = F4StyleIsStraight;
    // Checks bar b, then b+1 when early fills are allowed; the first that counts as a change is
    // loaded and ends the loop. For example, if b keeps the current style and b+1 asks for
    // another, the new style loads during b while b's flag keeps the old style's value.
    for (int32_t checked : {b, b + 1}) {
        if (checked == b + 1 && !EarlyFillsAllowed(b))
            break;
        const std::string style = StyleOfPlayedBar(checked);
        if (!CountsAsChange(style, b))
            continue;
        ChangeToStyle(style, true);
        if (checked == b)
            NV->RCStyleIsStraight[PlayedBar(b)] = F4StyleIsStraight;
        break;
    }
    WriteSubstylePatchesIfNeeded(true);
}

void DrumSideEndingStyle() {
    ChangeToStyle(StyleOfPlayedBar(ThisBarNum), true);
    WriteSubstylePatchesIfNeeded(true);
}
