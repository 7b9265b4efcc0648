/*
 * Turns the song's tracks into a format 1 Standard MIDI File image in memory. Build writes the
 * header, then a conductor track with the title, chord and section meta events, tempo, meter and
 * key, then one chunk per part track. The melody and soloist harmony voices can go into tracks of
 * their own, chosen by setting gTrackFilter, and the chord-output track comes last. The header's
 * track count is patched at the end from the chunks actually begun. Song times are in 120 ticks
 * per quarter, moved back by gTrackOffsetForMIDIFile and scaled to the request's ppq by PutDelta.
 * Note lengths become queued note-offs (note-ons with velocity 0), released in time order between
 * events, so every chunk must be written in non-decreasing time.
 */
#include "interchange/midi_file_tracks.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <queue>
#include <string>
#include <vector>

#include "core/flash_messages.h"
#include "core/globals_gen.h"
#include "core/machine_state.h"
#include "core/main_window_requests.h"
#include "core/program_language.h"
#include "core/questions.h"
#include "core/string_lookup.h"
#include "interchange/midi_file_image.h"
#include "interchange/midi_file_writer.h"
#include "interchange/midi_texts.h"
#include "interchange/track_patches.h"
#include "interchange/track_setup_events.h"
#include "song/pending_application_core.h"
#include "song/pending_midi_interchange.h"
#include "song/pending_midi_playback.h"
#include "song/pending_strips_menus.h"
#include "song/settings/bar_tempo.h"
#include "song/settings/style_switch.h"
#include "song/style/style_instruments.h"
#include "song/timeline/chord_timeline.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/lyrics_store.h"
#include "song/tracks/track_store.h"

namespace {

constexpr uint8_t kMelody = 5;
constexpr uint8_t kSoloist = 6;
constexpr uint8_t kChordOutputTrack = 10;
constexpr const char* kChordOutputName = "JV Chord Output";

// Case-insensitive test for the "[TEXT=" prefix that marks a tagged text lyric; a string shorter
// than the tag never matches.
bool StartsWithTextTag(const std::string& text) {
    static constexpr std::string_view kTag = "[TEXT=";
    if (text.size() < kTag.size()) {
        return false;
    }
    for (size_t i = 0; i < kTag.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(text[i])) != kTag[i]) {
            return false;
        }
    }
    return true;
}

// Clamps a data byte to 0..127 so its top bit is never set and it cannot be read as a status byte;
// 130 becomes 127.
uint8_t DataByte(uint8_t b) {
    return std::min<uint8_t>(b, 127);
}

// Words of the section markers in the interface language, but English in a
// Chinese or Japanese interface (the marker text is 7-bit).
std::string MarkerWord(int32_t number) {
    return Japanese() || Chinese() ? EnglishSR(number) : SR80(number);
}

// Octave suffix for a harmony voice's track name. 0 gives an empty string, -1 gives " 8vb" and 1
// gives " Up". Larger sizes put their count first, so -2 gives "2  8vb" and 3 gives "3  Up".
std::string OctaveText(int32_t v) {
    std::string text;
    if (v < -1 || v > 1) {
        text = std::to_string(std::abs(v)) + " ";
    }
    if (v < 0)
        text += " 8vb";
    if (v > 0)
        text += " Up";
    return text;
}

// A queued note-off. order breaks ties so that offs due at the same tick come out in the order
// they were queued; with std::greater the writer's queue pops the earliest time first.
struct PendingNoteOff {
    int64_t time;
    uint64_t order;
    uint8_t status;
    uint8_t note;
    bool operator>(const PendingNoteOff& o) const {
        return time != o.time ? time > o.time : order > o.order;
    }
};

class TSongImageWriter {
  public:
    TSongImageWriter(TMidiFileImage& image, const TMidiImageRequest& request)
        : image_(image), request_(request) {}

    void Build();

  private:
    // Deltas and the running time of the current track, in song ticks.
    void PutDelta(int64_t songTicks);
    void PutDeltaTo(int64_t time);
    void PutMeta(uint8_t type, std::string_view data);
    void BeginTrack();
    void EndTrack();

