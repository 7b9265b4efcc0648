/*
 * Builds one compact record per beat of the played song and, when a chord set is chosen, rewrites
 * those records for the soloist. AssignScaleChordDataArray clears the table, then fills it from
 * the compiled RCRoot, RCActualScale, RCActualChord and RCSlash arrays. It passes each entry
 * through RemapExtToUnique, may hand the table to xReAssignChordScaleDataArray, and runs
 * AssignTwoBarNum last. The reassign pass edits entries in place and copies each one into NV's
 * Soloist arrays. SetChordSetAndCIsC7 stores the user's choices in JVWI, and xThisSSChord sorts
 * ThisActualChord into a soloist class.
 */
#include "song/timeline/scale_chords.h"

#include <algorithm>
#include <cstring>

#include "core/chord/chord_arrays.h"
#include "core/chord/chord_symbol_chars.h"
#include "core/chord/key_spelling.h"
#include "core/globals_gen.h"
#include "core/questions.h"
#include "midi/chord_classes.h"
#include "song/pending_application_core.h"
#include "song/pending_soloist.h"
#include "song/timeline/chorus_form.h"

namespace {

constexpr std::string_view kCIsC7Question = "Treat C as a C7? (i.e. Rock or Blues)";
constexpr std::string_view kBanjoQuestion = "Banjo Hanging Notes OK?";
constexpr int kCancelled = 1;

// Semitones added to the root and the new chord type, by chord set and scale
// (0: no change); the new scale is ChordScaleMap.
constexpr int8_t kChordRootMap[4][20] = {
    {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}, {}};
// Only chord sets 1 and 2 at scale index 12 have non-zero entries here (root +7, chord 19); a 0
// entry leaves the field unchanged.
constexpr int8_t kChordActualChordMap[4][20] = {
    {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 19}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 19}, {}};

// The key is clamped to 0..34, so an out-of-range key reads the first or last table entry.
int PitchClass(int key) {
    return ModNoteOfKeyNum[std::clamp(key, 0, 34)];
}

int Beats() {
    // Clamping to 1..4 keeps the per-beat index arithmetic from dividing by zero and caps each bar
    // at four records.
    return std::clamp<int>(StyleBeats, 1, 4);
}

// The song key's tonic as the one chord of a metal part, tracking key changes.
class MetalOneChord {
  public:
    // This matches what RootAt gives for a bar in the song key: (0 + 9) % 12 = 9 above key 17,
    // else 0.
    MetalOneChord() : offset_(SongKeyNum > 17 ? 9 : 0) {}
    uint8_t RootAt(int bar) {
        const int key = CurrentSongKeyNum(bar);
        // The offset is recomputed only when the bar's key changes; lastKey_ = -1 forces this on
        // the first call. Example: song key ≤ 17 with pitch class 0, bar key with pitch class 7
        // gives (7 - 0 + 24) % 12 = 7.
        if (key != lastKey_) {
            lastKey_ = key;
            offset_ =
                ((PitchClass(key) - PitchClass(SongKeyNum) + 24) % 12 + (SongKeyNum > 17 ? 9 : 0)) %
                12;
        }
        return static_cast<uint8_t>(offset_);
    }

  private:
    int offset_;
    int lastKey_ = -1;
};

}  // namespace

// No result is itself a remapped input, so applying this twice gives the same type as applying it
// once.
uint8_t RemapExtToUnique(uint8_t type) {
    switch (type) {
        case 2:
            return 1;
        case 24:
            return 17;
        case 12:
            return 4;
        case 99:
            return 56;
        case 100:
            return 58;
        case 103:
            return 57;
        default:
            return type;
    }
}

