/*
 * Reads a Standard MIDI File from a named file, the clipboard or a memory image into one song
 * track. TMfile checks the header and walks each MTrk chunk with a byte-level state machine. It
 * pairs note-ons with note-offs into notes with durations, and keeps tempo and time signature as
 * internal events, all in file ticks, in a work store with one index range per track.
 * MergeIntoDestination then merges the tracks by time at 120 or 1920 ticks per beat with the
 * import bar shift, and ApplyLyrics rebuilds the lyric track from collected text events. Header
 * facts go to gSummary and, in CAM mode, to JVWI->CAM, which DoTimeSigs later reads.
 */
#include "interchange/midi_file_reader.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <optional>

#include "core/globals_gen.h"
#include "core/questions.h"
#include "core/string_lookup.h"
#include "interchange/fine_timing.h"
#include "interchange/midi_clipboard.h"
#include "interchange/midi_texts.h"
#include "interchange/program_meta_events.h"
#include "interchange/smpte_timing.h"
#include "song/settings/bar_tempo.h"
#include "song/tracks/lyrics_store.h"
#include "song/tracks/track_store.h"

TMidiFileFilter DefaultMIDIFileFilter;
TMidiFileFilter gMIDIFileFilter;
TMidiFileFilter CAMMIDIFIleFilter;
bool ForceKaraoke = false;
// One flag per bar, 0 to 2000, set by MarkSection for each marker event; the head holds the last
// marked bar, capped at 255.
uint8_t CAMSectionTextMarker[2001] = {};
uint8_t CAMSectionTextMarkerHead = 0;

namespace {

constexpr int32_t kMaxTracks = 32;
constexpr uint8_t kMelodyTrack = 5;
constexpr uint8_t kFilteredMelodyTrack = 9;
constexpr uint8_t kChordImportTrack = 13;
constexpr uint8_t kSourceMelody = 2;
constexpr const char* kMarkerLyricPrefix = "[Text=2=5=5]";

TMidiFileSummary gSummary;

// Most significant byte first, with n at most 4: bytes 01 E0 give 480.
uint32_t BigEndian(const uint8_t* p, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) {
        v = (v << 8) | p[i];
    }
    return v;
}

// A lyric may start with up to two of these characters, and CollectLyric moves them onto the end
// of the lyric before it.
bool IsLeadingBreak(char c) {
    return c == '\n' || c == '\r' || c == ' ' || c == '/' || c == '\\';
}

// An event of the work store: stamps and lengths in file ticks, wide enough
// for any file (a hostile one cannot overflow them).
struct WorkEvent {
    int64_t stamp;
    int64_t dur;
    uint8_t data[4];
};

struct CollectedLyric {
    int32_t tick;
    std::string text;
};

struct TimeSigMark {
    int64_t stamp;
    int32_t numerator;
    int32_t denominator;
};

// EndOfTrack means a 0x2F meta was read; ChunkEnd means the chunk's bytes ran out between events;
// Truncated means they ran out inside an event or a length overran the chunk; BadDelta means a
// delta had four continuation bytes.
enum class TrackEnd { EndOfTrack, ChunkEnd, Truncated, BadDelta };

class TMfile {
  public:
    TMfile(const TMidiFileFilter& filter, uint8_t destination)
        : filter_(filter), destination_(destination) {}

    void RunOnFile(const std::string& fileName);
    void RunOnImage(const uint8_t* bytes, size_t size);
    const std::string& error() const { return error_; }

  private:
    void Start();
    void Finish();
    void FilterMelody();
    void Parse(const uint8_t* data, size_t size);
    bool ParseTracks(const uint8_t* data, size_t size, uint64_t firstChunk, int32_t tracks);
    bool StartSmpteTiming(uint16_t division, const uint8_t* data, size_t size, uint64_t firstChunk,
                          int32_t tracks);
    void Advance(int64_t delta);
    TrackEnd ParseTrack(const uint8_t* data, size_t pos, size_t end, int32_t track);
    void ReadMeta(uint8_t type, const uint8_t* data, size_t length, int32_t track);
    void EndChannelEvent(uint8_t d1, uint8_t d2);
    int64_t Store(uint8_t d0, uint8_t d1, uint8_t d2, uint8_t d3, int64_t dur);
    bool PassesFilter(int64_t stamp, uint8_t status, uint8_t d1) const;
    void CollectLyric(std::string text, bool marker);
    void MarkSection();
    int32_t TicksPerBeat() const;
    int32_t Shift() const;
    bool FineImport() const;
    void MergeIntoDestination();
    void ApplyLyrics();

    TMidiFileFilter filter_;
    uint8_t destination_;
    std::string error_;
    int32_t resolution_ = 120;