    void WriteHeader();
    void WriteConductorTrack();
    bool TimeSignatureWritable(int32_t numerator);
    void WriteTimeSignature(int32_t numerator);
    void WriteTempo(int32_t bpm);
    void WriteSectionMarker(int32_t playedBar);

    void WritePartTrack(uint8_t track);
    void WriteTrackName(uint8_t track, bool hasEvents);
    void WriteTitleTrack(const std::string& title);
    std::string TrackName(uint8_t track) const;
    bool TrackIsWritten(uint8_t track) const;
    void WriteChunkEvents(uint8_t track);
    bool EventAllowable(BigEvent& ev, int32_t unshifted) const;
    uint8_t ChannelOfEvent(const BigEvent& ev, uint8_t track) const;
    void WriteLyric(const BigEvent& ev);
    void FlushNoteOffs(int64_t upTo);
    void WriteHarmonyVoiceTracks();
    void WriteChordOutputTrack();

    TMidiFileImage& image_;
    const TMidiImageRequest& request_;
    // Offset in the image of the low byte of the header's track count, which Build overwrites at
    // the end.
    size_t trackCountAt_ = 0;
    // Chunks begun, including the conductor and title-only tracks; this becomes the header's track
    // count.
    int32_t tracksWritten_ = 0;
    // Song time of the last event written in the current chunk; deltas are measured from it and it
    // never moves back.
    int64_t lastWritten_ = 0;  // song ticks
    bool beeped_ = false;
    bool timeSigRefused_ = false;
    uint64_t noteOffOrder_ = 0;
    // Note-offs waiting to be written, earliest first; emptied at the start of each chunk's
    // events.
    std::priority_queue<PendingNoteOff, std::vector<PendingNoteOff>, std::greater<>> noteOffs_;
};

// Scales a song-tick delta to file ticks: at ppq 480, a delta of 30 song ticks becomes 30 * 480 /
// 120 = 120. A negative delta comes from an event earlier than the last one written; it is written
// as 0, with one beep per build.
void TSongImageWriter::PutDelta(int64_t songTicks) {
    if (songTicks < 0) {
        if (!beeped_) {
            Beep();
            beeped_ = true;
        }
        songTicks = 0;
    }
    int64_t fileTicks = songTicks * request_.ppq / 120;
    // A delta beyond four bytes is carried by empty text events.
    while (fileTicks > kMaxVarLen) {
        image_.PutVarLen(kMaxVarLen);
        image_.PutByte(0xFF);
        image_.PutByte(0x01);
        image_.PutByte(0x00);
        // After the loop, at most kMaxVarLen ticks are left for the event's own delta.
        fileTicks -= kMaxVarLen;
    }
    image_.PutVarLen(static_cast<uint32_t>(fileTicks));
}

// Writes the delta from the last written time, and lastWritten_ keeps the later of the two. An
// out-of-order event therefore costs a zero delta and does not pull later deltas back.
void TSongImageWriter::PutDeltaTo(int64_t time) {
    PutDelta(time - lastWritten_);
    lastWritten_ = std::max(lastWritten_, time);
}

// Meta event layout: FF, the type, a variable-length size, then the bytes. Callers write the delta
// before it.
void TSongImageWriter::PutMeta(uint8_t type, std::string_view data) {
    image_.PutByte(0xFF);
    image_.PutByte(type);
    image_.PutVarLen(static_cast<uint32_t>(data.size()));
    image_.PutText(data);
}

// Each MTrk's deltas count from its own start, so the running time restarts at 0; every chunk adds
// to the header's count.
void TSongImageWriter::BeginTrack() {
    image_.BeginChunk("MTrk");
    lastWritten_ = 0;
    ++tracksWritten_;
}

// End-of-track meta at delta 0, then EndChunk closes the chunk opened by BeginTrack.
void TSongImageWriter::EndTrack() {
    image_.PutByte(0x00);
    PutMeta(0x2F, {});
    image_.EndChunk();
}

// Format 1 header. The track count is first written as a high byte of 0 and a low byte of
// NumTracksToWrite + 1. Build overwrites both, because title and harmony-voice tracks change how
// many chunks there are.
void TSongImageWriter::WriteHeader() {
    image_.PutText("MThd");
    image_.PutLong(6);
    image_.PutWord(1);
    image_.PutByte(0);
    trackCountAt_ = image_.size();
    image_.PutByte(static_cast<uint8_t>(NumTracksToWrite + 1));
    image_.PutWord(static_cast<uint16_t>(request_.ppq));
}

