/*
 * Loads a second song, the side song, into XBSong and the XBTr tracks without touching the current
 * song. The settings area is read from the file, decoded into a linear array and copied field by
 * field into TXBSong. Then come the melody (track 5) and soloist (track 6) events, then trailing
 * records that carry lyric pieces and packed chunks. Files without a settings area are read as a
 * fixed old record. SideLoader holds the buffers, the side song's lyric texts, its compiled style
 * bytes and the soloist table in one static instance, so each load replaces what the previous one
 * left.
 */
#include "song/side/side_song.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <vector>

#include "core/files/folder_lookup.h"
#include "core/files/path_names.h"
#include "core/globals_gen.h"
#include "core/text_cuts.h"
#include "song/files/byte_source.h"
#include "song/files/settings_area_codec.h"
#include "song/files/song_file_layout.h"
#include "song/files/zero_run_codec.h"
#include "song/side/side_song_timeline.h"
#include "song/side/side_song_tracks.h"
#include "song/style/song_style.h"
#include "song/style/style_substitutes.h"
#include "song/tracks/track_store.h"

namespace fs = std::filesystem;
using namespace songfile;
using namespace songfile::linear;

std::unique_ptr<TXBSong> XBSong;

namespace {

// The number of events a side track can hold: all its pages together.
constexpr int32_t kMaxTrackEvents = kXBPages * kXBPageSize;
constexpr int kTextBuffer = 251;
constexpr int kLyricMax = 120;
constexpr uint16_t kMaxLyricSlots = 1500;
constexpr int32_t kStyleRecordSize = 12500;
constexpr int32_t kStyleBeatsByte = 12118 + 34;  // FillerTo4K[34]
constexpr int64_t kSmallestStyle = 130;
constexpr int64_t kLargestStyle = 100000;
constexpr int kSoloistRecord = 248;
constexpr int kSoloists = 1024;
constexpr int kSoloistMemoSize = 100;
constexpr int kSoloistST2 = 130;
constexpr int kSoloistST2Size = 14;
constexpr uint32_t kPackedReadMax = 60000;
constexpr uint32_t kLoopNamesSize = 7 * 256;

// The side song's key spelling: the note number (1..17) of each pitch class
// in each key, as seven row patterns.
constexpr uint8_t kSpellings[7][12] = {
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},     {1, 2, 3, 4, 5, 6, 15, 8, 9, 10, 11, 12},
    {1, 13, 3, 4, 5, 6, 15, 8, 9, 10, 11, 12},   {1, 13, 3, 4, 5, 6, 15, 8, 16, 10, 11, 12},
    {1, 13, 3, 14, 5, 6, 15, 8, 16, 10, 11, 12}, {1, 13, 3, 14, 5, 6, 15, 8, 16, 10, 17, 12},
    {1, 13, 3, 4, 5, 6, 15, 8, 16, 10, 17, 12},
};
// Pattern (0 = P1 ... 6 = P7) of each key 0..34.
constexpr uint8_t kSpellingOfKey[35] = {1, 1, 0, 3, 0, 4, 1, 0, 2, 0, 4, 0, 5, 5, 5, 5, 5, 5,
                                        0, 0, 3, 0, 4, 0, 0, 0, 0, 3, 0, 6, 5, 5, 5, 5, 5};

// The side song's own lyric texts (slots 1..1,500).
struct XBLyrics {
    // Indexed 1..1500; slot 0 is never used, so 0 from CreateLyric means no slot was free.
    std::array<std::string, kMaxLyricSlots + 1> text;
    std::array<bool, kMaxLyricSlots + 1> used{};
    uint16_t HighestLyric = 0;
    uint16_t NumLyrics = 0;

    void Clear() {
        for (uint16_t n = 1; n <= kMaxLyricSlots; ++n) {
            text[n].clear();
            used[n] = false;
        }
        HighestLyric = NumLyrics = 0;
    }
    // Takes the slot after the highest until slot 1500 is reached, then the first unused slot;
    // texts are cut to 120 characters. Example: with slots 1..3 used and highest 3, the next lyric
    // gets 4.
    uint16_t CreateLyric(std::string_view t) {
        uint16_t n = 0;
        if (HighestLyric < kMaxLyricSlots) {
            n = static_cast<uint16_t>(HighestLyric + 1);
        } else {
            for (uint16_t k = 1; k <= kMaxLyricSlots && n == 0; ++k) {
                if (!used[k])
                    n = k;
            }
        }
        if (n == 0)
            return 0;
        text[n] = std::string(t.substr(0, kLyricMax));
        used[n] = true;
        ++NumLyrics;
        HighestLyric = std::max(HighestLyric, n);
        return n;
    }
    // Rebuilds both counters from the used flags alone.
    void Recount() {
        HighestLyric = NumLyrics = 0;
        for (uint16_t n = 1; n <= kMaxLyricSlots; ++n) {
            if (!used[n])
                continue;
            ++NumLyrics;
            HighestLyric = n;
        }
    }
};