    std::vector<WorkEvent> store_;
    std::vector<std::pair<size_t, size_t>> trackRanges_;
    // For each channel and note, the store indexes of up to two sounding notes, -1 when a slot is
    // empty; a third overlapping note-on overwrites slot 1.
    int32_t noteOffLoc_[16][128][2];
    int64_t stamp_ = 0;     // file ticks per quarter note
    int64_t rawStamp_ = 0;  // the file's own ticks (frames for SMPTE timing)
    std::optional<SmpteTiming> smpte_;
    bool scanningTempos_ = false;  // SMPTE: the first pass only finds the tempo map
    uint8_t running_ = 0;
    bool firstTempo_ = true;
    bool firstTimeSig_ = true;
    bool firstKey_ = true;
    bool songInformationSeen_ = false;
    std::vector<TimeSigMark> timeSigs_;
    std::vector<CollectedLyric> lyrics_;
};

// Clears the program-meta stores, section markers and summary so that nothing carries over from
// the previous run.
void TMfile::Start() {
    ResetProgramMetaStores();
    std::memset(CAMSectionTextMarker, 0, sizeof CAMSectionTextMarker);
    CAMSectionTextMarkerHead = 0;
    gSummary = TMidiFileSummary{};
}

// Runs on every path of RunOnFile, including a failed read or a skipped parse, so the time
// signatures and lyric fix-ups are always brought up to date.
void TMfile::Finish() {
    DoTimeSigs();
    FixLyricsFromGMSpec();
    SetHighestLyric();
}

void TMfile::RunOnFile(const std::string& fileName) {
    Start();
    // When the melody is the source and track 5 holds events, no file is read: track 5 is
    // refiltered into track 9 instead.
    if (gClipFileMelNot == kSourceMelody && Tr[kMelodyTrack]->PlayEvCount > 0) {
        FilterMelody();
    } else if (fileName.empty()) {
        std::vector<uint8_t> bytes;
        if (!GetMidiFileFromClipboard(bytes)) {
            PauseMessage(SR80(2697));
        } else {
            Parse(bytes.data(), bytes.size());
        }
    } else {
        std::ifstream in(fileName, std::ios::binary);
        if (!in) {
            error_ = SR80(1531);
        } else {
            std::vector<uint8_t> bytes;
            try {
                // The whole file is read into memory; on bad_alloc the out-of-memory message is
                // shown and Finish still runs.
                bytes.assign(std::istreambuf_iterator<char>(in), {});
            } catch (const std::bad_alloc&) {
                PauseMessage(SR80(303));
                Finish();
                return;
            }
            // bad() flags a read error, not end of file, so a file that was read to its end goes
            // on to Parse.
            if (in.bad()) {
                error_ = SR80(2698);
            } else {
                Parse(bytes.data(), bytes.size());
            }
        }
    }
    Finish();
}

void TMfile::RunOnImage(const uint8_t* bytes, size_t size) {
    Start();
    Parse(bytes, size);
    Finish();
}

void TMfile::FilterMelody() {
    // The window here is in 120-tick song units. With StyleBeats 4, offset 2, 8 bars and 30 early
    // ticks, MinimumTick is 2·4·120 − 30 = 930 and MaximumTick is 10·4·120 = 4800.
    resolution_ = 120;
    filter_.MinimumTick = std::max(0, FnImportStartingBarOffset() * StyleBeats * 120 -
                                          PPQStampfrom120(JVWI->xImportEarlyNotes, 120));
    filter_.MaximumTick =
        (FnImportStartingBarOffset() + FnImportForHowManyBars()) * StyleBeats * 120;
    TTrack& melody = *Tr[kMelodyTrack];
    TTrack& out = *Tr[kFilteredMelodyTrack];
    out.PrepareTrackToCompose();
    for (uint16_t pos = 0; pos < melody.PlayEvCount; ++pos) {
        BigEvent ev;
        melody.ReadEvt(ev, pos);
        if (!filter_.Enabled || PassesFilter(ev.Stamp, ev.Data[0], ev.Data[1])) {
            out.AppendEvent(ev);
        }
    }
    out.FinishTrackCompose();
}

int32_t TMfile::TicksPerBeat() const {
    // A first time signature over 8 makes the beat a dotted quarter: resolution 480 gives 720.
    return gSummary.firstTimeSigDenominator == 8 ? resolution_ * 3 / 2 : resolution_;
}

int32_t TMfile::Shift() const {
    // Song ticks added to every stamp: with 4 beats, 2 bars to insert and an offset of 1, the
    // shift is 480. In CAM mode both settings read 0, so the shift is 0.
    return StyleBeats * 120 * (FnImportBarsToINsertInJV() - FnImportStartingBarOffset());
}

bool TMfile::FineImport() const {
    return JVWI->ImportAt1920 && (DebugVersion || JVWI->LiveLayersDeveloperMode);
}

