/*
 * Compares the chords of the first chorus two bars at a time to number repeating two-bar units and
 * give them section letters, and works out the tick ranges of the first, middle and last choruses
 * so that melody events can be muted or erased. AssignTwoBarNum fills NV2->TwoBarNum and then
 * calls AssignABCForm, which turns pairs of those numbers into letters in NV2->ABC; ABCOfAnyBar
 * and ABCString only read ABC. ChorusStarts gives the start ticks of the second and the last
 * chorus, pulled back by the melody lead, and both CalculateMuteMelodyData and
 * GetStartTickEndTickForChoruses are built on it.
 */
#include "song/timeline/chorus_form.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/chord/chord_arrays.h"
#include "core/globals_gen.h"
#include "core/main_window_requests.h"
#include "core/questions.h"
#include "song/pending_application_core.h"
#include "song/pending_melody_tools.h"
#include "song/pending_midi_playback.h"
#include "song/pending_strips_menus.h"
#include "song/timeline/chord_timeline.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/event_editing.h"
#include "song/tracks/track_store.h"

namespace {

constexpr int32_t kUnused = 99;
constexpr int32_t kPickupLead = 30;
constexpr int32_t kSongEndTick = 0xFFFFF;
constexpr uint8_t kMelodyTrack = 5, kSoloistTrack = 6, kLyricsTrack = 15, kExtraTrack = 18;

// Keeps a played bar within 0..2000 before it indexes the per-bar chord tables.
int32_t Bounded(int32_t playedBar) {
    return std::clamp(playedBar, 0, 2000);
}

// StyleBeats with a floor of 1, so that the tick sums below never collapse to zero beats.
int32_t Beats() {
    return std::max<int32_t>(StyleBeats, 1);
}

// Ticks before a chorus start where melody notes still belong to it: a
// pickup in the bar before the first chorus, or the song's audio lead.
int32_t MelodyLead(bool isAudio) {
    int32_t lead = kPickupLead;
    // The first chorus start: two lead-in bars plus the bars before SongChorusBegin, at 120 ticks
    // per beat. With 4 beats and SongChorusBegin 1 this is 960; the pickup window is then
    // 450..930, and a note at 720 gives a lead of 960-720+30 = 270.
    const int32_t s = Beats() * 240 + (SongChorusBegin - 1) * Beats() * 120;
    TTrack* melody = Tr[kMelodyTrack];
    // Only the first 6 events are looked at, and the loop stops at the first note whether or not
    // it lies in the pickup window.
    for (uint16_t i = 0; melody && i < 6 && i < melody->PlayEvCount; ++i) {
        BigEvent ev;
        melody->ReadEvt(ev, i);
        if (!IsMIDINote(ev))
            continue;
        const int32_t tick = ev.Stamp;
        if (tick >= s - Beats() * 120 - kPickupLead && tick <= s - kPickupLead) {
            lead = s - tick + kPickupLead;
        }
        break;
    }
    // For audio, a forced lead-in setting replaces the lead worked out from the melody.
    if (isAudio && NewVar->ForceAudioLeadIn != 0)
        lead = NewVar->ForceAudioLeadIn;
    return lead;
}

std::pair<int32_t, int32_t> ChorusStarts(bool isAudio) {
    const int32_t lead = MelodyLead(isAudio);
    // The first value is the start of chorus 2 and the second the start of the last chorus, both
    // moved earlier by the same lead.
    return {TickOfAnyBar(BarOfBarChorus(SongChorusBegin, 2)) - lead,
            TickOfAnyBar(BarOfBarChorus(SongChorusBegin, SongTotalChoruses)) - lead};
}

}  // namespace

// Two beats match when their roots are equal and their scales fall in the same family; scale
// values above 19 are read as 19. Only the bars are bounded, not the beats.
bool ChordsSame(int32_t bar1, int32_t beat1, int32_t bar2, int32_t beat2) {
    bar1 = Bounded(bar1), bar2 = Bounded(bar2);
    const uint8_t scale1 = Shared->RCActualScale[bar1][beat1];
    const uint8_t scale2 = Shared->RCActualScale[bar2][beat2];
    return (*RCRoot)[bar1][beat1] == (*RCRoot)[bar2][beat2] &&
           FamilyScaleType[std::min<int>(scale1, 19)] == FamilyScaleType[std::min<int>(scale2, 19)];
}