// Holds the state of one load; every load overwrites it, so the lyrics, style bytes and soloist
// table belong to the last side song read.
struct SideLoader {
    std::array<uint8_t, kRawArraySize> raw{};
    std::array<uint8_t, kLinearArraySize> linear{};
    std::array<uint8_t, kStyleRecordSize> xbSV{};
    XBLyrics lyrics;
    BigEvent lyricMetaEv{};
    std::array<char, kTextBuffer> lyricMetaPChar{};
    int32_t lyricMetaPCharHead = 0;
    uint8_t version = 0;
    int32_t theRawFileSize = 0;
    bool gLoadStyletoo = true;
    std::string absoluteStyleNameStoredInFile;
    uint8_t melodyHarmonyNumber = 0, melodyHarmonyPrevious = 0;
    uint8_t thruHarmonyNumber = 0, thruHarmonyPrevious = 0;
    std::vector<uint8_t> soloists;  // DEFAULT.SOL records
};

// One loader for the program's whole run, created on first use.
SideLoader& Loader() {
    static SideLoader loader;
    return loader;
}

// Dereferences XBSong, so InitXBSong must have run first.
TXBSong& S() {
    return *XBSong;
}

// Little-endian: the low byte comes first.
uint16_t Get16(const uint8_t* at) {
    return static_cast<uint16_t>(at[0] | (at[1] << 8));
}

// Lyric events in the lyric track carry statuses 112..127; JunkMeta keeps only those.
bool IsLyricStatus(uint8_t status) {
    return status >= 112 && status <= 127;
}

// Clears what files without extended settings do not store: bar styles, signatures and tempos,
// lyrics, the melody and soloist counts with their first page, pushes, rests and texts. It also
// switches the allow flags on.
void Blank() {
    TXBSong& s = S();
    s.SavedSongPatch.fill(0);
    s.EmbeddedSTYName.clear();
    s.BarStyleNum.fill(0);
    s.BarTimeSig.fill(0);
    s.BarTempoNum.fill(0);
    Loader().lyrics.Clear();
    XBTr[kLyricTrack]->BlankTrack();
    for (uint8_t tk : {uint8_t(5), uint8_t(6)}) {
        XBTr[tk]->PlayEvCount = 0;
        std::fill_n(XBTr[tk]->pages[0].get(), kXBPageSize, BigEvent{});
    }
    std::memset(&s.SongPushes, 0, sizeof s.SongPushes);
    std::memset(&s.RestNumber, 0, sizeof s.RestNumber);
    s.AllowPushesInMiddleChoruses = s.NewAllowRestsInFirstChorus = s.AllowRestsInMiddleChoruses =
        s.AllowRestsInLastChorus = s.GenerateSongEndingBars = s.SongEmbellishOk = true;
    s.MelodyHarmonyLoadedWithThisSong = s.ThruHarmonyLoadedWithThisSong = false;
    for (auto* text : {&s.Style1, &s.Style2, &s.Composer1, &s.Composer2})
        text->fill(0);
    s.SongCR.fill(0);
}

// A stored 0 leaves the harmony as it was, and from version 69 on a stored 255 means harmony 0.
// Otherwise the old number becomes the previous one and the song is marked as loaded with its own
// harmony.
void TakeHarmony(uint8_t stored, uint8_t& number, uint8_t& previous, bool& loaded) {
    if (stored == 0)
        return;
    if (stored == 255 && Loader().version >= 69)
        stored = 0;
    previous = number;
    number = stored;
    loaded = true;
}

// Copies a fixed text record whole and zeroes its last character, so the text stays terminated
// whatever the file held.
template <typename Text>
void CopyText(Text& text, const uint8_t* from) {
    std::memcpy(&text, from, sizeof text);
    text[Text::high] = 0;
}

// Resolves the embedded style name against the song's folder and reads the style only when styles
// are to be loaded. Beats come from the style's option byte 34, stored as value + 1 with 0 meaning
// 4; without a style they stay 4.
void FindStyle() {
    TXBSong& s = S();
    const std::string path = ExpandedStyName(s.SongFileName.str(), s.EmbeddedSTYName.str());
    s.ExpandedEmbeddedStyName.assign(path);
    s.ExpandedEmbeddedSTYNameLoaded = Loader().gLoadStyletoo && xbReadCompiledStyleIntoMemory(path);
    s.styleBeats = 4;
    if (s.ExpandedEmbeddedSTYNameLoaded) {
        const uint8_t beats = Loader().xbSV[kStyleBeatsByte];
        s.styleBeats = beats == 0 ? 4 : static_cast<uint8_t>(beats - 1);
    }
}