void TMfile::Parse(const uint8_t* data, size_t size) {
    // A first byte other than 'M' is rejected before anything else; a header shorter than 14 bytes
    // counts as damaged.
    if (size == 0 || data[0] != 'M') {
        error_ = SR80(1529);
        return;
    }
    if (size < 14) {
        error_ = kMidiFileDamagedText;
        return;
    }
    // Format at byte 8, track count at 10 and division at 12. The first chunk starts 8 bytes past
    // the header length field, so a longer header is stepped over.
    gSummary.format = int32_t(BigEndian(data + 8, 2));
    gSummary.tracks = int32_t(BigEndian(data + 10, 2));
    const auto division = static_cast<uint16_t>(BigEndian(data + 12, 2));
    // At most 32 tracks are read; the excess is reported only after the first 32 are imported.
    const int32_t tracks = std::min(gSummary.tracks, kMaxTracks);
    const uint64_t firstChunk = 8 + uint64_t(BigEndian(data + 4, 4));
    resolution_ = division;
    // With the top bit of the division set, the timing is in SMPTE frames. Stamps are converted to
    // SmpteTiming's fixed ticks per quarter, which then serves as the resolution.
    if (division & 0x8000) {
        if (!StartSmpteTiming(division, data, size, firstChunk, tracks)) {
            return;
        }
        resolution_ = SmpteTiming::kTicksPerQuarter;
    }
    gSummary.ticksPerBeat = resolution_;
    // A zero division would divide by zero when stamps are rescaled through TicksPerBeat.
    if (resolution_ == 0) {
        error_ = kMidiFileResolutionText;
        return;
    }
    // The same window as in FilterMelody, here in the file's ticks: at resolution 480 each bar of
    // 4 beats is 1920 ticks.
    if (filter_.Enabled) {
        filter_.MinimumTick =
            std::max(0, FnImportStartingBarOffset() * StyleBeats * resolution_ -
                            PPQStampfrom120(JVWI->xImportEarlyNotes, resolution_));
        filter_.MaximumTick =
            (FnImportStartingBarOffset() + FnImportForHowManyBars()) * StyleBeats * resolution_;
    }
    try {
        // Room for about one event per three bytes, capped at kMaxWorkEvents. If even that cannot
        // be had, the out-of-memory message is shown and nothing is parsed.
        store_.reserve(std::min<size_t>(size / 3 + 16, kMaxWorkEvents));
    } catch (const std::bad_alloc&) {
        PauseMessage(SR80(303));
        return;
    }
    // On failure nothing is merged and no lyrics are applied; error_ already holds the reason.
    if (!ParseTracks(data, size, firstChunk, tracks)) {
        return;
    }
    MergeIntoDestination();
    FinishProgramChordSequence();
    ApplyLyrics();
    // Too many tracks is an error even though the first 32 were imported.
    if (gSummary.tracks > kMaxTracks) {
        error_ = MidiTooManyTracksText(gSummary.tracks, kMaxTracks);
    }
}

// False, with the error set, when the file ends before its tracks do.
bool TMfile::ParseTracks(const uint8_t* data, size_t size, uint64_t pos, int32_t tracks) {
    // pos is 64-bit, so a huge declared chunk length only moves it past size and never wraps.
    for (int32_t track = 1; track <= tracks; ++track) {
        // Chunks of other kinds are passed over.
        while (pos + 8 <= size && std::memcmp(data + pos, "MTrk", 4) != 0) {
            pos += 8 + uint64_t(BigEndian(data + pos + 4, 4));
        }
        if (pos + 8 > size) {
            error_ = kMidiFileDamagedText;  // fewer tracks than the header says
            return false;
        }
        const uint64_t declared = BigEndian(data + pos + 4, 4);
        const size_t start = size_t(pos) + 8;
        // The parse stops at the end of the data even when the chunk claims more. The
        // overstatement is reported after the track's events are stored.
        const size_t end = size_t(std::min<uint64_t>(start + declared, size));
        const size_t first = store_.size();
        const TrackEnd result = ParseTrack(data, start, end, track);
        // The range is recorded even for a failing track, and its events stay in the store.
        trackRanges_.emplace_back(first, store_.size());
        if (result == TrackEnd::Truncated || result == TrackEnd::BadDelta ||
            start + declared > size) {
            error_ = kMidiFileDamagedText;
            return false;
        }
        pos = start + declared;
    }
    return true;
}

// Frames become quarter notes through the tempo map, which any track may
// hold: a first pass over the file collects it.
bool TMfile::StartSmpteTiming(uint16_t division, const uint8_t* data, size_t size,
                              uint64_t firstChunk, int32_t tracks) {
    // FromDivision fills error_ when the division cannot be used.
    smpte_ = SmpteTiming::FromDivision(division, error_);
    if (!smpte_) {
        return false;
    }
    scanningTempos_ = true;
    // Pass one: scanningTempos_ makes EndChannelEvent drop everything and ReadMeta record only
    // tempos, at raw frame stamps. Nothing is stored, so the store is still empty for pass two.
    const bool whole = ParseTracks(data, size, firstChunk, tracks);
    scanningTempos_ = false;
    // The ranges are cleared so that the real pass records each track afresh; the tempo map is
    // finished before Ticks is used.
    trackRanges_.clear();
    smpte_->Finish();
    return whole;
}