bool RemapSlash(uint8_t slash, uint8_t root, uint8_t type, uint8_t& newRoot, uint8_t& newType,
                uint8_t& newScale, uint8_t& newSlash) {
    // Only chord types 1, 2, 5, 6 and 7 qualify, and only for slashes 2, 3, 5, 6 and 8.
    if (type != 1 && type != 2 && (type < 5 || type > 7))
        return false;
    int add = 0;
    switch (slash) {
        case 2:
            if (root != 5)
                return false;
            add = 2, newType = 128, newScale = 12;
            break;
        case 3:
            add = 3, newType = 113, newScale = 10;
            break;
        case 5:
            add = 5, newType = 7, newScale = 1;
            break;
        case 6:
            add = 6, newType = 113, newScale = 10;
            break;
        case 8:
            add = 8, newType = 6, newScale = 2;
            break;
        default:
            return false;
    }
    // Example: root 5 with slash 2 gives newRoot 7, type 128, scale 12.
    newRoot = static_cast<uint8_t>((root + add) % 12);
    // Slash 5 on root 0 lands on 5 and takes scale 2 instead of 1.
    if (slash == 5 && newRoot == 5)
        newScale = 2;
    // The slash is absorbed into the new chord, so it is cleared.
    newSlash = 0;
    return true;
}

void AssignScaleChordDataArray(bool mayReassign) {
    ScaleChordTable& data = ScaleChordDataTable();
    // The whole table is zeroed, so entries past the song's last beat read 0.
    std::memset(&data, 0, sizeof data);
    // The count is capped at the table's capacity and kept in ScaleChordDataHead, which bounds the
    // reassign loop. Example: 4 beats and 100 bars give 400 entries.
    const int entries = std::min(Beats() * Shared->RCTotalBarsPlus, ScaleChordTable::count);
    ScaleChordDataHead = static_cast<uint16_t>(entries);
    for (int i = 0; i < entries; ++i) {
        // Entry i maps to a 1-based bar and beat. Example: with 4 beats, i = 5 gives bar 2, beat
        // 2.
        const int bar = i / Beats() + 1, beat = i % Beats() + 1;
        data[i] = {(*RCRoot)[bar][beat], Shared->RCActualScale[bar][beat],
                   RemapExtToUnique((*RCActualChord)[bar][beat]), (*RCSlash)[bar][beat]};
    }
    // When no reassign happens, the NV Soloist arrays keep their previous contents.
    if (mayReassign && JVWI->ChordSet != 0) {
        xReAssignChordScaleDataArray(JVWI->ChordSet, JVWI->CIsC7);
    }
    AssignTwoBarNum();
}

void xReAssignChordScaleDataArray(uint8_t chordSet, bool cIsC7) {
    if (chordSet == 0 || chordSet > 3)
        return;
    ScaleChordTable& data = ScaleChordDataTable();
    const bool metal = FnLiveLayersMetalOneChord();
    MetalOneChord metalChord;
    for (int i = 0; i < ScaleChordDataHead && i < ScaleChordTable::count; ++i) {
        const int bar = i / Beats() + 1, beat = i % Beats() + 1;
        ScaleChordEntry& e = data[i];
        // In metal mode each entry takes the key's tonic and chord 1, except chord 40, which keeps
        // its own root. Scale and slash are reset either way.
        if (metal) {
            const uint8_t root = metalChord.RootAt(bar);
            if (e.chord != 40) {
                e.root = root;
                e.chord = 1;
            }
            e.scale = 1;
            e.slash = 0;
        }
        if (!(metal && e.chord == 2))
            e.chord = RemapExtToUnique(e.chord);
        // Chord-set rewriting runs only outside layer mode 2 and with SoloistMode 0; otherwise
        // entries are only copied out.
        if (LiveLayers() != 2 && SoloistMode == 0) {
            // This runs before the slash test, so a chord turned into 64 fails RemapSlash's type
            // check.
            if (cIsC7 && (e.chord == 1 || e.chord == 2)) {
                e.chord = 64;
                e.scale = 7;
            }
            uint8_t root, type, scale, slash;
            // The slash is read from RCSlash, not from e.slash, so it still applies after metal
            // mode cleared e.slash.
            if (chordSet == 1 && (*RCSlash)[bar][beat] != 0 &&
                RemapSlash((*RCSlash)[bar][beat], e.root, e.chord, root, type, scale, slash)) {
                // The brace order follows the entry's fields (root, scale, chord, slash), as at
                // the table fill.
                e = {root, scale, type, slash};
            }
            // The scale is clamped to the 20 columns of the maps.
            const int s = std::clamp<int>(e.scale, 0, 19);
            const int8_t newScale = ChordScaleMap[chordSet][s];
            if (newScale != 0)
                e.scale = static_cast<uint8_t>(newScale);
            if (kChordRootMap[chordSet][s] != 0) {
                e.root = static_cast<uint8_t>((e.root + kChordRootMap[chordSet][s]) % 12);
            }
            if (kChordActualChordMap[chordSet][s] != 0) {
                e.chord = static_cast<uint8_t>(kChordActualChordMap[chordSet][s]);
            }
        }
        // Every entry is written out, whether or not it changed.
        NV->SoloistRCActualScale[bar][beat] = e.scale;
        NV->SoloistRCActualChord[bar][beat] = e.chord;
        NV->SoloistRCRoot[bar][beat] = e.root;
        NV->SoloistRCSlash[bar][beat] = e.slash;
    }
}

