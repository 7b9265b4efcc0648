/*
 * Writes and reads the record stream that follows a song's events. On save, WriteLyricsToFile
 * turns each lyric event into an event record followed by 12-byte text pieces. WriteBigMetaToFile
 * then appends typed chunks, each behind a header built by prepareMetaDataHeader, and leaves out
 * any chunk whose data is empty or unused. On load, ReadChunkStream walks the records and copies
 * each header into NV->JunkMeta. It reads a chunk's payload and hands it to ProcessBigMeta, then
 * calls ProcessJunkMeta and SetHighestLyric. NV->JunkMeta is the shared hand-off between the
 * reader and both processors, and prepareMetaDataHeader overwrites it on every call too.
 */
#include "song/files/song_meta_chunks.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/files/file_tools.h"
#include "core/globals_gen.h"
#include "core/text_cuts.h"
#include "song/files/byte_source.h"
#include "song/files/song_file_layout.h"
#include "song/files/song_lifecycle.h"
#include "song/files/zero_run_codec.h"
#include "song/pending_arrangement.h"
#include "song/pending_audio_editor.h"
#include "song/pending_chord_sheet.h"
#include "song/pending_command_routing.h"
#include "song/pending_lead_sheet_lyrics.h"
#include "song/pending_recorded_parts.h"
#include "song/settings/song_settings.h"
#include "song/settings/song_summary.h"
#include "song/style/style_engine_link.h"
#include "song/tracks/facade_tracks.h"
#include "song/tracks/lyrics_store.h"
#include "song/tracks/track_locks.h"
#include "song/tracks/track_store.h"

using namespace songfile;

// Grows by one chunk-205 payload at a time while a song is read; a piece that would take it past
// 99,999,999 bytes is dropped, and so is every piece read while THACtive is set.
std::vector<uint8_t> LyricView;