void TMfile::Advance(int64_t delta) {
    // Deltas build up in the file's own units. Only in the second SMPTE pass are they converted
    // through the tempo map; otherwise both stamps match.
    rawStamp_ += delta;
    stamp_ = smpte_ && !scanningTempos_ ? smpte_->Ticks(rawStamp_) : rawStamp_;
}

// The bytes of one track chunk, as a machine of three modes: reading a
// delta, reading a status or first data byte, reading a second data byte.
TrackEnd TMfile::ParseTrack(const uint8_t* data, size_t pos, size_t end, int32_t track) {
    // The note slots are reset for each track, so a note-off never ends a note of another track.
    for (auto& channel : noteOffLoc_) {
        for (auto& note : channel) {
            note[0] = note[1] = -1;
        }
    }
    // Stamps and running status start fresh in each chunk.
    stamp_ = 0;
    rawStamp_ = 0;
    running_ = 0;
    int mode = 0;
    int64_t delta = 0;
    int deltaBytes = 0;
    uint8_t first = 0;
    // Up to four bytes of 7 bits each; false when no final byte comes within four bytes or the
    // chunk ends first.
    const auto readVarLen = [&](uint64_t& value) {
        value = 0;
        for (int i = 0; i < 4 && pos < end; ++i) {
            const uint8_t b = data[pos++];
            value = (value << 7) | (b & 0x7F);
            if (b < 0x80) {
                return true;
            }
        }
        return false;
    };
    while (pos < end) {
        const uint8_t b = data[pos++];
        if (mode == 0) {
            // Seven bits per byte, high bit meaning more: 81 00 gives 128.
            delta = (delta << 7) | (b & 0x7F);
            if (b < 0x80) {
                mode = 1;
                deltaBytes = 0;
            } else if (++deltaBytes == 4) {
                return TrackEnd::BadDelta;
            }
        } else if (mode == 1) {
            // Meta (FF type length), sysex F0 and escape F7 events carry a length; sysex bytes are
            // skipped, and only meta events are read.
            if (b == 0xFF || b == 0xF0 || b == 0xF7) {
                uint8_t type = 0;
                if (b == 0xFF) {
                    if (pos >= end)
                        return TrackEnd::Truncated;
                    type = data[pos++];
                }
                uint64_t length = 0;
                // The length is checked against the bytes left in the chunk before it is used or
                // added to pos.
                if (!readVarLen(length) || length > end - pos) {
                    return TrackEnd::Truncated;
                }
                // The delta is applied before the meta is read, so tempo and text events get their
                // own stamp.
                Advance(delta);
                delta = 0;
                mode = 0;
                if (b == 0xFF) {
                    // The end-of-track meta stops the chunk; any bytes after it are not read.
                    if (type == 0x2F) {
                        return TrackEnd::EndOfTrack;
                    }
                    ReadMeta(type, data + pos, size_t(length), track);
                }
                pos += size_t(length);
            } else if (b >= 0x80) {
                // Status 80 to EF becomes running status; mode stays 1, so the next byte is the
                // first data byte. Other status bytes leave running status unchanged.
                if (b <= 0xEF) {
                    running_ = b;  // system real-time bytes are passed over
                }
            } else {
                first = b;
                const uint8_t kind = running_ & 0xF0;
                // Program change and channel pressure have one data byte, so the event ends here.
                if (kind == 0xC0 || kind == 0xD0) {
                    Advance(delta);
                    delta = 0;
                    EndChannelEvent(first, 0);
                    mode = 0;
                } else {
                    mode = 2;
                }
            }
        } else {
            // Second data byte, masked to 7 bits.
            Advance(delta);
            delta = 0;
            EndChannelEvent(first, b & 0x7F);
            mode = 0;
        }
    }
    // Running out inside a delta or an event is truncation; only a clean stop between events is
    // ChunkEnd.
    return mode != 0 || deltaBytes != 0 ? TrackEnd::Truncated : TrackEnd::ChunkEnd;
}

bool TMfile::PassesFilter(int64_t stamp, uint8_t status, uint8_t d1) const {
    // The window is inclusive and in file ticks. The channel mask applies only to channel
    // messages, and notes pass whenever window and channel do.
    if (stamp < filter_.MinimumTick || stamp > filter_.MaximumTick) {
        return false;
    }
    if (status < 0xF0 && !filter_.ChannelOK[status & 0x0F]) {
        return false;
    }
    switch (status & 0xF0) {
        case 0xC0:
            return filter_.PatchChangesOK;
        case 0xB0:
            return d1 == 64 || filter_.NonNoteEventsOK;  // the sustain pedal always passes
        case 0xD0:
        case 0xE0:
            return filter_.NonNoteEventsOK;
        default:
            break;
    }
    if (status == kInternalEvent && d1 == kInternalTempo) {
        return filter_.TempoChangesOK;
    }
    return true;
}

