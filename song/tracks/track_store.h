// The song's 29 tracks of 12-byte events in pages, the compose mode through
// which generators fill them, and the whole-track operations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/records_gen.h"

constexpr int kTrackCount = 29;
constexpr int kLastPage = 12;  // pages 0..12
constexpr int kLyricTrack = 15;

// What happened to one write of an event.
enum class WriteResult { Written, Ignored, Dropped };

#pragma pack(push, 1)
// One track. The fields keep this order and width because the MIDI engine
// reads them directly.
struct TTrack {
    BigEvent* Evt;                                  // page 0
    PArray<BigEvent*, 1, kLastPage> EvtChunk;       // pages 1..12, null until used
    PArray<PArray<int16_t, 0, 1>, 0, 127>* OffLoc;  // pending note-ons, -1 = empty
    uint16_t TrChunkSize;
    uint16_t PlayEvCount;
    uint16_t xPlayHd;
    uint16_t LiveHd;
    uint8_t TrackNum;
    uint8_t CurMode;
    uint8_t CurByte;
    uint8_t CurStatus;
    uint8_t CurNote;
    uint8_t CurVel;
    uint8_t CurEvSize;
    int32_t CurTime;
    PBool ComposingNow;
    PBool xEnabled;
    PBool TrkFull;
    uint8_t Chan;
    uint8_t Patc;
    uint8_t Bank0;
    uint8_t Bank32;
    uint8_t Reve;
    uint8_t Flan;
    uint8_t AudioReverb;
    uint8_t Volu;
    int32_t Octa;
    int32_t Pann;
    int32_t HoldIndex;
    int32_t Tone;
    int32_t HoldStartTime;
    int32_t HoldPendingChord;
    PBool InstUsedSometime;
    PBool InstUsedInThisStyle;
    PBool trLiveChart;
    int16_t trLLNumUsedToGenerateThisTrack;
    PBool trTrackWasGeneratedByTheSoloist;
    PArray<PBool, 0, 4> trFutureBytes;

    explicit TTrack(uint16_t chunkSize);  // Init
    ~TTrack();                            // frees every page it owns
    TTrack(const TTrack&) = delete;
    TTrack& operator=(const TTrack&) = delete;

    // Events the track can hold: 13 pages.
    uint32_t Capacity() const { return uint32_t(TrChunkSize) * (kLastPage + 1); }

    void ReadEvt(BigEvent& ev, uint16_t pos);
    WriteResult WriteEvt(const BigEvent& ev, uint16_t pos);
    bool InitANewChunkIfRequired(uint8_t page);
    void SetTrackFullCondition();
    // True when writes to this track are ignored now (track locks).
    bool WritesAreIgnored() const;
    // Generation leaves the track alone: its writes are ignored, or the user
    // locked it and it is not the track a custom MIDI part is written into.
    bool LockedAgainstGeneration() const;

    // Compose mode.
    void PrepareTrackToCompose();
    void FinishTrackCompose();
    void AppendEvent(const BigEvent& ev);
    void AppendThisEv(int32_t stamp, uint8_t d0, uint8_t d1, uint8_t d2, int32_t dur);
    void AppendThisEvComplete(int32_t stamp, uint8_t d0, uint8_t d1, uint8_t d2, int32_t dur,
                              uint16_t scoreBits);
    void AddByteToTrack();
    void BackupCurrentTrackOneByte();
    void WriteCurEvent();
    void WriteCurEventNoteOff();
    void WriteCurEventComplete(uint16_t duration);
    void StartHolds(int32_t chord);
    void EndHolds();
    void BlankOffLoc();

    // Editing. None of the single-event operations changes PlayEvCount.
    // InsertEvent answers false when it inserted nothing (bad position, full
    // or locked track); only then must the caller leave the count alone.
    bool InsertEvent(const BigEvent& ev, int32_t pos);
    void DeleteEvent(uint16_t pos);
    // DeleteEvent without the lyric step: the event leaves its place but a
    // lyric keeps its text (moving an event in time).
    void RemoveEvent(uint16_t pos);
    void DeleteEventsInRange(int32_t startTick, int32_t endTick);
    void BlankTrack();
    bool TransposeRange(int32_t tail, int32_t head, int32_t transpose);

    int32_t ReadNextNoteEv(BigEvent& ev, uint16_t index);

    // Direct access to the slot of a position inside the pages, allocating
    // the page; null past page 12 or when the page cannot be had.
    BigEvent* Slot(uint16_t pos);

  private:
    void FreePages();
    BigEvent* PageBase(uint32_t page) const;
    bool EnsurePages(uint32_t first, uint32_t last);
    void ShiftUp(uint32_t first, uint32_t last);
    void ShiftDown(uint32_t first, uint32_t last);
};
#pragma pack(pop)