namespace {

// Chunk types.
enum : uint8_t {
    kPatchChanges = 201,
    kPlayerSettings = 202,
    kRepeats = 203,
    kLyricDocument = 205,
    kLeadSheetMemo = 206,
    kEighthNotes = 207,
    kGroupBeats = 208,
    kAnalysisExchange = 209,
    kChorusChanges = 210,
    kLockedTrack = 211,
    kLockedDrumStyle = 214,
    kRenderInstructions = 215,
    kPluginSettings = 216,
    kLoopNames = 217,
    kSummary = 218,
    kInstrumentFiles = 219,
    kV8Block = 220,
    kTextLayer2 = 221,
    kTextLayer3 = 222,
    kAnalysisInfoFile = 223,
    kAnalysisData = 224,
    kAnalysisShortData = 225,
};

constexpr int kLyricTextBuffer = 257;
constexpr int kLyricPieceSize = 12;
// A packed block is written at most this long; the reader accepts up to kPackedBlockReadMax bytes
// of code for the chorus table.
constexpr uint32_t kPackedBlockMax = 59960;
constexpr uint32_t kPackedBlockReadMax = 60000;
// The lyric document is split into chunks of this many bytes; 70,000 bytes give chunks of 32,000,
// 32,000 and 6,000.
constexpr uint32_t kLyricDocumentPiece = 32000;
constexpr int64_t kLyricDocumentMax = 99999999;
constexpr uint32_t kMemoMax = 60000;
constexpr uint32_t kSummaryMax = 20000;
constexpr uint32_t kLoopNamesMax = 1000000;
// Seven 256-byte names, one for each of tracks 0 to 6; the reader copies no more than this.
constexpr uint32_t kLoopNamesSize = 7 * 256;
// Eleven 256-byte names; the reader ignores a chunk 219 of any other length.
constexpr uint32_t kInstrumentFilesSize = 11 * 256;
constexpr uint32_t kAnalysisFileMax = 10000000;
constexpr int32_t kEighthNoteCount = 8484;  // V7 long
// The reader expands the chorus table into 41 tables, while the writer stores at most 40.
constexpr int kChorusCount = 41;
constexpr int kChorusBytes = 256 * static_cast<int>(sizeof(Tf5ChorusChange));

// Status bytes 112 to 127 mark a lyric event; other events in the lyric track are neither written
// as lyrics nor accepted on read.
bool IsLyricStatus(uint8_t status) {
    return status >= 112 && status <= 127;
}

void AppendBytes(std::vector<uint8_t>& out, const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    out.insert(out.end(), p, p + size);
}

// Writes the 14-byte header and then exactly `size` payload bytes, so the header's length always
// matches the payload that follows.
void AppendChunk(std::vector<uint8_t>& out, uint8_t type, const void* data, uint32_t size,
                 uint8_t byte6 = 0, const uint8_t* flags = nullptr) {
    prepareMetaDataHeader(type, size, byte6, flags, &out);
    AppendBytes(out, data, size);
}

// The packed form of a block (without its closing zeros); empty for an
// all-zero block. A packed block longer than the format holds is cut.
void AppendPackedChunk(std::vector<uint8_t>& out, uint8_t type, const void* block, size_t size,
                       ReadProblems& problems, const char* what) {
    std::vector<uint8_t> code = ZeroRunCompress(static_cast<const uint8_t*>(block), size);
    if (code.empty())
        return;
    // Drops the two closing zeros; ZeroRunExpand stops at the end of the code anyway.
    code.resize(code.size() - 2);
    if (code.size() > kPackedBlockMax) {
        problems.push_back(std::string("The ") + what +
                           " are too large for a song file; the last of them were not saved.");
        // The cut tail is not written; on read, the part of the block it covered stays zero,
        // because the expander clears the target first.
        code.resize(kPackedBlockMax);
    }
    AppendChunk(out, type, code.data(), static_cast<uint32_t>(code.size()));
}

// Header bytes 7 to 10 hold the live-chart flag, the 16-bit LL number low byte first, and the
// soloist flag; SetTrackFlags reads them back in the same order.
std::array<uint8_t, 4> TrackFlags(uint8_t tk) {
    const TTrack& t = *Tr[tk];
    const auto ll = static_cast<uint16_t>(t.trLLNumUsedToGenerateThisTrack);
    return {t.trLiveChart.raw, static_cast<uint8_t>(ll), static_cast<uint8_t>(ll >> 8),
            t.trTrackWasGeneratedByTheSoloist.raw};
}

void SetTrackFlags(uint8_t tk, const MetaHeader& h) {
    TTrack& t = *Tr[tk];
    t.trLiveChart = h[7] != 0;
    t.trLLNumUsedToGenerateThisTrack = static_cast<int16_t>(h[8] | (h[9] << 8));
    t.trTrackWasGeneratedByTheSoloist = h[10] != 0;
}

void AppendTrackEvents(std::vector<uint8_t>& out, uint8_t tk) {
    TTrack& t = *Tr[tk];
    const uint32_t count = t.PlayEvCount;
    const auto flags = TrackFlags(tk);
    // Byte 6 carries the track number, which LoadLockedTrack uses to pick the track.
    prepareMetaDataHeader(kLockedTrack, count * kEventSize, tk, flags.data(), &out);
    for (uint32_t pos = 0; pos < count; ++pos) {
        BigEvent ev{};
        t.ReadEvt(ev, static_cast<uint16_t>(pos));
        AppendBytes(out, &ev, sizeof ev);
    }
}

template <typename Target>
void CopyInto(Target& target, const uint8_t* payload, uint32_t size) {
    // Copies no more than the target holds; a shorter payload overwrites only the start of the
    // target and leaves the rest as it was.
    std::memcpy(&target, payload, std::min<size_t>(size, sizeof target));
}

void ExpandInto(void* target, size_t targetSize, const uint8_t* payload, uint32_t size,
                uint32_t maxCode) {
    // The code is clipped to maxCode bytes before it is expanded, and bytes the code does not
    // reach end up zero.
    ZeroRunExpand(payload, std::min(size, maxCode), static_cast<uint8_t*>(target), targetSize);
}

void WriteLyricText(std::vector<uint8_t>& out, const std::string& text) {
    char buffer[kLyricTextBuffer] = {};
    // At most 256 characters are kept; the zeroed buffer supplies the terminator and the padding
    // of the last piece.
    std::memcpy(buffer, text.data(), std::min<size_t>(text.size(), kLyricTextBuffer - 1));
    // pieces + 1 records hold the text and its terminator. With 5 characters, (5+1)/12 = 0, so
    // there is one final piece. With 11 characters, 12/12 = 1, so there is one text piece and then
    // a final piece of zeros.
    const int pieces =
        static_cast<int>(std::min<size_t>(text.size(), kLyricTextBuffer - 1) + 1) / kLyricPieceSize;
    for (int i = 0; i <= pieces; ++i) {
        MetaHeader record{};
        record[0] = kLyricRecord;
        record[1] = i == pieces ? kLyricLastPiece : kLyricTextPiece;
        const int from = kLyricPieceSize * i;
        // For a 256-character text, the 22nd piece starts at byte 252 and copies only the 5 bytes
        // left in the buffer.
        std::memcpy(record.data() + 2, buffer + from,
                    std::min(kLyricPieceSize, kLyricTextBuffer - from));
        AppendBytes(out, record.data(), record.size());
    }
}

void LoadLyricDocumentPiece(const uint8_t* payload, uint32_t size) {
    if (THACtive)
        return;
    const int64_t total = static_cast<int64_t>(LyricView.size()) + size;
    if (total > kLyricDocumentMax)
        return;
    LyricView.insert(LyricView.end(), payload, payload + size);
}

void LoadLockedTrack(const MetaHeader& h, const uint8_t* payload, uint32_t size) {
    const uint8_t tk = h[6];
    // Only tracks 0 to 4 are accepted, the same range the writer saves.
    if (tk > 4)
        return;
    TTrack& t = *Tr[tk];
    // The track is cleared and reopened, so the chunk replaces its events; trailing bytes shorter
    // than one event are ignored.
    t.PrepareTrackToCompose();
    for (uint32_t at = 0; at + kEventSize <= size; at += kEventSize) {
        BigEvent ev;
        std::memcpy(&ev, payload + at, sizeof ev);
        t.AppendEvent(ev);
    }
    t.FinishTrackCompose();
    SetTrackFlags(tk, h);
}

void LoadInstrumentFiles(const uint8_t* payload, uint32_t size) {
    auto* names = StyleEngine().nameOfInstallTGSFileToTrack;
    if (size != kInstrumentFilesSize || !names)
        return;
    std::memcpy(names, payload, kInstrumentFilesSize);
    // When track 1 is a Brillex track and its name lacks DRUM in any case, the name moves to track
    // 2 and track 1 is left empty.
    if (BrillexTrack(1) && AsciiUpper((*names)[1].view()).find("DRUM") == std::string::npos) {
        (*names)[2] = (*names)[1];
        (*names)[1].clear();
    }
    for (uint8_t tk = 0; tk <= 6; ++tk) {
        if (!BrillexTrack(tk))
            continue;
        // Each Brillex track among 0 to 6 gets its file from the FX presets folder and is marked
        // as loaded for both TGS and Brillex.
        InstallTGSFileToTrack(tk, FXPresetsSlash() + (*names)[tk].str());
        TGSWasLoadedForTrack[tk] = true;
        BrillexWasLoadedForTrack[tk] = true;
    }
}

}  // namespace