namespace {

ChordSetChoiceDialog gChordSetChoiceDialog = nullptr;

}  // namespace

void InstallChordSetChoiceDialog(ChordSetChoiceDialog dialog) {
    gChordSetChoiceDialog = dialog;
}

bool SetChordSetAndCIsC7() {
    // A ChordSet of 0 is raised to 1 before the dialog, and it stays 1 even if the choice is then
    // cancelled.
    if (JVWI->ChordSet == 0)
        JVWI->ChordSet = 1;
    const int32_t choice = gChordSetChoiceDialog ? gChordSetChoiceDialog(3, JVWI->ChordSet, 94) : 0;
    if (choice == 0)
        return false;
    JVWI->ChordSet = static_cast<uint8_t>(choice);
    bool result = false;
    int32_t code = 0;
    // Both questions default to true, and KCode keeps the code of each reply.
    bool answer = PopBoolean(kCIsC7Question, true, code);
    KCode = code;
    // The result depends only on the C7 question; the banjo question is still asked after that one
    // is cancelled.
    if (code != kCancelled) {
        JVWI->CIsC7 = answer;
        result = true;
    }
    answer = PopBoolean(kBanjoQuestion, true, code);
    KCode = code;
    if (code != kCancelled)
        JVWI->BanjoHangsOK = answer;
    return result;
}

uint8_t xThisSSChord(bool seventhMayBeAltered) {
    // Clamping keeps the ForceThisSSChord index within 0..255.
    const int t = std::clamp(ThisActualChord, 0, 255);
    uint8_t c = 0;
    if ((t >= 1 && t <= 4) || t == 12 || t == 15 || t == 27 || t == 40) {
        c = 1;
    } else if (t == 0 || (t >= 5 && t <= 11) || t == 13 || t == 14 || t == 28) {
        c = 2;
    } else if (t == 16) {
        c = 3;
    } else if ((t >= 17 && t <= 26) || (t >= 29 && t <= 31)) {
        c = 4;
    } else if (t == 32 || t == 34) {
        c = 5;
    } else if (t == 33) {
        c = 6;
    } else if (t == 184) {
        c = 7;
    } else if (t >= 128 && t <= 177) {
        c = 8;
    } else if (t == 65 || t == 70) {
        c = 9;
    } else if ((t >= 56 && t <= 64) || (t >= 66 && t <= 69) || (t >= 71 && t <= 118)) {
        // Type 64 can be class 10 only when seventhMayBeAltered is set; every other type in this
        // range is 10 when AlteredDominant holds, else 9.
        c = (seventhMayBeAltered || t != 64) && AlteredDominant(ThisChord, ThisRoot, t) ? 10 : 9;
    }
    // A non-zero ForceThisSSChord entry overrides the computed class.
    if (ForceThisSSChord[t] != 0)
        c = ForceThisSSChord[t];
    // This is set from the final class, after the override: 11 for classes 1 and 9, else 0.
    ThisAltSSChord = c == 1 || c == 9 ? 11 : 0;
    return c;
}