// Both bars must sit at the same relative position in their parts. Beats 1..4 of each of the two
// bars are then compared.
bool ChordsSameFor2Bars(int32_t bar1, int32_t bar2) {
    if (RelBar(bar1) != RelBar(bar2))
        return false;
    for (int offset = 0; offset <= 1; ++offset) {
        for (int beat = 1; beat <= 4; ++beat) {
            if (!ChordsSame(bar1 + offset, beat, bar2 + offset, beat))
                return false;
        }
    }
    return true;
}

// Each unit is two bars from SongChorusBegin on. A unit takes the number of the first earlier unit
// with the same chords, otherwise the next new number, so the chord pattern AA BB AA CC gives 0,
// 1, 0, 2. Units left over keep 99.
void AssignTwoBarNum() {
    NV2->TwoBarNum.fill(kUnused);
    const int32_t begin = SongChorusBegin;
    // For example, a chorus from bar 1 to bar 32 gives 31/2+1 = 16 units; the count is capped at
    // 256.
    const int32_t units = std::min((SongChorusEnd - begin) / 2 + 1, 256);
    int32_t next = 0;
    for (int32_t i = 0; i < units; ++i) {
        int32_t number = -1;
        for (int32_t j = 0; j < i && number < 0; ++j) {
            if (ChordsSameFor2Bars(begin + 2 * j, begin + 2 * i))
                number = NV2->TwoBarNum[j];
        }
        NV2->TwoBarNum[i] = number >= 0 ? number : next++;
    }
    AssignABCForm();
}

// A section is the pair of numbers of a unit and the unit after it. Its letter is that pair's
// position in the list of distinct pairs. Only units that start at relative bar 1 or 2 and lie
// more than 3 bars before the next part marker get a letter; the others keep 99.
void AssignABCForm() {
    for (int i = 0; i <= 127; ++i)
        NV2->ABC[i] = kUnused;
    std::vector<std::pair<uint8_t, uint8_t>> known;
    // The scan stops at the first unit still marked 99.
    for (int i = 0; i <= 127 && NV2->TwoBarNum[i] != kUnused; ++i) {
        const int32_t bar = SongChorusBegin + 2 * i;
        if ((RelBar(bar) != 1 && RelBar(bar) != 2) || DistanceToNextPArtMarker(bar) <= 3)
            continue;
        const std::pair<uint8_t, uint8_t> section(uint8_t(NV2->TwoBarNum[i]),
                                                  uint8_t(NV2->TwoBarNum[i + 1]));
        const auto found = std::find(known.begin(), known.end(), section);
        // For a new pair this index equals the size before the push, so new sections get the
        // letters in order A, B, C.
        NV2->ABC[i] = static_cast<int32_t>(found - known.begin());
        if (found == known.end())
            known.push_back(section);
    }
}

// The number of bars to the next bar at relative bar 1, or to the first bar past RCTotalBarsPlus,
// capped at 16.
int32_t DistanceToNextPArtMarker(int32_t bar) {
    for (int32_t d = 1; d <= 16; ++d) {
        if (RelBar(bar + d) == 1 || bar + d > Shared->RCTotalBarsPlus)
            return d;
    }
    return 16;
}

// Searches back from the unit (capped at 255) to the nearest unit with a letter. When none is
// found it returns ABC[0], which can itself be 99.
int32_t ABCOfAnyBar(int32_t unit) {
    for (int32_t i = std::min(unit, 255); i >= 0; --i) {
        if (NV2->ABC[i] != kUnused)
            return NV2->ABC[i];
    }
    return NV2->ABC[0];
}

