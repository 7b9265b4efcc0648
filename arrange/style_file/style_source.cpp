/*
 * Parses the readable style text into a StyleSource, one numbered line at a time. ParseStyleSource
 * resets the style and hands each line to a Parser. The Parser strips '#' comments, splits the
 * line into words, and sends each line either to header handling or, between a "pattern" line and
 * its "end", to pattern-body handling. The Parser carries the pattern being built, a tick cursor,
 * whether a position was given, the note gap and a per-part count of endings. Drum lines fill a
 * bar × 16 × 18 cell grid, and note tokens become on/off event pairs. A failing handler writes
 * "line N: why" into the error string and returns false.
 */
#include "arrange/style_file/style_source.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

#include "core/numbered_lines.h"
#include "core/text_cuts.h"

namespace {

// The index of a name is the instrument number used as the grid's third index. Index 0 (kick) can
// never be a vary alternate, because DrumLine rejects alternates below 1.
constexpr const char* kDrumNames[18] = {
    "kick",   "snare", "hat",     "open",    "rim",     "cowbell", "ride", "crash",  "tomlo",
    "tommid", "tomhi", "congalo", "congahi", "timbale", "tamb",    "clap", "shaker", "cabasa"};

// Macro notes: a bass pattern's walking notes, a guitar pattern's strums and
// picks of the chord shape, a piano or strings pattern's whole voicings.
const std::map<std::string, uint8_t>& Macros(StylePart part) {
    static const std::map<std::string, uint8_t> bass = {
        {"%walk", 72}, {"%below", 76}, {"%next", 77}, {"%above", 78}, {"%fifth", 79}};
    static const std::map<std::string, uint8_t> guitar = {
        {"%bass", 43},       {"%bass24", 52}, {"%root-", 47}, {"%root", 48},  {"%root+", 49},
        {"%rootnext", 50},   {"%pick3", 55},  {"%pick2", 60}, {"%pick1", 64}, {"%pickE", 65},
        {"%pickEonly", 67},  {"%down-", 71},  {"%down", 72},  {"%down+", 73}, {"%downfast", 74},
        {"%downnoroot", 76}, {"%up-", 78},    {"%up", 79},    {"%up+", 80},   {"%upfast", 81}};
    static const std::map<std::string, uint8_t> comping = {
        {"%pop7", 83}, {"%pop", 84},       {"%pop46", 85},   {"%jazzbelow", 88},
        {"%jazz", 89}, {"%jazzabove", 90}, {"%jazznext", 93}};
    // Drums also fall through to the comping table, but only NoteToken looks macros up, and it
    // never runs for drum patterns.
    switch (part) {
        case StylePart::Bass:
            return bass;
        case StylePart::Guitar:
            return guitar;
        default:
            return comping;
    }
}

// A blank line gives an empty vector, which Line treats as a line with nothing to do.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

// Accepts an optional sign followed by at least one digit, so "", "-" and "+" all fail. On failure
// value is left untouched.
bool ToInt(const std::string& s, int& value) {
    if (s.empty())
        return false;
    size_t i = s[0] == '-' || s[0] == '+' ? 1 : 0;
    if (i == s.size())
        return false;
    for (size_t k = i; k < s.size(); ++k) {
        if (!std::isdigit(static_cast<unsigned char>(s[k])))
            return false;
    }
    value = std::stoi(s);
    return true;
}

// A whole note is 480 ticks, so a quarter is 120, a triplet eighth "t" is 40 and "te" is 80. Each
// dot adds half of the value so far, using integer division: "q." is 120+60=180, "q.." is
// 180+90=270, "s.." is 30→45→67. Any other text is read as a plain tick count. Zero, negative or
// unreadable text gives -1.
int Ticks(const std::string& s) {
    static const std::map<std::string, int> names = {{"w", 480}, {"h", 240}, {"q", 120}, {"e", 60},
                                                     {"s", 30},  {"t", 40},  {"te", 80}};
    std::string base = s;
    int dots = 0;
    while (!base.empty() && base.back() == '.') {
        base.pop_back();
        ++dots;
    }
    int value = 0;
    if (auto it = names.find(base); it != names.end()) {
        value = it->second;
    } else if (!ToInt(base, value) || value <= 0) {
        return -1;
    }
    for (int d = 0; d < dots; ++d)
        value += value / 2;
    return value;
}

// The writers drop a note-on of a pitch that is still sounding.
bool NoNoteSoundsTwice(std::vector<MPEvent> events) {
    // Sorts by tick, and at equal ticks puts the offs (velocity 0) before the ons. A pitch that
    // ends exactly where it restarts is therefore released first and not counted as sounding
    // twice. The vector is a copy, so the pattern's own event order stays as parsed.
    std::stable_sort(events.begin(), events.end(), [](const MPEvent& a, const MPEvent& b) {
        if (a.tick != b.tick)
            return a.tick < b.tick;
        return a.data2 == 0 && b.data2 != 0;
    });
    // One count of open notes per pitch. A second note-on while the count is above zero fails the
    // check.
    int sounding[128] = {};
    for (const MPEvent& e : events) {
        if (e.data2 > 0 && sounding[e.data1]++ > 0)
            return false;
        if (e.data2 == 0 && sounding[e.data1] > 0)
            --sounding[e.data1];
    }
    return true;
}

// Offsets 0..3 are the lengths of variation a, 4..7 the same lengths for b, and 8 the ending.
// StartPattern adds the offset to the part's base row.
int RowOffset(const std::string& kind) {
    static const std::map<std::string, int> offsets = {
        {"a-2bars", 0}, {"a-bar", 1},    {"a-2beats", 2}, {"a-1beat", 3}, {"b-2bars", 4},
        {"b-bar", 5},   {"b-2beats", 6}, {"b-1beat", 7},  {"ending", 8}};
    auto it = offsets.find(kind);
    return it == offsets.end() ? -1 : it->second;
}

// offset % 4 picks the length: 0 is two bars, 1 is one bar, 2 is two beats and 3 is one beat. The
// ending (8) falls on 0, so it is two bars, for example 720 ticks in a three-beat style.
int LengthOfOffset(int offset, int beats) {
    switch (offset % 4) {
        case 0:
            return 2 * beats * 120;
        case 1:
            return beats * 120;
        case 2:
            return 240;
        default:
            return 120;
    }
}

class Parser {
  public:
    Parser(StyleSource& style, std::string& error) : style_(style), error_(error) {}