// Copies the decoded linear array into the side song, reading fields according to the file's
// version. Files without extended settings stop after the chord sheet and form, and the rest is
// blanked.
void LinearArrayToSong(const uint8_t* l) {
    TXBSong& s = S();
    SideLoader& ld = Loader();
    ld.version = l[kVersion];
    // The title is cut to its stored length, to the title maximum and at the first zero.
    const int length = std::min<int>(l[kTitleLength], kTitleMax);
    const auto* chars = reinterpret_cast<const char*>(l + kTitle);
    s.SongTitle.assign(std::string_view(chars, strnlen(chars, size_t(length))));
    s.SongStyleNum = l[kStyleNum];
    s.SongKeyNum = l[kKeyNum];
    s.SongNewTempo = Get16(l + kTempo);
    for (int bar = 1; bar <= 255; ++bar) {
        const uint8_t part = l[kPartMarker + bar];
        s.BarNewPart[bar] = part > 2 ? 0 : part;
        for (int beat = 1; beat <= 4; ++beat) {
            s.BarChordNum[bar][beat] = l[ChordIndex(bar, beat)];
            const uint8_t v = l[RootIndex(bar, beat)];
            // A root byte packs the root and the slash: root = v % 18 and slash = v / 18. Example:
            // 39 gives root 3 and slash 2.
            s.BarRootNum[bar][beat] = v % 18;
            s.BarSlashNum[bar][beat] = v >= 18 ? v / 18 : 0;
        }
    }
    s.SongGenericLoopDesirable = l[kLoopFlag] == 1;
    // The form is clamped: chorus start 1..254, chorus end not before the start, and 1..40
    // choruses. A tag needs more than one chorus.
    s.SongChorusBegin = std::clamp<uint8_t>(l[kChorusBegin], 1, 254);
    s.SongChorusEnd = std::clamp<uint8_t>(l[kChorusEnd], s.SongChorusBegin, 255);
    s.SongTotalChoruses = std::clamp<uint8_t>(l[kChoruses], 1, 40);
    s.SongVaryMiddleStyle = l[kVaryMiddle] == 1;
    s.SongTagExists = l[kTagExists] == 1 && s.SongTotalChoruses != 1;
    s.SongTagJump = l[kTagJump];
    s.SongTagBegin = l[kTagBegin];
    s.SongTagEnd = l[kTagEnd];
    if (!HasExtendedSettings(ld.version)) {
        Blank();
        return;
    }
    for (int bar = 0; bar <= 255; ++bar) {
        s.BarStyleNum[bar] = l[kBarStyle + bar];
        const uint8_t meter = l[kBarMeter + bar];
        // Signatures above 4 and tempos outside 30..500 read as 0, meaning no change.
        s.BarTimeSig[bar] = meter > 4 ? 0 : meter;
        const uint16_t tempo = Get16(l + kBarTempo + 2 * bar);
        s.BarTempoNum[bar] = tempo > 500 || tempo < 30 ? 0 : tempo;
    }
    for (int slot = 1; slot <= 64; ++slot) {
        const uint8_t* line = l + kLyricLines + kLyricLineSize * slot;
        if (line[0] == 0)
            continue;
        std::string text(reinterpret_cast<const char*>(line + 1),
                         std::min<size_t>(line[0], kLyricLineMax));
        // Files before version 68 lose up to three leading spaces from each line, always keeping
        // at least one character.
        if (ld.version < 68) {
            for (int k = 0; k < 3 && text.size() > 1 && text[0] == ' '; ++k)
                text.erase(0, 1);
        }
        s.BarLyrics[slot].assign(text);
    }
    s.BarLyrics[0].clear();
    s.BarLyrics[65].clear();
    // From version 66, mark 66 or 67 means a style file name is present. It is uppercased, and
    // only a name containing .STY is looked up.
    if (ld.version >= 66 && (l[kStyleNameMark] == 66 || l[kStyleNameMark] == 67)) {
        const int n = std::min<int>(l[kStyleName], kStyleNameMax);
        s.EmbeddedSTYName.assign(AsciiUpper(
            std::string_view(reinterpret_cast<const char*>(l + kStyleName + 1), size_t(n))));
        ld.absoluteStyleNameStoredInFile = s.EmbeddedSTYName.str();
        if (s.EmbeddedSTYName.view().find(".STY") != std::string_view::npos)
            FindStyle();
    }
    XBTr[5]->PlayEvCount = 0;
    if (ld.version >= 67) {
        XBTr[5]->PlayEvCount = Get16(l + kMelodyCount);
        std::memcpy(&s.SavedSongPatch, l + kSavedPatches, sizeof s.SavedSongPatch);
    }
    if (ld.version < 68)
        return;
    std::memcpy(&s.SongPushes, l + kPushes, sizeof s.SongPushes);
    std::memcpy(&s.RestNumber, l + kRests, sizeof s.RestNumber);
    s.AllowPushesInMiddleChoruses = l[kAllowPushesMiddle] != 0;
    s.AllowRestsInMiddleChoruses = l[kAllowRestsMiddle] != 0;
    s.AllowRestsInLastChorus = l[kAllowRestsLast] != 0;
    if (l[kNoEndingBars] == 1)
        s.GenerateSongEndingBars = false;
    if (l[kNoEmbellish] == 1)
        s.SongEmbellishOk = false;
    TakeHarmony(l[kMelodyHarmony], ld.melodyHarmonyNumber, ld.melodyHarmonyPrevious,
                s.MelodyHarmonyLoadedWithThisSong);
    TakeHarmony(l[kThruHarmony], ld.thruHarmonyNumber, ld.thruHarmonyPrevious,
                s.ThruHarmonyLoadedWithThisSong);
    s.NewAllowRestsInFirstChorus = l[kRestsFirstChorus] != 0;
    if (l[kTextsMark] == kTextsMarkValue) {
        CopyText(s.Style1, l + kStyle1);
        CopyText(s.Style2, l + kStyle2);
        CopyText(s.Composer1, l + kComposer1);
        CopyText(s.Composer2, l + kComposer2);
        CopyText(s.SongCR, l + kSongCR);
    }
    // V7 sits at one of two places, chosen by a move mark, and is copied only when its own mark is
    // present. The song's yes flags are then taken from V7 in either case.
    const int32_t mark = l[kV7Moved] == kV7MovedValue ? kV7MarkNew : kV7MarkOld;
    if (l[mark] == kV7MarkValue)
        std::memcpy(&s.V7, l + mark + 1, sizeof s.V7);
    std::memcpy(&s.SongYesBPDGHSMT_VPRCBL, &s.V7[kSongYesInV7], kSongYesSize);
}