int64_t TMfile::Store(uint8_t d0, uint8_t d1, uint8_t d2, uint8_t d3, int64_t dur) {
    // Returns the new index, or -1 when the store is full (error set) or the event is filtered
    // out. A filtered note-on thus gets no slot, and its note-off finds nothing to end.
    if (store_.size() >= size_t(kMaxWorkEvents)) {
        error_ = SR80(2696);
        return -1;
    }
    if (filter_.Enabled && !PassesFilter(stamp_, d0, d1)) {
        return -1;
    }
    store_.push_back(WorkEvent{stamp_, dur, {d0, d1, d2, d3}});
    return int64_t(store_.size()) - 1;
}

void TMfile::EndChannelEvent(uint8_t d1, uint8_t d2) {
    if (running_ == 0 || scanningTempos_) {
        return;  // data before any status: dropped
    }
    uint8_t status = running_;
    // A note-off becomes a note-on with velocity 0, so both forms end notes the same way.
    if ((status & 0xF0) == 0x80) {
        status = static_cast<uint8_t>(0x90 | (status & 0x0F));
        d2 = 0;
    }
    const int channel = status & 0x0F;
    const bool noteOn = (status & 0xF0) == 0x90;
    // Note-ons with velocity and every other channel message are stored with a duration of 0; a
    // stored note-on takes a free slot so its note-off can find it.
    if (!noteOn || d2 > 0) {
        const int64_t at = Store(status, d1, d2, 0, 0);
        if (noteOn && at >= 0) {
            int32_t* slots = noteOffLoc_[channel][d1];
            slots[slots[0] == -1 ? 0 : 1] = int32_t(at);
        }
        return;
    }
    int32_t* slots = noteOffLoc_[channel][d1];
    // The oldest sounding note ends first. With C on at 0 and 100 and off at 200, the note at 0
    // gets duration 200, and the note at 100 moves to slot 0.
    const int slot = slots[0] != -1 ? 0 : slots[1] != -1 ? 1 : -1;
    if (slot < 0) {
        return;  // no sounding note
    }
    WorkEvent& note = store_[size_t(slots[slot])];
    note.dur = stamp_ - note.stamp;
    slots[slot] = -1;
    if (slot == 0) {
        slots[0] = slots[1];
        slots[1] = -1;
    }
}

void TMfile::CollectLyric(std::string text, bool marker) {
    // "\nHello" after "la" leaves "la\n " and "Hello"; a leading space is moved without an added
    // space.
    for (int moved = 0;
         moved < 2 && !lyrics_.empty() && !text.empty() && IsLeadingBreak(text.front()); ++moved) {
        std::string& previous = lyrics_.back().text;
        previous += text.front();
        if (text.front() != ' ') {
            previous += ' ';
        }
        text.erase(0, 1);
    }
    int64_t tick = 0;
    if (FineImport()) {
        tick = stamp_ * 1920 / TicksPerBeat() / kFineTicksPerSongTick + Shift();
    } else {
        // At resolution 480, stamp 960 gives 240 song ticks plus the shift.
        tick = stamp_ * 120 / TicksPerBeat() + Shift();
    }
    // The clamp stops below INT32_MAX because ApplyLyrics inserts after tick + 1.
    const auto songTick = int32_t(std::clamp<int64_t>(tick, 0, INT32_MAX - 1));
    lyrics_.push_back({songTick, marker ? kMarkerLyricPrefix + text : std::move(text)});
}

// The marker's bar in the file, by the time signatures read so far.
void TMfile::MarkSection() {
    // Bars before the first time signature count as 4/4. At resolution 480 a 6/8 bar is 1920·6/8 =
    // 1440 ticks, and a change in mid-bar drops the part bar through integer division.
    int64_t bar = 0;
    int64_t from = 0;
    int64_t barLength = int64_t(resolution_) * 4;
    for (const TimeSigMark& ts : timeSigs_) {
        if (ts.stamp > stamp_) {
            break;
        }
        // The max with 1 guards a bar length of 0, as with resolution 1 and 1/8.
        bar += (ts.stamp - from) / std::max<int64_t>(barLength, 1);
        from = ts.stamp;
        barLength = int64_t(resolution_) * 4 * ts.numerator / ts.denominator;
    }
    bar += (stamp_ - from) / std::max<int64_t>(barLength, 1);
    // The index is capped at 2000, the last element of CAMSectionTextMarker.
    const auto index = static_cast<int32_t>(std::min<int64_t>(bar, 2000));
    CAMSectionTextMarker[index] = 1;
    CAMSectionTextMarkerHead = static_cast<uint8_t>(std::min(index, 255));
}

