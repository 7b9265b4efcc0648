/*
 * Stands in for the chord sheet. Chord text comes only from a source installed with
 * SetChordStringSource. The four raw text layers of a song are emptied by TCS_preLoadSong, filled
 * one at a time by decompressTextData and handed back by compressTextData.
 */
#include "song/pending_chord_sheet.h"

namespace {

ChordStringSource gChordStringSource = nullptr;

// The text layers a song carries, held as they came until the chord sheet exists.
struct HeldSongData {
    std::vector<uint8_t> textLayers[4];
};

HeldSongData& Held() {
    static HeldSongData held;
    return held;
}

}  // namespace

ChordSheetRange ChordSheetSelection() {
    return {};
}

std::string ChordSheetChordString(int32_t bar, int32_t beat, int32_t) {
    // With no source, or outside bars 1 to 255 and beats 1 to 4, the answer is empty. For example,
    // bar 3 beat 2 reaches the source but beat 5 does not. The flags argument is ignored.
    if (!gChordStringSource || bar < 1 || bar > 255 || beat < 1 || beat > 4) {
        return {};
    }
    return gChordStringSource(bar, beat);
}

void SetChordStringSource(ChordStringSource source) {
    gChordStringSource = source;
}

// ---- Chord sheet
void TCS_preLoadSong() {
    for (auto& layer : Held().textLayers)
        layer.clear();
}

void TCS_postLoadSong() {}

std::vector<uint8_t> compressTextData(int32_t element) {
    return element >= 0 && element < 4 ? Held().textLayers[element] : std::vector<uint8_t>();
}

int32_t decompressTextData(int32_t element, const uint8_t* data, int32_t size) {
    // Returns -1 for no data, 0 for a layer outside 0 to 3 (the bytes are dropped), and otherwise
    // the number of bytes stored.
    if (size <= 0 || !data)
        return -1;
    if (element < 0 || element >= 4)
        return 0;
    Held().textLayers[element].assign(data, data + size);
    return size;
}

void RedrawTheChordSheet() {}

bool OKToEnterChords() {
    return false;
}

int32_t TCS_totalBarsOfLineBasedLyrics() {
    return 0;
}

void TCS_convertLineBasedLyrics() {}
