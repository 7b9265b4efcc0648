/*
 * Builds the whole song file in memory and then writes it in one call. BuildSongFileImage packs
 * the settings into a linear array and converts that into the raw settings area, then rejects an
 * area that is too large. It then appends the melody events, an end event when there is a melody,
 * the soloist events and the lyric and meta records. It finishes with a four-byte trailer.
 * writeFile wraps the build: it sets the MAINWAV name lock, hides LiveChart tracks that are left
 * out, runs the pre-save hook and strips the bar lyrics. After building, it checks disk room,
 * saves through SaveFileSafely and reports any problems. Finally it restores the lock flag and the
 * hidden event counts.
 */
#include "song/files/song_file_writer.h"

#include <array>
#include <cstring>
#include <filesystem>

#include "core/files/safe_save.h"
#include "core/globals_gen.h"
#include "core/string_lookup.h"
#include "platform/user_notices.h"
#include "song/files/settings_area_codec.h"
#include "song/files/song_file_layout.h"
#include "song/files/song_lifecycle.h"
#include "song/files/song_meta_chunks.h"
#include "song/pending_application_core.h"
#include "song/pending_audio_engine.h"
#include "song/pending_recorded_parts.h"
#include "song/pending_shell.h"
#include "song/pending_song_document.h"
#include "song/settings/bar_lyrics.h"
#include "song/settings/song_reset.h"
#include "song/settings/song_settings.h"
#include "song/settings/song_settings_area.h"
#include "song/tracks/track_store.h"

using namespace songfile;

namespace {

constexpr int32_t kSavingSong = 2751;
constexpr int32_t kDiskFull = 636;
constexpr uint8_t kMelody = 5;
constexpr uint8_t kSoloist = 6;

// Low byte first: 0x1234 is appended as 0x34 then 0x12.
void AppendU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// Grows the buffer once, then copies the first kEventSize bytes of each event read through ReadEvt
// into place. Event pos lands at offset at + pos * kEventSize, so the track's events appear in
// their stored order.
void AppendEvents(std::vector<uint8_t>& out, uint8_t tk) {
    TTrack& t = *Tr[tk];
    const size_t at = out.size();
    out.resize(at + size_t(t.PlayEvCount) * kEventSize);
    for (uint32_t pos = 0; pos < t.PlayEvCount; ++pos) {
        BigEvent ev{};
        t.ReadEvt(ev, static_cast<uint16_t>(pos));
        std::memcpy(out.data() + at + pos * kEventSize, &ev, kEventSize);
    }
}

// A LiveCharts melody or soloist without audio behind it is not saved.
bool LiveChartTrackIsLeftOut(uint8_t tk) {
    // Left out only when the track is a LiveChart track that is either unlocked or has no recorded
    // phrases, and it also has no performance audio.
    const TTrack& t = *Tr[tk];
    return t.trLiveChart && (!TrackLocked(tk) || RecordedPartPhraseCount(tk) == 0) &&
           !gPerfTrackExists(tk);
}

// The space query uses the file's folder, or the current folder when the name has none. Any error
// from the query answers true, so the save is still attempted when free space cannot be measured.
bool EnoughRoomFor(const std::string& fileName, uint64_t needed) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
    if (folder.empty())
        folder = std::filesystem::current_path(ec);
    const auto space = std::filesystem::space(folder, ec);
    return ec || space.available >= needed;
}

}  // namespace

// A melody here means events that come from no LiveLayer or MegaLayer part and from no loop
// string.
bool TrackHasaMelody(uint8_t track) {
    return Tr[track]->PlayEvCount > 0 && !KQUsingLiveLayer(track) && !MegaLayer(track) &&
           GetAnyLoopStringsForTrack(track).empty();
}

// For example, events on track 5 that pass TrackHasaMelody give ".MG" followed by whatever StyleCh
// returns; with neither track passing, the text is ".SG" plus that character.
std::string SongExt() {
    const bool melody = TrackHasaMelody(kMelody) || TrackHasaMelody(kSoloist);
    return std::string(melody ? ".MG" : ".SG") + StyleCh();
}