void TMfile::ReadMeta(uint8_t type, const uint8_t* data, size_t length, int32_t track) {
    // In the tempo pass only tempos are kept, with their raw frame stamps.
    if (scanningTempos_) {
        if (type == 0x51 && length >= 3) {
            smpte_->AddTempo(stamp_, BigEndian(data, 3));
        }
        return;
    }
    // Text is cut to 255 bytes.
    const std::string text(reinterpret_cast<const char*>(data), std::min<size_t>(length, 255));
    switch (type) {
        case 0x03:
            // Only the first track's name is taken as the title.
            if (track == 1 && NewVar2) {
                NewVar2->CAMTitle = text;
            }
            return;
        case 0x05:
        case 0x01:
        case 0x06: {
            const bool marker = type == 0x06;
            // Lyric events are always read, text events only under ForceKaraoke, and markers only
            // until a song-information program meta has been seen. A marker flags its section even
            // when lyrics are filtered out.
            if ((type == 0x01 && !ForceKaraoke) || (marker && songInformationSeen_)) {
                return;
            }
            if (marker) {
                MarkSection();
            }
            if (filter_.LyricsOK) {
                CollectLyric(text, marker);
            }
            return;
        }
        case 0x59:
            // Only the first two-byte key signature counts.
            if (length == 2 && firstKey_) {
                firstKey_ = false;
                if (CAMMode == 1) {
                    JVWI->CAM.CAMMIDIFIleKeyNum =
                        static_cast<uint8_t>(MIDIFileKeyNumToKeyNum(data[0], data[1]));
                }
            }
            return;
        case 0x7F:
            if (ReadProgramMetaEvent(data, length) == programmeta::kSongInformation) {
                songInformationSeen_ = true;
            }
            return;
        case 0x51: {
            const uint32_t micros = length >= 3 ? BigEndian(data, 3) : 0;
            if (micros == 0) {
                return;
            }
            // To the nearest beat per minute: 666,667 microseconds is 90, not 89.
            const auto bpm = static_cast<uint16_t>(
                std::clamp<uint32_t>((60000000 + micros / 2) / micros, 1, 0xFFFF));
            if (firstTempo_) {
                firstTempo_ = false;
                gSummary.firstTempo = bpm;
                if (CAMMode == 1) {
                    JVWI->CAM.CAMMIDIFIleTempo = static_cast<int16_t>(std::min<int>(bpm, 32767));
                }
            }
            // The tempo is stored as an internal event with the beats per minute in the duration
            // field.
            Store(kInternalEvent, kInternalTempo, 0, 0, bpm);
            return;
        }
        case 0x58: {
            // The denominator exponent is limited to 7 (up to 128), and a zero numerator is
            // rejected.
            if (length < 2 || data[1] > 7 || data[0] == 0) {
                return;
            }
            const int32_t numerator = data[0];
            const int32_t denominator = 1 << data[1];
            if (firstTimeSig_) {
                firstTimeSig_ = false;
                gSummary.firstTimeSigNumerator = numerator;
                gSummary.firstTimeSigDenominator = denominator;
                if (CAMMode == 1) {
                    JVWI->CAM.CAMMIDIFIleTimeSigNumerator = static_cast<uint8_t>(numerator);
                    JVWI->CAM.CAMMIDIFIleTimeSigDenominator = static_cast<uint8_t>(denominator);
                }
            }
            // Kept for MarkSection's bar count and stored for DoTimeSigs and the destination.
            timeSigs_.push_back({stamp_, numerator, denominator});
            Store(kInternalEvent, kInternalTimeSig, static_cast<uint8_t>(numerator),
                  static_cast<uint8_t>(denominator), 0);
            return;
        }
        default:
            return;
    }
}

