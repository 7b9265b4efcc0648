/*
 * Handles two jobs that run when a style changes or a pattern is captured.
 * xReQuantizeMelodyIfNeeded compares the new style's feel with the melody's last known feel, then
 * offers or performs a swing/even requantise of the melody tracks. It also offers a 4/4-waltz
 * change when the beat count differs, and finally records the style's feel in MelodyIsStraight.
 * BU2ToTS runs a Capture over scratch track 9, which copies the track's events from an offset into
 * TS, shifted two bars later. Each captured note gets a velocity-0 note-off at its end, placed in
 * time order.
 */
#include "arrange/melody_requantise.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "arrange/style_file/style_format.h"
#include "arrange/style_file/style_opening.h"
#include "core/flash_messages.h"
#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "song/pending_application_core.h"
#include "song/pending_midi_playback.h"
#include "song/settings/style_switch.h"
#include "song/tracks/track_store.h"

namespace {

constexpr uint8_t kMelody = 5;
constexpr uint8_t kSoloist = 6;
constexpr uint8_t kEmbellishedMelody = 18;
constexpr uint8_t kScratch = 9;
constexpr uint8_t kToSwing = 1;
constexpr uint8_t kToEven = 2;
// At most 21 notes can be sounding at once during a capture; a note beyond that gets no note-off.
constexpr int kOffSlots = 21;
constexpr int kTSLast = 200;
// TS entries 0 to 200 are used. Reading stops once 196 are filled and note-offs are only added
// below that, so the closing bar line and end marker still fit.
constexpr int kTSFullAt = 196;
constexpr uint8_t kBarLine = 0xF9;
constexpr uint8_t kEnd = 0xFC;

bool HasMelody(uint8_t tk, int atLeast) {
    const TTrack* t = Tr[tk];
    return t && t->PlayEvCount >= atLeast && !t->trLiveChart;
}

// MELX must name the track before QuantizeTheMelody runs.
void QuantizeTrack(uint8_t tk, uint8_t type) {
    MELX = tk;
    QuantizeTheMelody(type);
}

// One run of the capture.
class Capture {
  public:
    Capture(int32_t offset) : offset_(offset) {
        // At 120 ticks per beat this is two bars of the style: 960 in 4/4, 720 in 3/4.
        ticksOf2Bars_ = StyleBeats * 240;
        length_ = ticksOf2Bars_;
        if (SzGen != 0 && SSRow > 3 && SSRow < 40) {
            const int top = TopRowOfSSRow[SSRow];
            if (SSRow != top + 8) {
                static constexpr int kRowDuration[4] = {8, 4, 2, 1};
                static constexpr int kWaltzRowDuration[4] = {6, 3, 2, 1};
                // A row below its top row picks a shorter capture from (SSRow - top) % 4, except
                // row top+8, which keeps two bars. In 4/4, top+1 gives 4 beats (480 ticks); in
                // 3/4, top+0 gives 6 beats (720).
                const int k = (SSRow - top) % 4;
                length_ = 120 * (StyleBeats == 3 ? kWaltzRowDuration[k] : kRowDuration[k]);
            }
        }
        std::fill(std::begin(off_), std::end(off_), -1);
    }

    void Run() {
        TTrack& t = *Tr[kScratch];
        t.xPlayHd = 0;
        for (int i = 0; i <= kTSLast; ++i)
            (*TS)[i] = TimeStampedEvents{};
        // The first two bars of TS hold only bar lines, captured events are stamped two bars
        // later, and the end marker sits at four bars.
        Put(StyleBeats * 120, kBarLine, 0, 0);
        Put(ticksOf2Bars_, kBarLine, 0, 0);
        for (uint16_t i = 0; i < t.PlayEvCount && head_ < kTSFullAt; ++i) {
            BigEvent ev{};
            t.ReadEvt(ev, i);
            const int32_t stamp = Relative(ev.Stamp);
            if (stamp < 0)
                continue;
            // Note-offs due at or before this event go in first, which keeps TS in time order;
            // reading stops at the first event past the capture length.
            PutOnAnyNoteOffsLessEqualTo(stamp);
            if (stamp >= length_)
                break;
            Put(stamp + ticksOf2Bars_, ev.Data[0], ev.Data[1], ev.Data[2]);
            if (IsMIDINote(ev))
                AddNoteOffToOffLocations(i);
        }
        // Every note still sounding ends, at the two-bar line at the latest.
        PutOnAnyNoteOffsLessEqualTo(INT32_MAX);
        Put(StyleBeats * 480, kBarLine, 0, 0);
        Put(StyleBeats * 480, kEnd, 0, 0);
        // StampCount is the index of the last entry written.
        StampCount = head_ - 1;
    }