    // The text up to the first '#' is kept whole as well as split, because Rest needs the original
    // spacing for name and memo. While a pattern is open, every line goes to PatternLine until its
    // "end".
    bool Line(int number, const std::string& raw) {
        line_ = number;
        const std::string text = raw.substr(0, raw.find('#'));
        const std::vector<std::string> w = Words(text);
        if (w.empty())
            return true;
        if (inPattern_)
            return PatternLine(w);
        return HeaderLine(w, text);
    }

    // Runs after the last line and checks three things: no pattern is left open, a style line was
    // read, and at least one pattern exists.
    bool Finish() {
        if (inPattern_)
            return Fail("pattern without end");
        if (style_.fileName.empty())
            return Fail("no style name");
        if (style_.patterns.empty())
            return Fail("no patterns");
        return true;
    }

  private:
    // Uses the number stored by Line. It always returns false, so a handler can return its result
    // directly.
    bool Fail(const std::string& why) {
        error_ = "line " + std::to_string(line_) + ": " + why;
        return false;
    }

    // Gives the text after the key word, trimmed of spaces, tabs and a trailing '\r'. For example,
    // "name  Cool Jazz " gives "Cool Jazz". With nothing after the key it gives "".
    static std::string Rest(const std::string& text, const std::string& word) {
        const size_t at = text.find(word);
        std::string rest = text.substr(at + word.size());
        const size_t first = rest.find_first_not_of(" \t");
        const size_t last = rest.find_last_not_of(" \t\r");
        return first == std::string::npos ? "" : rest.substr(first, last - first + 1);
    }

    // The indices follow StylePart's order. The patch and push headers require an index above 0,
    // so drums are excluded and only slots 1..4 of those arrays are ever written.
    static int PartIndex(const std::string& name) {
        static const std::map<std::string, int> parts = {
            {"drums", 0}, {"bass", 1}, {"piano", 2}, {"guitar", 3}, {"strings", 4}};
        auto it = parts.find(name);
        return it == parts.end() ? -1 : it->second;
    }