// Only numerators 1..4 can be written (over a quarter); the user is told
// once per save about any other.
bool TSongImageWriter::TimeSignatureWritable(int32_t numerator) {
    if (numerator >= 1 && numerator <= 4) {
        return true;
    }
    if (!timeSigRefused_) {
        PauseMessage(SR80(7081));
        timeSigRefused_ = true;
    }
    return false;
}

void TSongImageWriter::WriteTimeSignature(int32_t numerator) {
    // Denominator 2 means a quarter (2 to the power 2). 0x18 is 24 MIDI clocks per metronome
    // click, and 8 is the number of thirty-second notes per quarter.
    const char data[4] = {char(numerator), 2, 0x18, 0x08};
    PutMeta(0x58, {data, 4});
}

void TSongImageWriter::WriteTempo(int32_t bpm) {
    // Microseconds per quarter in three big-endian bytes: 120 bpm gives 60,000,000 / 120 =
    // 500,000. The floor of 4 bpm avoids a division by zero and keeps the value, at most
    // 15,000,000, within 24 bits.
    const auto micros = static_cast<uint32_t>(60000000 / std::max(bpm, 4));
    const char data[3] = {char(micros >> 16), char(micros >> 8), char(micros)};
    PutMeta(0x51, {data, 3});
}

// Marker (FF 06) text for a played bar is "A" or "B", from the part of the sheet bar it plays. Bar
// 1 gets a label when the chorus does not start at bar 1. The bar two before
// MeasureForSongEndStart() gets only the ending word. The chorus's first sheet bar gets the chorus
// number of played bar + 2. Characters above 127 are clamped to 127.
void TSongImageWriter::WriteSectionMarker(int32_t playedBar) {
    const auto* sheetBars = static_cast<const uint8_t*>(TrackBarSequenceNumber);
    const uint8_t sheetBar = sheetBars[playedBar];
    std::string text = NV->BarNewPart[sheetBar] == 2 ? "B" : "A";
    if (playedBar == 1 && SongChorusBegin != 1) {
        text += " " + MarkerWord(25113);
    } else if (playedBar == MeasureForSongEndStart() - 2) {
        text = MarkerWord(25114);
    } else if (sheetBar == SongChorusBegin) {
        text += ", " + MarkerWord(25115) + std::to_string(ChorusOfMeasure(playedBar + 2));
    }
    for (char& c : text) {
        c = static_cast<char>(std::min<uint8_t>(static_cast<uint8_t>(c), 127));
    }
    PutMeta(0x06, text);
}

