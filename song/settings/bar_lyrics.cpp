/*
 * Keeps the song's bar-lyric lines in one block behind the BarLyrics global, allocated on first
 * use. Single lines are read and written only inside 0..65. Blanking clears the note lyrics and
 * lyric track as well as every line, and can ask the user first.
 */
#include "song/settings/bar_lyrics.h"

#include <cstdlib>
#include <new>

#include "core/globals_gen.h"
#include "core/questions.h"
#include "core/string_lookup.h"
#include "platform/user_notices.h"
#include "song/pending_application_core.h"
#include "song/tracks/lyrics_store.h"
#include "song/tracks/track_store.h"

namespace {

constexpr int32_t kAskEraseLyrics = 508;

}  // namespace

// calloc returns zero bytes, so every line starts as an empty string without running a
// constructor. The block is then reused for the rest of the run.
BarLyricTable& BarLyricLines() {
    if (!BarLyrics) {
        BarLyrics = std::calloc(1, sizeof(BarLyricTable));
        if (!BarLyrics)
            throw std::bad_alloc();  // allocated once, at start-up size
    }
    return *static_cast<BarLyricTable*>(BarLyrics);
}

std::string BarLyricLine(int32_t line) {
    if (line < 0 || line >= kBarLyricLines)
        return {};
    return BarLyricLines()[line].str();
}

void SetBarLyricLine(int32_t line, std::string_view text) {
    if (line < 0 || line >= kBarLyricLines)
        return;
    PString<kBarLyricMax>& s = BarLyricLines()[line];
    // Zeroing before the assign clears any characters a longer earlier line left past the new
    // text's end.
    NukeString(s);
    s.assign(text);
}

void KillTheNOteLyrics() {
    VTDeleteAlltheLyrics();
    if (Tr[kLyricTrack])
        FreeMemoryOFTrack(kLyricTrack);
}

void KillTheLineLyrics() {
    for (auto& line : BarLyricLines()) {
        NukeString(line);
        line.assign(" ");
    }
}

void BlankAllTheLyrics(void* window, bool ask) {
    if (ask) {
        int32_t code = 0;
        // Nothing is erased when PopBoolean returns false or the answer code is 1.
        if (!PopBoolean(SR80(kAskEraseLyrics), true, code) || code == 1)
            return;
    }
    KillTheNOteLyrics();
    KillTheLineLyrics();
    (void)window;  // the chord sheet redraws itself when it is shown again
}