// The file's tracks merged by time into the destination, at song ticks.
void TMfile::MergeIntoDestination() {
    // A merge by time: each track has a cursor, and the track with the smallest next stamp wins,
    // the earlier track on ties. All of its events at that stamp are then taken together.
    std::vector<size_t> next(trackRanges_.size());
    for (size_t t = 0; t < trackRanges_.size(); ++t) {
        next[t] = trackRanges_[t].first;
    }
    const int32_t ticksPerBeat = TicksPerBeat();
    const int64_t shift = Shift();
    const bool fine = FineImport();
    // Stamps are left as they are only when the file has 120 ticks per beat, no shift applies and
    // fine import is off.
    const bool rescale = fine || ticksPerBeat != 120 || shift != 0;
    TTrack& dest = *Tr[destination_];
    dest.PrepareTrackToCompose();
    for (;;) {
        size_t best = SIZE_MAX;
        for (size_t t = 0; t < trackRanges_.size(); ++t) {
            if (next[t] < trackRanges_[t].second &&
                (best == SIZE_MAX || store_[next[t]].stamp < store_[next[best]].stamp)) {
                best = t;
            }
        }
        if (best == SIZE_MAX) {
            break;
        }
        const int64_t at = store_[next[best]].stamp;
        for (; next[best] < trackRanges_[best].second && store_[next[best]].stamp == at;
             ++next[best]) {
            const WorkEvent& w = store_[next[best]];
            // A note with duration 0 is dropped, which also covers one ended at the tick it began.
            if ((w.data[0] & 0xF0) == 0x90 && w.dur == 0) {
                continue;  // a note never ended
            }
            const bool internal = w.data[0] == kInternalEvent;  // Dur is not a length
            BigEvent ev;
            MakeEv(ev, 0, w.data[0], w.data[1], w.data[2], w.data[3], 0, 0);
            int64_t stamp = w.stamp;
            int64_t dur = w.dur;
            if (fine) {
                // At 480 ticks per beat, stamp 960 becomes 3840 plus the shift in fine ticks.
                stamp = stamp * 1920 / ticksPerBeat + shift * kFineTicksPerSongTick;
                Set1920StampIn120Event(int32_t(std::clamp<int64_t>(stamp, 0, INT32_MAX / 2)), ev);
                if (internal) {
                    // An internal event keeps its value (such as the tempo) unscaled.
                    ev.Dur = static_cast<uint16_t>(dur);
                } else {
                    Set1920DurIn120Event(
                        int32_t(std::min<int64_t>(dur * 1920 / ticksPerBeat, INT32_MAX / 2)), ev);
                }
            } else {
                if (rescale) {
                    // At resolution 96, stamp 192 becomes 240 plus the shift; the duration is
                    // clamped to 16 bits.
                    stamp = stamp * 120 / ticksPerBeat + shift;
                    dur = internal ? dur : dur * 120 / ticksPerBeat;
                }
                ev.Stamp = int32_t(std::clamp<int64_t>(stamp, 0, INT32_MAX));
                ev.Dur = static_cast<uint16_t>(std::clamp<int64_t>(dur, 0, 0xFFFF));
            }
            dest.AppendEvent(ev);
        }
    }
    dest.FinishTrackCompose();
}

void TMfile::ApplyLyrics() {
    if (!filter_.LyricsOK) {
        return;
    }
    // All existing lyrics are deleted and the lyric track emptied, even when the file had none.
    VTDeleteAlltheLyrics();
    TTrack& lyricTrack = *Tr[kLyricTrack];
    lyricTrack.PrepareTrackToCompose();
    lyricTrack.FinishTrackCompose();
    for (const CollectedLyric& lyric : lyrics_) {
        const uint16_t number = CreateLyric(lyric.text);
        // A lyric that CreateLyric gives number 0 is skipped.
        if (number == 0) {
            continue;
        }
        BigEvent ev;
        MakeEv(ev, lyric.tick, 0x7F, 0, 0, 0, number, 0);
        // Inserting after tick + 1 keeps lyrics of the same tick in file order; the play count is
        // raised only on success.
        if (lyricTrack.InsertEvent(ev, FirstPosAfterTick(lyricTrack, lyric.tick + 1))) {
            ++lyricTrack.PlayEvCount;
        }
    }
}

}  // namespace

namespace {

// Makes the reader, runs it, and takes the internal events out of the
// destination unless a soft synth renders from it.
template <typename Run>
bool RunReader(uint8_t destination, const TMidiFileFilter& filter, std::string& error,
               size_t maxLength, int32_t& eventsImported, Run run) {
    // Returns false only for a bad destination or a failed allocation. A parse error still returns
    // true, with the error text cut to maxLength.
    eventsImported = 0;
    error.clear();
    if (destination >= kTrackCount || !Tr[destination]) {
        return false;
    }
    std::unique_ptr<TMfile> reader;
    try {
        reader = std::make_unique<TMfile>(filter, destination);
    } catch (const std::bad_alloc&) {
        return false;
    }
    run(*reader);
    error = reader->error().substr(0, maxLength);
    if (!DXiRendering) {
        DeleteFETempoandTimeSigEventsFromTrack(destination);
    }
    // Counted after the internal events may have been removed.
    eventsImported = Tr[destination]->PlayEvCount;
    return true;
}

}  // namespace

bool MIDIImageToBigArray(const uint8_t* bytes, size_t size, const TMidiFileFilter& filter,
                         uint8_t destination, std::string& error, int32_t& eventsImported) {
    // Errors from an image are cut to 255 characters.
    return RunReader(destination, filter, error, 255, eventsImported,
                     [&](TMfile& reader) { reader.RunOnImage(bytes, size); });
}

bool MIDIFileToBigArray(const std::string& fileName, const TMidiFileFilter& filter,
                        uint8_t destination, std::string& error, size_t maxLength,
                        int32_t& eventsImported) {
    return RunReader(destination, filter, error, maxLength, eventsImported,
                     [&](TMfile& reader) { reader.RunOnFile(fileName); });
}