MetaHeader prepareMetaDataHeader(uint8_t type, uint32_t length, uint8_t byte6, const uint8_t* flags,
                                 std::vector<uint8_t>* out) {
    MetaHeader h{};
    // Bytes 2 to 5 hold the length low byte first, and bytes 11 to 13 stay zero; a length of
    // 70,000 is stored as 0x70, 0x11, 0x01, 0x00.
    h[0] = kChunkRecord;
    h[1] = type;
    for (int i = 0; i < 4; ++i)
        h[2 + i] = static_cast<uint8_t>(length >> (8 * i));
    h[6] = byte6;
    if (flags)
        std::memcpy(h.data() + 7, flags, 4);
    if (out)
        AppendBytes(*out, h.data(), h.size());
    // Every header built, whether written or not, also lands in NV->JunkMeta, where the reader
    // keeps the header it is processing.
    std::memcpy(&NV->JunkMeta, h.data(), h.size());
    return h;
}

int32_t JunkMetaStoredSize(const MetaHeader& header) {
    if (header[0] != kChunkRecord)
        return 0;
    // The top byte is shifted as unsigned, so a length of 2^31 or more comes back negative;
    // ReadChunkStream turns it back into its unsigned value.
    return static_cast<int32_t>(header[2] | (header[3] << 8) | (header[4] << 16) |
                                (uint32_t(header[5]) << 24));
}