// Conductor events are placed by their song time less the offset, so that a
// file made of a range has its tempo and meter changes where they play.
void TSongImageWriter::WriteConductorTrack() {
    BeginTrack();
    // Trailing spaces are dropped, and an empty title is written as one space so the name event is
    // never empty.
    std::string title = SongTitle.str();
    while (!title.empty() && title.back() == ' ') {
        title.pop_back();
    }
    image_.PutByte(0x00);
    PutMeta(0x03, title.empty() ? " " : title);

    // The song information event gets the track count only when the melody has more than two
    // events and a channel.
    const int32_t chordWords = BuildChordArray(request_.range);
    WriteChordSequenceEvents(image_, chordWords);
    const bool melodyTrack = Tr[kMelody]->PlayEvCount > 2 && Tr[kMelody]->Chan != 0;
    WriteSongInformationEvent(image_, request_.melodyStartsInLeadIn,
                              melodyTrack ? NumTracksToWrite : 0);
    WriteSectionMarkerEvents(image_, request_.range.leadInPresent);

    // The first time signature is written only when its numerator is writable. Otherwise
    // lastTimeSig stays 0, and the first writable bar in the loop is written as a change.
    const int32_t numerator = Shared->OverallTimeSigNumerator;
    int32_t lastTimeSig = 0;
    if (TimeSignatureWritable(numerator)) {
        image_.PutByte(0x00);
        WriteTimeSignature(numerator);
        lastTimeSig = numerator;
    }
    int32_t lastTempo = SongNewTempo;
    image_.PutByte(0x00);
    WriteTempo(lastTempo);
    image_.PutByte(0x00);
    // Key numbers above 34 fall back to 0. sf comes from NumSharpsOfKeyNum, and mi is 1 (minor)
    // for key numbers above 17.
    const uint8_t key = SongKeyNum <= 34 ? SongKeyNum : 0;
    const char keyData[2] = {char(NumSharpsOfKeyNum[key]), char(key > 17 ? 1 : 0)};
    PutMeta(0x59, {keyData, 2});

    int64_t barTime = int64_t(numerator) * 240;  // after the two lead-in bars
    const int32_t bars = std::min<int32_t>(Shared->RCTotalBarsPlus, 2000);
    const auto* sheetBars = static_cast<const uint8_t*>(TrackBarSequenceNumber);
    // Bar start in file time is song time less the offset, never below 0, so changes falling in
    // the cut part are all written at the file's start. In 4/4 with offset 960, bar 1 starts at
    // 960 and is written at 0.
    const auto fileTime = [&] { return std::max<int64_t>(0, barTime - gTrackOffsetForMIDIFile); };
    for (int32_t a = 1; a <= bars; ++a) {
        // A bar without its own time signature takes the previous one, and this is stored back
        // into Shared->RCTimeSig through the reference.
        uint8_t& timeSig = Shared->RCTimeSig[a];
        if (timeSig == 0) {
            timeSig = static_cast<uint8_t>(lastTimeSig);
        }
        const int32_t tempo = ChaseTempo(a);
        if (tempo != lastTempo) {
            PutDeltaTo(fileTime());
            WriteTempo(tempo);
            lastTempo = tempo;
        }
        const uint8_t marker = NV->BarNewPart[sheetBars[a]];
        if (JVWI->WritePartMarkerTextToMIDIFile && (marker == 1 || marker == 2)) {
            PutDeltaTo(fileTime());
            WriteSectionMarker(a);
        }
        // An unwritable numerator leaves lastTimeSig unchanged, so the test repeats on later bars
        // while the message in TimeSignatureWritable appears once.
        if (timeSig != lastTimeSig && TimeSignatureWritable(timeSig)) {
            PutDeltaTo(fileTime());
            WriteTimeSignature(timeSig);
            lastTimeSig = timeSig;
        }
        // Each bar advances by its numerator in quarters of 120 ticks; a bar of 3 adds 360.
        barTime += int64_t(timeSig) * 120;
    }
    EndTrack();
}

// The chord output has a fixed name. A harmony voice (gTrackFilter f set, tracks 5 and 6) gets its
// string-table name plus its octave: Octave[f - 2] for f 2..9, OctaveDouble[f - 10] for f 10..17,
// none for 18, so f = 12 reads OctaveDouble[2]. Tracks 0..6 are otherwise named by number, and
// other tracks get no name.
std::string TSongImageWriter::TrackName(uint8_t track) const {
    if (track == kChordOutputTrack) {
        return kChordOutputName;
    }
    if (gTrackFilter != 0 && (track == kMelody || track == kSoloist)) {
        const uint8_t f = gTrackFilter;
        std::string name;
        if (track == kMelody) {
            name = SR80(Shared->KZNMode ? 22004 + f : f == 18 ? 22048 : 1487 + f);
        } else {
            name = SR80(f == 18 ? 22049 : 2153 + f);
        }
        const THarmony& h = track == kMelody ? Shared->MelodyHarmony : Shared->ThruHarmony;
        const int32_t v = f <= 9 ? h.Octave[f - 2] : f <= 17 ? h.OctaveDouble[f - 10] : 0;
        return name + OctaveText(v);
    }
    if (track > 6) {
        return {};
    }
    std::string name = SR80(1455 + track);
    if (track == 1 && NewInstrumentGM2Number(0) == 41 && JVWI->RemapDrumBrushes == 2) {
        name += " XG";
    }
    return name;
}

