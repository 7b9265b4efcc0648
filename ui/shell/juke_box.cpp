/*
 * Steps the juke box one song at a time. LoadAndPlayCurrentJukeSong either composes a divareza
 * song or takes the next list position through the play order, loads it, optionally runs the
 * soloist, waits the set delay and plays, advancing CurrentJukeSong. All outside work goes through
 * gJukeBox, so a test can replace it. The state it reads and moves is global: CurrentJukeSong,
 * JukeSetCount, FirstJukeSong, DoingJukeBoxPlay and FileIsDirty.
 */
#include "ui/shell/juke_box.h"

#include <algorithm>
#include <string>

#include "arrange/style_file/style_opening.h"
#include "core/flash_messages.h"
#include "core/random_source.h"
#include "core/song_state_flags.h"
#include "core/string_list8.h"
#include "core/string_lookup.h"
#include "song/files/song_loading.h"
#include "song/pending_command_routing.h"
#include "song/pending_divareza.h"
#include "song/pending_shell.h"
#include "song/pending_soloist.h"
#include "song/pending_song_browser.h"
#include "song/tracks/facade_tracks.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

constexpr int kRecentFilesPerList = 75;
constexpr uint16_t kLongestDelayStep = 60000;

// JVWDelay counts in 16 bits; longer waits go in steps.
void DelayMs(uint32_t ms) {
    // Example: 150000 ms waits 60000, 60000 and 30000.
    while (ms > 0) {
        const auto step = static_cast<uint16_t>(std::min<uint32_t>(ms, kLongestDelayStep));
        JVWDelay(step);
        ms -= step;
    }
}

// An unset service is skipped.
void Run(const std::function<void()>& work) {
    if (work)
        work();
}

// Runs the soloist over the loaded song; answers whether the position stays
// (the divareza juke box composes a new song each time).
bool SoloistStep() {
    // The dirty flag is restored afterwards, so running the soloist does not mark the song as
    // changed.
    const bool dirty = FileIsDirty;
    if (gJukeBox.selectSoloist)
        gJukeBox.selectSoloist(true);
    // The soloist's choice for the three chorus kinds becomes the default.
    DEFAULTSongSG.FirstChorus = SongSG.FirstChorus;
    DEFAULTSongSG.MiddleChorus = SongSG.MiddleChorus;
    DEFAULTSongSG.LastChorus = SongSG.LastChorus;
    FileIsDirty = dirty;
    return NV->DivarezaJukeBoxActive && JVWI->MCreateAlsoCreateSoloist;
}

void Advance() {
    FirstJukeSong = false;
    ++CurrentJukeSong;
}

// Composes the next song; answers whether the soloist step follows.
bool ComposeDivarezaSong() {
    const bool dirty = FileIsDirty;
    if (JVWI->DivarezaJukeBoxChangeDivarezas) {
        int16_t number = RandomJukeDivareza();
        // One redraw when the number repeats the current one; the second draw may match again.
        if (number == JVWI->DivarezaNumber)
            number = RandomJukeDivareza();
        JVWI->DivarezaNumber = static_cast<uint8_t>(number);
        if (gJukeBox.retrieveDivareza)
            gJukeBox.retrieveDivareza(JVWI->DivarezaNumber);
    }
    Run(gJukeBox.autoSetTempo);
    SongGenericLoopDesirable = false;
    if (gJukeBox.selectSoloist)
        gJukeBox.selectSoloist(false);
    FileIsDirty = dirty;
    // The composed song is treated as a set of three at position 2.
    CurrentJukeSong = 2;
    JukeSetCount = 3;
    if (!NV->DivarezaJukeBoxActive || !JVWI->MCreateAlsoCreateSoloist)
        return false;
    Run(gJukeBox.suggestAndInstallSoloist);
    return true;
}

int32_t PlayOrderEntry(int32_t position) {
    // A missing order or an out-of-range position gives -1, for which GetJukeFileName answers an
    // empty name.
    const auto* order = static_cast<const int32_t*>(GJukePlayOrder);
    return order != nullptr && position >= 0 && position < JukeSetCount ? order[position] : -1;
}

