/*
 * Keeps the tone and audio-reverb levels of the master, play-along and audio parts, and of audio
 * tracks 0..6, in globals and track records, and moves them to and from a block of V7 bytes
 * starting at 9190. Loading resets everything to defaults first, reads the bytes only for songs of
 * build 288..499, and then asks the main window to refresh. The pitch-bend range is sent as
 * registered-parameter controller messages and read back from a track's first matching controller
 * triple. Transposing rewrites the chord roots of sheet bars through Transpose. It then shifts the
 * melody and soloist by a signed semitone count that TransposeMelodyOfBars maps from sheet bars
 * onto played bars, chorus by chorus.
 */
#include "song/settings/song_tone_transpose.h"

#include <algorithm>

#include "core/chord/chord_arrays.h"
#include "core/globals_gen.h"
#include "core/main_window_requests.h"
#include "core/pending_command_routing.h"
#include "core/questions.h"
#include "core/string_lookup.h"
#include "platform/message_dispatch.h"
#include "song/pending_application_core.h"
#include "song/pending_melody_tools.h"
#include "song/pending_midi_playback.h"
#include "song/settings/song_settings.h"
#include "song/timeline/soloist_chorus_rules.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/onscreen_mixer_values.h"
#include "song/tracks/track_store.h"

namespace {

constexpr int32_t kClickHere = 32830;
constexpr int32_t kWholeSongTranspose = 2089;
constexpr UINT kReverbEtcMessage = 2064;
constexpr int32_t kToneBase = 9190;  // V7: 3 song tones, 7 track tones, 3 + 7 reverbs
// A tone is stored as t + 63 in an unsigned byte, so tones from -63 to 192 fit; loading subtracts
// 63 again.
constexpr int32_t kToneOffset = 63;
constexpr uint8_t kMaster = 2;
constexpr int kLastAudioTrack = 6;

// Returns the semitones up from fromKey's pitch class to toKey's, 0..11; the + 24 keeps the sum
// non-negative before the modulo. Example: pitch classes 9 and 2 give (2 - 9 + 24) % 12 = 5.
int32_t PitchClassShift(uint8_t fromKey, uint8_t toKey) {
    return (ModNoteOfKeyNum[toKey] - ModNoteOfKeyNum[fromKey] + 24) % 12;
}

// True for a control-change status on any channel (0xB0..0xBF) whose controller number matches.
bool IsController(const BigEvent& ev, uint8_t number) {
    return ev.Data[0] >= 0xB0 && ev.Data[0] <= 0xBF && ev.Data[1] == number;
}

// Skips empty or reversed ranges, which the chorus and tag clipping in TransposeMelodyOfBars can
// produce.
void TransposeMelodyRange(int32_t shift, int32_t firstBar, int32_t lastBar) {
    if (lastBar >= firstBar)
        NowTransposeMelodyAndSoloist(shift, firstBar, lastBar);
}

// The melody and soloist over the played bars of sheet bars startB..endB.
void TransposeMelodyOfBars(int32_t shift, int32_t startB, int32_t endB) {
    // Bars 1..255 are the whole song, so the melody over all played bars moves at once, with no
    // mapping.
    if (startB == 1 && endB == 255) {
        NowTransposeMelodyAndSoloist(shift, 1, 255);
        return;
    }
    // Sheet bars before the chorus are played once, at the same numbers, so they map onto
    // themselves.
    if (SongChorusBegin > 1 && startB < SongChorusBegin) {
        TransposeMelodyRange(shift, 1, std::min<int32_t>(endB, SongChorusBegin - 1));
    }
    // When the requested range overlaps the chorus, each chorus plays the overlapping sheet bars
    // again, at the played bars that BarOfBarChorus gives for that chorus.
    if (!(SongChorusEnd < startB || endB < SongChorusBegin)) {
        for (int32_t chorus = 1; chorus <= SongTotalChoruses; ++chorus) {
            const int32_t first =
                BarOfBarChorus(std::max<int32_t>(SongChorusBegin, startB), chorus);
            int32_t last = BarOfBarChorus(std::min<int32_t>(SongChorusEnd, endB), chorus);
            const int32_t tag = MeasureForTagBegin();
            // Once a chorus range reaches measure MeasureForTagBegin() - 2 (the tag's first played
            // bar), it is cut to end one bar before it.
            if (tag != 0 && tag - 2 < last)
                last = tag - 3;
            TransposeMelodyRange(shift, first, last);
        }
    }
    // The tag's sheet bars map onto measures from MeasureForTagBegin(), less 2 to turn measures
    // into played bars, and a range that starts or ends inside the tag is offset by how far inside
    // it lies. Example: tag on sheet bars 37..40, startB 38, MeasureForTagBegin() 100: first = 100
    // + 1 - 2 = 99.
    if (SongTagExists && !(SongTagEnd < startB || endB < SongTagBegin)) {
        const int32_t first = SongTagBegin < startB
                                  ? MeasureForTagBegin() + (startB - SongTagBegin) - 2
                                  : MeasureForTagBegin() - 2;
        const int32_t last = endB < SongTagEnd ? MeasureForTagEnd() + (endB - SongTagEnd) - 2
                                               : MeasureForTagEnd() - 2;
        TransposeMelodyRange(shift, first, last);
    }
    // A range running past the form's last sheet bar also takes the ending bars, from
    // MeasureForSongEndStart() - 2 to MeasureForSongEndStart().
    const int32_t formEnd = SongTagExists ? SongTagEnd : SongChorusEnd;
    if (endB >= formEnd + 1) {
        TransposeMelodyRange(shift, MeasureForSongEndStart() - 2, MeasureForSongEndStart());
    }
}

}  // namespace

