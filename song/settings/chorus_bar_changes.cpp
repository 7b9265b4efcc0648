/*
 * Gets and sets per-bar settings in Shared->f5ChorusChanges, a 41 x 256 table in which chorus 0 is
 * the song level and 1..40 are single choruses. Most getters follow one rule: chorus 0 reads the
 * song-level value, and a chorus record supplies its own value. Unless f5Source is set, a zero
 * chorus value falls back to the song level. Playback therefore sees inherited settings, while the
 * settings dialog sees only what was set for that chorus. Setters send chorus 0 to the song-level
 * store and other choruses to their record. The copy and scrap helpers move one bar's records for
 * all 41 choruses at once.
 */
#include "song/settings/chorus_bar_changes.h"

#include <cstring>

#include "core/globals_gen.h"
#include "song/settings/song_settings.h"
#include "song/style/style_changes.h"

// The record stores these fields at fixed offsets that song files carry.
static_assert(offsetof(Tf5ChorusChange, TempoChangeTo) == 2);
static_assert(offsetof(Tf5ChorusChange, PatchChangesForInstrument) == 7);
static_assert(offsetof(Tf5ChorusChange, MelodyThruHarmonyChange) == 16);
static_assert(offsetof(Tf5ChorusChange, StyleChangesAtAnyBar) == 27);
static_assert(offsetof(Tf5ChorusChange, NotationStartANewLine) == 76);
static_assert(offsetof(Tf5ChorusChange, NothingMuteNormalChangeFadeLouder_BDPGSMSTAll) == 127);
static_assert(offsetof(Tf5ChorusChange, HBPatch) == 154);
static_assert(offsetof(Tf5ChorusChange, SectionNumberForBar) == 218);

namespace {

// Only choruses 1..40 with bars 1..255 count as chorus-specific. Chorus 0, bar 0 and values
// outside these ranges use the song level.
bool InTable(int32_t chorus, int32_t bar) {
    return chorus >= 1 && chorus <= 40 && bar >= 1 && bar <= 255;
}

// Any record of the table; the accessors that the Parts let address any
// chorus and bar are kept inside the table's bounds.
Tf5ChorusChange* Record(int32_t chorus, int32_t bar) {
    return Shared && chorus >= 0 && chorus <= 40 && bar >= 0 && bar <= 255
               ? &Shared->f5ChorusChanges[chorus][bar]
               : nullptr;
}

template <typename T, typename Field>
T ChorusValue(int32_t chorus, int32_t bar, bool f5Source, T songLevel, Field field) {
    // For example, chorus 2 with a stored 0 and song level 5 gives 5, or 0 with f5Source. Chorus 0
    // always gives the song level.
    T result = songLevel;
    if (InTable(chorus, bar)) {
        result = field(*Record(chorus, bar));
    }
    return result == 0 && !f5Source ? songLevel : result;
}

// Nine parts, 0..8, index the mute/fade arrays.
bool ValidPart(int32_t part) {
    return part >= 0 && part <= 8;
}
bool ValidInstrument(int32_t instrument) {
    return instrument >= 0 && instrument <= 7;
}
bool ValidM(int32_t m) {
    return m == 0 || m == 1;
}

}  // namespace

int16_t ChorusBarGetPercentTempoChange(int32_t chorus, int32_t bar, uint8_t type, bool f5Source) {
    return ChorusValue<int16_t>(chorus, bar, f5Source,
                                static_cast<int16_t>(InternalGetPercentTempoChange(bar, type)),
                                [](const Tf5ChorusChange& r) { return r.PercentChangeInTempo; });
}

// Chorus 0 passes the bar straight to the song-level store. Other choruses write only inside
// choruses 1..40 and bars 1..255.
void ChorusBarSetPercentTempoChange(int32_t chorus, int32_t bar, int16_t value, uint8_t type) {
    if (chorus == 0) {
        InternalSetPercentTempoChange(bar, value, type);
    } else if (InTable(chorus, bar)) {
        Record(chorus, bar)->PercentChangeInTempo = value;
    }
}

uint8_t ChorusBarGetBarGM2Patch(int32_t chorus, int32_t instrument, int32_t bar, bool f5Source) {
    if (!ValidInstrument(instrument)) {
        return 0;
    }
    return ChorusValue<uint8_t>(
        chorus, bar, f5Source, InternalGetbarGM2Patch(instrument, bar),
        [instrument](const Tf5ChorusChange& r) { return r.PatchChangesForInstrument[instrument]; });
}

void ChorusBarSetBarGM2Patch(int32_t chorus, int32_t instrument, int32_t bar, uint8_t value) {
    if (!ValidInstrument(instrument)) {
        return;
    }
    if (chorus == 0) {
        InternalSetBarGM2Patch(instrument, bar, value);
    } else if (InTable(chorus, bar)) {
        Record(chorus, bar)->PatchChangesForInstrument[instrument] = value;
    }
}