void DelayThenPlay() {
    const int32_t seconds = JVWI->JukeDelayBetweenSongs;
    // No wait before the first song or with a delay of zero or less.
    if (seconds > 0 && !FirstJukeSong) {
        FlashMessage(std::to_string(seconds) + " " + SR(26057, 255) + Tjvx::GetSongTitle(), -1);
        if (gJukeBox.delay)
            gJukeBox.delay(static_cast<uint32_t>(seconds) * 1000u);
        FlashMessage("", 0);
    }
    Run(gJukeBox.play);
}

}  // namespace

JukeBoxServices DefaultJukeBoxServices() {
    JukeBoxServices s;
    s.loadSong = [] { MasterLoadThisSong(NewVar->gUserSongNameBig.str(), false); };
    s.play = [] { JVWPlayChosen(); };
    s.selectSoloist = [](bool soloist) { SelectSoloist(true, soloist, false); };
    s.retrieveDivareza = [](uint8_t number) { RetrieveDivareza(NV->MCreateSG, number); };
    s.autoSetTempo = [] { AutoSetTempo(); };
    s.suggestAndInstallSoloist = [] { SuggestASoloistAndInstallSoloist(); };
    s.delay = DelayMs;
    s.stop = [] { JVWStopChosen(0); };
    return s;
}

JukeBoxServices gJukeBox = DefaultJukeBoxServices();

std::string GetJukeFileName(int32_t index) {
    // With JukeSet the list is the first recent-files list (75 entries) when FavoriteRecents is
    // set, else the favourite songs; otherwise it is the list in GJukeSetList.
    if (NewVar2->JukeSet) {
        if (JVWI->FavoriteRecents != 0)
            return index >= 0 && index < kRecentFilesPerList ? JVWI->RecentFiles[0][index].str()
                                                             : std::string();
        return slSongFavorites != nullptr && index >= 0 && index < slSongFavorites->GetCount()
                   ? slSongFavorites->GetString(index)
                   : std::string();
    }
    const auto* list = static_cast<const PString<255>*>(GJukeSetList);
    return list != nullptr && index >= 0 && index < JukeSetCount ? list[index].str()
                                                                 : std::string();
}

int16_t RandomJukeDivareza() {
    int16_t lo = JVWI->LowestJukeDivarezaNumber;
    int16_t hi = JVWI->HighestJukeDivarezaNumber;
    if (lo == hi)
        return lo;
    if (lo > hi)
        std::swap(lo, hi);
    // Example: lowest 5 and highest 3 are swapped to 3 and 5, giving 3 + RandomInt(3).
    return static_cast<int16_t>(lo + RandomInt(hi - lo + 1));
}

bool LoadAndPlayCurrentJukeSong() {
    bool answer = true;
    // Each pass handles one song; only a loaded song that switches the juke box off starts another
    // pass, so at most kJukeAttempts songs are skipped in a row.
    for (int attempt = 0; attempt < kJukeAttempts; ++attempt) {
        if (NV->DivarezaJukeBoxActive) {
            if (ComposeDivarezaSong() && !SoloistStep())
                Advance();
            return true;
        }
        if (!DoingJukeBoxPlay)
            return answer;
        // Past the end the list either stops playback or starts again at position 0.
        if (CurrentJukeSong >= JukeSetCount) {
            if (!JVWI->JukeLoopAtEnd) {
                Run(gJukeBox.stop);
                return false;
            }
            CurrentJukeSong = 0;
        }
        FileIsDirty = false;
        NewVar->gUserSongNameBig = GetJukeFileName(PlayOrderEntry(CurrentJukeSong));
        Run(gJukeBox.loadSong);
        SongGenericLoopDesirable = false;
        if (!DoingJukeBoxPlay) {
            // The song switched the juke box off: skip it and go on.
            DoingJukeBoxPlay = true;
            NV->DivarezaJukeBoxActive = false;
            ++CurrentJukeSong;
            answer = false;
            continue;
        }
        // With the soloist set, the delay-and-play step is skipped here; the position moves on
        // unless SoloistStep answers true.
        if (JVWI->JukeSoloist) {
            if (!SoloistStep())
                Advance();
            return true;
        }
        DelayThenPlay();
        Advance();
        return true;
    }
    return answer;
}