std::string ABCString(int32_t unit) {
    const int32_t v = unit >= 0 && unit <= 255 ? NV2->ABC[unit] : kUnused;
    if (v < 0 || v >= 30)
        return "[-]";
    // Section numbers 0..29 map to the letters from A on, so 2 becomes "[C]".
    return std::string("[") + static_cast<char>(65 + v) + "]";
}

// Only ever raises the chorus count, and does nothing while compiling. The melody, soloist, extra
// and lyrics tracks are shifted from the old count to the new one before the count is stored; the
// display is then refreshed and the played chords rebuilt.
void xForceToCorrectNumberOfChoruses() {
    if (ZQCompiling || !JVWI->ForceToNumberOfChoruses ||
        SongTotalChoruses >= JVWI->ForceToNumberOfChorusesNumber) {
        return;
    }
    JVWI->ForceToNumberOfChorusesNumber =
        std::clamp<uint8_t>(JVWI->ForceToNumberOfChorusesNumber, 1, 40);
    const int32_t oldCount = SongTotalChoruses, newCount = JVWI->ForceToNumberOfChorusesNumber;
    for (uint8_t track : {kMelodyTrack, kSoloistTrack, kExtraTrack, kLyricsTrack}) {
        AdjustMelXForChangedNumberOfChoruses(track, oldCount, newCount, false, false);
    }
    SongTotalChoruses = static_cast<uint8_t>(newCount);
    NV->gChar80.setText(std::to_string(newCount));
    TJVToolPanel_displayChorusStructure(false);
    AssignRCChords();
    ImmediatePlayBack = false;
}

void CalculateMuteMelodyData(bool possible, bool isAudio) {
    // Fewer than 3 choruses leaves no middle chorus, so both ticks are zeroed.
    if (!possible || SongTotalChoruses < 3) {
        Shared->TickToStartMuteMelody = Shared->TickToEndMuteMelody = 0;
        return;
    }
    const auto [start, end] = ChorusStarts(isAudio);
    Shared->TickToStartMuteMelody = start;
    Shared->TickToEndMuteMelody = end;
}

void GetStartTickEndTickForChoruses(uint8_t firstMiddleLast, int32_t& startTick, int32_t& endTick,
                                    bool isAudio) {
    const auto [secondChorus, lastChorus] = ChorusStarts(isAudio);
    // Any other selector leaves both ticks as the caller set them.
    switch (firstMiddleLast) {
        case 0:
            startTick = 0, endTick = secondChorus;
            break;
        case 1:
            startTick = secondChorus, endTick = lastChorus;
            break;
        case 2:
            startTick = lastChorus, endTick = kSongEndTick;
            break;
        default:
            break;
    }
}

void DeleteMiddleChorusesOfMelody(uint8_t track, bool ask, uint8_t firstMiddleLast) {
    const uint8_t shown = GetNWTrk();
    // Switches the notation track to the target for the question and the erase, then restores the
    // shown track.
    SetNWTrk(track);
    bool erase = true;
    if (ask) {
        static constexpr std::string_view kWhich[3] = {
            "Erase First Chorus ", "Erase Middle Choruses ", "Erase Last Chorus "};
        std::string question(kWhich[std::min<int>(firstMiddleLast, 2)]);
        question += track == kMelodyTrack   ? "of Melody?"
                    : track == kLyricsTrack ? "Lyrics"
                                            : "of Soloist?";
        int32_t code = 0;
        // The erase happens only for a non-empty track, a yes answer, and a return code other than
        // 1.
        erase = !EmptyMelodyMessage(track, question, true) && PopBoolean(question, true, code) &&
                code != 1;
    }
    if (erase) {
        int32_t startTick = 0, endTick = 0;
        GetStartTickEndTickForChoruses(firstMiddleLast, startTick, endTick, false);
        // An empty or reversed range erases nothing.
        if (startTick < endTick)
            VTDeleteEventsInRange(track, startTick, endTick, -1, -1, -1);
    }
    SetNWTrk(shown);
    if (shown == track)
        RedrawTheNotationWindow();
}
