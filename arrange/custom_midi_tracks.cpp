/*
 * Writes a song track from a part of another style. For each track 0..6 that names a custom MIDI
 * style, that style is loaded for the time being, and the bass and drum loops write its source
 * track while the other style tracks are locked. The result is copied to the destination and moved
 * to the destination's channel. When source and destination differ, the source track is parked on
 * track 26, and the source's rest bits are swapped with the destination's. After writing, the
 * parked track and both rest tables are put back.
 */
#include "arrange/custom_midi_tracks.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "arrange/bass_generation_loop.h"
#include "arrange/drum_track_loop.h"
#include "arrange/drum_writer.h"
#include "arrange/style_file/style_format.h"
#include "arrange/style_file/style_storage.h"
#include "core/flash_messages.h"
#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "core/style_lookup.h"
#include "song/pending_strips_menus.h"
#include "song/settings/song_settings.h"
#include "song/style/song_style.h"
#include "song/style/style_substitutes.h"
#include "song/tracks/track_locks.h"
#include "song/tracks/track_store.h"

namespace {

// Holds a copy of the source track while the loops overwrite it.
constexpr uint8_t kParkingTrack = 26;
constexpr uint8_t kStyleTracks = 5;
constexpr uint8_t kLockedAsMIDI = 1;

// Both rest tables, kept whole while a part is borrowed.
struct SavedRests {
    std::vector<uint8_t> played, sheet;

    SavedRests() {
        played.assign(reinterpret_cast<const uint8_t*>(&Shared->xRCRestNumber),
                      reinterpret_cast<const uint8_t*>(&Shared->xRCRestNumber) +
                          sizeof(Shared->xRCRestNumber));
        if (RestNumber)
            sheet.assign(reinterpret_cast<const uint8_t*>(RestNumber),
                         reinterpret_cast<const uint8_t*>(RestNumber) + sizeof(*RestNumber));
    }
    void Restore() const {
        std::memcpy(&Shared->xRCRestNumber, played.data(), played.size());
        if (RestNumber && !sheet.empty())
            std::memcpy(RestNumber, sheet.data(), sheet.size());
    }
};

// The style tracks other than the source, locked as MIDI for the run.
class OtherTracksLocked {
  public:
    explicit OtherTracksLocked(uint8_t src) : src_(src) {
        for (uint8_t i = 0; i < kStyleTracks; ++i) {
            locked_[i] = GetSongByte(v7::kTrackLocked + i);
            type_[i] = GetSongByte(v7::kLockType + i);
            if (i == src_)
                continue;
            SetSongByte(v7::kTrackLocked + i, 1);
            SetSongByte(v7::kLockType + i, kLockedAsMIDI);
        }
    }
    ~OtherTracksLocked() {
        for (uint8_t i = 0; i < kStyleTracks; ++i) {
            SetSongByte(v7::kLockType + i, type_[i]);
            SetSongByte(v7::kTrackLocked + i, locked_[i]);
        }
    }

  private:
    uint8_t src_;
    uint8_t locked_[kStyleTracks] = {};
    uint8_t type_[kStyleTracks] = {};
};

// File name without its folder or extension, in capitals. For example, "styles/Foo.sty" gives
// "FOO"; a path with no separator is used whole.
std::string StemOf(const std::string& path) {
    std::string name = path.substr(path.find_last_of("/\\") + 1);
    name = name.substr(0, name.find('.'));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return name;
}

// The borrowed part plays on the destination's channel, with its instrument.
void MoveToChannelOf(uint8_t tk, uint8_t fromChannel) {
    TTrack& t = *Tr[tk];
    if (t.Chan < 1 || t.Chan > 16 || fromChannel < 1 || fromChannel > 16)
        return;
    for (uint16_t i = 0; i < t.PlayEvCount; ++i) {
        BigEvent ev{};
        t.ReadEvt(ev, i);
        if (ev.Data[0] >= 0x80 && ev.Data[0] <= 0xEF && (ev.Data[0] & 0x0F) == fromChannel - 1) {
            ev.Data[0] = uint8_t((ev.Data[0] & 0xF0) | (t.Chan - 1));
            t.WriteEvt(ev, i);
        }
    }
}

// Runs the loops with the other style loaded; false when it would not load.
bool WriteSourceTrack(uint8_t dest, uint8_t src, const std::string& name) {
    NewVar->NeedToLoadStyleName = name;
    CustomMIDIWritingTrack = src;
    LoadTemporaryStyle();
    // Compares the file names to check which style was actually loaded, so a style that failed to
    // load is not mistaken for the wanted one.
    const bool loaded =
        NewVar->StyleIsTemporary && StemOf(NV->gUserSTYNameBig.str()) == StemOf(name);
    if (loaded) {
        Tr[src]->PrepareTrackToCompose();
        ThisTickTotal = 0;
        {
            // The locks are released before FinishTrackCompose runs.
            OtherTracksLocked locks(src);
            AssignPanicLocations();
            ReInitializeTheStyleEd();
            WriteBassTrack();
            LDMaxBars = 1;
            LDTwoBarsWritten = false;
            WriteDrumTrack();
        }
        Tr[src]->FinishTrackCompose();
    } else {
        FlashMessage(TkName(dest) + " track. Custom MIDI style could not be loaded: " + name,
                     10000);
    }
    // Runs whether or not the load worked, so the song's own style always comes back.
    RestoreStyle();
    CustomMIDIWritingTrack = 99;
    return loaded;
}

}  // namespace