static_assert(offsetof(TTrack, EvtChunk) == 8);
static_assert(offsetof(TTrack, OffLoc) == 104);
static_assert(offsetof(TTrack, TrChunkSize) == 112);
static_assert(offsetof(TTrack, CurTime) == 127);
static_assert(sizeof(TTrack) == 177);

// The start of compose mode that the song's tracks and the side song's
// share: no pending notes, the byte decoder at rest, writing from the start
// of an empty, enabled track. Each kind then frees its own extra pages.
template <typename Track>
void ResetComposeState(Track& track) {
    track.BlankOffLoc();
    track.CurMode = track.CurByte = track.CurStatus = track.CurNote = track.CurVel =
        track.CurEvSize = 0;
    track.CurTime = 0;
    track.xPlayHd = 0;
    track.PlayEvCount = 0;
    track.xEnabled = true;
    track.TrkFull = false;
    track.ComposingNow = true;
}

// The end of compose mode: what was written becomes the track's events.
template <typename Track>
void EndComposeState(Track& track) {
    if (!track.ComposingNow)
        return;
    track.PlayEvCount = track.xPlayHd;
    track.xPlayHd = 0;
    track.ComposingNow = false;
}

// The song's tracks, created once by OnceOnlyInitAllTracks.
extern TTrack* Tr[kTrackCount];
// Track 0..4 being written by a custom MIDI style, 99 = none.
extern uint8_t CustomMIDIWritingTrack;
// Whether CopyTrack carries the three extra values.
extern bool TrackCopyIncludeExtra;

// Event predicates and builders.
bool IsLyric(const BigEvent& ev);
bool IsMIDINote(const BigEvent& ev);
bool IsPatch(const BigEvent& ev);
bool IsEvDeleted(const BigEvent& ev);
void MarkEventDeleted(BigEvent& ev);
void MarkEventNotDeleted(BigEvent& ev);
int32_t IsPedal(const BigEvent& ev);
bool TransposeEvent(BigEvent& ev, int32_t transpose);
void MakeEv(BigEvent& ev, int32_t stamp, uint8_t status, uint8_t note, uint8_t vel, uint8_t track,
            uint16_t dur, uint16_t scoreBits);

// Byte `index` of the current style's option bytes: stored value - 1, or
// `fallback` when the byte is 0 (not set) or no style is loaded.
uint8_t GetStyleByte(int32_t index, uint8_t fallback);

// Index of the first event at or after `tick`, or the event count.
uint16_t FirstPosAfterTick(const TTrack& track, int32_t tick);
uint16_t FirstPosAfterTick(uint8_t track, int32_t tick);

int32_t EvStamp(uint8_t track, uint16_t index);
bool AnyTracksAreFull();
void PrepareAllTracksToCompose();
void MarkDeletedTrackTimes(uint8_t track, int32_t timeStart, int32_t timeEnd);
void FreeMemoryOFTrack(uint8_t track);
void KillTrack(uint8_t track);
void CleanUpTrack(uint8_t track);
void CopyTrack(uint8_t src, uint8_t dest);
void CopyTrackSimple(uint8_t src, uint8_t dest);
void CopyTrackTR(TTrack& src, TTrack& dest);
void CopyTrackWithFilter(uint8_t src, uint8_t dest, const bool chanOK[16], bool patches,
                         bool controllers, int32_t offset, bool includeEarlyControllersAndPatches,
                         int32_t offsetTrackTimes);
void OffsetTrackTimes(uint8_t track, int32_t offset);
void ReChannelTrack(uint8_t track, int32_t channel);
void MergeTracks(uint8_t src1, uint8_t src2, uint8_t dest, bool useIsEvDeletedRoutine);
void EraseMelody(uint8_t track, int32_t startTick, int32_t endTick);
void CopyMelodyToMelTrack(uint8_t track, int32_t startTick, int32_t endTick, int32_t toTick,
                          bool replaceOK);
int32_t ChasePatch(uint8_t track, int32_t tick, int32_t channel);
int32_t ChaseController(uint8_t track, uint8_t controller, int32_t tick, int32_t channel);

// An extra track outside Tr (undo copies): 5,000 events a page. Null when
// its first page or pending-note table cannot be allocated.
std::unique_ptr<TTrack> MakeANewtrack();

// Page allocation, replaceable so that tests can make it fail. The
// allocator returns `count` events or null.
using TrackPageAllocator = BigEvent* (*)(size_t count);
void SetTrackPageAllocator(TrackPageAllocator allocator);  // null = default