std::string ClickHere() {
    return SR80(kClickHere);
}

// Acts only while function key 2 (master) is current: the one reverb level goes to audio tracks
// 0..6 and to the song's audio reverb.
void JVWLiveAudioReverbChange(int32_t theByte) {
    if (CurrentFunctionKey != kMaster)
        return;
    for (int tk = 0; tk <= kLastAudioTrack; ++tk)
        Tr[tk]->AudioReverb = static_cast<uint8_t>(theByte);
    SongAudioAudioReverbNumber = static_cast<uint8_t>(theByte);
}

// Works like JVWLiveAudioReverbChange, for the tone level.
void JVWLiveToneChange(int32_t theInt) {
    if (CurrentFunctionKey != kMaster)
        return;
    for (int tk = 0; tk <= kLastAudioTrack; ++tk)
        Tr[tk]->Tone = theInt;
    SongAudioToneNumber = theInt;
}

// Zeroes the master, play-along and audio tone and reverb values and those of the seven audio
// tracks. With refresh set, the main window gets message 2064 to redraw them.
// LoadAudioReverbAndTone passes false and sends that message itself once loading is done.
void SetAudioReverbAndToneToDefaults(bool refresh) {
    MasterToneInt = SongPlayAlongToneNumber = SongAudioToneNumber = 0;
    MasterAudioReverb = SongPlayAlongAudioReverbNumber = SongAudioAudioReverbNumber = 0;
    for (int tk = 0; tk <= kLastAudioTrack; ++tk) {
        Tr[tk]->Tone = 0;
        Tr[tk]->AudioReverb = 0;
    }
    if (refresh)
        SendMessage(MainWinHandle, kReverbEtcMessage, 0, 0);
}

// Writes 20 bytes from V7[9190], in this order: three song tones, seven track tones, three song
// reverbs, seven track reverbs. LoadAudioReverbAndTone reads them in the same order, so the two
// must change together. Out-of-range tones are fixed before they are offset into bytes.
void SaveAudioReverbAndTone() {
    FixOutOfRangeToneSettings();
    const auto tone = [](int32_t t) { return static_cast<uint8_t>(t + kToneOffset); };
    int32_t i = kToneBase;
    for (int32_t t : {MasterToneInt, SongPlayAlongToneNumber, SongAudioToneNumber}) {
        SetSongByte(i++, tone(t));
    }
    for (int tk = 0; tk <= kLastAudioTrack; ++tk)
        SetSongByte(i++, tone(Tr[tk]->Tone));
    for (uint8_t r :
         {MasterAudioReverb, SongPlayAlongAudioReverbNumber, SongAudioAudioReverbNumber}) {
        SetSongByte(i++, r);
    }
    for (int tk = 0; tk <= kLastAudioTrack; ++tk)
        SetSongByte(i++, Tr[tk]->AudioReverb);
    SaveAudioTrackVolume();
}

void LoadAudioReverbAndTone() {
    SetAudioReverbAndToneToDefaults(false);
    const uint16_t build = GetSongBuildNumberRetroWin();
    // Songs outside builds 288..499 keep no such bytes and keep the defaults just set.
    if (build >= 288 && build < 500) {
        const auto tone = [](int32_t i) { return GetSongByte(i) - kToneOffset; };
        int32_t i = kToneBase;
        MasterToneInt = tone(i++);
        SongPlayAlongToneNumber = tone(i++);
        SongAudioToneNumber = tone(i++);
        for (int tk = 0; tk <= kLastAudioTrack; ++tk)
            Tr[tk]->Tone = tone(i++);
        MasterAudioReverb = GetSongByte(i++);
        SongPlayAlongAudioReverbNumber = GetSongByte(i++);
        SongAudioAudioReverbNumber = GetSongByte(i++);
        for (int tk = 0; tk <= kLastAudioTrack; ++tk)
            Tr[tk]->AudioReverb = GetSongByte(i++);
        FixOutOfRangeToneSettings();
        LoadAudioTrackVolume();
    }
    SendMessage(MainWinHandle, kReverbEtcMessage, 0, 0);
}

