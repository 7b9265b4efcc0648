#include "edit/bass_track_conversion.h"

#include <algorithm>

#include "core/globals_gen.h"
#include "core/random_source.h"
#include "edit/fretboard_tables.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/track_store.h"

namespace {

constexpr int kBassStrings = 4;
constexpr int kHighString = 0;  // G
constexpr int kLowString = 3;   // E
constexpr uint8_t kNoteOn = 0x90;
constexpr uint8_t kFirstStringChannel = 10;  // channel nibble of string 0 (channel 11)
constexpr int kLowestPosition = 2;
constexpr int kHandReach = 4;           // frets above the position the hand reaches
constexpr int kLookAheadTicks = 960;    // the next two bars of 4/4
constexpr int kEarlyForBeatTicks = 65;  // a note this early still counts on its beat
constexpr int kTicksPerBeat = 120;

// Roots that may ring on an open string, with their chances in percent for a
// note up to 200 ticks long and a longer one.
struct OpenRoot {
    int string;
    uint8_t shortChance;
    uint8_t longChance;
};
constexpr OpenRoot kOpenRoots[] = {{2, 20, 40}, {1, 10, 30}};  // A, D

int OpenNote(int s) {
    return Open[kBassFretboard][s];
}

int NotesOnString(int s) {
    return StringNumNOtes[kBassFretboard][s];
}

int AtLeastLowest(int position) {
    return std::max(kLowestPosition, position);
}

// Within 20 ticks of a beat.
bool OnBeat(int32_t stamp) {
    return (stamp + 20) % kTicksPerBeat < 40;
}

bool HasString(const BigEvent& ev) {
    return (ev.Data[0] & 0x0F) >= kFirstStringChannel;
}

uint8_t StringStatus(int s) {
    return uint8_t(kNoteOn | (kFirstStringChannel + s));
}

// Whether the chord sheet starts a chord at this beat of a played bar.
bool ChordStartsAt(int32_t bar, int32_t beat) {
    if (!BarChordNum || beat < 1 || beat > 4)
        return false;
    return (*BarChordNum)[SheetBarOfSongBar(bar)][beat] != 0;
}

// The next note event after index, all zero when there is none.
BigEvent GetNextNoteEv(TTrack& track, uint16_t index) {
    BigEvent next{};
    track.ReadNextNoteEv(next, index);
    return next;
}

class BassConversion {
  public:
    explicit BassConversion(TTrack& track) : track_(track) {}

    void Run() {
        for (Index = 0; Index < track_.PlayEvCount; ++Index) {
            BigEvent ev{};
            track_.ReadEvt(ev, Index);
            if (IsMIDINote(ev))
                ConvertNote(ev);
        }
    }

  private:
    void ConvertNote(const BigEvent& ev) {
        ThisEventIsANewRootOnAChord_AndNoteIsLongEnough = false;
        NextNote = GetNextNoteEv(track_, Index);
        int32_t bar = 0, beat = 0, tick = 0;
        jvwutils::StampToBarBeatTick(ev.Stamp + kEarlyForBeatTicks, bar, beat, tick);
        if (ChordStartsAt(bar, beat) &&
            (bar != CurrentNewChordBar || beat != CurrentNewChordBeart)) {
            ThisEventIsANewRootOnAChord_AndNoteIsLongEnough = true;
            NextOnBeatNoteIsTheRoot = true;
            CurrentNewChordBar = bar;
            CurrentNewChordBeart = beat;
            FindNoteRange(ev.Stamp);
            MoveHandForNewChord(ev);
        }
        SetToBASSChannels(ev, position);
        SteerByFret(ev);
    }

    // LowNote and HighNote of the notes from Index on that start within the
    // look-ahead.
    void FindNoteRange(int32_t stamp) {
        LowNote = 127;
        HighNote = 0;
        for (uint32_t i = Index; i < track_.PlayEvCount; ++i) {
            BigEvent ev{};
            track_.ReadEvt(ev, uint16_t(i));
            if (ev.Stamp >= stamp + kLookAheadTicks)
                break;
            if (!IsMIDINote(ev))
                continue;
            LowNote = std::min<int>(LowNote, ev.Data[1]);
            HighNote = std::max<int>(HighNote, ev.Data[1]);
        }
    }

