/*
 * Reads a song file into the song's global state through a ByteSource, collecting what went wrong
 * as text lines that are shown together. The first byte is the version: 48..79 have a packed
 * settings area decoded into gLinear, followed by melody events, soloist events and a record
 * stream; other versions are read as the old fixed record. For versions with a trailer, its 16-bit
 * value gives the settings size and so where the events begin, but the end marker found by
 * decoding wins when the two disagree. NowLoadFile is the entry point: it checks the file, resets
 * the style flags, reads, then resets the cursor, finds the style and refreshes the displays.
 */
#include "song/files/song_file_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/files/path_names.h"
#include "core/globals_gen.h"
#include "core/song_state_flags.h"
#include "core/string_lookup.h"
#include "platform/user_notices.h"
#include "song/files/byte_source.h"
#include "song/files/settings_area_codec.h"
#include "song/files/song_file_layout.h"
#include "song/files/song_lifecycle.h"
#include "song/files/song_meta_chunks.h"
#include "song/pending_application_core.h"
#include "song/pending_shell.h"
#include "song/settings/song_reset.h"
#include "song/settings/song_settings.h"
#include "song/settings/song_settings_area.h"
#include "song/settings/song_state_reset.h"
#include "song/style/song_style.h"
#include "song/timeline/chord_timeline.h"
#include "song/tracks/event_editing.h"
#include "song/tracks/melody_end_event.h"
#include "song/tracks/track_store.h"

using namespace songfile;