void WriteLyricsToFile(std::vector<uint8_t>& out) {
    TTrack& lyrics = *Tr[kLyricTrack];
    for (uint32_t pos = 0; pos < lyrics.PlayEvCount; ++pos) {
        BigEvent ev{};
        lyrics.ReadEvt(ev, static_cast<uint16_t>(pos));
        if (!IsLyricStatus(ev.Data[0]))
            continue;
        // The text is fetched with the lyric number held in Dur before Dur is reused.
        const std::string text = GetLyric(ev.Dur);
        // In the file, Dur carries the event's 1-based position; on read, ProcessJunkMeta replaces
        // it with the number CreateLyric gives the text.
        ev.Dur = static_cast<uint16_t>(pos + 1);
        MetaHeader record{};
        record[0] = kLyricRecord;
        record[1] = kLyricEvent;
        std::memcpy(record.data() + 2, &ev, sizeof ev);
        AppendBytes(out, record.data(), record.size());
        WriteLyricText(out, text);
    }
}

void WriteSmallMetasToFile(std::vector<uint8_t>&) {}

void WriteBigMetaToFile(std::vector<uint8_t>& out, ReadProblems& problems) {
    const auto& patches = NewVar4->BarGM2PatchChange;
    // The patch table is saved only when some row holds a value of 129 or more after its first
    // entry.
    const bool anyPatch = std::any_of(patches.begin(), patches.end(), [](const auto& row) {
        return std::any_of(row.begin() + 1, row.end(), [](uint8_t v) { return v >= 129; });
    });
    if (anyPatch)
        AppendChunk(out, kPatchChanges, &patches, sizeof patches);
    if (JVWI->SaveSZSettingsWithSongs) {
        AppendChunk(out, kPlayerSettings, &NewVar4->SZ, sizeof NewVar4->SZ);
    }
    const std::string_view memo = NewVar2->gLeadsheetMemo.text();
    if (!memo.empty()) {
        AppendChunk(out, kLeadSheetMemo, memo.data(), static_cast<uint32_t>(memo.size()));
    }
    // The count is kept to 0..2001 and n entries are saved from index -1; 16 eighths write 17
    // doubles (136 bytes) and 17 group-beat bytes.
    const int32_t eighths = std::clamp(GetSongLongInt(kEighthNoteCount), 0, 2001);
    if (eighths > 0) {
        const uint32_t n = static_cast<uint32_t>(eighths) + 1;
        AppendChunk(out, kEighthNotes, &JV_EighthNoteMS[-1], n * sizeof(double));
        AppendChunk(out, kGroupBeats, &JVS_IsGBL[-1], n);
        const auto& exchange = JVACWExchangeFmtSBytes();
        int32_t fileVersion = 0;
        std::memcpy(&fileVersion, exchange.data(), sizeof fileVersion);
        // The exchange block is saved only when its first 32-bit value is non-zero, and only
        // together with the eighth-note timings.
        if (fileVersion != 0) {
            AppendChunk(out, kAnalysisExchange, exchange.data(),
                        static_cast<uint32_t>(exchange.size()));
        }
    }
    const std::string info = fileToString(acwExchangeFilePath(eACW_NEWINFO));
    if (!info.empty()) {
        AppendChunk(out, kAnalysisInfoFile, info.data(), static_cast<uint32_t>(info.size()));
    }
    std::vector<uint8_t> data;
    // data is reused for the short form; each chunk is written only when its getter returns true.
    if (AcwGetData(data))
        AppendChunk(out, kAnalysisData, data.data(), uint32_t(data.size()));
    if (AcwGetDataS(data))
        AppendChunk(out, kAnalysisShortData, data.data(), uint32_t(data.size()));
    // Three tables more than the song's choruses, at most 40; a five-chorus song saves 8 tables of
    // kChorusBytes.
    const int choruses = std::min(SongTotalChoruses + 3, 40);
    AppendPackedChunk(out, kChorusChanges, &Shared->f5ChorusChanges,
                      size_t(choruses) * kChorusBytes, problems, "per-chorus bar settings");
    AppendPackedChunk(out, kV8Block, &NewVar->V8, sizeof NewVar->V8, problems,
                      "extended song settings");
    if (JVWI->EnableRepeats && RepeatsHead > 0) {
        // The head is limited to the array's count, so the chunk never reads past Repeats.
        const int head = std::min<int>(RepeatsHead, Repeats.count);
        AppendChunk(out, kRepeats, &Repeats, uint32_t(head) * sizeof(TRepeat));
    }
    std::vector<uint8_t> document;
    if (!THACtive && JVProgramWantsToSaveTheSong(document) && !document.empty()) {
        // Pieces are at most 32,000 bytes; a document whose size is an exact multiple of 32,000
        // ends with a zero-length chunk, which the reader appends as nothing.
        for (size_t piece = 0; piece <= document.size() / kLyricDocumentPiece; ++piece) {
            const size_t from = piece * kLyricDocumentPiece;
            const size_t size = std::min<size_t>(kLyricDocumentPiece, document.size() - from);
            AppendChunk(out, kLyricDocument, document.data() + from, uint32_t(size));
        }
    }
    for (uint8_t tk = 0; tk <= 4; ++tk) {
        if (!TrackLocked(tk) || Tr[tk]->PlayEvCount == 0)
            continue;
        // A lock of type 0 is stored as type 1 here, before LockTypeHasMIDI decides whether the
        // events are written.
        if (TrackLockType_noneMIDILiveLivechartLiveguitarchartLivebassLivekits(tk) == 0) {
            SetTrackLockType_noneMIDILiveLivechartLiveguitarchartLivebassLivekits(tk, 1);
        }
        if (LockTypeHasMIDI(
                TrackLockType_noneMIDILiveLivechartLiveguitarchartLivebassLivekits(tk))) {
            AppendTrackEvents(out, tk);
        }
    }
    // Chunks 215 and 214 (render instructions of locked recorded parts) come
    // with the recorded-part engine.
    const bool anyLoop =
        std::any_of(AnyLoopStringsForTrack.begin(), AnyLoopStringsForTrack.begin() + 7,
                    [](const PString<255>& s) { return !s.empty(); });
    int32_t loopStrip = 0;
    if (anyLoop) {
        // Byte 6 of the loop-names chunk carries the mixer strip of JV track 7, or 0 when the
        // lookup fails.
        if (!Tjvx::MixerTrackOfJVTrack(7, loopStrip))
            loopStrip = 0;
        AppendChunk(out, kLoopNames, &AnyLoopStringsForTrack, kLoopNamesSize,
                    static_cast<uint8_t>(loopStrip));
    }
    PutSummary(true);
    // At most 10,000 characters are taken, so the 20,000 cut below never shortens the summary; a
    // summary of 0 or 1 characters is not saved.
    std::string summary = SongSummaryText.substr(0, 10000);
    if (summary.size() > 1) {
        // Each byte is XORed with kSummaryMask; the reader skips chunk 218 and never unmasks it.
        for (char& c : summary)
            c = static_cast<char>(c ^ kSummaryMask);
        summary.resize(std::min<size_t>(summary.size(), kSummaryMax));
        AppendChunk(out, kSummary, summary.data(), uint32_t(summary.size()),
                    static_cast<uint8_t>(anyLoop ? loopStrip : 0));
    }
    // The names exist only when the style engine provides them; all 11 slots are saved when any of
    // tracks 0 to 6 has one.
    if (const auto* names = StyleEngine().nameOfInstallTGSFileToTrack) {
        const bool any = std::any_of(names->begin(), names->begin() + 7,
                                     [](const PString<255>& s) { return !s.empty(); });
        if (any)
            AppendChunk(out, kInstrumentFiles, names, kInstrumentFilesSize);
    }
    // Chunk 216 (plug-in chain settings) comes with the plug-in host.
    for (int layer : {2, 3}) {
        const std::vector<uint8_t> blob = compressTextData(layer);
        if (!blob.empty()) {
            AppendChunk(out, layer == 2 ? kTextLayer2 : kTextLayer3, blob.data(),
                        uint32_t(blob.size()));
        }
    }
}