// Swaps two bits. For example, 0b0001 with bits 0 and 2 gives 0b0100; when both bits are the same,
// nothing changes.
uint8_t SwapRestByte(uint8_t aRest, uint8_t bit1, uint8_t bit2) {
    const bool a = (aRest >> bit1) & 1;
    const bool b = (aRest >> bit2) & 1;
    aRest = uint8_t(aRest & ~(1 << bit1) & ~(1 << bit2));
    return uint8_t(aRest | (b ? 1 << bit1 : 0) | (a ? 1 << bit2 : 0));
}

// Swaps the rest bits of two tracks in every bar and slot of both tables, so the source track is
// written with the destination's rests. Track numbers above 4 share bit 4.
void SwapRestData(uint8_t tk1, uint8_t tk2) {
    tk1 = std::min<uint8_t>(tk1, 4);
    tk2 = std::min<uint8_t>(tk2, 4);
    for (int slot = 1; slot <= 4; ++slot) {
        if (RestNumber) {
            for (int bar = 1; bar <= 255; ++bar)
                (*RestNumber)[bar][slot] = SwapRestByte((*RestNumber)[bar][slot], tk1, tk2);
        }
        for (int bar = 1; bar <= 2000; ++bar)
            Shared->xRCRestNumber[bar][slot] =
                SwapRestByte(Shared->xRCRestNumber[bar][slot], tk1, tk2);
    }
}

void WriteCustomMIDITrack(uint8_t DestTrack) {
    if (DestTrack > 6 || TrackLocked(DestTrack))
        return;
    const std::string style = GetCustomMIDIStyleForTrack(DestTrack);
    if (style.empty())
        return;
    const std::string name = AddSTY(style);
    if (!StyleExists(name)) {
        FlashMessage(TkName(DestTrack) + " track. Custom MIDI style is not found: " + name, 10000);
        return;
    }
    // The source must be a style track, because only style tracks are written by the loops.
    const uint8_t src = GetcMIDITrackNumInStyleForTrack(DestTrack);
    // Only the style tracks can be written by the loops.
    if (src >= kStyleTracks)
        return;
    WritingCustomMIDI = true;
    const SavedRests rests;
    const bool same = DestTrack == src;
    // Read before writing, because the copied events are still on the source's channel.
    const uint8_t sourceChannel = Tr[src]->Chan;
    if (!same) {
        CopyTrack(src, kParkingTrack);
        SwapRestData(src, DestTrack);
    }
    const bool written = WriteSourceTrack(DestTrack, src, name);
    // On success the written part goes to the destination; the source is then restored from the
    // parking track in every case.
    if (!same) {
        if (written) {
            CopyTrack(src, DestTrack);
            MoveToChannelOf(DestTrack, sourceChannel);
        }
        CopyTrack(kParkingTrack, src);
        KillTrack(kParkingTrack);
        rests.Restore();
    }
    WritingCustomMIDI = false;
}

void WriteCustomMIDITracks() {
    for (uint8_t tk = 0; tk <= 6; ++tk) {
        if (!GetCustomMIDIStyleForTrack(tk).empty())
            WriteCustomMIDITrack(tk);
    }
}

// Reports the same missing styles that WriteCustomMIDITrack would skip, without writing anything.
void FlashMessagesForMissingCustomMIDITracks() {
    for (uint8_t tk = 0; tk <= 6; ++tk) {
        const std::string style = GetCustomMIDIStyleForTrack(tk);
        if (style.empty())
            continue;
        const std::string name = AddSTY(style);
        if (!StyleExists(name))
            FlashMessageImportant(TkName(tk) + " track. Custom MIDI style is not found: " + name,
                                  10000);
    }
}
