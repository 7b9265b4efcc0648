/*
 * Turns the side song's sheet (song bars 1..255 with an intro, a chorus range, a chorus count and
 * an optional tag) into a timeline of played bars, and answers questions about that timeline.
 * AssignRCChords builds it: it lays each played bar with its song bar, style, time signature, mode
 * and chorus pass, then fills each beat's chord, rest code and key, adds two ending bars and
 * numbers the choruses. The other functions read those arrays as AssignRCChords left them, to
 * chase tempos, turn ticks into milliseconds, find part markers and middle choruses, and build the
 * chord array and the multi-loop chord list. All state lives in the shared XBSong, which must
 * already be allocated.
 */
#include "song/side/side_song_timeline.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/globals_gen.h"
#include "song/side/side_song.h"
#include "song/side/side_song_tracks.h"

namespace xb {

// One TChord per beat, filled by CreateaMultiLoopChordList and emptied at the start of each call.
txbMultiChordLoop xbMultiChord{};

namespace {

// Cap on the played-bar counter, leaving room below 2000 for the bars written after the last laid
// one and for the two ending bars.
constexpr int32_t kLastPlayedBar = 1995;
constexpr int32_t kPlayedBars = 2000;
constexpr int32_t kChordWords = 8000;
constexpr int32_t kEndEarly = 8236;
constexpr int32_t kKeyChange = 8489;
constexpr int32_t kPercentTempo = 7717;
constexpr uint8_t kTagChorus = 98;
constexpr uint8_t kEndingChorus = 99;
constexpr uint8_t kHeldRestChord = 250;
constexpr int32_t kTicksPerBeat = 120;

// Dereferences the side song without a check, so a load must have allocated it first.
TXBSong& S() {
    return *XBSong;
}

// Clamps to the key table's range 0..34 before the lookup, so out-of-range roots or keys never
// index past it.
uint8_t PitchClass(int32_t keyOrNote) {
    return ModNoteOfKeyNum[std::clamp(keyOrNote, 0, 34)];
}

// Semitones from the song key up to the note; the +24 keeps the difference positive before % 12,
// so pitch classes 2 and 7 give (2 - 7 + 24) % 12 = 7.
uint8_t Interval(int32_t note) {
    return static_cast<uint8_t>((PitchClass(note) - PitchClass(S().SongKeyNum) + 24) % 12);
}

// Clamped to 1..4 so a style with no beat count never yields zero-length bars or beat loops.
int32_t StyleBeats() {
    return std::clamp<int32_t>(S().styleBeats, 1, 4);
}

// A 0 in RCTimeSig means the style's own beats per bar.
int32_t BeatsOf(int32_t playedBar) {
    const uint8_t beats = S().RCTimeSig[std::clamp(playedBar, 0, kPlayedBars)];
    return beats == 0 ? StyleBeats() : beats;
}

// The scratch values of one build, per song bar.
struct Build {
    // Part in effect at each song bar: 1 until the first BarNewPart, then the last one stated.
    std::array<uint8_t, 256> subStyle{};
    // Position of each song bar within its part, 1..16, starting again at 1 after 16 or at a new
    // part.
    std::array<uint8_t, 256> relBar{};
    // Last played bar written; 0 before any.
    int32_t p = 0;
};

// Moves to the next played bar and records its song bar, that bar's carried style and time
// signature, the mode and the chorus pass; at the cap, further calls keep overwriting bar 1995.
void Lay(Build& b, int32_t songBar, uint8_t mode, uint8_t nth) {
    TXBSong& s = S();
    b.p = std::min(b.p + 1, kLastPlayedBar);
    s.TrackBarSequenceNumber[b.p] = static_cast<uint8_t>(songBar);
    s.RCStyleNum[b.p] = s.TempStyleNum[songBar];
    s.RCTimeSig[b.p] = s.TempTimeSig[songBar];
    s.RCmode[b.p] = mode;
    s.RCNth[b.p] = nth;
}

// Played bars of song bars first..last in a section whose mode adds `base`.
void LaySection(Build& b, int32_t first, int32_t last, int32_t base, uint8_t nth) {
    for (int32_t bar = std::max(first, 1); bar <= std::min(last, 255); ++bar) {
        const int32_t part = 20 * (b.subStyle[size_t(bar)] - 1);
        Lay(b, bar, static_cast<uint8_t>((b.relBar[size_t(bar)] + part + base) & 0xFF), nth);
    }
}

// Intro bars use base 0 and bar % 16 instead of relBar, all in pass 1; with SongChorusBegin 0 or 1
// there is no intro.
void LayIntro(Build& b) {
    for (int32_t bar = 1; bar <= std::min<int32_t>(S().SongChorusBegin - 1, 255); ++bar) {
        Lay(b, bar, static_cast<uint8_t>((bar % 16 + 20 * (b.subStyle[size_t(bar)] - 1)) & 0xFF),
            1);
    }
}

// Carries the last stated chord across beats whose root is 0, so every played beat holds a
// sounding chord; before the first chord the carried values are 0. A beat with no root but the
// held-rest chord keeps the carried chord and gets root 15.
void ChordsOfPlayedBars() {
    TXBSong& s = S();
    uint8_t lastRoot = 0, lastChord = 0, lastSlash = 0;
    for (int32_t pb = 1; pb <= s.RCTotalBarsSmall; ++pb) {
        const uint8_t b = s.TrackBarSequenceNumber[pb];
        for (int beat = 1; beat <= 4; ++beat) {
            if (s.BarRootNum[b][beat] != 0) {
                lastRoot = s.BarRootNum[b][beat];
                lastChord = s.BarChordNum[b][beat];
                lastSlash = s.BarSlashNum[b][beat];
            }
            s.TempBarRootNum[pb][beat] = lastRoot;
            s.TempBarChordNum[pb][beat] = lastChord;
            s.RCSlash[pb][beat] = lastSlash;
            if (s.BarRootNum[b][beat] == 0 && s.BarChordNum[b][beat] == kHeldRestChord) {
                s.TempBarRootNum[pb][beat] = 15;
            }
        }
    }
}

// Rests, roots and chord types; returns the last rest code.
uint8_t RestsAndRoots() {
    TXBSong& s = S();
    uint8_t c = 0;
    for (int32_t pb = 1; pb <= s.RCTotalBarsSmall; ++pb) {
        const uint8_t b = s.TrackBarSequenceNumber[pb];
        for (int beat = 1; beat <= 4; ++beat) {
            if (s.BarRootNum[b][beat] != 0) {
                c = s.RestNumber[b][beat];
            } else if (c != 0) {
                c = static_cast<uint8_t>((c & 159) | 32);
            }
            s.xRCRestNumber[pb][beat] = c;
            s.RCRoot[pb][beat] = Interval(s.TempBarRootNum[pb][beat]);
            s.RCChord[pb][beat] = s.RCType[s.TempBarChordNum[pb][beat]][s.RCRoot[pb][beat]];
            s.RCActualChord[pb][beat] = s.TempBarChordNum[pb][beat];
        }
    }
    return c;
}

// Keeps the low five bits and sets bit 5, so 200 becomes 40; 0 stays 0.
uint8_t HeldRest(uint8_t c) {
    return c == 0 ? 0 : static_cast<uint8_t>((c & 31) | 32);
}

// Writes all four beats of the two bars after RCTotalBarsSmall. When the sheet bar after the
// song's end (tag end or chorus end, plus 1) has a chord on beat 1, both bars play it, starting
// with its rest code; otherwise they repeat the chord on the style's last beat of the last played
// bar and the held form of the last rest. An end at bar 255 gives 256, which counts as no chord
// after.
void EndingBars(uint8_t lastRest) {
    TXBSong& s = S();
    const int32_t e = (s.SongTagExists ? s.SongTagEnd : s.SongChorusEnd) + 1;
    const bool chordAfter = e <= 255 && s.BarChordNum[e][1] != 0;
    uint8_t c = chordAfter ? s.RestNumber[e][1] : HeldRest(lastRest);
    // Clamped so small + 2 stays within the 2000 played bars.
    const int32_t small = std::clamp(s.RCTotalBarsSmall, 0, kPlayedBars - 2);
    const int32_t beat = StyleBeats();
    const uint8_t lastSheetBar = s.TrackBarSequenceNumber[small];
    for (int32_t pb = small + 1; pb <= small + 2; ++pb) {
        for (int bt = 1; bt <= 4; ++bt) {
            s.xRCRestNumber[pb][bt] = c;
            c = HeldRest(c);
            if (chordAfter) {
                s.RCRoot[pb][bt] = Interval(s.BarRootNum[e][1]);
                s.RCActualChord[pb][bt] = s.BarChordNum[e][1];
                s.RCSlash[pb][bt] = s.BarSlashNum[e][1];
                s.RCChord[pb][bt] = s.RCType[s.RCActualChord[pb][bt]][s.RCRoot[pb][bt]];
            } else {
                s.RCRoot[pb][bt] = s.RCRoot[small][beat];
                s.RCChord[pb][bt] = s.RCChord[small][beat];
                s.RCActualChord[pb][bt] = s.BarChordNum[lastSheetBar][beat];
                s.RCSlash[pb][bt] = s.BarSlashNum[lastSheetBar][beat];
            }
        }
    }
}

// Numbers played bars by counting section lengths from bar 1, not by reading RCmode: intro bars 0,
// chorus passes 1..SongTotalChoruses, tag bars 98, then eight bars 99. A negative length writes
// nothing; positions past 2000 are counted but not stored.
void ChorusNumbers() {
    TXBSong& s = S();
    s.RCChorusNum.fill(0);
    int32_t index = 1;
    const auto put = [&s, &index](int32_t count, uint8_t value) {
        for (int32_t i = 0; i < count; ++i, ++index) {
            if (index <= kPlayedBars)
                s.RCChorusNum[index] = value;
        }
    };
    put(s.SongChorusBegin - 1, 0);
    for (int32_t k = 1; k <= s.SongTotalChoruses; ++k) {
        put(s.SongChorusEnd - s.SongChorusBegin + 1, static_cast<uint8_t>(k));
    }
    if (s.SongTagExists)
        put(s.SongTagEnd - s.SongTagBegin + 1, kTagChorus);
    put(8, kEndingChorus);
}

// Starts at the song key and switches at each played bar whose song bar has a key-change byte,
// holding it from then on, up to RCTotalBarsPlus + 5. Sets SongHasKeySignChanges but never clears
// it here.
void Keys() {
    TXBSong& s = S();
    s.RCSongKeyNum.fill(0);
    uint8_t key = s.SongKeyNum;
    for (int32_t pb = 0; pb <= std::min(s.RCTotalBarsPlus + 5, kPlayedBars); ++pb) {
        const uint8_t changed = xbGetBarSongKeyNum(s.TrackBarSequenceNumber[pb]);
        if (changed > 0) {
            key = changed;
            s.SongHasKeySignChanges = true;
        }
        s.RCSongKeyNum[pb] = key;
    }
}

}  // namespace

// Gives an empty first beat a chord (root is the song key's pitch class + 1, chord 1) and states
// the part at the chorus start and just after the chorus end, so each pass starts on a known part.
// A first pass over the sheet carries part, position, style and time signature per song bar.
void AssignRCChords() {
    TXBSong& s = S();
    s.RCRoot = {};
    if (s.BarRootNum[1][1] == 0) {
        s.BarRootNum[1][1] = static_cast<uint8_t>(PitchClass(s.SongKeyNum) + 1);
        s.BarChordNum[1][1] = 1;
    }
    if (s.BarChordNum[1][1] == 0)
        s.BarChordNum[1][1] = kHeldRestChord;
    if (s.BarNewPart[s.SongChorusBegin] == 0) {
        s.BarNewPart[s.SongChorusBegin] = static_cast<uint8_t>(LastStatedPart(s.SongChorusBegin));
    }
    if (s.SongChorusEnd < 255 && s.BarNewPart[s.SongChorusEnd + 1] == 0) {
        s.BarNewPart[s.SongChorusEnd + 1] =
            static_cast<uint8_t>(LastStatedPart(s.SongChorusEnd + 1));
    }
    Build b;
    uint8_t subStyle = 1;
    uint8_t relBar = 1;
    uint8_t style = s.SongStyleNum;
    uint8_t beats = s.styleBeats;
    for (int32_t bar = 1; bar <= 255; ++bar) {
        if (bar > 1)
            ++relBar;
        if (s.BarNewPart[bar] != 0) {
            subStyle = s.BarNewPart[bar];
            relBar = 1;
        }
        if (relBar > 16)
            relBar = 1;
        b.subStyle[size_t(bar)] = subStyle;
        b.relBar[size_t(bar)] = relBar;
        if (s.BarStyleNum[bar] != 0)
            style = s.BarStyleNum[bar];
        s.TempStyleNum[bar] = style;
        if (s.BarTimeSig[bar] != 0)
            beats = s.BarTimeSig[bar];
        s.TempTimeSig[bar] = beats;
    }
    // Order of sections: intro, first chorus at base 40, middle choruses at base 80 when
    // SongVaryMiddleStyle (else 40), then the last chorus at base 120; with a tag the last chorus
    // runs only to SongTagJump and the tag follows at base 160 in pass 1. With one chorus only the
    // first is laid.
    LayIntro(b);
    LaySection(b, s.SongChorusBegin, s.SongChorusEnd, 40, 1);
    if (s.SongTotalChoruses > 1) {
        const int32_t middleBase = s.SongVaryMiddleStyle ? 80 : 40;
        for (int32_t k = 2; k <= s.SongTotalChoruses - 1; ++k) {
            LaySection(b, s.SongChorusBegin, s.SongChorusEnd, middleBase, static_cast<uint8_t>(k));
        }
        const auto last = static_cast<uint8_t>(s.SongTotalChoruses);
        if (s.SongTagExists) {
            LaySection(b, s.SongChorusBegin, s.SongTagJump, 120, last);
            LaySection(b, s.SongTagBegin, s.SongTagEnd, 160, 1);
        } else {
            LaySection(b, s.SongChorusBegin, s.SongChorusEnd, 120, last);
        }
    }
    // Ending early drops the last two laid bars, only when there is no tag and more than two bars.
    if (!s.SongTagExists && s.V7[kEndEarly] != 0 && b.p > 2)
        b.p -= 2;
    s.RCTotalBarsSmall = b.p;
    // RCTotalBarsPlus adds the two ending bars only when they are to be generated.
    s.RCTotalBarsPlus = s.GenerateSongEndingBars ? b.p + 2 : b.p;
    // The bar after the last one inherits its style and time signature for the ending.
    s.RCStyleNum[b.p + 1] = s.RCStyleNum[b.p];
    s.RCTimeSig[b.p + 1] = s.RCTimeSig[b.p];
    const int32_t previous = b.p;
    // The played bars just past the end point at the next two song bars, so later readers up to
    // RCTotalBarsPlus see the sheet bars that follow; a song bar of 255 wraps to 0.
    b.p = std::min(b.p + 1, kLastPlayedBar);
    s.TrackBarSequenceNumber[b.p] = 0;
    if (b.p > 2) {
        s.TrackBarSequenceNumber[b.p] =
            static_cast<uint8_t>(s.TrackBarSequenceNumber[previous] + 1);
        s.TrackBarSequenceNumber[b.p + 1] =
            static_cast<uint8_t>(s.TrackBarSequenceNumber[previous] + 2);
    }
    ChordsOfPlayedBars();
    const uint8_t lastRest = RestsAndRoots();
    // Reads OverallTimeSigNumerator as it stood on entry; it is recomputed from styleBeats just
    // below.
    if (s.OverallTimeSigNumerator == 3) {
        for (int32_t pb = 1; pb <= s.RCTotalBarsPlus; ++pb) {
            if (s.RCTimeSig[pb] == 4)
                s.RCTimeSig[pb] = 3;
        }
    }
    EndingBars(lastRest);
    s.OverallTimeSigNumerator = s.styleBeats == 3 ? 3 : 4;
    // Two lead-in bars of the style's beats plus every played bar's beats: a 4-beat style with ten
    // 4-beat bars gives 8 + 40 = 48.
    s.RCTotalBeats = 2 * StyleBeats();
    for (int32_t pb = 1; pb <= s.RCTotalBarsPlus; ++pb)
        s.RCTotalBeats += BeatsOf(pb);
    ChorusNumbers();
    // Bar 0 is skipped; any stated meter in bars 1..255 counts.
    s.xAnyMeterChangesInThisSong =
        std::any_of(s.BarTimeSig.begin() + 1, s.BarTimeSig.end(), [](uint8_t m) { return m != 0; });
    Keys();
}

// One word per beat: two lead-in bars of zeros, then each played bar's beats (its time signature
// if 1..4, else the overall one). Word is chord * 256 + root % 18 + 18 * slash, with a slash above
// 11 taken as 0, so chord 2, root 5, slash 3 gives 512 + 5 + 54 = 571. Once the head reaches 8000
// later words overwrite that slot.
void PrepareTheChordArray() {
    TXBSong& s = S();
    s.OverallTimeSigNumerator = s.styleBeats == 3 ? 3 : 4;
    s.ChordArrayHead = 0;
    const auto put = [&s](uint16_t word) {
        s.ChordArray[s.ChordArrayHead] = word;
        if (s.ChordArrayHead < kChordWords)
            ++s.ChordArrayHead;
    };
    for (int i = 0; i < 2 * s.OverallTimeSigNumerator; ++i)
        put(0);
    for (int32_t pb = 1; pb <= s.RCTotalBarsPlus; ++pb) {
        const uint8_t sig = s.RCTimeSig[pb];
        const int32_t beats = sig >= 1 && sig <= 4 ? sig : s.OverallTimeSigNumerator;
        const uint8_t b = s.TrackBarSequenceNumber[pb];
        for (int beat = 1; beat <= beats; ++beat) {
            const uint8_t slash = s.BarSlashNum[b][beat];
            put(static_cast<uint16_t>(s.BarChordNum[b][beat] * 256 + s.BarRootNum[b][beat] % 18 +
                                      18 * (slash > 11 ? 0 : slash)));
        }
    }
}

// Copies one sheet beat as stored; the beat is clamped to 1..4. The slash is held as an interval
// above the root and becomes a note number: root pitch class 0 with interval 7 gives (7 + 0 + 24)
// % 12 = 7, spelled in the root's key.
void xbAssignVariablesToTChord(TChord& chord, uint8_t songBar, uint8_t beat) {
    const TXBSong& s = S();
    beat = std::clamp<uint8_t>(beat, 1, 4);
    const uint8_t root = s.BarRootNum[songBar][beat];
    chord.NoteNum = root;
    chord.ChordNum = s.BarChordNum[songBar][beat];
    chord.PushNum = s.SongPushes[songBar][beat];
    chord.RestNum = s.RestNumber[songBar][beat];
    const uint8_t interval = s.BarSlashNum[songBar][beat];
    chord.SlashNum =
        interval == 0
            ? 0
            : xbNoteNumOf(root, static_cast<uint8_t>((interval + PitchClass(root) + 24) % 12));
}

// Scans the sheet from bar 1 up to the given beat and keeps the last beat that states a root; when
// none does, the input bar and beat come back unchanged. A bar above 255 finds the sheet's last
// chord.
void xbFindBarBeatThatHasAChordOnItForThisBarBeat(int32_t bar, int32_t beat, int32_t& foundBar,
                                                  int32_t& foundBeat) {
    foundBar = bar;
    foundBeat = beat;
    const TXBSong& s = S();
    for (int32_t b = 1; b <= std::min(bar, 255); ++b) {
        for (int32_t bt = 1; bt <= 4; ++bt) {
            if (b == bar && bt > beat)
                break;
            if (s.BarRootNum[b][bt] != 0) {
                foundBar = b;
                foundBeat = bt;
            }
        }
    }
}

// The found bar is taken mod 256 before the sheet lookup.
void xbCHASEDAssignVariablesToTChord(TChord& chord, int32_t bar, int32_t beat) {
    int32_t foundBar = 0, foundBeat = 0;
    xbFindBarBeatThatHasAChordOnItForThisBarBeat(bar, beat, foundBar, foundBeat);
    xbAssignVariablesToTChord(chord, static_cast<uint8_t>(foundBar % 256),
                              static_cast<uint8_t>(foundBeat));
}

// Compares the played bar with the song bar where choruses begin, so intro bars count as pass 1;
// tag bars count as one past the last chorus and ending bars (99) clamp to 40.
int32_t xbChorusOfBar(int32_t playedBar) {
    const TXBSong& s = S();
    if (playedBar < s.SongChorusBegin)
        return 1;
    int32_t chorus = s.RCChorusNum[std::clamp(playedBar, 0, kPlayedBars)];
    if (chorus == kTagChorus)
        chorus = s.SongTotalChoruses + 1;
    return std::clamp(chorus, 0, 40);
}

// The per-chorus value applies only for chorus 1..40 and bar 1..255; a 0 there falls back to the
// sheet tempo unless only the chorus layer is asked for.
int32_t ChorusBarGetTempoNum(int32_t chorus, int32_t songBar, bool fromChorusLayerOnly) {
    const TXBSong& s = S();
    const int32_t bar = std::clamp(songBar, 0, 255);
    const int32_t own = chorus >= 1 && chorus <= 40 && songBar >= 1 && songBar <= 255
                            ? s.f5ChorusChanges[chorus][songBar].TempoChangeTo
                            : s.BarTempoNum[bar];
    return own == 0 && !fromChorusLayerOnly ? s.BarTempoNum[bar] : own;
}

int32_t ChorusBarGetPercentTempoChange(int32_t chorus, int32_t songBar, uint8_t,
                                       bool fromChorusLayerOnly) {
    const TXBSong& s = S();
    const int32_t bar = std::clamp(songBar, 0, 255);
    // The byte is read as signed: 246 gives -10, while 128 itself stays +128.
    const uint8_t stored = s.V7[kPercentTempo + bar];
    const int32_t songWide = stored > 128 ? stored - 256 : stored;
    const int32_t own = chorus >= 1 && chorus <= 40 && songBar >= 1 && songBar <= 255
                            ? s.f5ChorusChanges[chorus][songBar].PercentChangeInTempo
                            : songWide;
    return own == 0 && !fromChorusLayerOnly ? songWide : own;
}

// Applies set tempos and percent changes cumulatively from bar 1 with integer math: 120 at -10%
// becomes 120 + 120 * -10 / 100 = 108. Played bars with no song bar are read as song bar 1; the
// result is clamped to 30..500.
int32_t xbChaseTempoRC(int32_t playedBar) {
    const TXBSong& s = S();
    int32_t tempo = s.SongNewTempo;
    if (playedBar <= 0)
        return tempo;
    for (int32_t pb = 1; pb <= std::min(playedBar, kPlayedBars); ++pb) {
        const int32_t b = s.TrackBarSequenceNumber[pb] == 0 ? 1 : s.TrackBarSequenceNumber[pb];
        const int32_t k = xbChorusOfBar(pb);
        const int32_t set = ChorusBarGetTempoNum(k, b, false);
        if (set > 0)
            tempo = set;
        const int32_t percent = ChorusBarGetPercentTempoChange(k, b, 0, false);
        if (percent != 0)
            tempo += tempo * percent / 100;
    }
    return std::clamp(tempo, 30, 500);
}

// At 120 ticks per beat this is 60000 / tempo ms per beat: 120 ticks at tempo 120 give 500 ms,
// rounded to the nearest.
int32_t TicksToMSAtTempo(int32_t ticks, int32_t tempo) {
    if (tempo == 0)
        return 0;
    return static_cast<int32_t>(std::nearbyint(double(ticks) / tempo * 500.0));
}

// Lead-in ticks run at SongNewTempo, then each played bar at its own chased tempo, each chased
// again from bar 1; a tick past bar 1999 gives 0.
int32_t ChasedTicksToMS(int32_t tick) {
    const TXBSong& s = S();
    const int32_t leadIn = 2 * StyleBeats() * kTicksPerBeat;
    if (tick < leadIn)
        return TicksToMSAtTempo(tick, s.SongNewTempo);
    int32_t ms = TicksToMSAtTempo(leadIn, s.SongNewTempo);
    int32_t start = leadIn;
    for (int32_t pb = 1; pb <= 1999; ++pb) {
        const int32_t sig = s.RCTimeSig[pb] == 0 ? StyleBeats() : s.RCTimeSig[pb];
        const int32_t length = sig * kTicksPerBeat;
        const int32_t tempo = xbChaseTempoRC(pb);
        if (tick < start + length)
            return ms + TicksToMSAtTempo(tick - start, tempo);
        ms += TicksToMSAtTempo(length, tempo);
        start += length;
    }
    return 0;
}

// Start tick of a played bar: -1 gives 0, 0 gives one style bar, and bar n follows two lead-in
// bars plus bars 1..n-1. A 0 time signature keeps the previous bar's beats; with 4 beats, bar 3
// starts at 960 + 480 + 480 = 1920.
int32_t xbTickOfAnyBar(int32_t playedBar) {
    const TXBSong& s = S();
    const int32_t n = std::clamp(playedBar, -1, 1998);
    if (n == -1)
        return 0;
    if (n == 0)
        return StyleBeats() * kTicksPerBeat;
    int32_t tick = 2 * StyleBeats() * kTicksPerBeat;
    int32_t beats = StyleBeats();
    for (int32_t pb = 1; pb <= n - 1; ++pb) {
        if (s.RCTimeSig[pb] != 0)
            beats = s.RCTimeSig[pb];
        tick += kTicksPerBeat * beats;
    }
    return tick;
}

// Reads melody events in order and stops at the first at or past the bar's start; the first event
// in the bar before whose first byte is below 160 and that lies at least 20 ticks into that bar
// gives the ticks from it to the bar's start.
int32_t LeadInLengthOfxbSong(int32_t playedBar) {
    TXBTrack& melody = *XBTr[5];
    if (melody.PlayEvCount <= 1)
        return 0;
    const int32_t start = xbTickOfAnyBar(playedBar - 1);
    const int32_t end = xbTickOfAnyBar(playedBar);
    for (uint16_t pos = 0; pos < melody.PlayEvCount; ++pos) {
        BigEvent ev{};
        melody.ReadEvt(ev, pos);
        if (ev.Stamp >= end)
            return 0;
        if (ev.Data[0] < 160 && ev.Stamp >= start + 20)
            return end - ev.Stamp;
    }
    return 0;
}

int32_t xbNumBarsInTheSGUSmall() {
    return S().RCTotalBarsSmall;
}

// Bars from this one to the next played bar whose song bar states a part; 1 near the end, and one
// past the last bar when no marker follows.
int32_t xbNumBarsToPartMarker(int32_t playedBar) {
    const TXBSong& s = S();
    if (playedBar >= s.RCTotalBarsSmall - 1)
        return 1;
    for (int32_t pb = playedBar + 1; pb <= s.RCTotalBarsSmall; ++pb) {
        if (s.BarNewPart[s.TrackBarSequenceNumber[pb]] != 0)
            return pb - playedBar;
    }
    return s.RCTotalBarsSmall + 1 - playedBar;
}

// Part 1 until a played bar's song bar states one, then the last stated part up to this bar.
int32_t LastStatedPart(int32_t playedBar) {
    const TXBSong& s = S();
    int32_t part = 1;
    for (int32_t pb = 1; pb <= std::min(playedBar, kPlayedBars); ++pb) {
        const uint8_t marker = s.BarNewPart[s.TrackBarSequenceNumber[pb]];
        if (marker != 0)
            part = marker;
    }
    return part;
}

bool ThisIsMiddleChorus(int32_t playedBar) {
    // Modes 80..119: with the varied middle base of 80, part 1 bar 5 gives 85, so 85 / 20 = 4.
    const int32_t section = S().RCmode[std::clamp(playedBar, 0, kPlayedBars)] / 20;
    return section == 4 || section == 5;
}

// Without the varied style the middle is found by arithmetic: chorus 5..20 with 4 choruses gives a
// length of 16 and a bound of 16 * 3 + 5 = 53, so bars 21..52 are middle.
bool NewThisIsMiddleChorus(int32_t playedBar) {
    const TXBSong& s = S();
    if (s.SongVaryMiddleStyle)
        return ThisIsMiddleChorus(playedBar);
    if (s.SongTotalChoruses < 3 || playedBar <= s.SongChorusEnd)
        return false;
    return playedBar < (s.SongChorusEnd - s.SongChorusBegin + 1) * (s.SongTotalChoruses - 1) +
                           s.SongChorusBegin;
}

// Middle choruses play part 2; other bars keep their last stated part.
int32_t xbChasePartMarkerOfBarVARYMiddle(int32_t playedBar) {
    return NewThisIsMiddleChorus(playedBar) ? 2 : LastStatedPart(playedBar);
}

// The same range as NewThisIsMiddleChorus (21..52 in its example), only with the varied middle
// style and three or more choruses; otherwise 0, 0 and false.
bool ChangeAPartMarkersToBinMiddlechoruses(int32_t& low, int32_t& high) {
    const TXBSong& s = S();
    low = high = 0;
    if (s.SongTotalChoruses < 3 || !s.SongVaryMiddleStyle)
        return false;
    low = s.SongChorusEnd + 1;
    high = (s.SongChorusEnd - s.SongChorusBegin + 1) * (s.SongTotalChoruses - 1) +
           s.SongChorusBegin - 1;
    return true;
}

void CreateaMultiLoopChordList() {
    xbMultiChord = {};
    const int32_t beats = StyleBeats();
    for (int32_t bar = 1; bar <= S().RCTotalBarsSmall + 1; ++bar) {
        for (int32_t beat = 1; beat <= beats; ++beat) {
            // Entry (bar - 1) * beats + beat - 1: with 4 beats, bar 3 beat 2 is entry 9; bar is
            // passed as a sheet bar to the chased lookup, and the fill stops once an entry passes
            // 8000.
            const int32_t entry = (bar - 1) * beats + beat - 1;
            if (entry > kChordWords)
                return;
            xbCHASEDAssignVariablesToTChord(xbMultiChord[entry], bar, beat);
        }
    }
}

uint8_t xbGetBarSongKeyNum(int32_t songBar) {
    // Song bars outside 1..255 report no key change.
    return songBar >= 1 && songBar <= 255 ? S().V7[kKeyChange + songBar] : 0;
}

int32_t SongNumberMiddleChoruses() {
    // First and last choruses are not middle ones, so fewer than three choruses give 0.
    return S().SongTotalChoruses >= 3 ? S().SongTotalChoruses - 2 : 0;
}

bool GenerateSongEndings() {
    return S().GenerateSongEndingBars;
}

}  // namespace xb
