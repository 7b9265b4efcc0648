// Jamvera's readable style sources: one text file per style, with the style's
// settings and its patterns (drum step grids, bass and comping note lists)
// with their weights, masks and pushes. ParseStyleSource reads the text into
// a StyleSource; BuildStyle (style_builder.h) writes it as a compiled style.
//
// The text, line by line ('#' starts a comment):
//   style JVJAZZ            8-character file name      name / memo / genre
//   tempo 140 [100 220]     default tempo [and range]  beats 3|4
//   feel swing|even         jazz yes|no
//   patch bass|piano|guitar|strings N   (General MIDI program 1..128)
//   push bass|piano|guitar|strings A% B%  (the style's own push chances)
//   setting INDEX VALUE     (a style byte)
//   pattern PART KIND [options]  ...  end
// PART is drums, bass, piano, guitar or strings. KIND is a, b, fill or ending
// for drums; a-2bars, a-bar, a-2beats, a-1beat, the same with b-, or ending
// for the others. Options: weight N, col N, bar N|first|last|second-last,
// beat N, chord N, jump N, degree N, tempo slow|fast, half low|high,
// fill a|b, muted, push PERCENT TICKS, macros, walking N, embellish N,
// smooth N, root-key, down N, grid triplet|sixteenth, late N, bars N, gap N.
//
// Drum bodies: one line per instrument, a group of characters per beat
// (4 per beat on the sixteenth grid, 3 on the triplet grid); '.' is silent
// and '1'..'9' a velocity (14 per step). "vary INSTRUMENT groups [-> ALT|none
// [vel 0..7]]" gives a hit a chance ('1'..'9' 10..90 %, '0' 100 %) to be
// replaced by ALT, or 'd' (also half a step later) / 'D' (only half a step
// later).
// Note bodies: tokens PITCHES/DUR[~SOUND][:VEL][^STRUM|vSTRUM], where PITCHES
// is r (rest), a note such as C3 or Bb4 (C4 = 60), notes joined by '+', or,
// with the macros option, a macro note: in bass patterns %walk %below %next
// %above %fifth; in guitar patterns a stroke of the guitar phrase's chord
// shape: %down %up (and %down- %down+ %up- %up+ a half step off, %downfast
// %upfast, %downnoroot), a single string %root %root- %root+ %rootnext
// %pick3 %pick2 %pick1 %pickE %pickEonly, or a bass note %bass %bass24; in
// piano and strings patterns a voicing %jazz %jazzbelow %jazzabove
// %jazznext %pop %pop7 %pop46. DUR and SOUND are w h q e s t
// (triplet eighth) te (two triplets), dotted with '.', or ticks; @BAR.BEAT
// [+TICKS] moves to a position. Without positions the notes and rests must
// fill the pattern exactly; a note held past the pattern's end is cut there;
// a pitch may not start again while it still sounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "arrange/pattern_records.h"

enum class StylePart { Drums, Bass, Piano, Guitar, Strings };

struct DrumCell {
    uint8_t velocity = 0;
    uint8_t playPercent = 0;  // 1..100, 101, 102
    uint8_t altInstrument = 0;
    uint8_t altVelocityStep = 0;
};

struct SourcePattern {
    int line = 0;
    StylePart part = StylePart::Drums;
    int row = 0;          // grid row 0..39
    int column = -1;      // -1: the next free column
    int bars = 1;         // drum bars (chained), or length in bars for notes
    int lengthTicks = 0;  // bass and comping
    uint8_t weight = 5;
    uint8_t barMask = 0, beatMask = 0, chordType = 0, roman = 0, tempoMask = 0;
    uint8_t halfOctave = 0, fillType = 0;
    int jump = 0;
    bool muted = false;
    uint8_t pushPercent = 0, pushTicks = 0;
    bool macros = false;
    int walking = 0;
    int embellish = 0, smooth = 0, down = 6;
    bool rootKey = false;
    bool triplet = false;
    int late = 0;
    int endingIndex = -1;  // bass and comping endings: the k-th (column 2k)
    // Drums: [bar][column 0..15][instrument 0..17].
    std::vector<std::vector<std::vector<DrumCell>>> grid;
    std::vector<MPEvent> events;
};

struct StyleSource {
    std::string fileName;  // without extension
    std::string longName, memo, genre;
    int tempo = 120, tempoLow = 0, tempoHigh = 0;
    int beats = 4;
    bool swing = false;
    bool jazz = false;
    uint8_t patches[5] = {0, 33, 1, 25, 49};  // by StylePart
    uint8_t pushA[5] = {}, pushB[5] = {};
    std::vector<std::pair<int, int>> settings;
    std::vector<SourcePattern> patterns;
};

// Reads a style source; false with a message naming the line on an error.
bool ParseStyleSource(const std::string& text, StyleSource& style, std::string& error);

// Note number of a name such as C3, F#2 or Bb4 (C4 = 60); -1 when invalid.
int NoteNumberOfName(const std::string& name);
// The drum instrument index (0..17) of a name; -1 when unknown.
int DrumInstrumentOfName(const std::string& name);