    // A known key with the wrong word count or an out-of-range value falls through to the last
    // branch. For example, "beats 5" or a style name longer than 8 characters reports cannot read
    // "beats" or "style".
    bool HeaderLine(const std::vector<std::string>& w, const std::string& text) {
        const std::string& key = w[0];
        int a = 0;
        int b = 0;
        if (key == "style" && w.size() == 2 && w[1].size() <= 8) {
            style_.fileName = AsciiUpper(w[1]);
        } else if (key == "name") {
            style_.longName = Rest(text, "name");
        } else if (key == "memo") {
            style_.memo = Rest(text, "memo");
        } else if (key == "genre" && w.size() == 2) {
            style_.genre = w[1];
        } else if (key == "tempo" && (w.size() == 2 || w.size() == 4) && ToInt(w[1], a)) {
            // The tempo is stored before the range is checked, so a bad range still leaves the new
            // default tempo in place.
            style_.tempo = a;
            if (w.size() == 4 && !(ToInt(w[2], style_.tempoLow) && ToInt(w[3], style_.tempoHigh)))
                return Fail("bad tempo range");
        } else if (key == "beats" && w.size() == 2 && ToInt(w[1], a) && (a == 3 || a == 4)) {
            style_.beats = a;
        } else if (key == "feel" && w.size() == 2 && (w[1] == "swing" || w[1] == "even")) {
            style_.swing = w[1] == "swing";
        } else if (key == "jazz" && w.size() == 2) {
            style_.jazz = w[1] == "yes";
        } else if (key == "patch" && w.size() == 3 && PartIndex(w[1]) > 0 && ToInt(w[2], a) &&
                   a >= 1 && a <= 128) {
            style_.patches[PartIndex(w[1])] = static_cast<uint8_t>(a);
        } else if (key == "push" && w.size() == 4 && PartIndex(w[1]) > 0 && ToInt(w[2], a) &&
                   ToInt(w[3], b) && a >= 0 && a <= 100 && b >= 0 && b <= 100) {
            style_.pushA[PartIndex(w[1])] = static_cast<uint8_t>(a);
            style_.pushB[PartIndex(w[1])] = static_cast<uint8_t>(b);
        } else if (key == "setting" && w.size() == 3 && ToInt(w[1], a) && ToInt(w[2], b) &&
                   a >= 0 && a < 382 && b >= 0 && b <= 255) {
            // Pairs are appended in file order. A repeated index is kept as a second entry rather
            // than replacing the first.
            style_.settings.emplace_back(a, b);
        } else if (key == "pattern") {
            return StartPattern(w);
        } else {
            return Fail("cannot read \"" + key + "\"");
        }
        return true;
    }

    // Reads the part and kind, then the options, from the third word on. Header values are read at
    // this moment: the drum grid's triplet default comes from "feel", and the note length comes
    // from "beats". A header line placed after a pattern therefore does not change that pattern.
    bool StartPattern(const std::vector<std::string>& w) {
        if (w.size() < 3)
            return Fail("pattern needs a part and a kind");
        SourcePattern p;
        p.line = line_;
        const int part = PartIndex(w[1]);
        if (part < 0)
            return Fail("unknown part " + w[1]);
        p.part = static_cast<StylePart>(part);
        if (p.part == StylePart::Drums) {
            static const std::map<std::string, int> rows = {
                {"a", 0}, {"b", 1}, {"fill", 2}, {"ending", 3}};
            auto it = rows.find(w[2]);
            if (it == rows.end())
                return Fail("unknown drum kind " + w[2]);
            p.row = it->second;
            // Drum rows are 0..3. Only the ending spans two bars by default, and the "bars" option
            // can still change that.
            p.bars = p.row == 3 ? 2 : 1;
            p.triplet = style_.swing;
        } else {
            const int offset = RowOffset(w[2]);
            if (offset < 0)
                return Fail("unknown kind " + w[2]);
            // The base row is 4 for bass, then 13, 22 and 31 for piano, guitar and strings. For
            // example, guitar a-bar is 22+1=23 and the strings ending is 31+8=39.
            p.row = (part == 1 ? 4 : 13 + 9 * (part - 2)) + offset;
            p.lengthTicks = LengthOfOffset(offset, style_.beats);
            if (offset == 8)
                p.endingIndex = endings_[part]++;
        }
        for (size_t i = 3; i < w.size(); ++i) {
            // Option may step i past an option's values, so this loop only sees option names.
            if (!Option(p, w, i))
                return false;
        }
        pattern_ = p;
        inPattern_ = true;
        // gap_ is not reset here. A gap option is read among these options, so it applies to this
        // pattern's notes, and "end" puts it back to 8.
        cursor_ = 0;
        positioned_ = false;
        return true;
    }