  private:
    // A stamp relative to the offset; a little early counts as the start.
    int32_t Relative(int32_t stamp) const {
        if (offset_ == 0)
            return stamp;
        const int32_t r = stamp - offset_;
        // With an offset of 1920 and an xImportEarlyNotes of 10, a stamp of 1915 (-5) counts as 0
        // and a stamp of 1900 (-20) is skipped.
        return r < 0 && -r <= JVWI->xImportEarlyNotes ? 0 : r;
    }

    void Put(int32_t stamp, uint8_t status, uint8_t d1, uint8_t d2) {
        if (head_ > kTSLast)
            return;
        TimeStampedEvents& e = (*TS)[head_++];
        e.Stamp = stamp;
        e.Data[0] = status;
        e.Data[1] = d1;
        e.Data[2] = d2;
        e.Data[3] = 0;
    }

    void AddNoteOffToOffLocations(uint16_t index) {
        // Takes the first free slot; when all 21 are taken the note is dropped without notice.
        for (int& slot : off_) {
            if (slot == -1) {
                slot = index;
                return;
            }
        }
    }

    void PutOnAnyNoteOffsLessEqualTo(int32_t theStamp) {
        TTrack& t = *Tr[kScratch];
        // Each round emits the pending note that ends earliest, if it ends by theStamp, with ties
        // going to the later slot. Its off keeps the note's status and pitch with velocity 0. The
        // off is stamped no later than the capture's two-bar end, plus the two-bar shift.
        while (true) {
            int best = -1;
            int32_t bestEnd = 0;
            for (int k = 0; k < kOffSlots; ++k) {
                if (off_[k] == -1)
                    continue;
                BigEvent ev{};
                t.ReadEvt(ev, uint16_t(off_[k]));
                const int32_t start = Relative(ev.Stamp);
                if (start < 0)
                    continue;
                const int32_t end = start + ev.Dur;
                if (best < 0 || end <= bestEnd) {
                    best = k;
                    bestEnd = end;
                }
            }
            if (best < 0 || bestEnd > theStamp)
                return;
            BigEvent ev{};
            t.ReadEvt(ev, uint16_t(off_[best]));
            if (head_ <= kTSFullAt - 1)
                Put(std::min(bestEnd, ticksOf2Bars_) + ticksOf2Bars_, ev.Data[0], ev.Data[1], 0);
            // The slot is freed even when TS had no room, so the loop always ends.
            off_[best] = -1;
        }
    }

    int32_t offset_;
    int32_t ticksOf2Bars_ = 0;
    int32_t length_ = 0;
    int head_ = 0;
    int off_[kOffSlots];
};

}  // namespace

void xReQuantizeMelodyIfNeeded() {
    // At level 0 MelodyIsStraight is left as it was.
    if (SongQuantizeMelodyLevel == 0)
        return;
    AssignF4StyleIsStraight(false);
    const bool melody = HasMelody(kMelody, 2) || HasMelody(kSoloist, 2);
    const bool ask = !InSelectSoloist && !DoingJukeBoxPlay;
    // The melody or soloist track must hold at least two events and not be a live chart.
    if (melody && StyleEnabled() && LoadStyleQuestionsOK && !InGenerateSoloChosen) {
        uint8_t type = 0;
        // A swing style over a straight melody asks for swing; a straight style over a swung
        // melody asks for even.
        if (!F4StyleIsStraight && MelodyIsStraight)
            type = kToSwing;
        else if (F4StyleIsStraight && !MelodyIsStraight)
            type = kToEven;
        // The 4/4-waltz offer depends only on the beat count changing and on no soloist selection
        // or jukebox play being under way.
        if (LastStyleStyleBeats != StyleBeats && ask) {
            if (StyleBeats == 4)
                FlashMessageImportantAction(
                    "The new style is 4/4. Click here is you want to change the Melody from Waltz "
                    "to 4/4.",
                    15000, 4);
            else if (StyleBeats == 3)
                FlashMessageImportantAction(
                    "The new style is a 3/4 Waltz. Click here if you want to OK to change Melody "
                    "from 4/4 to Waltz.",
                    15000, 3);
        }
        // Level 1 only offers the change, passing the type through FlashMessageData; any other
        // level converts the tracks at once.
        if (type != 0 && SongQuantizeMelodyLevel == 1) {
            if (ask) {
                FlashMessageData = type;
                FlashMessageImportantAction(std::string("Click here to change the melody to ") +
                                                (type == kToSwing ? "Swing" : "Straight") + " feel",
                                            15000, 5);
            }
        } else if (type != 0) {
            if (MelIsEmb)
                QuantizeTrack(kEmbellishedMelody, type);
            QuantizeTrack(kMelody, type);
            QuantizeTrack(kSoloist, type);
        }
    }
    // This is recorded whether or not anything changed, so the next call compares against this
    // style's feel.
    MelodyIsStraight = F4StyleIsStraight;
}

void BU2ToTS(int32_t offset) {
    // Nothing is captured without the TS table or scratch track 9.
    if (!TS || !Tr[kScratch])
        return;
    Capture(offset).Run();
}