namespace {

// Numbers given to SR80 for the load messages.
constexpr int32_t kFileProblem = 447;
constexpr int32_t kTrackTooBig = 493;
constexpr int32_t kWithSongFile = 7255;
constexpr int32_t kNotAccessible = 7256;
// Track numbers of the melody and soloist tracks.
constexpr uint8_t kMelody = 5;
constexpr uint8_t kSoloist = 6;

// Module state of the reader (the settings area of the last file read).
std::array<uint8_t, kRawArraySize> gRaw{};
// Holds the decoded settings area, from which LinearArrayToSongVariables takes the song settings.
std::array<uint8_t, kLinearArraySize> gLinear{};
// The old fixed record, filled by ReadOldRecordSong and read by TakeVariablesFromFRTRecord.
FileRecordType gOldRecord{};
// Size of the packed settings area of the last read, which is also the file offset of the first
// melody event.
int32_t theRawFileSize = 0;

// Little-endian; a short read leaves the missing bytes 0.
uint16_t ReadU16(const ByteSource& source, int64_t offset) {
    uint8_t b[2] = {};
    source.ReadAt(offset, b, 2);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

void Report(ReadProblems& problems, std::string text) {
    problems.push_back(std::move(text));
}

const char* TrackName(uint8_t tk) {
    return tk == kMelody ? "melody" : "soloist";
}

// Reads the events of track tk from `position`; the count was set from the
// settings. Returns the position after the events read.
int64_t ReadEventTrack(const ByteSource& source, uint8_t tk, int64_t position,
                       ReadProblems& problems) {
    TTrack& track = *Tr[tk];
    uint32_t count = track.PlayEvCount;
    if (count == 0)
        return position;
    const uint32_t capacity = track.Capacity();
    // A count over capacity is cut to it. Example: capacity 500 and count 501, where the 501st
    // stored event is stamped at or past kEndEventStamp, is cut silently; any other excess is
    // reported.
    if (count > capacity) {
        // A full melody is stored with its end event after it: nothing is lost.
        BigEvent last{};
        const bool onlyTheEndEvent = tk == kMelody && count == capacity + 1 &&
                                     source.ReadAt(position + int64_t(capacity) * kEventSize, &last,
                                                   sizeof last) == sizeof last &&
                                     last.Stamp >= kEndEventStamp;
        if (!onlyTheEndEvent)
            Report(problems, SR80(kTrackTooBig));
        count = capacity;
    }
    // Only whole 12-byte events left in the file are read, and a lower count is reported.
    const int64_t inFile = std::max<int64_t>(0, (source.Size() - position) / kEventSize);
    if (count > inFile) {
        Report(problems, "The file ends inside its " + std::string(TrackName(tk)) +
                             " track: " + std::to_string(inFile) + " of " + std::to_string(count) +
                             " events were read.");
        count = static_cast<uint32_t>(inFile);
    }
    std::vector<uint8_t> bytes(size_t(count) * kEventSize);
    const size_t got = source.ReadAt(position, bytes.data(), bytes.size());
    // A short read lowers the count again to the whole events actually got.
    count = static_cast<uint32_t>(got / kEventSize);
    uint32_t stored = 0;
    for (; stored < count; ++stored) {
        BigEvent* slot = track.Slot(static_cast<uint16_t>(stored));
        // A null slot ends the copy, and PlayEvCount then holds just the events stored.
        if (!slot)
            break;
        std::memcpy(slot, bytes.data() + size_t(stored) * kEventSize, kEventSize);
    }
    track.PlayEvCount = static_cast<uint16_t>(stored);
    if (tk == kMelody) {
        // After the raw copy, the melody's final event is removed and the events are put in order.
        DeleteAFinalEventFromMEL(kMelody);
        PutMelodyInCorrectSequence(kMelody);
    }
    return position + int64_t(stored) * kEventSize;
}

// Soloist events start after the melody events, one event further when an end event sits there. It
// uses the melody's PlayEvCount as ReadEventTrack left it.
int64_t SoloistStart(const ByteSource& source) {
    const int64_t p = theRawFileSize + int64_t(Tr[kMelody]->PlayEvCount) * kEventSize;
    BigEvent ev{};
    if (source.ReadAt(p, &ev, sizeof ev) == sizeof ev && ev.Stamp >= kEndEventStamp) {
        return p + kEventSize;
    }
    return p;
}

// A size of 10000 or more beeps and is cut to 9990. gRaw is zeroed first, so bytes past the read
// decode as 0.
UnpackedSettings ReadSettingsArea(const ByteSource& source, uint8_t version, int32_t size) {
    theRawFileSize = size;
    if (theRawFileSize >= kSettingsAreaLimit) {
        Beep();
        theRawFileSize = kCutSettingsArea;
    }
    gRaw.fill(0);
    source.ReadAt(0, gRaw.data(), size_t(theRawFileSize));
    return GetLinearArrayfromRawArray(gRaw.data(), version, gLinear.data());
}

bool ReadSettingsAreaSong(const ByteSource& source, uint8_t version, uint16_t part1FileSize,
                          ReadProblems& problems) {
    // Used when there is no trailer size or it is wrong: at most the first 10000 bytes.
    const auto wholeFile =
        static_cast<int32_t>(std::min<int64_t>(source.Size(), kSettingsAreaLimit));
    UnpackedSettings unpacked =
        ReadSettingsArea(source, version, part1FileSize > 0 ? part1FileSize : wholeFile);
    // The marker is 3 bytes, so a trailer size is trusted only when the marker ends exactly there;
    // e.g. a marker at 5000 fits a trailer of 5003.
    if (part1FileSize > 0 && (!unpacked.markerFound || unpacked.markerAt + 3 != part1FileSize)) {
        // The trailer does not describe this file (it was cut or damaged):
        // the settings end where their marker is.
        unpacked = ReadSettingsArea(source, version, wholeFile);
        if (unpacked.markerFound) {
            // The events then start right after the marker.
            theRawFileSize = unpacked.markerAt + 3;
            Report(problems, "The end of the file is missing or damaged.");
        }
    }
    if (!unpacked.markerFound) {
        Report(problems, "The song settings have no end; the file is damaged.");
        return false;
    }
    LinearArrayToSongVariables(gLinear.data());
    ReadEventTrack(source, kMelody, theRawFileSize, problems);
    // The soloist count comes from the settings.
    Tr[kSoloist]->PlayEvCount = static_cast<uint16_t>(GetSongLongInt(v7::kSoloistEventCount));
    ReadEventTrack(source, kSoloist, SoloistStart(source), problems);
    // The record stream follows both event tracks, counted as stored.
    const int64_t chunks =
        theRawFileSize + int64_t(Tr[kMelody]->PlayEvCount + Tr[kSoloist]->PlayEvCount) * kEventSize;
    ReadChunkStream(source, chunks, problems);
    AssignRCChords();
    return true;
}

bool ReadOldRecordSong(const ByteSource& source, ReadProblems& problems) {
    std::memset(&gOldRecord, 0, sizeof gOldRecord);
    // Fewer than 768 bytes fails the read, and the rest of the record stays zero.
    if (source.ReadAt(0, &gOldRecord, kOldRecordRead) < size_t(kOldRecordRead)) {
        Report(problems, "The file is too short to be a song file.");
        return false;
    }
    TakeVariablesFromFRTRecord(false);
    return true;
}

void ShowProblems(const std::string& name, const ReadProblems& problems) {
    // Nothing is shown during jukebox play; otherwise all problems go into one message after the
    // file name.
    if (problems.empty() || DoingJukeBoxPlay)
        return;
    std::string text = SR80(kFileProblem) + ": " + name;
    for (const std::string& p : problems)
        text += "\r" + p;
    Notices().showMessage(text, "");
}

// A file name ending in U or X, in any case, means an embedded style and style 1. Otherwise a
// style that is not built-in is loaded from its name plus .STY, cut to 12 characters, and the load
// result sets both style flags.
void FindTheSongsStyle(const std::string& name) {
    const char last = name.empty() ? '\0' : name.back();
    if (last == 'U' || last == 'X' || last == 'u' || last == 'x') {
        ZZStyleIsLoaded = false;
        ExactStyleFound = EmbeddedStyleLoaded;
        SongStyleNum = 1;
        return;
    }
    const std::string builtIn = ZZStyleNameOf(SongStyleNum);
    if (StyleIsBuiltIn(SongStyleNum) || builtIn.empty())
        return;
    EmbeddedSTYName.assign((builtIn + ".STY").substr(0, 12));
    AbsoluteStyleNameStoredInFile.assign(EmbeddedSTYName.view());
    const bool loaded = LoadEmbeddedStyle(FnOKToLoadStyleWithSongs(), 1);
    ZZStyleIsLoaded = loaded;
    ExactStyleFound = loaded;
}

}  // namespace

// An empty source fails without a problem line. The version is stored in VersionNumber before
// reading.
bool ReadSongFromSource(const ByteSource& source, ReadProblems& problems) {
    const int64_t size = source.Size();
    if (size <= 0)
        return false;
    uint8_t version = 0;
    source.ReadAt(0, &version, 1);
    VersionNumber = version;
    uint16_t part1FileSize = 0;
    // A file of 4 bytes or less leaves the size 0, which means no trailer size.
    if (HasTrailer(version) && size > kTrailerSize) {
        part1FileSize = ReadU16(source, size - kTrailerSize);
    }
    return IsSettingsAreaVersion(version)
               ? ReadSettingsAreaSong(source, version, part1FileSize, problems)
               : ReadOldRecordSong(source, problems);
}

// Returns false without loading when SoloPreventsMessage, when the path is not a regular file, or
// when the file is empty, cannot be opened or cannot be read. Messages are held back during
// jukebox play.
bool NowLoadFile(const std::string& fileName) {
    if (SoloPreventsMessage())
        return false;
    // A relative song name is made absolute first, even if the load then fails.
    if (!std::filesystem::path(NewVar->gUserSongNameBig.str()).is_absolute()) {
        NewVar->gUserSongNameBig.assign(AddFrontPath(NewVar->gUserSongNameBig.view()));
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec)) {
        Beep();
        if (!DoingJukeBoxPlay) {
            Notices().showMessage(SR80(kFileProblem) + ": " + fileName, "");
        }
        return false;
    }
    // Style flags and extended settings are cleared before the read, so a failed read leaves them
    // cleared.
    ZZStyleIsLoaded = false;
    EmbeddedStyleLoaded = false;
    MajorHookPreLoadOfSong();
    BlankBellsAndWhistles();
    const auto source = FileByteSource::Open(fileName);
    if (source && source->Size() == 0) {
        if (!DoingJukeBoxPlay) {
            Notices().showMessage(
                SR80(kFileProblem) + SR80(kWithSongFile) + fileName + "\"\r" + SR80(kNotAccessible),
                "");
        }
        return false;
    }
    if (!source) {
        if (!DoingJukeBoxPlay)
            Notices().showMessage(SR80(kFileProblem) + "2", "");
        return false;
    }
    ReadProblems problems;
    const bool read = ReadSongFromSource(*source, problems);
    ShowProblems(fileName, problems);
    if (!read)
        return false;
    // After a good read, the song is clean, the cursor is at bar 1, beat 1, page 1, and the style
    // is found before the displays refresh.
    SetFileIsDirtyToFalse();
    ImmediatePlayBack = false;
    jvcol = 0;
    jvrow = 0;
    ExactStyleFound = false;
    FindTheSongsStyle(fileName);
    CurrBarNum = 1;
    CurrBeatNum = 1;
    CurrentPageNumber = 1;
    RefreshSongDisplaysAfterLoad();
    DisplaySongInfo();
    MajorHookASongFileHasBeenOpened(NewVar->gUserSongNameBig.str());
    return true;
}