    bool Option(SourcePattern& p, const std::vector<std::string>& w, size_t& i) {
        const std::string& key = w[i];
        // Reads the next word as an integer within low..high and consumes it. A missing,
        // unreadable or out-of-range value fails with the option's name.
        auto value = [&](int& out, int low, int high) {
            if (i + 1 >= w.size() || !ToInt(w[i + 1], out) || out < low || out > high)
                return Fail("bad value for " + key);
            ++i;
            return true;
        };
        int v = 0;
        if (key == "weight") {
            if (!value(v, 0, 9))
                return false;
            p.weight = static_cast<uint8_t>(v);
        } else if (key == "col") {
            if (!value(p.column, 0, 29))
                return false;
        } else if (key == "bar") {
            static const std::map<std::string, int> named = {
                {"second-last", 9}, {"last", 10}, {"first", 11}};
            // The three names map to 9, 10 and 11, above the numeric range 1..8.
            if (i + 1 < w.size() && named.count(w[i + 1])) {
                p.barMask = static_cast<uint8_t>(named.at(w[++i]));
            } else {
                if (!value(v, 1, 8))
                    return false;
                p.barMask = static_cast<uint8_t>(v);
            }
        } else if (key == "beat") {
            if (!value(v, 1, 4))
                return false;
            p.beatMask = static_cast<uint8_t>(v);
        } else if (key == "chord") {
            if (!value(v, 1, 15))
                return false;
            p.chordType = static_cast<uint8_t>(v);
        } else if (key == "jump") {
            // A jump of 0 is rejected even though it is inside the range, and any failure reports
            // "bad jump" instead of the generic message.
            if (!value(p.jump, -7, 8) || p.jump == 0)
                return Fail("bad jump");
        } else if (key == "degree") {
            if (!value(v, 1, 15))
                return false;
            p.roman = static_cast<uint8_t>(v);
        } else if (key == "tempo" || key == "half" || key == "fill") {
            // All three keys share this table, so any of the six words is accepted for any of
            // them. slow, low and a give 1; fast, high and b give 2.
            static const std::map<std::string, int> named = {{"slow", 1}, {"fast", 2}, {"low", 1},
                                                             {"high", 2}, {"a", 1},    {"b", 2}};
            if (i + 1 >= w.size() || !named.count(w[i + 1]))
                return Fail("bad value for " + key);
            const auto n = static_cast<uint8_t>(named.at(w[++i]));
            (key == "tempo" ? p.tempoMask : key == "half" ? p.halfOctave : p.fillType) = n;
        } else if (key == "muted") {
            p.muted = true;
        } else if (key == "push") {
            int ticks = 0;
            // Two values in a row: the chance 1..100 first, then the ticks 1..240.
            if (!value(v, 1, 100) || !value(ticks, 1, 240))
                return false;
            p.pushPercent = static_cast<uint8_t>(v);
            p.pushTicks = static_cast<uint8_t>(ticks);
        } else if (key == "macros") {
            p.macros = true;
        } else if (key == "walking") {
            if (!value(p.walking, 0, 8))
                return false;
        } else if (key == "embellish") {
            if (!value(p.embellish, 0, 2))
                return false;
        } else if (key == "smooth") {
            if (!value(p.smooth, 0, 2))
                return false;
        } else if (key == "root-key") {
            p.rootKey = true;
        } else if (key == "down") {
            if (!value(p.down, 0, 24))
                return false;
        } else if (key == "grid") {
            if (i + 1 >= w.size() || (w[i + 1] != "triplet" && w[i + 1] != "sixteenth"))
                return Fail("grid is triplet or sixteenth");
            p.triplet = w[++i] == "triplet";
        } else if (key == "late") {
            if (!value(p.late, 0, 40))
                return false;
        } else if (key == "bars") {
            if (!value(p.bars, 1, 4))
                return false;
        } else if (key == "gap") {
            // The gap goes to the Parser, not the pattern. It is the number of ticks taken off
            // each note's slot when the token gives no ~SOUND.
            if (!value(gap_, 0, 60))
                return false;
        } else {
            return Fail("unknown option " + key);
        }
        return true;
    }