void TSongImageWriter::WriteTrackName(uint8_t track, bool hasEvents) {
    std::string name = TrackName(track);
    if (name.empty()) {
        name = " ";
    }
    // The suffix for a part without events is added only outside the harmony-voice tracks.
    if (gTrackFilter == 0 && !hasEvents) {
        name += SR80(2740);
    }
    image_.PutByte(0x00);
    // The terminating zero byte is part of the name's data and is counted in its length.
    PutMeta(0x03, std::string(name) + '\0');
}

void TSongImageWriter::WriteTitleTrack(const std::string& title) {
    BeginTrack();
    image_.PutByte(0x00);
    PutMeta(0x03, (title.empty() ? std::string(" ") : title) + '\0');
    EndTrack();
}

// A part's events are left out when any of these holds: it is a live chart (unless live charts
// save MIDI while not rendering, or renders are forced), it is empty, it is muted, or it is one of
// tracks 0..6 not set to play. Muting and the play setting are ignored in KZN mode.
bool TSongImageWriter::TrackIsWritten(uint8_t track) const {
    const TTrack& tr = *Tr[track];
    const bool rendering = VSCRendering || DXiRendering;
    const bool chart =
        tr.trLiveChart && !(JVWI->LiveChartsSaveMIDIFile && !rendering) && !ForceLiveChartsRenders;
    const bool kzn = Shared->KZNMode;
    if (chart || tr.PlayEvCount == 0 || (TrackIsMuted(track) && !kzn)) {
        return false;
    }
    if (track <= 6 && !GetSongFileOKToPlay_OfTrack(track) && !kzn) {
        if (DebugVersion) {
            DebugFlashMessage(TrackName(track) + " disabled, so no MIDI", 10000, 0);
        }
        return false;
    }
    return true;
}

// Each call adds exactly one named chunk, even when the track's events are left out.
void TSongImageWriter::WritePartTrack(uint8_t track) {
    BeginTrack();
    WriteTrackName(track, Tr[track]->PlayEvCount > 0);
    if (TrackIsWritten(track)) {
        WriteChunkEvents(track);
    }
    EndTrack();
}

// Rules are checked in order. Patch and bank-select controllers (0 and 32) pass only when patches
// are written. Tagged text lyrics pass only when they belong to the melody and text events are on.
// Controller 89, zero-length notes and notes before the offset never pass. A full file keeps
// everything else. A range keeps non-notes at tick 0 and program changes before its end, and drops
// anything outside [start, end). It may also shorten a note: with end 1000, a note at 900 of 240
// ticks becomes 100 long.
bool TSongImageWriter::EventAllowable(BigEvent& ev, int32_t unshifted) const {
    const uint8_t status = ev.Data[0];
    const uint8_t kind = status & 0xF0;
    if (!JVWI->WritePatchesToMIDIFIle &&
        (kind == 0xC0 || (kind == 0xB0 && (ev.Data[1] == 0 || ev.Data[1] == 32)))) {
        return false;
    }
    if (status >= 0x71 && status <= 0x7F && StartsWithTextTag(GetLyric(ev.Dur)) &&
        !(GetLyricTextTrNum(ev.Dur) == kMelody && JVWI->WriteTextEventsToMIDIFile)) {
        return false;
    }
    if (kind == 0xB0 && ev.Data[1] == 89) {
        return false;  // the notation's own event
    }
    if (kind == 0x90 && ev.Dur == 0) {
        return false;
    }
    if (gTrackOffsetForMIDIFile > 0 && kind == 0x90 && unshifted < gTrackOffsetForMIDIFile) {
        return false;
    }
    if (FullMIDIFile) {
        return true;
    }
    if ((unshifted == 0 && kind != 0x90) || (kind == 0xC0 && unshifted < gPartialMIDIFileEndTick)) {
        return true;
    }
    if (unshifted < gPartialMIDIFileStartTick || unshifted >= gPartialMIDIFileEndTick) {
        return false;
    }
    if (JVWI->PartialMIDIFileCutoffNotesAtEnd && kind == 0x90 &&
        unshifted + ev.Dur > gPartialMIDIFileEndTick) {
        ev.Dur = static_cast<uint16_t>(gPartialMIDIFileEndTick - unshifted);
    }
    return true;
}

