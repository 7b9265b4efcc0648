// The golden arrangements: every shipped style playing a few fixed songs
// with a fixed seed, written as event text. The tool that rewrites them and
// the test that compares with them both come here, so that they set the
// songs up and write the text the same way.
#pragma once

#include <string>
#include <vector>

struct GoldenSong {
    const char* name;  // part of the golden file's name
    int keyNum;        // SongKeyNum
    int choruses;
    int leadInBars;
    // One chord a bar (with push, shot, hold and rest marks as typed), so
    // that the form fits any meter.
    std::vector<const char*> bars;
};

const std::vector<GoldenSong>& GoldenSongs();

// The compiled styles in `dataDir`/styles, by file name (JVSWING.STY, ...),
// sorted.
std::vector<std::string> GoldenStyleFiles(const std::string& dataDir);

// "JVSWING_blues.txt" for style file JVSWING.STY and song "blues".
std::string GoldenFileName(const std::string& styleFile, const GoldenSong& song);

// Starts the program as main does (in a temporary home of its own, over the
// shipped data in `dataDir`), loads the style, types the song and arranges
// it with the fixed seed. The event text of the five parts, or false with
// `error` saying why.
bool ArrangeGolden(const std::string& dataDir, const std::string& styleFile, const GoldenSong& song,
                   std::string& text, std::string& error);

// The lines of two texts, compared: empty when equal, else up to `maxLines`
// differing lines with their numbers, the expected and the actual text.
std::string FirstDifferences(const std::string& expected, const std::string& actual, int maxLines);