    bool PatternLine(const std::vector<std::string>& w) {
        // Any further words on the end line are ignored.
        if (w[0] == "end") {
            inPattern_ = false;
            gap_ = 8;
            return EndPattern();
        }
        if (pattern_.part == StylePart::Drums)
            return DrumLine(w);
        for (const std::string& token : w) {
            if (!NoteToken(token))
                return false;
        }
        return true;
    }

    // A drum pattern needs at least one instrument line, since the first one allocates the grid.
    // Note patterns are checked in this order: starts inside the length, clipping of offs, no
    // pitch sounding twice, then the exact fill.
    bool EndPattern() {
        SourcePattern& p = pattern_;
        if (p.part == StylePart::Drums) {
            if (p.grid.empty())
                return Fail("drum pattern without instruments");
        } else {
            if (p.events.empty())
                return Fail("pattern without notes");
            for (MPEvent& e : p.events) {
                // Only a note-on at or past the length fails. Offs past the end are clamped to the
                // length on the next line.
                if (e.data2 > 0 && e.tick >= p.lengthTicks)
                    return Fail("a note starts after the pattern");
                // A note held over the end is cut there, as the writers cut it.
                e.tick = std::min(e.tick, p.lengthTicks);
            }
            if (!NoNoteSoundsTwice(p.events))
                return Fail("a note starts again while it sounds");
            // Without positions, notes and rests must fill the pattern exactly.
            if (!positioned_ && cursor_ != p.lengthTicks)
                return Fail("the notes and rests last " + std::to_string(cursor_) +
                            " ticks, the pattern " + std::to_string(p.lengthTicks));
            // Counts the note-ons of pitch 72, which is %walk in bass patterns and also a literal
            // C5. When walking was not given, it becomes that count, capped at 8.
            int walks = 0;
            for (const MPEvent& e : p.events)
                walks += e.data1 == 72 && e.data2 > 0 ? 1 : 0;
            if (p.part == StylePart::Bass && p.macros && p.walking == 0)
                p.walking = std::min(walks, 8);
        }
        style_.patterns.push_back(p);
        return true;
    }

    // Steps per bar: beats × 4 on the sixteenth grid, beats × 3 on the triplet grid. For example,
    // 4 beats on the triplet grid gives 12.
    int Columns() const { return style_.beats * (pattern_.triplet ? 3 : 4); }

    // Characters of the step groups of a line, checked for the pattern's length.
    bool Steps(const std::vector<std::string>& w, size_t from, size_t to, std::string& steps) {
        // The groups are joined before counting, so the spaces between them are free. For example,
        // a two-bar sixteenth pattern in four beats needs 32 characters.
        for (size_t i = from; i < to; ++i)
            steps += w[i];
        const size_t wanted = static_cast<size_t>(Columns() * pattern_.bars);
        if (steps.size() != wanted)
            return Fail("expected " + std::to_string(wanted) + " steps, found " +
                        std::to_string(steps.size()));
        return true;
    }

    DrumCell& Cell(size_t step, int instrument) {
        SourcePattern& p = pattern_;
        // The grid is made on first use, at bars × 16 columns × 18 instruments.
        if (p.grid.empty()) {
            p.grid.assign(p.bars,
                          std::vector<std::vector<DrumCell>>(16, std::vector<DrumCell>(18)));
        }
        const int perBar = Columns();
        const int bar = static_cast<int>(step) / perBar;
        const int inBar = static_cast<int>(step) % perBar;
        const int group = p.triplet ? 3 : 4;
        // Each beat takes four columns, so on the triplet grid every beat's fourth column stays
        // empty. For example, step 5 in a triplet bar is beat 1, position 2, which is column 6.
        const int column = (inBar / group) * 4 + inBar % group;
        return p.grid[bar][column][instrument];
    }