// Returns the status byte with its channel chosen, and later rules override earlier ones. Channels
// here are 1-based and the status nibble is 0-based, so channel 5 puts 4 in the low nibble.
// onChannel leaves the status unchanged for a channel outside 1..16.
uint8_t TSongImageWriter::ChannelOfEvent(const BigEvent& ev, uint8_t track) const {
    uint8_t status = ev.Data[0];
    const uint8_t own = (status & 0x0F) + 1;
    const uint8_t channel = Tr[track]->Chan;
    const auto onChannel = [&](int c) {
        return c >= 1 && c <= 16 ? static_cast<uint8_t>((status & 0xF0) | (c - 1)) : status;
    };
    if (Shared->KZNMode && track == kMelody && gTrackFilter != 0) {
        status = onChannel(KZNChannel(gTrackFilter) + 1);
    }
    const bool guitar = GuitarStyle(track);
    // Three cases move events to the track's own channel: guitar styles (unless written on six
    // channels), everything on track 0, and events on channels 11..16 of tracks 2..4 that are not
    // guitar styles.
    if ((guitar && !JVWI->WriteGuitarStylesOnSixChannelstoMIDIFIle) || track == 0 ||
        (own >= 11 && (track == 2 || track == 3 || track == 4) && !guitar)) {
        status = onChannel(channel);
    }
    // Unfiltered melody and soloist events go through RechannelstatusForMIDIFile, except program
    // changes. Of those, only the soloist's are moved, to channel 5, and only with that option on.
    if ((track == kMelody || track == kSoloist) && gTrackFilter == 0) {
        if ((status & 0xF0) != 0xC0) {
            status = RechannelstatusForMIDIFile(MelodyChannelToUse(track, status), status, track);
        } else if (track == kSoloist && JVWI->OKtoWriteSoloistOnChannel5) {
            status = onChannel(5);
        }
    }
    return status;
}

// Writes one lyric after the delta the caller has already written. With text events off, a tagged
// text becomes a single space. With them on, a text ending right after its first ']' gets a
// trailing space. A tagged text is then split: the tag up to ']' goes out as the program's text
// meta event, and the rest follows as a Text event (FF 01) at delta 0. For example, "[TEXT=x]"
// gives the tag "[TEXT=x]" and the text " ".
void TSongImageWriter::WriteLyric(const BigEvent& ev) {
    std::string text = GetLyric(ev.Dur);
    if (!JVWI->WriteTextEventsToMIDIFile) {
        if (StartsWithTextTag(text)) {
            text = " ";
        }
    } else {
        const size_t close = text.find(']');
        if (close != std::string::npos && close + 1 == text.size()) {
            text += ' ';
        }
        if (text.size() > 6 && StartsWithTextTag(text) && close != std::string::npos) {
            const std::string head = text.substr(0, close + 1);
            WriteProgramMetaBody(image_, programmeta::kText,
                                 reinterpret_cast<const uint8_t*>(head.data()), head.size());
            image_.PutByte(0x00);
            PutMeta(0x01, text.substr(close + 1));
            return;
        }
    }
    // For GM lyrics the last character carries the line break: '/' becomes CR and '\\' becomes LF.
    // A final '-' after other text is dropped, and anything else gets a space appended, so "la" is
    // written as "la ". An empty lyric stays empty.
    if (JVWI->WriteGMVTLyrics == 0 && !text.empty()) {
        char& last = text.back();
        if (last == '/') {
            last = '\r';
        } else if (last == '\\') {
            last = '\n';
        } else if (last == '-' && text.size() > 1) {
            text.pop_back();
        } else {
            text += ' ';
        }
    }
    PutMeta(0x05, text);
}

// Writes each queued note-off due at or before upTo as a note-on with velocity 0, earliest first
// and in queue order on ties.
void TSongImageWriter::FlushNoteOffs(int64_t upTo) {
    while (!noteOffs_.empty() && noteOffs_.top().time <= upTo) {
        const PendingNoteOff off = noteOffs_.top();
        noteOffs_.pop();
        PutDeltaTo(off.time);
        image_.PutByte(off.status);
        image_.PutByte(off.note);
        image_.PutByte(0x00);
    }
}