// Copies the old record into the song settings with clamps: style 1..24, key 0..40, tempo 30..500,
// and part numbers above 2 become 0.
void TakeVariablesFromFRTRecord(bool fileNameAlso) {
    const FileRecordType& r = gOldRecord;
    BlankSongVariables(fileNameAlso);
    SongTitle.assign(r.FLLSongTitle.view());
    SongStyleNum = std::clamp<uint8_t>(r.FLLSongStyleNum, 1, 24);
    SongKeyNum = std::clamp<uint8_t>(r.FLLsongKeyNum, 0, 40);
    SongNewTempo = static_cast<uint16_t>(std::clamp<int16_t>(r.FLLSongNewTempo, 30, 500));
    for (int bar = 1; bar <= 64; ++bar) {
        const uint8_t part = r.FLLBarNewPart[bar];
        NV->BarNewPart[bar] = part > 2 ? 0 : part;
        for (int beat = 1; beat <= 4; ++beat) {
            (*BarChordNum)[bar][beat] = r.FLLBarChordNum[bar][beat];
            const uint8_t combined = r.FLLBarCombinedRootNum[bar][beat];
            (*BarRootNum)[bar][beat] = combined % 18;
            (*BarSlashNum)[bar][beat] = combined / 18;
        }
    }
    SongGenericLoopDesirable = r.FLLSongGenericLoopDesirable;
    SongChorusBegin = std::clamp<uint8_t>(r.FLLSongChorusBegin, 1, 254);
    // The chorus end is never before the begin.
    SongChorusEnd = std::clamp<uint8_t>(r.FLLSongChorusEnd, SongChorusBegin, 255);
    // Every other reader keeps the chorus count within 1..40.
    SongTotalChoruses = static_cast<uint8_t>(std::min(r.FLLSongNumberMiddleChoruses + 2, 40));
    SongVaryMiddleStyle = r.FLLSongVaryMiddleStyle;
    SongTagExists = r.FLLSongTagExists;
    SongTagJump = r.FLLSongTagJump;
    SongTagBegin = r.FLLSongTagBegin;
    SongTagEnd = r.FLLSongTagEnd;
    SongFInteger11 = r.FLLSongFInteger11;
    SongFInteger12 = r.FLLSongFInteger12;
    ImmediatePlayBack = false;
    // A raw tempo over 500 or a style over 24 throws out everything copied above, leaving blank
    // settings with style 1.
    if (r.FLLSongNewTempo > 500 || r.FLLSongStyleNum > 24) {
        BlankSongVariables(fileNameAlso);
        SongStyleNum = 1;
    }
}