// For files without a settings area, defaults are set first and then the old record's fields are
// copied over 64 bars; its middle-chorus count plus 2 gives the total choruses.
void OldRecordToSong(const FileRecordType& r) {
    TXBSong& s = S();
    s.SongTitle.assign("Untitled Song");
    s.SongKeyNum = 1;
    s.SongNewTempo = 120;
    for (int bar = 1; bar <= 255; ++bar) {
        s.BarNewPart[bar] = 0;
        s.BarChordNum[bar].fill(0);
        s.BarRootNum[bar].fill(0);
        s.BarSlashNum[bar].fill(0);
    }
    s.SongGenericLoopDesirable = true;
    s.SongChorusBegin = 1;
    s.SongChorusEnd = 32;
    s.SongTotalChoruses = 3;
    s.SongVaryMiddleStyle = true;
    s.SongTagExists = false;
    s.SongTagJump = 32;
    s.SongTagBegin = 37;
    s.SongTagEnd = 40;
    s.BarNewPart[1] = 1;
    s.SongTitle.assign(r.FLLSongTitle.view());
    s.SongStyleNum = r.FLLSongStyleNum;
    s.SongKeyNum = r.FLLsongKeyNum;
    s.SongNewTempo = static_cast<uint16_t>(r.FLLSongNewTempo);
    for (int bar = 1; bar <= 64; ++bar) {
        const uint8_t part = r.FLLBarNewPart[bar];
        s.BarNewPart[bar] = part > 2 ? 0 : part;
        for (int beat = 1; beat <= 4; ++beat) {
            s.BarChordNum[bar][beat] = r.FLLBarChordNum[bar][beat];
            const uint8_t v = r.FLLBarCombinedRootNum[bar][beat];
            s.BarRootNum[bar][beat] = v % 18;
            s.BarSlashNum[bar][beat] = v >= 18 ? v / 18 : 0;
        }
    }
    s.SongGenericLoopDesirable = r.FLLSongGenericLoopDesirable;
    s.SongChorusBegin = r.FLLSongChorusBegin;
    s.SongChorusEnd = r.FLLSongChorusEnd;
    s.SongTotalChoruses = static_cast<uint8_t>(r.FLLSongNumberMiddleChoruses + 2);
    s.SongVaryMiddleStyle = r.FLLSongVaryMiddleStyle;
    s.SongTagExists = r.FLLSongTagExists;
    s.SongTagJump = r.FLLSongTagJump;
    s.SongTagBegin = r.FLLSongTagBegin;
    s.SongTagEnd = r.FLLSongTagEnd;
}

// Reads up to `count` events of side track tk from `position` (short reads
// leave the rest zero).
void ReadTrack(const ByteSource& source, uint8_t tk, int64_t position) {
    TXBTrack& t = *XBTr[tk];
    // The count is capped to the track's capacity. Page 0 is read at position, and page k at
    // position + k pages, each allocated first; the loop stops if an allocation fails.
    const int32_t count = std::min<int32_t>(t.PlayEvCount, kMaxTrackEvents);
    t.PlayEvCount = static_cast<uint16_t>(count);
    if (count == 0)
        return;
    const auto pageBytes = size_t(kXBPageSize) * kEventSize;
    source.ReadAt(position, t.pages[0].get(),
                  size_t(std::min<int32_t>(count, kXBPageSize)) * kEventSize);
    for (int page = 1; page <= std::min(count / kXBPageSize, kXBPages - 1); ++page) {
        if (!t.InitANewChunkIfRequired(static_cast<uint8_t>(page)))
            break;
        source.ReadAt(position + int64_t(page) * int64_t(pageBytes), t.pages[size_t(page)].get(),
                      pageBytes);
    }
}