void ProcessJunkMeta() {
    const auto& h = NV->JunkMeta;
    if (h[0] != kLyricRecord)
        return;
    const uint8_t kind = h[1];
    const uint8_t* payload = &h[2];
    // Kind 1 is accepted as a lyric event alongside kLyricEvent.
    if (kind == kLyricEvent || kind == 1) {
        BigEvent& ev = NV->LyricMetaEv;
        std::memcpy(&ev, payload, sizeof ev);
        // Bit 0 of ScoreBits is cleared on every loaded lyric event.
        ev.ScoreBits &= static_cast<uint16_t>(~1u);
        TTrack& lyrics = *Tr[kLyricTrack];
        // The event is appended only if it is a lyric, the track has room and the write succeeds;
        // the text buffer is reset either way for the pieces that follow.
        if (IsLyricStatus(ev.Data[0]) && lyrics.PlayEvCount < lyrics.Capacity() &&
            lyrics.WriteEvt(ev, lyrics.PlayEvCount) == WriteResult::Written) {
            ++lyrics.PlayEvCount;
        }
        NV->LyricMetaPChar.fill(0);
        NV->LyricMetaPCharHead = 0;
    } else if (kind == kLyricTextPiece || kind == kLyricLastPiece) {
        const int head = NV->LyricMetaPCharHead;
        // The check admits heads 0 to 245, so at most 21 pieces (252 bytes) reach the buffer;
        // later pieces are not stored.
        if (head >= 0 && head + kLyricPieceSize <= kLyricTextBuffer) {
            std::memcpy(&NV->LyricMetaPChar[head], payload, kLyricPieceSize);
        }
        if (kind == kLyricTextPiece) {
            // Keeps the head within int16 range whatever the number of pieces.
            NV->LyricMetaPCharHead = static_cast<int16_t>(std::min(head + kLyricPieceSize, 32767));
            return;
        }
        // The final piece gives the gathered text to the last event of the lyric track, provided
        // that event is a lyric.
        TTrack& lyrics = *Tr[kLyricTrack];
        if (lyrics.PlayEvCount == 0)
            return;
        const uint16_t last = static_cast<uint16_t>(lyrics.PlayEvCount - 1);
        BigEvent ev{};
        lyrics.ReadEvt(ev, last);
        if (!IsLyricStatus(ev.Data[0]))
            return;
        // A terminator is forced at byte 256 before the text is registered, and CreateLyric's
        // number goes into Dur.
        NV->LyricMetaPChar[kLyricTextBuffer - 1] = 0;
        ev.Dur = CreateLyric(NV->LyricMetaPChar.text());
        lyrics.WriteEvt(ev, last);
    }
}