    // A new chord: move the hand so that the next bars fit, or now and then
    // by five frets when they fit either way.
    void MoveHandForNewChord(const BigEvent& ev) {
        const int low = OpenNote(kLowString);
        const int high = OpenNote(kHighString);
        if (LowNote < position + low - 1) {
            position = AtLeastLowest(LowNote - low - 1);
        } else if (HighNote > position + high + kHandReach) {
            position = AtLeastLowest(HighNote - high - 3);
        } else if (ev.Data[1] != PrevNote.Data[1] && ev.Stamp > PrevNote.Stamp + 45) {
            if (position < 5) {
                if (ThisTimePercent(20) && LowNote >= position + low + 5)
                    position += 5;
            } else if (position >= 7) {
                if (ThisTimePercent(50) && HighNote < position + high - 5)
                    position -= 5;
            }
        }
    }

    // The note at Index only; notes below or above the fretboard go to the
    // lowest or highest string.
    void SetToBASSChannels(BigEvent ev, int p) {
        if (HasString(ev))
            return;
        const int note = ev.Data[1];
        for (int s = 0; s < kBassStrings; ++s) {
            const int first = OpenNote(s) + p;
            const int past = first + NotesOnString(s);
            const bool belongs = (note >= first && note < past) ||
                                 (s == kHighString && note >= past) ||
                                 (s == kLowString && note < first);
            if (!belongs)
                continue;
            ev.Data[0] = StringStatus(s);
            CurrentFret = note - OpenNote(s);
            OpenStringRule(ev);
            track_.WriteEvt(ev, Index);
            return;
        }
    }

    // Long roots on a new chord's beat may be played on the open A or D
    // string; once chosen, a run of that note stays open.
    void OpenStringRule(BigEvent& ev) {
        const int note = ev.Data[1];
        if (CurrentOpenStringNote != 0 && note != CurrentOpenStringNote)
            CurrentOpenStringNote = 0;
        if (CurrentOpenStringNote == 0 && ev.Stamp > PrevNote.Stamp + 100 &&
            ThisEventIsANewRootOnAChord_AndNoteIsLongEnough && ev.Dur > 80 && OnBeat(ev.Stamp)) {
            for (const OpenRoot& root : kOpenRoots) {
                if (note != OpenNote(root.string))
                    continue;
                if (ThisTimePercent(ev.Dur > 200 ? root.longChance : root.shortChance)) {
                    CurrentOpenStringNote = note;
                    openString_ = root.string;
                }
                break;
            }
        }
        if (CurrentOpenStringNote != 0 && note == CurrentOpenStringNote)
            ev.Data[0] = StringStatus(openString_);
    }

    // A fretted note that lasts steers the hand towards its fret; the first
    // such note on a beat after a new chord settles the hand there.
    void SteerByFret(const BigEvent& ev) {
        if (CurrentFret < 0 || CurrentFret >= 20 || ev.Data[1] < OpenNote(kLowString) ||
            ev.Dur <= 30)
            return;
        if (CurrentFret + 2 < position)
            position = AtLeastLowest(CurrentFret - 1);
        if (CurrentFret > position + kHandReach)
            position = AtLeastLowest(CurrentFret - 1);
        if (NextOnBeatNoteIsTheRoot) {
            int32_t t = ev.Stamp;
            if (NextNote.Stamp > t && t % kTicksPerBeat > 50 && NextNote.Stamp > t + 100)
                t += 60;
            if (OnBeat(t)) {
                position = AtLeastLowest(CurrentFret - 1);
                NextOnBeatNoteIsTheRoot = false;
            }
        }
        PrevNote = ev;
    }

    TTrack& track_;
    int position = kLowestPosition;
    uint16_t Index = 0;
    int CurrentFret = 3;
    int CurrentOpenStringNote = 0;  // 0, or the note ringing on an open string
    int openString_ = 0;
    bool ThisEventIsANewRootOnAChord_AndNoteIsLongEnough = false;
    bool NextOnBeatNoteIsTheRoot = false;
    int32_t CurrentNewChordBar = -1;
    int32_t CurrentNewChordBeart = -1;
    BigEvent PrevNote{};
    BigEvent NextNote{};
    int LowNote = 127;
    int HighNote = 0;
};

}  // namespace

void ConvertBassTrack(uint8_t tk) {
    CurFB = kBassFretboard;
    if (tk >= kTrackCount || !Tr[tk] || Tr[tk]->PlayEvCount == 0)
        return;
    BassConversion(*Tr[tk]).Run();
}
