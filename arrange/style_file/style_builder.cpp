/*
 * Turns a parsed style source into a compiled .STY and its .stx catalogue. BuildStyle opens a
 * scratch .SED image and writes the header through SetHeader. WritePatterns then places each
 * pattern: FillNoteRecord or FillDrumRecord fills the shared NV3 record, WritePatternSlot stores
 * it at the next free location, and SetCellMasks records its grid cell. After that come slot 0 and
 * the location table, and the header is written again. The .SED is closed, judged by the notices
 * raised meanwhile, compressed into the .STY and deleted; SetCatalogue then rebuilds the global
 * StyleX for SaveStyleX.
 */
#include "arrange/style_file/style_builder.h"

#include <cstring>
#include <filesystem>
#include <map>

#include "arrange/pattern_masks.h"
#include "arrange/style_file/style_extra.h"
#include "arrange/style_file/style_file.h"
#include "arrange/style_file/style_storage.h"
#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "platform/user_notices.h"
#include "song/settings/style_option_bytes.h"

namespace fs = std::filesystem;

namespace {

// xNewInstrumentNumber index of each part: bass 1, comping 0..2 at 2, 4, 3.
constexpr int kPatchIndex[5] = {0, 1, 2, 4, 3};
// Slot of xNewInstrumentNumber that SetHeader sets to 1 for a swing style and to 2 for a straight
// one.
constexpr int kFeelIndex = 9;

// Exact, case-sensitive lookup; any genre text not in the table gives 0.
uint8_t GenreNumber(const std::string& genre) {
    static const std::map<std::string, uint8_t> genres = {
        {"jazz", 1}, {"pop", 2}, {"country", 3}, {"other", 4}};
    auto it = genres.find(genre);
    return it == genres.end() ? 0 : it->second;
}

// Fills one grid cell's weight and masks. NewMask1 packs tempoMask times 16 plus roman, with bit 7
// set for a muted pattern: tempoMask 2 and roman 5 give 37, or 165 when muted.
void SetCellMasks(const SourcePattern& p, int row, int col) {
    SV->Weight[row][col] = p.weight;
    SV->Mask[row][col] = CalculatedBarBeatMask(p.barMask, p.beatMask, true);
    SV->ChordMask[row][col] = CalculatedChordMask(p.chordType, p.jump);
    SV->NewMask1[row][col] =
        static_cast<uint8_t>((p.tempoMask * 16 + p.roman) | (p.muted ? 0x80 : 0));
    SV->NewMask2[row][col] = CalculatedMask2(p.halfOctave, p.fillType);
}

// Builds one bar of a drum pattern in NV3->SDr after blanking it. Each of the 16 columns by 18
// instruments keeps its velocity and play percent. VelocityPlusAltNote puts the alternate velocity
// step in bits 5 to 7 and the alternate instrument's low five bits below it: step 2 with
// instrument 7 gives 71. The caller passes 0 as nextLocation for a bar with no follower.
void FillDrumRecord(const SourcePattern& p, int bar, int nextLocation) {
    MakeABlankSD();
    DrumPatRec& d = NV3->SDr;
    d.TimeBase = p.triplet ? 12 : 16;
    d.LateTriplet = static_cast<int16_t>(p.late);
    d.NextLocation = static_cast<int16_t>(nextLocation);
    for (int col = 0; col < 16; ++col) {
        for (int inst = 0; inst < 18; ++inst) {
            const DrumCell& cell = p.grid[bar][col][inst];
            d.Data[col][inst] = cell.velocity;
            d.xxAltPlayPercent[col][inst] = cell.playPercent;
            d.VelocityPlusAltNote[col][inst] =
                static_cast<uint8_t>((cell.altVelocityStep << 5) | (cell.altInstrument & 0x1F));
        }
    }
}

// Encodes a bass or comping pattern into NV3->SB or NV3->SC, taking one bar as beats times 120
// ticks (480 for four beats). An empty encoding means the events did not fit, and it is reported
// against the pattern's source line.
bool FillNoteRecord(const SourcePattern& p, const StyleSource& style, std::string& error) {
    const std::vector<uint8_t> mp = EncodeMPData(p.events, style.beats * 120, p.lengthTicks);
    if (mp.empty()) {
        error = "line " + std::to_string(p.line) + ": the pattern needs more than 900 bytes";
        return false;
    }
    if (p.part == StylePart::Bass) {
        MakeABlankSB();
        SEBassPatRec& b = NV3->SB;
        std::memcpy(&b.MidiData[0], mp.data(), mp.size());
        b.MacrosOK = p.macros ? 1 : 0;
        b.WalkingTotal = static_cast<int16_t>(p.walking);
        StorePushedBassData(0, 0, p.pushPercent, p.pushTicks);
        return true;
    }
    MakeABlankSC();
    KompPatRec& c = NV3->SC;
    std::memcpy(&c.MidiData[0], mp.data(), mp.size());
    c.DownTransposeLimit = static_cast<int16_t>(p.down);
    c.SmoothVoiceLeading = static_cast<int16_t>(p.smooth);
    c.TransposeRootPattern = p.rootKey ? 1 : 0;
    c.PatternEmbellishOk = static_cast<int16_t>(p.embellish);
    // Guitar macro notes strum chord shapes; other parts' are voicings.
    c.xMacrosOK = static_cast<int16_t>(!p.macros ? 0 : p.part == StylePart::Guitar ? 2 : 1);
    StorePushedKompData(0, 0, p.pushPercent, p.pushTicks);
    // In a drum row this is a live drum part; a two-bar one plays both bars.
    SetSCIsTwoBar(p.row < 4 && p.lengthTicks > style.beats * 120);
    // The lowest chord tone picks the voicing variant.
    for (int note = 49; note <= 83 && c.LowestNoteByte == 0; ++note) {
        // Scans notes 49 to 83 upward, where a note sounds when some event has it as data1 with a
        // data2 above 0. The first sounding note of pitch class 0, 4, 7 or 10 sets the byte to 0,
        // 1, 2 or 3 and ends the scan. So a lowest note of 52 (class 4) gives 1 even when 55 also
        // sounds.
        bool sounds = false;
        for (const MPEvent& e : p.events)
            sounds = sounds || (e.data1 == note && e.data2 > 0);
        if (!sounds)
            continue;
        const int pc = note % 12;
        if (pc == 0 || pc == 4 || pc == 7 || pc == 10) {
            c.LowestNoteByte = static_cast<uint8_t>(pc == 4 ? 1 : pc == 7 ? 2 : pc == 10 ? 3 : 0);
            break;
        }
    }
    return true;
}

// Returns the first column from `from` to 29 whose cell has neither a location nor a weight, or -1
// when the row is full from there on.
int NextFreeColumn(int row, int from) {
    for (int col = from; col < 30; ++col) {
        if (SV->Location[row][col] == 0 && SV->Weight[row][col] == 0)
            return col;
    }
    return -1;
}

// Blanks the shared header SV and fills it from the source. Push bytes are stored only when
// nonzero: track t goes to 16 + t for A and to 21 + t for B. The free-form settings are written
// last, so a setting at index 34 overrides the beat count stored before it.
void SetHeader(const StyleSource& style) {
    MakeABlankSS();
    SV->InternalSVLongFileName = style.longName;
    SV->Tempo = static_cast<int16_t>(style.tempo);
    SV->Jazz = style.jazz;
    for (int part = 1; part < 5; ++part)
        SV->xNewInstrumentNumber[kPatchIndex[part]] = style.patches[part];
    SV->xNewInstrumentNumber[kFeelIndex] = style.swing ? 1 : 2;
    StoreStyleByte(34, style.beats);
    for (int track = 0; track < 5; ++track) {
        if (style.pushA[track])
            StoreStyleByte(16 + track, style.pushA[track]);
        if (style.pushB[track])
            StoreStyleByte(21 + track, style.pushB[track]);
    }
    for (const auto& [index, value] : style.settings)
        StoreStyleByte(index, value);
}

// Replaces the global StyleX with defaults plus the catalogue fields. Three beats map to 2 and any
// other count to 1; swing maps to 2 and straight to 1.
void SetCatalogue(const StyleSource& style) {
    SetStyleXToDefaults();
    StyleX.SXHasData = true;
    StyleX.SXlongname = style.longName;
    StyleX.SXmemo = style.memo;
    StyleX.SXStyleInfoTempo = static_cast<int16_t>(style.tempo);
    StyleX.SXStyleInfoTempoLow = static_cast<int16_t>(style.tempoLow);
    StyleX.SXStyleInfoTempoHigh = static_cast<int16_t>(style.tempoHigh);
    StyleX.SXStyleInfoStyleBeatsAutoFourThree = static_cast<int16_t>(style.beats == 3 ? 2 : 1);
    StyleX.SXStyleInfoIsStraightAutoStraightSwing = style.swing ? 2 : 1;
    StyleX.SXGenre_NoneJazzPopCountryOther = GenreNumber(style.genre);
}

// Writes every pattern to its slot and grid cell.
bool WritePatterns(const StyleSource& style, std::string& error) {
    // Next column after the last pattern placed in each row. Only row 3's entry steers the search,
    // rounded up to an even column: after a pattern ending before column 5 the search starts at 6.
    std::map<int, int> nextColumn;
    for (const SourcePattern& p : style.patterns) {
        int col = p.column;
        // An explicit column wins. Failing that, an ending index picks its even pair (ending 2
        // gives column 4), and otherwise the first free column is taken.
        if (p.endingIndex >= 0 && col < 0)
            col = 2 * p.endingIndex;
        if (col < 0)
            col = NextFreeColumn(p.row, p.row == 3 ? (nextColumn[3] + 1) / 2 * 2 : 0);
        // Drum patterns in row 3 fill two adjacent cells, which must start on an even column and
        // stay below column 30.
        const int span = p.part == StylePart::Drums && p.row == 3 ? 2 : 1;
        if (col < 0 || col + span > 30 || (span == 2 && col % 2 != 0)) {
            error = "line " + std::to_string(p.line) + ": no free column in its row";
            return false;
        }
        nextColumn[p.row] = col + span;
        if (p.part != StylePart::Drums) {
            if (!FillNoteRecord(p, style, error))
                return false;
            // The record is filled before its location is taken, so a failed encoding leaves no
            // slot allocated.
            const int location = NextAvailableLocation();
            const void* record = p.part == StylePart::Bass ? static_cast<const void*>(&NV3->SB)
                                                           : static_cast<const void*>(&NV3->SC);
            WritePatternSlot(location, record);
            SV->Location[p.row][col] = static_cast<int16_t>(location);
            SetCellMasks(p, p.row, col);
            continue;
        }
        // Drum bars: an ending's two bars take two cells; other bars chain.
        std::vector<int> locations;
        // All bar locations are taken first so that each chained bar can name its successor's
        // location before that bar is written.
        for (int bar = 0; bar < p.bars; ++bar)
            locations.push_back(NextAvailableLocation());
        for (int bar = 0; bar < p.bars; ++bar) {
            // With a one-cell span, bars link through NextLocation and only bar 0 enters the grid.
            // With two cells, each bar gets its own cell (col, then col + 1) and no link.
            const bool chained = span == 1 && bar + 1 < p.bars;
            FillDrumRecord(p, bar, chained ? locations[bar + 1] : 0);
            WritePatternSlot(locations[bar], &NV3->SDr);
            if (span == 2 || bar == 0) {
                const int c = col + (span == 2 ? bar : 0);
                SV->Location[p.row][c] = static_cast<int16_t>(locations[bar]);
                SetCellMasks(p, p.row, c);
            }
        }
    }
    return true;
}

}  // namespace