int16_t ChorusBarGetHarmonyChange(int32_t chorus, int32_t m, int32_t bar, bool f5Source) {
    if (!ValidM(m)) {
        return 0;
    }
    return ChorusValue<int16_t>(
        chorus, bar, f5Source, InternalGetHarmonyChange(m, bar),
        [m](const Tf5ChorusChange& r) { return r.MelodyThruHarmonyChange[m]; });
}

void ChorusBarSetHarmonyChange(int32_t chorus, int32_t m, int32_t bar, int16_t value) {
    if (!ValidM(m)) {
        return;
    }
    if (chorus == 0) {
        // The song-level store takes a byte, so only the low 8 bits reach it, while chorus records
        // keep all 16.
        InternalSetHarmonyChange(m, bar, static_cast<uint8_t>(value));
    } else if (InTable(chorus, bar)) {
        Record(chorus, bar)->MelodyThruHarmonyChange[m] = value;
    }
}

int16_t ChorusBarGetBeatHarmonyChange(int32_t chorus, int32_t m, int32_t bar, bool f5Source) {
    if (!ValidM(m)) {
        return 0;
    }
    return ChorusValue<int16_t>(
        chorus, bar, f5Source, InternalGetBEATHarmonyChange(m, bar),
        [m](const Tf5ChorusChange& r) { return r.MelodyThruHarmonyBeat[m]; });
}

void ChorusBarSetBeatHarmonyChange(int32_t chorus, int32_t m, int32_t bar, int16_t value) {
    if (!ValidM(m)) {
        return;
    }
    if (chorus == 0) {
        InternalSetBEATHarmonyChange(m, bar, static_cast<uint8_t>(value));
    } else if (InTable(chorus, bar)) {
        Record(chorus, bar)->MelodyThruHarmonyBeat[m] = value;
    }
}

int16_t ChorusBarGetNotationLayoutNewLine(int32_t chorus, int32_t bar, uint8_t type,
                                          bool f5Source) {
    // Unlike ChorusValue, any chorus 1..40 uses its record, bar 0 included. Indices outside the
    // table read 0, which falls back to the song level unless f5Source is set.
    const int16_t songLevel = InternalGetNotationLayoutNewLine(bar, type);
    int16_t result = songLevel;
    if (chorus != 0) {
        const Tf5ChorusChange* r = Record(chorus, bar);
        result = r ? r->NotationStartANewLine : 0;
    }
    return result == 0 && !f5Source ? songLevel : result;
}

void ChorusBarSetNotationLayoutNewLine(int32_t chorus, int32_t bar, int16_t value, uint8_t type) {
    if (chorus == 0) {
        InternalSetNotationLayoutNewLine(bar, static_cast<uint8_t>(value), type);
    } else if (Tf5ChorusChange* r = Record(chorus, bar)) {
        r->NotationStartANewLine = value;
    }
}

std::string ChorusBarGetStyleChange(int32_t chorus, int32_t bar, bool f5DialogSource) {
    // With f5DialogSource, chorus 0 gets the song-level change and every other chorus only its own
    // stored name, even when empty. Otherwise a non-empty record name wins, for chorus 0 too.
    if (f5DialogSource && chorus == 0) {
        return internalGetStyleChange(bar);
    }
    const Tf5ChorusChange* r = Record(chorus, bar);
    const std::string name = r ? r->StyleChangesAtAnyBar.str() : std::string();
    if (f5DialogSource || !name.empty()) {
        return name;
    }
    return internalGetStyleChange(bar);
}

void ChorusBarSetStyleChange(int32_t chorus, int32_t bar, std::string_view name, bool undo) {
    if (chorus == 0) {
        InternalSetStyleChange(bar, name, undo);
    } else if (Tf5ChorusChange* r = Record(chorus, bar)) {
        // Names are cut to 48 characters.
        r->StyleChangesAtAnyBar.assign(name.substr(0, 48));
    }
}

// For other choruses the name is only stored, not installed, and true is returned even when the
// record is out of range.
bool ChorusBarInstallThisStyleChange(int32_t chorus, int32_t bar, std::string_view name,
                                     bool drawPartMarker) {
    if (chorus == 0) {
        return InstallThisStyleChange(bar, name, drawPartMarker);
    }
    if (Tf5ChorusChange* r = Record(chorus, bar)) {
        r->StyleChangesAtAnyBar.assign(name.substr(0, 48));
    }
    return true;
}

uint8_t GetChorusBarHBPatch(int32_t chorus, int32_t instrument, int32_t bar, bool f5Source,
                            THBPatch& patch) {
    // The patch is cleared first, so callers get a zeroed patch when the bar or instrument is
    // invalid. Chorus 0's record is the base, and an in-table chorus record replaces it. Unless
    // f5Source is set, a zero patch number falls back to chorus 0's patch.
    patch = {};
    const Tf5ChorusChange* zero = Record(0, bar);
    if (!zero || !ValidInstrument(instrument)) {
        return 0;
    }
    patch = zero->HBPatch[instrument];
    if (InTable(chorus, bar)) {
        patch = Record(chorus, bar)->HBPatch[instrument];
    }
    if (!f5Source && patch.HBPatchNum == 0) {
        patch = zero->HBPatch[instrument];
    }
    return patch.HBPatchNum;
}