// Drops trailing events whose stamp is 0 or an end marker (the marker is zeroed first), keeping at
// least one event, and then sorts the rest by stamp.
void TrimAndSortMelody() {
    TXBTrack& t = *XBTr[5];
    while (t.PlayEvCount >= 2) {
        BigEvent last{};
        const auto pos = static_cast<uint16_t>(t.PlayEvCount - 1);
        t.ReadEvt(last, pos);
        if (last.Stamp >= kEndEventStamp) {
            last = BigEvent{};
            t.WriteEvt(last, pos);
        }
        if (last.Stamp != 0)
            break;
        --t.PlayEvCount;
    }
    std::vector<BigEvent> events(t.PlayEvCount);
    for (uint16_t pos = 0; pos < t.PlayEvCount; ++pos)
        t.ReadEvt(events[pos], pos);
    // Works as an insertion sort: an event earlier than the one before it is moved in front of the
    // first sorted event whose stamp is not below its own. Example: stamps 10, 30, 20 become 10,
    // 20, 30.
    int32_t previous = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].Stamp < previous) {
            const BigEvent moved = events[i];
            events.erase(events.begin() + std::ptrdiff_t(i));
            // Before the first event at or after its stamp, within the sorted part.
            const auto at =
                std::lower_bound(events.begin(), events.begin() + std::ptrdiff_t(i), moved.Stamp,
                                 [](const BigEvent& e, int32_t stamp) { return e.Stamp < stamp; });
            events.insert(at, moved);
        }
        previous = events[i].Stamp;
    }
    for (uint16_t pos = 0; pos < events.size(); ++pos)
        t.WriteEvt(events[pos], pos);
}

// An event record (kLyricEvent or kind 1) appends a lyric-status event to the lyric track and
// starts an empty text buffer. Text pieces add 12 characters each to that buffer. The last piece
// turns the buffer into a lyric slot, and the slot's number goes into the Dur of the last lyric
// event.
void JunkMeta(const uint8_t* h) {
    SideLoader& ld = Loader();
    const uint8_t kind = h[1];
    const uint8_t* payload = h + 2;
    TXBTrack& lyrics = *XBTr[kLyricTrack];
    if (kind == kLyricEvent || kind == 1) {
        std::memcpy(&ld.lyricMetaEv, payload, sizeof ld.lyricMetaEv);
        ld.lyricMetaEv.ScoreBits &= 254;
        if (IsLyricStatus(ld.lyricMetaEv.Data[0]) && lyrics.PlayEvCount < kMaxTrackEvents) {
            lyrics.WriteEvt(ld.lyricMetaEv, lyrics.PlayEvCount);
            ++lyrics.PlayEvCount;
        }
        ld.lyricMetaPChar.fill(0);
        ld.lyricMetaPCharHead = 0;
        return;
    }
    if (kind != kLyricTextPiece && kind != kLyricLastPiece)
        return;
    const int32_t head = ld.lyricMetaPCharHead;
    // A piece that would overflow the 251-byte buffer is dropped, and the head never passes 251.
    if (head + 12 <= kTextBuffer)
        std::memcpy(ld.lyricMetaPChar.data() + head, payload, 12);
    if (kind == kLyricTextPiece) {
        ld.lyricMetaPCharHead = std::min(head + 12, kTextBuffer);
        return;
    }
    if (lyrics.PlayEvCount == 0)
        return;
    const auto last = static_cast<uint16_t>(lyrics.PlayEvCount - 1);
    BigEvent ev{};
    lyrics.ReadEvt(ev, last);
    if (!IsLyricStatus(ev.Data[0]))
        return;
    // Forces a terminator before the text is taken.
    ld.lyricMetaPChar[kTextBuffer - 1] = 0;
    ev.Dur = ld.lyrics.CreateLyric(ld.lyricMetaPChar.data());
    lyrics.WriteEvt(ev, last);
}

// Kind 201 copies the GM2 patch changes only at exactly their size. Kinds 210 and 220 are zero-run
// packed and are expanded into the chorus changes and v8. Kind 217 copies loop names up to 7 × 256
// bytes. The header's 16-bit length is capped by the bytes actually read.
void BigMeta(const uint8_t* h, const uint8_t* payload, uint32_t size) {
    TXBSong& s = S();
    const uint32_t length = std::min<uint32_t>(size, uint32_t(h[2] | (h[3] << 8)));
    switch (h[1]) {
        case 201:
            if (length == sizeof s.BarGM2PatchChange)
                std::memcpy(&s.BarGM2PatchChange, payload, length);
            break;
        case 210:
            ZeroRunExpand(payload, std::min(length, kPackedReadMax),
                          reinterpret_cast<uint8_t*>(&s.f5ChorusChanges), sizeof s.f5ChorusChanges);
            break;
        case 217:
            std::memcpy(&s.AnyLoopStringsForTrack, payload, std::min(length, kLoopNamesSize));
            break;
        case 220:
            ZeroRunExpand(payload, std::min<size_t>(length, sizeof s.v8),
                          reinterpret_cast<uint8_t*>(&s.v8), sizeof s.v8);
            break;
        default:
            break;
    }
}

