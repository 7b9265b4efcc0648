/*
 * Builds the song's kTrackCount tracks once at start-up, with an event page size scaled to free
 * memory. AvailableMemoryBytes reads MemAvailable from /proc/meminfo and falls back to sysconf.
 * ChooseTrChunkSize maps that byte count to a page size. OnceOnlyInitAllTracks then creates each
 * track with CreateTrack and, if any creation fails, frees them all through ReleaseAllTracks so Tr
 * is left empty again.
 */
#include "song/tracks/track_init.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

#include "song/pending_mixer_windows.h"
#include "song/tracks/track_store.h"

namespace {

// Default channel and patch per track number. kDefPatc lists seven values, so tracks 7 and up get
// patch 0.
constexpr uint8_t kDefChan[kTrackCount] = {2, 10, 3, 6, 7, 4, 8, 1, 5, 8, 1, 1, 1, 1, 1,
                                           1, 1,  1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
constexpr uint8_t kDefPatc[kTrackCount] = {33, 0, 1, 25, 49, 12, 1};

// Tr[index] is set before the page and OffLoc allocations, so on a later failure ReleaseAllTracks
// still finds the track and frees whatever was allocated.
bool CreateTrack(int index, uint16_t chunkSize) {
    auto* track = new (std::nothrow) TTrack(chunkSize);
    if (!track) {
        return false;
    }
    Tr[index] = track;
    track->Evt = new (std::nothrow) BigEvent[chunkSize];
    track->OffLoc = new (std::nothrow) PArray<PArray<int16_t, 0, 1>, 0, 127>;
    if (!track->Evt || !track->OffLoc) {
        return false;
    }
    std::memset(static_cast<void*>(track->Evt), 0, sizeof(BigEvent) * chunkSize);
    std::memset(track->OffLoc, 0, sizeof *track->OffLoc);
    track->TrackNum = static_cast<uint8_t>(index);
    track->xEnabled = true;
    track->Chan = kDefChan[index];
    track->Patc = kDefPatc[index];
    track->Reve = 40;
    track->Volu = 90;
    // Runs only after Evt and OffLoc exist and the defaults are set, since it resets compose state
    // on the finished track.
    track->PrepareTrackToCompose();
    return true;
}

}  // namespace

uint64_t AvailableMemoryBytes() {
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        // A prefix test. substr(13) skips the 13 characters of "MemAvailable:", and the value is
        // in KiB, hence the multiplication by 1024.
        if (line.rfind("MemAvailable:", 0) == 0) {
            std::istringstream fields(line.substr(13));
            uint64_t kib = 0;
            if (fields >> kib) {
                return kib * 1024;
            }
        }
    }
    // Used when /proc/meminfo is missing or has no readable line. Answers 0 if either sysconf
    // query fails.
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? uint64_t(pages) * uint64_t(pageSize) : 0;
}

// Halves both the page size and the memory needed on each step. 950,000 bytes or more gives 5000;
// 475,000 gives 2500; 237,500 gives 1250; less gives 0.
uint16_t ChooseTrChunkSize(uint64_t availableBytes) {
    uint16_t events = 5000;
    uint64_t need = 950000;
    for (int halvings = 0; halvings < 3; ++halvings, events /= 2, need /= 2) {
        if (availableBytes >= need) {
            return events;
        }
    }
    return 0;
}

bool OnceOnlyInitAllTracks() {
    return OnceOnlyInitAllTracks(AvailableMemoryBytes());
}

bool OnceOnlyInitAllTracks(uint64_t availableBytes) {
    // A present Tr[0] marks the tracks as already built.
    if (Tr[0]) {
        return true;
    }
    const uint16_t chunkSize = ChooseTrChunkSize(availableBytes);
    if (chunkSize == 0) {
        return false;
    }
    for (int i = 0; i < kTrackCount; ++i) {
        if (!CreateTrack(i, chunkSize)) {
            ReleaseAllTracks();
            return false;
        }
    }
    ResetMixUnlessValid();
    return true;
}

void ReleaseAllTracks() {
    for (auto*& track : Tr) {
        delete track;
        track = nullptr;
    }
}