const TMidiFileSummary& LastMidiFileSummary() {
    return gSummary;
}

int32_t FnImportBarsToINsertInJV() {
    // In CAM mode the import settings are ignored: no bars are inserted, there is no offset, and
    // 1000 bars are read.
    return CAMMode != 0 ? 0 : JVWI->ImportBarsToInsertInJV;
}

int32_t FnImportStartingBarOffset() {
    return CAMMode != 0 ? 0 : JVWI->ImportStartingBarOffset;
}

int32_t FnImportForHowManyBars() {
    return CAMMode != 0 ? 1000 : JVWI->ImportForHowManyBars;
}

int32_t PPQStampfrom120(int32_t ticks, int32_t resolution) {
    // A 64-bit product avoids overflow: 30 ticks at resolution 480 gives 120.
    return int32_t(int64_t(ticks) * resolution / 120);
}

uint16_t FlipWord(uint16_t w) {
    // Swaps the two bytes: 0x01E0 becomes 0xE001.
    return static_cast<uint16_t>((w >> 8) | (w << 8));
}

int32_t MIDIFileKeyNumToKeyNum(uint8_t sf, uint8_t mi) {
    // When CAMMIDIFileIsJV is 1, the minor flag is read inverted.
    const bool minor = CAMMIDIFileIsJV == 1 ? mi == 0 : mi != 0;
    // The sharps byte is signed: 0xFD means 3 flats.
    const int32_t sharps = sf > 127 ? sf - 256 : sf;
    if (sharps < -8 || sharps > 8) {
        return 0;
    }
    const int32_t major = KeySignToKeyNum[sharps];
    if (!minor) {
        return major;
    }
    // A minor key is the first key from 34 down to 18 with the same sharps count; if none matches,
    // the major key is returned.
    for (int32_t key = 34; key >= 18; --key) {
        if (NumSharpsOfKeyNum[key] == sharps) {
            return key;
        }
    }
    return major;
}

int32_t CAMBarOfStamp(int32_t stamp, int32_t& beat) {
    // Bars run from 1 to 1999, each CAMTimeSigs[bar] beats of 120 ticks. With all bars at 4, stamp
    // 1100 is bar 3, beat 2. A stamp past the last bar gives bar 1, beat 1.
    int32_t start = 0;
    for (int32_t bar = 1; bar <= 1999; ++bar) {
        const int32_t length = NewVar2->CAMTimeSigs[bar] * 120;
        if (stamp < start + length) {
            beat = (stamp - start) / 120 + 1;
            return bar;
        }
        start += length;
    }
    beat = 1;
    return 1;
}

void DoTimeSigs() {
    if (!NewVar2 || !JVWI) {
        return;
    }
    // The reference writes the clamp back to JVWI. Bars are first filled with the file's numerator
    // as read, before the clamp to 3 or 4.
    uint8_t& overall = JVWI->CAM.CAMMIDIFIleTimeSigNumerator;
    for (int32_t bar = 0; bar <= 1999; ++bar) {
        NewVar2->CAMTimeSigs[bar] = overall;
    }
    if (overall < 3 || overall > 4) {
        overall = 4;
    }
    const int32_t n = overall;
    TTrack& track = *Tr[kChordImportTrack];
    bool told = false;
    for (uint16_t pos = 0; pos < track.PlayEvCount; ++pos) {
        BigEvent ev;
        track.ReadEvt(ev, pos);
        if (ev.Data[0] != kInternalEvent || ev.Data[1] != kInternalTimeSig) {
            continue;
        }
        int32_t numerator = ev.Data[2];
        // Only x/4 signatures are applied; the others show one message per run.
        if (ev.Data[3] != 4) {
            if (!told) {  // once per file, however many changes it has
                PauseMessage(SR80(9257) + std::to_string(numerator) + "/" +
                             std::to_string(ev.Data[3]) + SR80(9258));
                told = true;
            }
            continue;
        }
        int32_t beat = 0;
        int32_t bar = CAMBarOfStamp(ev.Stamp, beat);
        // A numerator of 5 or more is split into k bars of n and then the rest. With n = 4, a 7/4
        // gives one bar of 4 and then 3s, and an 8/4 gives one bar of 4 and then 4s.
        if (numerator >= 5) {
            const int32_t k = (numerator - 1) / n;
            for (int32_t b = bar; b < bar + k && b <= 1999; ++b) {
                NewVar2->CAMTimeSigs[b] = static_cast<uint8_t>(n);
            }
            numerator %= n;
            if (numerator == 0) {
                numerator = n;
            }
            bar += k;
        }
        // Each signature rewrites every bar from its own to the end. Later events override earlier
        // ones, and their bars are found through the signatures already written.
        for (int32_t b = bar; b <= 1999; ++b) {
            NewVar2->CAMTimeSigs[b] = static_cast<uint8_t>(numerator);
        }
    }
}