bool BuildSongFileImage(std::vector<uint8_t>& image, ReadProblems& problems) {
    // The linear array is static, so it is kept between calls and is not cleared here;
    // NewPutVariablesIntoLinearArray reports how many of its bytes are used.
    static std::array<uint8_t, kLinearArraySize> linear;
    const uint16_t used = NewPutVariablesIntoLinearArray(linear.data());
    image = GetRawArrayfromLinearArray(linear.data(), used);
    const size_t rawSize = image.size();
    // The limit applies to the packed area, not the linear array. On failure the image is emptied,
    // so the caller never gets a partial file.
    if (rawSize > size_t(kMaxSettingsArea)) {
        problems.push_back("The song settings are too large to save (" + std::to_string(rawSize) +
                           " bytes packed, at most " + std::to_string(kMaxSettingsArea) +
                           "). Shorten the bar lyrics or remove bar settings, then save again.");
        image.clear();
        return false;
    }
    // The melody count is read before appending because the end event and the trailer both depend
    // on it.
    const uint16_t melody = Tr[kMelody]->PlayEvCount;
    AppendEvents(image, kMelody);
    if (melody > 0) {
        BigEvent end{};
        end.Stamp = kEndEventStamp;
        const auto* bytes = reinterpret_cast<const uint8_t*>(&end);
        image.insert(image.end(), bytes, bytes + kEventSize);
    }
    AppendEvents(image, kSoloist);
    WriteLyricsToFile(image);
    WriteSmallMetasToFile(image);
    WriteBigMetaToFile(image, problems);
    // For example, 10 melody and 4 soloist events give 10 + 4 + 1 = 15, the 1 being the end event.
    // With no melody, only the soloist count is used.
    const uint32_t events = melody + Tr[kSoloist]->PlayEvCount + (melody > 0 ? 1 : 0);
    // The trailer is the last four bytes of the file: the packed settings size, then the event
    // count, each cut to 16 bits.
    AppendU16(image, static_cast<uint16_t>(rawSize));
    AppendU16(image, static_cast<uint16_t>(events));
    return true;
}

bool writeFile(const std::string& fileName) {
    DealWithTrackIsSoloistGeneratedLiveLayer();
    // The old value of the lock flag is restored after the save, whatever the outcome.
    const bool lockedName = LockMAINWAVName;
    LockMAINWAVName = true;
    // These counts are kept so that LiveChart tracks zeroed just below get their events back after
    // the save.
    const uint16_t keptCounts[2] = {Tr[kMelody]->PlayEvCount, Tr[kSoloist]->PlayEvCount};
    if (!JVWI->LiveChartsSaveMGU) {
        for (uint8_t tk : {kMelody, kSoloist}) {
            if (LiveChartTrackIsLeftOut(tk))
                Tr[tk]->PlayEvCount = 0;
        }
    }
    // The pre-save hook runs before the build so that the settings it stores (soloist, reverb,
    // form, audio tempo) are part of the image.
    MajorHookPRESaveOfFile(fileName);
    StatusText(SR80(kSavingSong));
    for (auto& line : BarLyricLines())
        line.assign(StripEndingSpaces(line.view(), kBarLyricMax));

    std::vector<uint8_t> image;
    ReadProblems problems;
    bool written = false;
    // On a build failure, only the first problem is shown. The 1000 extra bytes asked for in the
    // space check are a margin beyond the image itself.
    if (!BuildSongFileImage(image, problems)) {
        Notices().showMessage(problems.front(), "");
    } else if (!EnoughRoomFor(fileName, image.size() + 1000)) {
        Notices().showMessage(SR80(kDiskFull), "");
    } else if (const SaveOutcome saved = SaveFileSafely(fileName, image.data(), image.size());
               !saved.ok()) {
        Notices().showMessage(SaveFailureMessage(fileName, saved), "");
    } else {
        // Problems gathered by a build that succeeded are shown together, separated by "\r". The
        // saved hook receives the song's big name, not the fileName argument.
        written = true;
        std::string text;
        for (const std::string& p : problems)
            text += (text.empty() ? "" : "\r") + p;
        if (!text.empty())
            Notices().showMessage(text, "");
        MajorHookASongFileHasBeenSaved(NewVar->gUserSongNameBig.str());
    }
    StatusText("");
    LockMAINWAVName = lockedName;
    // Only a track whose count is still zero gets its kept count back. A track that was empty
    // before the save stays empty, because its kept count is zero.
    if (!JVWI->LiveChartsSaveMGU) {
        for (int i = 0; i < 2; ++i) {
            TTrack& t = *Tr[kMelody + i];
            if (t.PlayEvCount == 0)
                t.PlayEvCount = keptCounts[i];
        }
    }
    return written;
}
