/*
 * Writes a closing chord into the bar after the chorus, taking its major chord type from the tonic
 * chords the chorus already uses, and keeps the tag bar numbers in range.
 */
#include "song/settings/song_ending_chord.h"

#include <algorithm>

#include "core/chord/chord_arrays.h"
#include "core/chord/chord_entry.h"
#include "core/globals_gen.h"
#include "song/timeline/chord_timeline.h"

namespace {

constexpr uint8_t kPlainMajor = 1;
constexpr uint8_t kMinorChordType = 16;
constexpr uint8_t kLastMajorKey = 17;
constexpr uint8_t kLastKey = 34;

bool isTonicMajorType(uint8_t type) {
    return type == 1 || type == 2 || type == 5 || type == 6 || type == 7;
}

}  // namespace

uint8_t MajorChordToUse() {
    if (SongChorusEnd < SongChorusBegin)
        return kPlainMajor;
    uint8_t answer = kPlainMajor;
    // Bars run from the end back to the begin and beats run forward, so the last matching beat of
    // the earliest matching bar wins. Only beats 1..4 are read, even when StyleBeats is larger.
    for (int bar = SongChorusEnd; bar >= SongChorusBegin; --bar)
        for (int beat = 1; beat <= std::min<int>(StyleBeats, 4); ++beat)
            if ((*RCRoot)[bar][beat] == 0 && isTonicMajorType((*RCActualChord)[bar][beat]))
                answer = (*RCActualChord)[bar][beat];
    return answer;
}

void AssignChordForEndingBar() {
    const int bar = SongChorusEnd + 1;
    if (SongTagExists || bar > 255 || (*BarRootNum)[bar][1] != 0)
        return;
    const uint8_t key = SongKeyNum;
    // Keys 18..34 are minor and get the minor chord type; any key outside 1..34 leaves the bar
    // untouched.
    if (key < 1 || key > kLastKey)
        return;
    AssignRCChords();
    const bool minor = key > kLastMajorKey;
    const int pitchClass = (ModNoteOfKeyNum[key] + (minor ? 9 : 0)) % 12;  // less 3 for minor
    TChord chord{};
    chord.NoteNum = NoteNumOfTable()[key][pitchClass];
    chord.ChordNum = minor ? kMinorChordType : MajorChordToUse();
    AssignTChordToVariables(chord, bar, 1);
}

void ClampTagBars() {
    // The upper bound is at least SongChorusBegin, so std::clamp never gets a high bound below its
    // low bound when the chorus end lies before the begin.
    SongTagJump =
        std::clamp<uint8_t>(SongTagJump, SongChorusBegin, std::max(SongChorusBegin, SongChorusEnd));
    SongTagBegin = std::max<uint8_t>(SongTagBegin, 1);
    SongTagEnd = std::max(SongTagEnd, SongTagBegin);
}
