// The song's lyrics as a whole: the 66 bar-lyric lines (one line of at most
// 78 characters per chord-sheet line, lines 1..64 in use; 0 and 65 stay
// empty) kept in the BarLyrics block, and blanking every lyric of the song.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/record_types.h"

constexpr int kBarLyricLines = 66;  // 0..65
constexpr int kBarLyricMax = 78;
using BarLyricTable = PArray<PString<kBarLyricMax>, 0, kBarLyricLines - 1>;

// The block behind the BarLyrics global, allocated zero-filled on first use.
BarLyricTable& BarLyricLines();
std::string BarLyricLine(int32_t line);
void SetBarLyricLine(int32_t line, std::string_view text);

// Fills a string's whole size with zeros, leaving it empty.
template <int N>
void NukeString(PString<N>& s) {
    std::memset(&s, 0, sizeof s);
}

// Deletes every note lyric and frees the lyric track.
void KillTheNOteLyrics();
// Every bar-lyric line zeroed, then set to a single blank.
void KillTheLineLyrics();
// Blanks all lyrics of the song; with `ask`, only after the user agrees
// (string 508). `window` is redrawn afterwards when given.
void BlankAllTheLyrics(void* window, bool ask);