void ProcessBigMeta(const uint8_t* payload, uint32_t size, ReadProblems& problems) {
    // The header comes from NV->JunkMeta, where ReadChunkStream put it just before this call.
    const MetaHeader h = [] {
        MetaHeader copy;
        std::memcpy(copy.data(), &NV->JunkMeta, copy.size());
        return copy;
    }();
    const uint8_t type = h[1];
    // Types 200..210 and 220 count only the low 16 bits of their length.
    const bool shortLength = (type >= 200 && type <= 210) || type == kV8Block;
    // For the short types only bytes 2 and 3 count. A stored 70,000 (0x11170) reads as 0x1170 =
    // 4,464 for type 209 but as 70,000 for type 224; either is then cut to the payload size.
    const uint32_t length = std::min<uint32_t>(
        size, shortLength ? uint32_t(h[2] | (h[3] << 8)) : uint32_t(JunkMetaStoredSize(h)));
    switch (type) {
        case kPatchChanges:
            // Patch changes are taken only when the chunk is exactly the table's size.
            if (length == sizeof NewVar4->BarGM2PatchChange) {
                CopyInto(NewVar4->BarGM2PatchChange, payload, length);
            }
            break;
        case kPlayerSettings:
            CopyInto(NewVar4->SZ, payload, length);
            break;
        case kRepeats:
            if (JVWI->EnableRepeats) {
                CopyInto(Repeats, payload, length);
                // The head counts only whole TRepeat records within the array.
                RepeatsHead = static_cast<int16_t>(std::min<uint32_t>(length, sizeof Repeats) /
                                                   sizeof(TRepeat));
            }
            break;
        case kLyricDocument:
            LoadLyricDocumentPiece(payload, length);
            break;
        case kLeadSheetMemo:
            // Up to 60,000 payload bytes are copied raw over the memo.
            std::memcpy(&NewVar2->gLeadsheetMemo, payload, std::min(length, kMemoMax));
            break;
        case kEighthNotes:
            CopyInto(JV_EighthNoteMS, payload, length);
            break;
        case kGroupBeats:
            CopyInto(JVS_IsGBL, payload, length);
            break;
        case kAnalysisExchange: {
            auto& exchange = JVACWExchangeFmtSBytes();
            std::memcpy(exchange.data(), payload, std::min<size_t>(length, exchange.size()));
            break;
        }
        case kChorusChanges:
            // The code is clipped to 60,000 bytes and expanded over all 41 tables, and tables it
            // does not reach become zero.
            ExpandInto(&Shared->f5ChorusChanges, size_t(kChorusCount) * kChorusBytes, payload,
                       length, kPackedBlockReadMax);
            break;
        case kLockedTrack:
            LoadLockedTrack(h, payload, length);
            break;
        case kLoopNames:
            // Names are read only from chunks shorter than 1,000,000 bytes, and each of the seven
            // then goes through LinkedFixLoopName.
            if (length < kLoopNamesMax) {
                std::memcpy(&AnyLoopStringsForTrack, payload, std::min(length, kLoopNamesSize));
                for (uint8_t tk = 0; tk <= 6; ++tk)
                    AnyLoopStringsForTrack[tk] =
                        LinkedFixLoopName(AnyLoopStringsForTrack[tk].str());
            }
            break;
        case kInstrumentFiles:
            LoadInstrumentFiles(payload, length);
            break;
        case kV8Block:
            // The V8 code is clipped to the block's own size before it is expanded.
            ExpandInto(&NewVar->V8, sizeof NewVar->V8, payload, length, sizeof NewVar->V8);
            break;
        case kTextLayer2:
        case kTextLayer3:
            decompressTextData(type == kTextLayer2 ? 2 : 3, payload, static_cast<int32_t>(length));
            break;
        case kAnalysisInfoFile: {
            const std::string path = acwExchangeFilePath(eACW_NEWINFO);
            // The payload, up to 10,000,000 bytes, is written out as the analysis info file when a
            // path is known.
            if (!path.empty())
                memToFile(path, payload, std::min(length, kAnalysisFileMax));
            break;
        }
        case kAnalysisData:
            AcwSetData(payload, length);
            break;
        case kAnalysisShortData:
            AcwSetDataS(payload, length);
            break;
        // Accepted and ignored here, with no problem reported.
        case kLockedDrumStyle:
        case kRenderInstructions:
        case kPluginSettings:
            // Kept by the recorded-part engine and the plug-in host.
            break;
        // Types 200, 212, 213 and 218 are skipped silently; any other unlisted type adds one
        // problem per chunk.
        case 200:
        case 212:
        case 213:
        case kSummary:
            break;
        default:
            problems.push_back("An unknown data block (type " + std::to_string(type) +
                               ") was skipped.");
            break;
    }
}

