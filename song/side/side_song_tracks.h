// The side song's own tracks: a second song read beside the current one
// keeps its events in XBTr, 29 reduced tracks of at most six pages of 5,000
// events each (the paging and compose rules of the song's tracks without
// their locks), and copies of them go into the current song for import.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/record_types.h"
#include "core/records_gen.h"

constexpr int kXBTrackCount = 29;
constexpr int kXBPages = 6;
constexpr uint16_t kXBPageSize = 5000;

struct TXBTrack {
    explicit TXBTrack(uint16_t pageSize) : TrChunkSize(pageSize) {}

    std::array<std::unique_ptr<BigEvent[]>, kXBPages> pages;  // page 0 is Evt
    std::unique_ptr<PArray<PArray<int16_t, 0, 1>, 0, 127>> OffLoc;
    uint16_t TrChunkSize;
    uint16_t PlayEvCount = 0;
    uint16_t xPlayHd = 0;
    uint16_t LiveHd = 0;
    uint8_t TrackNum = 0;
    uint8_t CurMode = 0, CurByte = 0, CurStatus = 0, CurNote = 0, CurVel = 0, CurEvSize = 0;
    int32_t CurTime = 0;
    bool ComposingNow = false;
    bool xEnabled = true;
    bool TrkFull = false;
    uint8_t Chan = 1, Patc = 0, Bank0 = 0, Bank32 = 0, Reve = 40, Flan = 0, Volu = 127;
    int32_t Octa = 0, Pann = 0, HoldIndex = 0, HoldStartTime = 0, HoldPendingChord = 0;
    bool InstUsedSometime = false;
    bool InstUsedInThisStyle = false;

    // Reading a position past the sixth page leaves `ev` unchanged.
    void ReadEvt(BigEvent& ev, uint16_t pos);
    void WriteEvt(const BigEvent& ev, uint16_t pos);
    bool InitANewChunkIfRequired(uint8_t page);
    void SetTrackFullCondition();
    void BlankTrack();
    void BlankOffLoc();
    void PrepareTrackToCompose();
    void FinishTrackCompose();
    uint16_t FirstPosAfterTick(uint8_t theTrack, int32_t theTick);
    // The page holding `pos` (allocated when needed); null past the sixth.
    BigEvent* PageFor(uint16_t pos);
};

extern std::array<std::unique_ptr<TXBTrack>, kXBTrackCount> XBTr;

// Creates the 29 side tracks with their first pages; false when memory is
// short.
bool XBOnceOnlyInitAllTracks();
void FreeMemoryOFXBTrack(uint8_t track);
int32_t xbPlayEvCount(uint8_t track);
void xbGetEvent(uint8_t track, uint16_t index, BigEvent& ev);

// Current-song track `dest` becomes a copy of side track `source` without
// its deleted events.
void CopyXBTtrToTr(uint8_t source, uint8_t dest);
// Merges the side melody and soloist (cut to a tick range when both ends
// are above 0, shifted by destTickOffset) into the current song's.
void XBCopyTracks(int32_t sourceStartTickOnBarLine, int32_t sourceEndTickOnBarLine,
                  int32_t sourceLeadInTicks, int32_t destTickOffset);