// For each channel (1-based, so status 0xB0 + c - 1), controllers 101 and 100 set to 0 select
// registered parameter 0, controller 6 carries the range in semitones and 38 the fine part 0.
// Example: range 12 on channel 3 sends B2 65 00, B2 64 00, B2 06 0C, B2 26 00.
void SetPitchBendRange(uint8_t theRange, int32_t chanLow, int32_t chanHigh) {
    for (int32_t c = chanLow; c <= chanHigh; ++c) {
        const auto status = static_cast<uint8_t>(0xB0 + c - 1);
        const uint8_t messages[4][2] = {{101, 0}, {100, 0}, {6, theRange}, {38, 0}};
        for (const auto& m : messages)
            MidiEventOut(status, m[0], m[1], 3, 0);
    }
}

int32_t TheCurrentPitchBendRangeOfTrack(uint8_t tk) {
    TTrack& track = *Tr[tk];
    // Checks the triples that start at events 0..PlayEvCount - 5 and returns the value byte of the
    // controller 6 event; a track of fewer than five events is never matched.
    for (int32_t i = 0; i <= int32_t(track.PlayEvCount) - 5; ++i) {
        BigEvent a{}, b{}, c{};
        track.ReadEvt(a, static_cast<uint16_t>(i));
        track.ReadEvt(b, static_cast<uint16_t>(i + 1));
        track.ReadEvt(c, static_cast<uint16_t>(i + 2));
        if (IsController(a, 101) && IsController(b, 100) && IsController(c, 6))
            return c.Data[2];
    }
    return -1;
}

// Track 6 means the soloist, which becomes 14 while the solo wizard is on; track 5 means the
// melody; any other value leaves SOL as it was. When ZQ is set and the notation window shows track
// 5 or 6 but not the new SOL, the window switches to SOL.
void xChangeSOLTo(uint8_t tra) {
    if (tra == 6) {
        SOL = SoloWizardON() ? 14 : 6;
    } else if (tra == 5) {
        SOL = 5;
    }
    const uint8_t shown = GetNWTrk();
    if (ZQ && (shown == 5 || shown == 6) && shown != SOL)
        ChangeNotationTrackTo(SOL);
}

// Moves prevNote's pitch class up by the interval between the keys and looks that pitch class up
// in the new key's row of NoteNumOfTable, so the root takes the new key's spelling.
uint8_t Transpose(uint8_t songKeyNum, uint8_t newKeyNum, uint8_t prevNote) {
    const int32_t interval = PitchClassShift(songKeyNum, newKeyNum);
    return NoteNumOfTable()[newKeyNum][(interval + ModNoteOfKeyNum[prevNote]) % 12];
}

void Transpose64BarsAndDisplay(uint8_t startB, uint8_t endB) {
    if (GetSongFrozen())
        FrozenMessage();
    // A range from bar 1 that reaches within 2 bars of the song's highest bar is treated as the
    // whole song (endB 255), after a message to the user.
    if (startB == 1 && endB != 255 && endB >= HighestBarInSong() - 2) {
        PauseMessage(SR80(kWholeSongTranspose));
        endB = 255;
    }
    // A root of zero marks a beat without a chord change and stays zero.
    for (int bar = startB; bar <= endB; ++bar) {
        for (int beat = 1; beat <= 4; ++beat) {
            uint8_t& root = (*BarRootNum)[bar][beat];
            if (root != 0)
                root = Transpose(SongKeyNum, NewKeyNum, root);
        }
    }
    // The interval becomes a signed shift of -5..6, so the melody moves the nearer way: 7
    // semitones up becomes 5 down.
    int32_t shift = PitchClassShift(SongKeyNum, NewKeyNum);
    if (shift > 6)
        shift -= 12;
    // When transposing by a number of semitones, the running total against the original key is
    // kept in -5..6. When it wraps, the shift wraps the same way, so the melody follows the total.
    // Example: total 5 and shift +3 give 8, which is above 6, so the total becomes -4 and the
    // shift -9.
    if (SourceIsTransposeSongCertainNumberOfSemiTones) {
        OriginalSongKeyNumTotalTranspose =
            static_cast<int16_t>(OriginalSongKeyNumTotalTranspose + shift);
        if (OriginalSongKeyNumTotalTranspose > 6) {
            OriginalSongKeyNumTotalTranspose -= 12;
            shift -= 12;
        } else if (OriginalSongKeyNumTotalTranspose < -5) {
            OriginalSongKeyNumTotalTranspose += 12;
            shift += 12;
        }
    }
    // A nonzero ForceMelodyTranspose replaces the shift for the melody and soloist only; the chord
    // roots have already moved.
    if (ForceMelodyTranspose != 0)
        shift = ForceMelodyTranspose;
    TransposeMelodyOfBars(shift, startB, endB);
}