    bool DrumLine(const std::vector<std::string>& w) {
        // A plain line sets velocities. A vary line sets the play chance of the same cells and
        // leaves their velocity alone.
        const bool vary = w[0] == "vary";
        const size_t nameAt = vary ? 1 : 0;
        if (w.size() <= nameAt + 1)
            return Fail("drum line without steps");
        const int instrument = DrumInstrumentOfName(w[nameAt]);
        if (instrument < 0)
            return Fail("unknown drum " + w[nameAt]);
        size_t end = w.size();
        int alt = 0;
        int altVelocity = 0;
        // The arrow is only honoured on vary lines, and the step groups end just before it.
        const auto arrow = std::find(w.begin(), w.end(), "->");
        if (vary && arrow != w.end()) {
            end = static_cast<size_t>(arrow - w.begin());
            if (end + 1 >= w.size())
                return Fail("-> needs an instrument");
            // "none" leaves alt at 0, which the cell stores as no alternate.
            if (w[end + 1] != "none") {
                alt = DrumInstrumentOfName(w[end + 1]);
                if (alt < 1)
                    return Fail("an alternate is one of snare..cabasa, or none");
            }
            if (end + 3 < w.size() + 0 && w[end + 2] == "vel" &&
                !(ToInt(w[end + 3], altVelocity) && altVelocity >= 0 && altVelocity <= 7))
                return Fail("alternate vel is 0..7");
        }
        std::string steps;
        if (!Steps(w, nameAt + 1, end, steps))
            return false;
        // Forces the grid into existence, so a line of only '.' still counts as an instrument line
        // for EndPattern.
        if (pattern_.grid.empty())
            Cell(0, 0);
        for (size_t s = 0; s < steps.size(); ++s) {
            const char c = steps[s];
            if (c == '.')
                continue;
            DrumCell& cell = Cell(s, instrument);
            if (!vary) {
                if (c < '1' || c > '9')
                    return Fail(std::string("bad step '") + c + "'");
                // The digit times 14, so '9' gives 126.
                cell.velocity = static_cast<uint8_t>(std::min((c - '0') * 14, 127));
                continue;
            }
            if (c == 'd' || c == 'D') {
                // 'd' becomes 101 and 'D' becomes 102. Neither one sets an alternate.
                cell.playPercent = c == 'd' ? 101 : 102;
            } else if (c >= '0' && c <= '9') {
                // '1'..'9' give 10..90 and '0' gives 100. These cells also take the line's
                // alternate and its velocity step.
                cell.playPercent = static_cast<uint8_t>(c == '0' ? 100 : (c - '0') * 10);
                cell.altInstrument = static_cast<uint8_t>(alt);
                cell.altVelocityStep = static_cast<uint8_t>(altVelocity);
            } else {
                return Fail(std::string("bad vary step '") + c + "'");
            }
        }
        return true;
    }

    // "@2.3+30" in four beats gives ((2-1)×4+3-1)×120+30 = 750. The beat must not exceed the
    // style's beats, and the bar has no upper bound here, because a note started past the end
    // fails in EndPattern. The tick offset accepts a sign.
    bool Position(const std::string& token) {
        const std::string spec = token.substr(1);
        const std::string head = Before('+', spec);
        const size_t dot = head.find('.');
        int bar = 0;
        int beat = 0;
        int ticks = 0;
        if (dot == std::string::npos || !ToInt(head.substr(0, dot), bar) ||
            !ToInt(head.substr(dot + 1), beat) || bar < 1 || beat < 1 || beat > style_.beats)
            return Fail("bad position " + token);
        if (spec.find('+') != std::string::npos && !ToInt(After('+', spec), ticks))
            return Fail("bad position " + token);
        cursor_ = ((bar - 1) * style_.beats + beat - 1) * 120 + ticks;
        positioned_ = true;
        return true;
    }