// The notice list is emptied first, so any notice shown while the image is built or written counts
// as a failed style check. The .SED is removed on every path after closing, and the .stx is
// written only once the .STY exists.
bool BuildStyle(const StyleSource& style, const std::string& folder, std::string& error) {
    const fs::path sty = fs::path(folder) / (style.fileName + ".STY");
    const fs::path sed = fs::path(folder) / (style.fileName + ".SED");
    HeadlessNotices().shown.clear();
    if (!OpenSF(sed.string(), true)) {
        error = "cannot create " + sed.string();
        return false;
    }
    SetHeader(style);
    WriteSSToTheFile();
    bool ok = WritePatterns(style, error);
    if (ok) {
        // Slot 0 is never played but carries a marker like every slot.
        int row = 0;
        int col = 0;
        bool found = false;
        const uint16_t id = IdentifierForThisLocation(0, row, col, found);
        std::vector<uint8_t> slot0(kPatternSlotSize, 0);
        // The marker and the identifier are each stored low byte first.
        slot0[0] = kSlotMarker & 0xFF;
        slot0[1] = kSlotMarker >> 8;
        slot0[2] = id & 0xFF;
        slot0[3] = id >> 8;
        WritePatternSlot(0, slot0.data());
        // The location table and the two fields set below change SV after its first write, so the
        // header is written a second time.
        WriteAllTheLocationsToTheStyleAndConfirmIdenitifiers();
        SV->xIBMonlyDummyFill1 = 1;
        SV->AlwaysZero = 0;
        ok = WriteSSToTheFile();
        if (!ok)
            error = "cannot write " + sed.string();
    }
    CloseSF();
    if (ok && !HeadlessNotices().shown.empty()) {
        error = "the style check said: " + HeadlessNotices().shown.front().text;
        ok = false;
    }
    if (ok && !CompressFile(sty.string(), sed.string(), false)) {
        error = StyleFileError;
        ok = false;
    }
    std::error_code ec;
    fs::remove(sed, ec);
    if (!ok)
        return false;
    SetCatalogue(style);
    if (!SaveStyleX(sty.string())) {
        error = "cannot write the .stx of " + sty.string();
        return false;
    }
    return true;
}