void ReadMetaChunks(const ByteSource& source, int64_t p) {
    // Records run from p to the trailer. When no record starts at p, one event further on is
    // tried, because an end event may sit between. A chunk record has a 32-bit length with its
    // data following, and lyric records go to JunkMeta. The loop stops at a short read or at a
    // chunk longer than what remains.
    int64_t m = source.Size() - p - kTrailerSize;
    if (m < kRecordSize)
        return;
    std::array<uint8_t, kRecordSize> h{};
    source.ReadAt(p, h.data(), h.size());
    if (h[0] != kLyricRecord && h[0] != kChunkRecord) {
        p += kEventSize;
        h.fill(0);
        source.ReadAt(p, h.data(), h.size());
        if (h[0] != kLyricRecord && h[0] != kChunkRecord)
            return;
        m -= kEventSize;
        if (m < kRecordSize)
            return;
    }
    // The number of records tried is capped when many bytes remain.
    const int64_t tries = m > kManyRecordBytes ? kRecordCountCap : m / kRecordSize;
    std::vector<uint8_t> block;
    for (int64_t i = 0; i < tries; ++i) {
        if (source.ReadAt(p, h.data(), h.size()) < h.size())
            break;
        p += kRecordSize;
        if (h[0] == kChunkRecord) {
            int64_t length = int64_t(h[2]) | (int64_t(h[3]) << 8) | (int64_t(h[4]) << 16) |
                             (int64_t(h[5]) << 24);
            length = std::min(length, kChunkLengthCut);
            if (length > source.Size() - p)
                break;
            block.assign(size_t(length), 0);
            if (source.ReadAt(p, block.data(), block.size()) < block.size())
                break;
            p += length;
            BigMeta(h.data(), block.data(), uint32_t(length));
        }
        if (h[0] == kLyricRecord)
            JunkMeta(h.data());
        // The lyric counters are rebuilt after each record.
        Loader().lyrics.Recount();
    }
}

void ReadSettingsAreaFile(const ByteSource& source, uint16_t part1FileSize) {
    SideLoader& ld = Loader();
    // The settings area's size comes from the trailer when present, otherwise from the file size
    // up to the limit; at or above the limit it is cut to kCutSettingsArea.
    ld.theRawFileSize =
        part1FileSize > 0
            ? part1FileSize
            : static_cast<int32_t>(std::min<int64_t>(source.Size(), kSettingsAreaLimit));
    if (ld.theRawFileSize >= kSettingsAreaLimit)
        ld.theRawFileSize = kCutSettingsArea;
    ld.raw.fill(0);
    source.ReadAt(0, ld.raw.data(), size_t(ld.theRawFileSize));
    GetLinearArrayfromRawArray(ld.raw.data(), ld.version, ld.linear.data());
    LinearArrayToSong(ld.linear.data());
    ReadTrack(source, 5, ld.theRawFileSize);
    TrimAndSortMelody();
    // The melody's count came from the linear array; the soloist's is V7 bytes 3094..3095. The
    // soloist events follow the melody and an optional end event. The trailing records are
    // searched from the end of the melody and soloist events, and ReadMetaChunks steps past a
    // leftover end event.
    XBTr[6]->PlayEvCount = static_cast<uint16_t>(Get16(&S().V7[3094]));
    int64_t soloist = ld.theRawFileSize + int64_t(XBTr[5]->PlayEvCount) * kEventSize;
    BigEvent end{};
    if (source.ReadAt(soloist, &end, sizeof end) == sizeof end && end.Stamp >= kEndEventStamp) {
        soloist += kEventSize;
    }
    ReadTrack(source, 6, soloist);
    ReadMetaChunks(source, ld.theRawFileSize +
                               int64_t(XBTr[5]->PlayEvCount + XBTr[6]->PlayEvCount) * kEventSize);
    xb::AssignRCChords();
}

// A note moved out of the MIDI range keeps its pitch class in the nearest
// octave that fits (the older fold could give 128 to 130).
uint8_t AdjustMIDINote(int32_t n) {
    if (n < 0)
        return static_cast<uint8_t>((n + 144) % 12);
    if (n > 127) {
        // Example: 130 gives (130 + 144) % 12 = 10, plus 120 makes 130, which is above 127, so
        // 118; -3 gives 9.
        int32_t folded = (n + 144) % 12 + 120;
        if (folded > 127)
            folded -= 12;
        return static_cast<uint8_t>(folded);
    }
    return static_cast<uint8_t>(n);
}

// Roots move by the interval between the keys and are respelled in the new key. Melody and soloist
// notes move by the nearer signed shift, -5..6. Keys above 34 count as 34.
void TransposeSideSong(uint8_t newKey) {
    TXBSong& s = S();
    const auto pc = [](uint8_t key) { return ModNoteOfKeyNum[std::min<uint8_t>(key, 34)]; };
    const int32_t interval = (pc(newKey) - pc(s.SongKeyNum) + 24) % 12;
    for (int bar = 1; bar <= 255; ++bar) {
        for (int beat = 1; beat <= 4; ++beat) {
            uint8_t& root = s.BarRootNum[bar][beat];
            if (root == 0)
                continue;
            root = xbNoteNumOf(newKey, static_cast<uint8_t>((interval + pc(root)) % 12));
        }
    }
    const int32_t shift = interval > 6 ? interval - 12 : interval;
    for (uint8_t tk : {uint8_t(5), uint8_t(6)}) {
        TXBTrack& t = *XBTr[tk];
        if (t.PlayEvCount < 2)
            continue;
        for (uint16_t pos = 0; pos < t.PlayEvCount; ++pos) {
            BigEvent ev{};
            t.ReadEvt(ev, pos);
            // Skips statuses 160 and above, note numbers below 5, events that are not notes, and
            // channel index 9 (the drum channel); tracks with fewer than two events are left
            // alone.
            if (ev.Data[0] >= 160 || ev.Data[1] < 5 || !IsMIDINote(ev) ||
                (ev.Data[0] & 0x0F) == 9) {
                continue;
            }
            ev.Data[1] = AdjustMIDINote(ev.Data[1] + shift);
            t.WriteEvt(ev, pos);
        }
    }
}