    // Parses the token from its right end: strum, then velocity, then sounding length, leaving the
    // duration slot. Without ~SOUND, a note sounds slot minus gap, at least 1 tick, so "C3/q" with
    // the default gap lasts 112 ticks. A rest only moves the cursor.
    bool NoteToken(const std::string& token) {
        if (token[0] == '@')
            return Position(token);
        const size_t slash = token.find('/');
        if (slash == std::string::npos)
            return Fail("note without /duration: " + token);
        const std::string pitches = token.substr(0, slash);
        std::string rest = token.substr(slash + 1);
        int strum = 0;
        bool down = true;
        if (size_t s = rest.find_first_of("^v"); s != std::string::npos && s > 0) {
            // '^' keeps the written order and 'v' reverses it, so the strum runs from the last
            // written note to the first.
            down = rest[s] == '^';
            if (!ToInt(rest.substr(s + 1), strum) || strum < 0 || strum > 40)
                return Fail("bad strum in " + token);
            rest = rest.substr(0, s);
        }
        int velocity = 90;
        if (size_t c = rest.find(':'); c != std::string::npos) {
            if (!ToInt(rest.substr(c + 1), velocity) || velocity < 1 || velocity > 127)
                return Fail("bad velocity in " + token);
            rest = rest.substr(0, c);
        }
        int sound = -1;
        if (size_t t = rest.find('~'); t != std::string::npos) {
            sound = Ticks(rest.substr(t + 1));
            if (sound <= 0)
                return Fail("bad sounding length in " + token);
            rest = rest.substr(0, t);
        }
        const int slot = Ticks(rest);
        if (slot <= 0)
            return Fail("bad duration in " + token);
        if (sound < 0)
            sound = std::max(1, slot - gap_);
        if (pitches != "r") {
            std::vector<int> notes;
            std::string name;
            std::istringstream in(pitches);
            while (std::getline(in, name, '+')) {
                int n = -1;
                const auto& macros = Macros(pattern_.part);
                if (auto it = macros.find(name); it != macros.end()) {
                    if (!pattern_.macros)
                        return Fail("macro notes need the macros option");
                    n = it->second;
                } else {
                    n = NoteNumberOfName(name);
                }
                if (n < 0)
                    return Fail("bad note " + name);
                notes.push_back(n);
            }
            if (!down)
                std::reverse(notes.begin(), notes.end());
            for (size_t k = 0; k < notes.size(); ++k) {
                // Each chord note starts strum ticks after the one before it, and all of them stop
                // at cursor+sound. Stop is pushed to at least start+1, so a late strum note still
                // has length. For example, "C3+E3+G3/q^10" starts at 0, 10 and 20 and stops at
                // 112.
                const int start = cursor_ + static_cast<int>(k) * strum;
                const int stop = std::max(start + 1, cursor_ + sound);
                pattern_.events.push_back(
                    {start, 0x90, static_cast<uint8_t>(notes[k]), static_cast<uint8_t>(velocity)});
                // The off is written as a 0x90 event with velocity 0, which is how EndPattern and
                // NoNoteSoundsTwice recognise offs.
                pattern_.events.push_back({stop, 0x90, static_cast<uint8_t>(notes[k]), 0});
            }
        }
        // The cursor always moves by the whole slot, whatever the sounding length or strum.
        cursor_ += slot;
        return true;
    }

    StyleSource& style_;
    std::string& error_;
    int line_ = 0;
    bool inPattern_ = false;
    SourcePattern pattern_;
    // The tick within the pattern where the next note or rest begins.
    int cursor_ = 0;
    bool positioned_ = false;
    int gap_ = 8;
    // Endings counted so far, indexed by part.
    int endings_[5] = {};
};

}  // namespace

// A capital letter, an optional '#' or 'b', then a signed octave, giving (octave+1)×12 plus the
// pitch class. For example, "Bb4" is 5×12+10=70 and "C4" is 60. A result outside 0..127, such as
// "Cb-1", and lowercase letters all give -1.
int NoteNumberOfName(const std::string& name) {
    static const std::map<char, int> base = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                             {'G', 7}, {'A', 9}, {'B', 11}};
    if (name.size() < 2 || !base.count(name[0]))
        return -1;
    int pc = base.at(name[0]);
    size_t i = 1;
    if (name[i] == '#') {
        ++pc;
        ++i;
    } else if (name[i] == 'b') {
        --pc;
        ++i;
    }
    int octave = 0;
    if (i >= name.size() || !ToInt(name.substr(i), octave))
        return -1;
    const int note = (octave + 1) * 12 + pc;
    return note >= 0 && note <= 127 ? note : -1;
}

// The match is exact and case-sensitive.
int DrumInstrumentOfName(const std::string& name) {
    for (int i = 0; i < 18; ++i) {
        if (name == kDrumNames[i])
            return i;
    }
    return -1;
}

bool ParseStyleSource(const std::string& text, StyleSource& style, std::string& error) {
    // The style is cleared first, so after a failure it holds whatever was read up to the failing
    // line. Finish runs only if every line succeeded.
    style = StyleSource{};
    Parser parser(style, error);
    return ForEachNumberedLine(
               text,
               [&](int number, const std::string& line) { return parser.Line(number, line); }) &&
           parser.Finish();
}