void TSongImageWriter::WriteChunkEvents(uint8_t track) {
    TTrack& tr = *Tr[track];
    // Events are read into a copy, so the sort, the voice filtering and any shortened note length
    // leave the track untouched.
    std::vector<BigEvent> events(tr.PlayEvCount);
    for (uint16_t pos = 0; pos < tr.PlayEvCount; ++pos) {
        tr.ReadEvt(events[pos], pos);
    }
    // The melody is written in time order; the song's own track is left
    // as it is.
    if (track == kMelody) {
        std::stable_sort(events.begin(), events.end(),
                         [](const BigEvent& a, const BigEvent& b) { return a.Stamp < b.Stamp; });
    }
    // For a voice track, only events whose Data[3] equals gTrackFilter stay. Patch events are
    // first marked as voice 2, so they appear in voice 2's track only.
    if (gTrackFilter != 0) {
        std::erase_if(events, [](BigEvent& ev) {
            if (IsPatch(ev)) {
                ev.Data[3] = 2;
            }
            return ev.Data[3] != gTrackFilter;
        });
    }
    WriteAllThePatchChanges(image_, track);
    const uint8_t trackPatch = GetPatchNumberOfTrack(track, PossiblyForcedMELPatch(track));
    // Type 2 keeps the harmony voices inside the part's own track, and each channel can take its
    // own patch.
    const bool harmonyInTrack = (track == kMelody || track == kSoloist) && gTrackFilter == 0 &&
                                HarmonyMIDIFileType[track - kMelody] == 2;
    noteOffs_ = {};

    // Stamps moved back by the offset and made non-decreasing.
    std::vector<int64_t> stamps(events.size());
    int64_t previous = 0;
    // With offset 960, stamps 900, 1000 and 980 become 0, 40 and 40.
    for (size_t i = 0; i < events.size(); ++i) {
        previous = std::max(
            previous, std::max<int64_t>(0, int64_t(events[i].Stamp) - gTrackOffsetForMIDIFile));
        stamps[i] = previous;
    }
    for (size_t i = 0; i < events.size(); ++i) {
        BigEvent ev = events[i];
        const int32_t unshifted = ev.Stamp;
        const uint8_t status = ev.Data[0];
        // Skipped events are system and internal events (status F0 and up), note-ons and note-offs
        // for keys 0..10, events EventAllowable refuses, and melody events inside the muted span.
        const bool skipped = status >= 0xF0 || ((status & 0xE0) == 0x80 && ev.Data[1] <= 10) ||
                             !EventAllowable(ev, unshifted) || xMutedMelodyEvent(track, unshifted);
        if (!skipped) {
            PutDeltaTo(stamps[i]);
            // A status below 0x80 marks a lyric event, whose Dur indexes the lyric text.
            if (status < 0x80) {
                WriteLyric(ev);
            } else {
                const uint8_t written = ChannelOfEvent(ev, track);
                // A per-channel harmony patch, when there is one, replaces the track's patch for
                // the note and velocity adjustment.
                const uint8_t channelPatch =
                    harmonyInTrack ? MelodyHarmonyPatchOfChannel(track, (written & 0x0F) + 1) : 0;
                const uint8_t patch = channelPatch != 0 ? channelPatch : trackPatch;
                const uint8_t kind = written & 0xF0;
                const uint8_t note = DataByte(AdjustNote(written, ev.Data[1], ev.Data[2], patch));
                image_.PutByte(written);
                image_.PutByte(note);
                // Program change and channel pressure carry one data byte; every other channel
                // message here carries two.
                if (kind != 0xC0 && kind != 0xD0) {
                    const uint8_t second = kind <= 0x90
                                               ? AdjustVelocity(written, note, ev.Data[2], patch)
                                               : ev.Data[2];
                    image_.PutByte(DataByte(second));
                    // A note-on of velocity 0 already ends a note. Any other note-on queues its
                    // off at the shifted start plus its length, using the written channel and
                    // adjusted note so that the on and off match.
                    if (kind == 0x90 && second != 0) {
                        noteOffs_.push({stamps[i] + ev.Dur, noteOffOrder_++,
                                        static_cast<uint8_t>(0x90 | (written & 0x0F)), note});
                    }
                }
            }
        }
        // Offs due by the next event's time go first, so an off at the same tick precedes that
        // event. After the last event, all remaining offs are written. This also runs for skipped
        // events.
        FlushNoteOffs(i + 1 < events.size() ? stamps[i + 1] : INT64_MAX);
    }
}