// Reads a zero-terminated field of a 248-byte soloist record; a negative number, or a field beyond
// the loaded table, gives an empty string.
std::string SoloistField(int32_t number, int offset, int size) {
    const auto& table = Loader().soloists;
    const size_t at = size_t(number) * kSoloistRecord + size_t(offset);
    if (number < 0 || at + size_t(size) > table.size())
        return {};
    const char* p = reinterpret_cast<const char*>(table.data() + at);
    return std::string(p, strnlen(p, size_t(size)));
}

}  // namespace

// Picks the key's spelling pattern, with keys above 34 using key 34's, and then the pitch class's
// entry in it.
uint8_t xbNoteNumOf(uint8_t key, uint8_t pitchClass) {
    return kSpellings[kSpellingOfKey[std::min<uint8_t>(key, 34)]][pitchClass % 12];
}

// Creates the side song and its tracks once; later calls do nothing.
void InitXBSong() {
    if (XBSong)
        return;
    XBSong = std::make_unique<TXBSong>();
    XBOnceOnlyInitAllTracks();
}

// Zeroes the whole record byte by byte, then sets 4 beats and clears the lyrics.
void XBSongDefaults() {
    std::memset(static_cast<void*>(XBSong.get()), 0, sizeof(TXBSong));
    XBSong->styleBeats = 4;
    Loader().lyrics.Clear();
}

namespace {

void BlankSideSong(const std::string& fileName, bool loadStyleToo) {
    InitXBSong();
    XBSongDefaults();
    Loader().gLoadStyletoo = loadStyleToo;
    XBSong->SongFileName.assign(fileName);
    for (auto& track : XBTr)
        track->BlankTrack();
    Blank();
}

}  // namespace

bool LoadJVFile(const std::string& fileName, bool loadStyleToo, uint8_t transposeKeyNum) {
    std::error_code ec;
    // A missing file gives an empty side song that keeps its name, and false. A file that exists
    // but cannot be opened gives a blank side song, and true.
    if (!fs::is_regular_file(fileName, ec)) {
        InitXBSong();
        XBSongDefaults();
        XBSong->SongFileName.assign(fileName);
        return false;
    }
    const auto source = FileByteSource::Open(fileName);
    if (!source) {
        BlankSideSong(fileName, loadStyleToo);
        return true;
    }
    return LoadJVFileFromSource(*source, fileName, loadStyleToo, transposeKeyNum);
}

bool LoadJVFileFromSource(const ByteSource& source, const std::string& fileName, bool loadStyleToo,
                          uint8_t transposeKeyNum) {
    BlankSideSong(fileName, loadStyleToo);
    SideLoader& ld = Loader();
    TXBSong& s = S();
    // An empty source leaves the blank song and returns false. Versions with a trailer take the
    // settings area size from the trailer's first two bytes.
    if (source.Size() == 0)
        return false;
    source.ReadAt(0, &ld.version, 1);
    uint16_t part1FileSize = 0;
    if (HasTrailer(ld.version) && source.Size() > kTrailerSize) {
        uint8_t b[2] = {};
        source.ReadAt(source.Size() - kTrailerSize, b, 2);
        part1FileSize = Get16(b);
    }
    if (IsSettingsAreaVersion(ld.version)) {
        ReadSettingsAreaFile(source, part1FileSize);
    } else {
        FileRecordType record{};
        source.ReadAt(0, &record, kOldRecordRead);
        OldRecordToSong(record);
    }
    s.ExactStyleFound = false;
    const char last = fileName.empty() ? '\0' : fileName.back();
    // A file name ending in U or X keeps style 1 and counts the embedded style as found.
    // Otherwise, built-in styles 1..24 use their short name plus .STY, cut to 12 characters.
    if (last == 'U' || last == 'X' || last == 'u' || last == 'x') {
        s.SongStyleNum = 1;
        s.ExactStyleFound = s.EmbeddedStyleLoaded;
    } else if (s.SongStyleNum <= 24) {
        s.EmbeddedSTYName.assign((ZZStyleNameOf(s.SongStyleNum) + ".STY").substr(0, 12));
        ld.absoluteStyleNameStoredInFile = s.EmbeddedSTYName.str();
        FindStyle();
        s.ExactStyleFound = true;
    }
    if (transposeKeyNum != 0) {
        TransposeSideSong(transposeKeyNum);
        xb::AssignRCChords();
    }
    xb::AssignRCChords();
    xb::PrepareTheChordArray();
    return true;
}

bool xbReadInTheSGU(const std::string& fileName) {
    return LoadJVFile(fileName, true, 0);
}

std::string xbGetLyric(uint16_t number) {
    const XBLyrics& lyrics = Loader().lyrics;
    // Slot 0, slots out of range and unused slots give an empty string.
    return number >= 1 && number <= kMaxLyricSlots && lyrics.used[number] ? lyrics.text[number]
                                                                          : std::string();
}

uint16_t xbHighestLyric() {
    return Loader().lyrics.HighestLyric;
}