void ReadChunkStream(const ByteSource& source, int64_t position, ReadProblems& problems) {
    // Nothing is read unless OKToReadMETATrack is set.
    if (!JVWI->OKToReadMETATrack)
        return;
    const int64_t fileSize = source.Size();
    int64_t p = position;
    const int64_t h = fileSize - p;
    // l counts the bytes between the position and the trailer; fewer than one record ends the
    // read.
    int64_t l = h - kTrailerSize;
    if (l <= kRecordSize - 1)
        return;
    MetaHeader header{};
    source.ReadAt(p, header.data(), header.size());
    // If the first record is neither a lyric nor a chunk record, the next event slot is tried,
    // with l taken as h - 16; if that fails too, nothing is read.
    if (header[0] != kLyricRecord && header[0] != kChunkRecord) {
        p += kEventSize;
        header.fill(0);
        source.ReadAt(p, header.data(), header.size());
        if (header[0] != kLyricRecord && header[0] != kChunkRecord)
            return;
        l = h - 16;
    }
    if (l <= kRecordSize - 1)
        return;
    // Lyric records and chunks count alike against this limit.
    const int64_t limit = l <= kManyRecordBytes ? l / kRecordSize : kRecordCountCap;
    std::vector<uint8_t> payload;
    for (int64_t record = 0; record < limit; ++record) {
        if (source.ReadAt(p, header.data(), header.size()) < header.size())
            break;
        p += kRecordSize;
        // ProcessBigMeta and ProcessJunkMeta both take the record from NV->JunkMeta.
        std::memcpy(&NV->JunkMeta, header.data(), header.size());
        if (header[0] == kChunkRecord) {
            // Casting to unsigned undoes JunkMetaStoredSize's signed result before the cut to
            // kChunkLengthCut.
            int64_t length = static_cast<uint32_t>(JunkMetaStoredSize(header));
            length = std::min(length, kChunkLengthCut);
            // A length running past the end of the file stops the whole stream and is reported in
            // problems.
            if (length > fileSize - p) {
                problems.push_back(
                    "A data block (type " + std::to_string(header[1]) + ") says it holds " +
                    std::to_string(length) +
                    " bytes, more than the rest of the file; reading stopped there.");
                break;
            }
            payload.assign(static_cast<size_t>(length), 0);
            if (source.ReadAt(p, payload.data(), payload.size()) < payload.size())
                break;
            // The position moves by the full stored length, even where ProcessBigMeta uses only
            // its low 16 bits.
            p += length;
            ProcessBigMeta(payload.data(), static_cast<uint32_t>(length), problems);
        }
        // Runs for every record; for a chunk it returns at once, because the kind byte is not
        // kLyricRecord.
        ProcessJunkMeta();
        SetHighestLyric();
    }
}