void SetChorusBarHBPatch(int32_t chorus, int32_t instrument, int32_t bar, THBPatch patch) {
    Tf5ChorusChange* r = Record(chorus, bar);
    if (!r || !ValidInstrument(instrument)) {
        return;
    }
    // Out-of-range numbers are stored as 0: a patch or MSB above 128, or an LSB above 127.
    if (patch.HBPatchNum > 128) {
        patch.HBPatchNum = 0;
    }
    if (patch.HBBank0MSBNum > 128) {
        patch.HBBank0MSBNum = 0;
    }
    if (patch.HBBank32LSBNum > 127) {
        patch.HBBank32LSBNum = 0;
    }
    r->HBPatch[instrument] = patch;
}

uint8_t GetNothingMuteNormalChangeFadeLouder_BDPGSMSTall(int32_t chorus, int32_t bar, int32_t part,
                                                         bool f5Source) {
    // Chorus 0 reads its own record directly. Choruses 1..40 fall back to chorus 0's value for a
    // stored zero unless f5Source is set.
    const Tf5ChorusChange* r = Record(chorus, bar);
    if (!r || !ValidPart(part)) {
        return 0;
    }
    const uint8_t value = r->NothingMuteNormalChangeFadeLouder_BDPGSMSTAll[part];
    if (chorus >= 1 && !f5Source && value == 0) {
        return Record(0, bar)->NothingMuteNormalChangeFadeLouder_BDPGSMSTAll[part];
    }
    return value;
}

int16_t GetNothingMuteNormalChangeFadeLouderAMOUNT_BDPGSMSTall(int32_t chorus, int32_t bar,
                                                               int32_t part, bool f5Source) {
    // Same fallback to chorus 0's record as the type getter above.
    const Tf5ChorusChange* r = Record(chorus, bar);
    if (!r || !ValidPart(part)) {
        return 0;
    }
    const int16_t value = r->NothingMuteNormalChangeFadeLouderAMOUNT_BDPGSMSTAll[part];
    if (chorus >= 1 && !f5Source && value == 0) {
        return Record(0, bar)->NothingMuteNormalChangeFadeLouderAMOUNT_BDPGSMSTAll[part];
    }
    return value;
}

void SetNothingMuteNormalChangeFadeLouder_BDPGSMSTall(int32_t chorus, int32_t bar, int32_t part,
                                                      uint8_t value) {
    if (Tf5ChorusChange* r = Record(chorus, bar); r && ValidPart(part)) {
        r->NothingMuteNormalChangeFadeLouder_BDPGSMSTAll[part] = value;
    }
}

void SetNothingMuteNormalChangeFadeLouderAMOUNT_BDPGSMSTall(int32_t chorus, int32_t bar,
                                                            int32_t part, int16_t value) {
    if (Tf5ChorusChange* r = Record(chorus, bar); r && ValidPart(part)) {
        r->NothingMuteNormalChangeFadeLouderAMOUNT_BDPGSMSTAll[part] = value;
    }
}

namespace {

using ChorusTable = PArray<PArray<Tf5ChorusChange, 0, 255>, 0, 40>;

// Copies one bar's records for all 41 choruses. An out-of-range bar on either side copies nothing.
void CopyBarAcross(ChorusTable& from, int32_t fromBar, ChorusTable& to, int32_t toBar) {
    if (fromBar < 0 || fromBar > 255 || toBar < 0 || toBar > 255) {
        return;
    }
    for (int c = 0; c <= 40; ++c) {
        to[c][toBar] = from[c][fromBar];
    }
}

}  // namespace

// The destination slot copyX comes first and the source bar second; the Get form reverses the
// direction.
void SetCopyf5ChorusChanges(int32_t copyX, int32_t bar) {
    CopyBarAcross(Shared->f5ChorusChanges, bar, Shared->Copyf5ChorusChanges, copyX);
}

void GetCopyf5ChorusChanges(int32_t bar, int32_t copyX) {
    CopyBarAcross(Shared->Copyf5ChorusChanges, copyX, Shared->f5ChorusChanges, bar);
}

// Zeroes the copy slot in all 41 choruses; an index outside 0..255 is ignored.
void BlankCopyf5ChorusChanges(int32_t copyX) {
    if (copyX < 0 || copyX > 255) {
        return;
    }
    for (int c = 0; c <= 40; ++c) {
        std::memset(&Shared->Copyf5ChorusChanges[c][copyX], 0, sizeof(Tf5ChorusChange));
    }
}

// Same as the copy pair, using the scrap table.
void SetScrapf5ChorusChanges(int32_t scrapX, int32_t bar) {
    CopyBarAcross(Shared->f5ChorusChanges, bar, Shared->Scrapf5ChorusChanges, scrapX);
}

void GetScrapf5ChorusChanges(int32_t bar, int32_t scrapX) {
    CopyBarAcross(Shared->Scrapf5ChorusChanges, scrapX, Shared->f5ChorusChanges, bar);
}