uint16_t xbNumLyrics() {
    return Loader().lyrics.NumLyrics;
}

int32_t xbGetLineLyricCount() {
    if (!XBSong)
        return 0;
    int32_t count = 0;
    for (int line = 1; line <= 64; ++line) {
        const std::string_view text = XBSong->BarLyrics[line].view();
        if (text.size() > 2 && text.find_first_not_of(' ') != std::string_view::npos)
            ++count;
    }
    return count;
}

uint8_t xbGetSongByte(int32_t index) {
    // V7 indices 0..9999 only; anything else, or no side song, gives 0.
    return XBSong && index >= 0 && index <= 9999 ? XBSong->V7[index] : 0;
}

std::string ExpandedStyName(const std::string& songFileName, const std::string& styleName) {
    // Only a bare file name is expanded: the song's folder is tried first, then FullStyleName. A
    // path or an empty name gives an empty string.
    if (styleName.empty() || !IsBareFileName(styleName))
        return {};
    const fs::path song(songFileName);
    if (song.has_parent_path()) {
        const auto found = ResolveBareName(song.parent_path(), styleName);
        std::error_code ec;
        if (found && fs::is_regular_file(*found, ec))
            return found->string();
    }
    return FullStyleName(styleName);
}

bool xbReadCompiledStyleIntoMemory(const std::string& path) {
    std::error_code ec;
    const auto size = static_cast<int64_t>(fs::file_size(path, ec));
    // Accepts files larger than 130 and smaller than 100,000 bytes. The style is zero-run packed:
    // a nonzero byte is copied, and a zero is followed by the count of zero bytes to skip, which
    // are already zero after the fill. Three bytes are appended before unpacking, and output stops
    // at the record size. Example: 5 0 3 7 gives 5, 0, 0, 0, 7.
    if (ec || size <= kSmallestStyle || size >= kLargestStyle)
        return false;
    const auto source = FileByteSource::Open(path);
    if (!source)
        return false;
    std::vector<uint8_t> packed(size_t(size) + 3);
    source->ReadAt(0, packed.data(), size_t(size));
    const uint8_t tail[3] = {208, 224, 176};
    std::memcpy(packed.data() + size, tail, 3);
    auto& sv = Loader().xbSV;
    sv.fill(0);
    size_t out = 0;
    for (size_t in = 0; in < packed.size() && out < sv.size();) {
        if (packed[in] != 0) {
            sv[out++] = packed[in++];
        } else if (in + 1 < packed.size()) {
            out += packed[in + 1];
            in += 2;
        } else {
            break;
        }
    }
    return true;
}

std::string GetXBSoloistName(const std::string& folder, int32_t soloistNumber,
                             bool reLoadSoloists) {
    SideLoader& ld = Loader();
    // DEFAULT.SOL is read as up to 1024 records of 248 bytes. It is reloaded when asked or when
    // nothing is loaded, and the table keeps only the bytes read. A missing or empty file gives an
    // empty name.
    if (ld.soloists.empty())
        reLoadSoloists = true;
    if (reLoadSoloists) {
        ld.soloists.clear();
        const auto file = FindNameInFolder(folder, "DEFAULT.SOL");
        const auto source = file ? FileByteSource::Open(file->string()) : nullptr;
        if (!source)
            return {};
        ld.soloists.resize(size_t(kSoloists) * kSoloistRecord);
        const size_t got = source->ReadAt(0, ld.soloists.data(), ld.soloists.size());
        ld.soloists.resize(got);
        if (got == 0)
            return {};
    }
    return DisplayLiveLayersFolderName(soloistNumber);
}

std::string SoloistST2Name(int32_t soloistNumber) {
    return SoloistField(soloistNumber, kSoloistST2, kSoloistST2Size);
}

std::string LiveLayersFolderName(int32_t soloistNumber, bool includeVariationName) {
    // The folder is the soloist's ST2 file name without path or extension. When the soloist's memo
    // holds "^^" after its first character, the text before it, with trailing spaces removed, is
    // used instead. In that text, "%%" separates the variation, which is kept after a space only
    // when asked. The result always ends in '/'.
    std::string folder =
        StripExtension(FileOnly(SoloistField(soloistNumber, kSoloistST2, kSoloistST2Size)));
    const std::string memo = SoloistField(soloistNumber, 0, kSoloistMemoSize);
    const size_t marks = memo.find("^^", 1);
    if (marks != std::string::npos) {
        std::string name = memo.substr(0, marks);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\0'))
            name.pop_back();
        const size_t variation = name.find("%%");
        if (variation != std::string::npos) {
            const std::string rest = name.substr(variation + 2);
            name = name.substr(0, variation);
            if (includeVariationName)
                name += " " + rest;
        }
        folder = name;
    }
    return folder + "/";
}

std::string DisplayLiveLayersFolderName(int32_t soloistNumber) {
    std::string name = LiveLayersFolderName(soloistNumber, true);
    // Drops the trailing '/' and shows any remaining "%%" as two spaces.
    name.pop_back();
    const size_t marks = name.find("%%");
    if (marks != std::string::npos)
        name.replace(marks, 2, "  ");
    return name;
}