// For type 3, the melody and soloist harmonies become separate tracks: two title-only tracks
// (heading and harmony title), then one filtered track for each voice 2..18 that has at least one
// event. gTrackFilter must be set before WritePartTrack, because the name, the filtering and the
// channel choice read it. It is reset to 0 for the tracks that follow.
void TSongImageWriter::WriteHarmonyVoiceTracks() {
    NumKZNTracksWritten = 0;
    for (int j = 0; j <= 1; ++j) {
        const uint8_t track = static_cast<uint8_t>(kMelody + j);
        if (HarmonyMIDIFileType[j] != 3 ||
            (request_.singleTrack && request_.singleTrackNumber != track)) {
            continue;
        }
        WriteTitleTrack(SR80(j == 0 ? 2743 : 2744));
        const THarmony& h = j == 0 ? Shared->MelodyHarmony : Shared->ThruHarmony;
        WriteTitleTrack(" " + std::string(h.Title.text()));
        TTrack& tr = *Tr[track];
        for (uint8_t f = 2; f <= 18; ++f) {
            bool present = false;
            for (uint16_t pos = 0; pos < tr.PlayEvCount && !present; ++pos) {
                BigEvent ev;
                tr.ReadEvt(ev, pos);
                present = ev.Data[3] == f;
            }
            if (!present) {
                continue;
            }
            gTrackFilter = f;
            ++NumKZNTracksWritten;
            WritePartTrack(track);
        }
        gTrackFilter = 0;
    }
}

// Written only for a whole-song save with both chord-pumping options on, and only when the chords
// could be pumped into track 10.
void TSongImageWriter::WriteChordOutputTrack() {
    if (request_.singleTrack || !JVWI->PumpingOutChords || !JVWI->PumpingWantInMIDIFIle ||
        !PumpTheChordsToaTrack(kChordOutputTrack, false)) {
        return;
    }
    WritePartTrack(kChordOutputTrack);
}

// The header comes first so the count's position is known. Type 3 melody and soloist are skipped
// in the part loop because WriteHarmonyVoiceTracks writes them afterwards.
void TSongImageWriter::Build() {
    WriteHeader();
    WriteConductorTrack();
    for (uint8_t i = 0; i < NumFullTracks; ++i) {
        if (request_.singleTrack && i != request_.singleTrackNumber) {
            continue;
        }
        if ((i == kMelody || i == kSoloist) && HarmonyMIDIFileType[i - kMelody] == 3) {
            continue;
        }
        SetMeter(16 * i);
        WritePartTrack(i);
    }
    WriteHarmonyVoiceTracks();
    WriteChordOutputTrack();
    // The count of the chunks actually written.
    image_.PatchByte(trackCountAt_ - 1, static_cast<uint8_t>(tracksWritten_ >> 8));
    image_.PatchByte(trackCountAt_, static_cast<uint8_t>(tracksWritten_));
}

}  // namespace

void BuildStandardMidiFileImage(TMidiFileImage& image, const TMidiImageRequest& request) {
    TSongImageWriter(image, request).Build();
}

// Looks only at the first event, or the first 71 when the track has more than 75, for one with
// status below 0xA0 (a lyric, note-off or note-on). With a lead-in of 960, a first note at 940
// gives true and one at 950 gives false. A track with two events or fewer gives false and leaves
// firstNote at leadInTicks.
bool NWFirstBarIsLeadIn(uint8_t track, int32_t leadInTicks, int32_t& firstNote) {
    firstNote = leadInTicks;
    TTrack& tr = *Tr[track];
    if (tr.PlayEvCount <= 2) {
        return false;
    }
    const uint16_t looked = tr.PlayEvCount > 75 ? 71 : 1;
    for (uint16_t pos = 0; pos < looked; ++pos) {
        BigEvent ev;
        tr.ReadEvt(ev, pos);
        if (ev.Data[0] < 0xA0) {
            firstNote = ev.Stamp;
            return ev.Stamp < leadInTicks - 10;
        }
    }
    return false;
}
