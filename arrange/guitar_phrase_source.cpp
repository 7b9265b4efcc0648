/*
 * Parses the text form of the guitar phrase library into GuitarPhraseBuffers, one numbered line at
 * a time through one Parser. Outside a phrase a line must open a database or a phrase; a phrase
 * line's options fill that phrase's QH and QH4 entries, each following line gives one chord shape,
 * and "end" spreads the shapes over every beat into GNotes and the bass tables. Each database
 * records its range of phrases in dbLow and dbHigh, from its first phrase to one past its last,
 * and Finish stores the phrase count. A failing step sets a message with the line number and
 * returns false, and Finish runs only when every line succeeded.
 */
#include "arrange/guitar_phrase_source.h"

#include <cctype>
#include <map>
#include <sstream>
#include <vector>

#include "arrange/guitar_phrases.h"
#include "core/numbered_lines.h"

namespace {

// The chord type that stands for each class, for exact-chord phrases.
constexpr uint8_t kBaseChordOfClass[9] = {1, 6, 16, 19, 128, 32, 33, 64, 64};
// Marks a field as unrestricted: any duration, or no required next root or class.
constexpr uint8_t kAny = 99;

// Splits on whitespace after dropping everything from the first '#', so "phrase major # note"
// gives two words.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// Accepts an optional leading minus and digits, at most six characters, so stoi stays within int
// range, then checks lo..hi. A lone "-" is rejected before stoi sees it. Example: "-3" with
// -12..12 gives -3; "13" fails.
bool ToInt(const std::string& s, int lo, int hi, int& value) {
    if (s.empty() || s.size() > 6)
        return false;
    for (size_t i = s[0] == '-' ? 1 : 0; i < s.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i])))
            return false;
    }
    if (s == "-")
        return false;
    value = std::stoi(s);
    return value >= lo && value <= hi;
}

// A letter with an optional # or b, wrapped to 0..11: "Cb" gives 11, "B#" gives 0, and "H" or
// "C##" gives -1.
int PitchClassOfName(const std::string& name) {
    static const std::map<char, int> base = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                             {'G', 7}, {'A', 9}, {'B', 11}};
    if (name.empty() || name.size() > 2 || !base.count(name[0]))
        return -1;
    int pc = base.at(name[0]);
    if (name.size() == 2) {
        if (name[1] != '#' && name[1] != 'b')
            return -1;
        pc += name[1] == '#' ? 1 : -1;
    }
    return (pc + 12) % 12;
}

class Parser {
  public:
    Parser(GuitarPhraseBuffers& b, std::string& error) : b_(b), error_(error) {}

    // Blank and comment-only lines pass. Inside a phrase every line goes to PhraseLine, so
    // "database" and "phrase" are not keywords there.
    bool Line(int number, const std::string& text) {
        line_ = number;
        const std::vector<std::string> w = Words(text);
        if (w.empty())
            return true;
        if (inPhrase_)
            return PhraseLine(w);
        if (w[0] == "database")
            return Database(w);
        if (w[0] == "phrase")
            return Phrase(w);
        return Fail("expected database or phrase, found " + w[0]);
    }

    // A final phrase without "end" is an error; otherwise the open database is closed and the
    // number of phrases read becomes SavedQPChordHead.
    bool Finish() {
        if (inPhrase_)
            return Fail("phrase without end");
        CloseDatabase();
        b_.SavedQPChordHead = int16_t(next_);
        return true;
    }

  private:
    bool Fail(const std::string& message) {
        error_ = "line " + std::to_string(line_) + ": " + message;
        return false;
    }

    // Sets the open database's upper bound to the next free phrase, one past its last phrase.
    void CloseDatabase() {
        if (database_ >= 0)
            b_.dbHigh[database_] = int16_t(next_);
    }

    // Databases may come in any order but each only once. The previous database is closed before
    // this one opens, so each range ends where the next begins; a database with no phrases gets
    // equal low and high, an empty range.
    bool Database(const std::vector<std::string>& w) {
        int d = 0;
        if (w.size() < 2 || !ToInt(w[1], 0, kGuitarDatabases - 1, d))
            return Fail("database is 0..24");
        if (seen_[d])
            return Fail("database " + w[1] + " appears twice");
        CloseDatabase();
        seen_[d] = true;
        database_ = d;
        b_.dbLow[d] = b_.dbHigh[d] = int16_t(next_);
        return true;
    }

    // Reads the two words after "exact" or "prefer" into the phrase's exact chord: the root as a
    // key number and the chord type that stands for the class; required is 2 for exact and 1 for
    // prefer. i is left on the class word so the option loop resumes after it.
    bool Chord(const std::vector<std::string>& w, size_t& i, uint8_t required) {
        if (i + 2 >= w.size())
            return Fail(w[i] + " needs a root and a chord class");
        const int pc = PitchClassOfName(w[i + 1]);
        const int cls = GuitarChordClassOfName(w[i + 2]);
        if (pc < 0 || cls < 0)
            return Fail("bad chord " + w[i + 1] + " " + w[i + 2]);
        GPhrase4& c = b_.QH4[size_t(next_)];
        c.ExactChord.NoteNum = uint8_t(pc + 1);  // key numbers 1..12 spell C..B
        c.ExactChord.ChordNum = kBaseChordOfClass[cls];
        c.ExactChordRequired = required;
        i += 2;
        return true;
    }

    // Handles one option starting at w[i] and moves i past any value it uses; the value lambda
    // steps i onto the value word before checking it. Example: "beats 4" sets PatternDuration to
    // 4, "beats any" to kAny.
    bool Option(const std::vector<std::string>& w, size_t& i) {
        GPhrase& p = b_.QH[size_t(next_)];
        GPhrase4& c = b_.QH4[size_t(next_)];
        const std::string& key = w[i];
        int v = 0;
        auto value = [&](int lo, int hi) { return i + 1 < w.size() && ToInt(w[++i], lo, hi, v); };
        if (key == "embellished") {
            p.Embellished = 31;
        } else if (key == "beats") {
            if (i + 1 < w.size() && w[i + 1] == "any") {
                ++i;
                p.PatternDuration = kAny;
            } else if (value(1, 8)) {
                p.PatternDuration = uint8_t(v);
            } else {
                return Fail("beats is 1..8 or any");
            }
        } else if (key == "filter") {
            if (!value(0, 7))
                return Fail("filter is 0..7");
            p.PhraseFilter = uint8_t(v);
        } else if (key == "weight") {
            if (!value(1, 255))
                return Fail("weight is 1..255");
            p.Weight = uint8_t(v);
        } else if (key == "up") {
            if (!value(-12, 12))
                return Fail("up is -12..12");
            p.UpAmount = int8_t(v);
        } else if (key == "next-root") {
            const int pc = i + 1 < w.size() ? PitchClassOfName(w[++i]) : -1;
            if (pc < 0)
                return Fail("next-root needs a note name");
            c.NextChordRootMustBe = int16_t(pc);
        } else if (key == "next-class") {
            const int cls = i + 1 < w.size() ? GuitarChordClassOfName(w[++i]) : -1;
            if (cls < 0)
                return Fail("next-class needs a chord class");
            c.NextChordTypeMustBe = int16_t(cls);
        } else if (key == "exact" || key == "prefer") {
            return Chord(w, i, key == "exact" ? 2 : 1);
        } else if (key == "bass3" || key == "bass24") {
            if (i + 1 >= w.size())
                return Fail(key + " needs STRING:FRET");
            // The pending bass note is copied into every beat of the phrase by EndPhrase.
            uint8_t* target = key == "bass3" ? bass3_ : bass24_;
            return BassNote(w[++i], target[0], target[1]);
        } else if (key == "slash") {
            if (i + 1 < w.size() && w[i + 1] == "any") {
                ++i;
                c.ExactChord.SlashNum = 1;
            } else if (value(2, 11)) {
                c.ExactChord.SlashNum = uint8_t(v);
            } else {
                return Fail("slash is any or 2..11 semitones");
            }
        } else {
            return Fail("unknown option " + key);
        }
        return true;
    }

    // Opens a phrase in the current database with defaults: any duration, weight 10, no next-chord
    // limits, no bass notes; options then override them. next_ is only advanced at "end", so it
    // stays this phrase's index meanwhile.
    bool Phrase(const std::vector<std::string>& w) {
        if (database_ < 0)
            return Fail("phrase before any database");
        if (next_ >= kGuitarPhraseCount)
            return Fail("too many phrases");
        const int cls = w.size() > 1 ? GuitarChordClassOfName(w[1]) : -1;
        if (cls < 0)
            return Fail("phrase needs a chord class");
        GPhrase& p = b_.QH[size_t(next_)];
        p = GPhrase{};
        p.PatternDatabase = uint8_t(database_);
        p.PatternDuration = kAny;
        p.xPhraseChordType = uint8_t(cls);
        p.Weight = 10;
        GPhrase4& c = b_.QH4[size_t(next_)];
        c = GPhrase4{};
        c.NextChordRootMustBe = kAny;
        c.NextChordTypeMustBe = kAny;
        bass3_[0] = bass3_[1] = bass24_[0] = bass24_[1] = 0;
        for (size_t i = 2; i < w.size(); ++i) {
            if (!Option(w, i))
                return false;
        }
        shapes_.clear();
        inPhrase_ = true;
        return true;
    }

    // A bass note "S:F": guitarist's string 1..6 and fret.
    bool BassNote(const std::string& token, uint8_t& stringPlusOne, uint8_t& fret) {
        const size_t colon = token.find(':');
        int s = 0;
        int f = 0;
        if (colon == std::string::npos || !ToInt(token.substr(0, colon), 1, 6, s) ||
            !ToInt(token.substr(colon + 1), 0, 24, f))
            return Fail("bass note is STRING:FRET, string 1..6");
        stringPlusOne = uint8_t(s);
        fret = uint8_t(f);
        return true;
    }

    struct Shape {
        uint8_t fret[6];  // string 0 (high E) first
    };

    // Shapes list low E first, but frets are stored high E first, so word k goes to string 5 - k;
    // "x" marks an unplayed string. At most eight shapes per phrase.
    bool PhraseLine(const std::vector<std::string>& w) {
        if (w[0] == "end")
            return EndPhrase();
        if (w.size() != 6)
            return Fail("a shape has six strings, low E first");
        if (shapes_.size() == kPhraseBeats)
            return Fail("a phrase has at most 8 beats");
        Shape s{};
        for (int k = 0; k < 6; ++k) {
            int f = 0;
            if (w[k] == "x") {
                s.fret[5 - k] = kStringNotPlayed;
            } else if (ToInt(w[k], 0, 24, f)) {
                s.fret[5 - k] = uint8_t(f);
            } else {
                return Fail("bad fret " + w[k]);
            }
        }
        shapes_.push_back(s);
        return true;
    }

    // Beats past the listed shapes repeat them in turn.
    bool EndPhrase() {
        if (shapes_.empty())
            return Fail("phrase without shapes");
        const size_t p = size_t(next_);
        bool sounds = false;
        for (int beat = 0; beat < kPhraseBeats; ++beat) {
            const Shape& s = shapes_[size_t(beat) % shapes_.size()];
            for (int str = 0; str < 6; ++str) {
                b_.GNotes[beat][size_t(str) * kGuitarPhraseCount + p] = s.fret[str];
                sounds = sounds || s.fret[str] != kStringNotPlayed;
            }
            b_.QH2a[p * kPhraseBeats + beat] = bass3_[0];
            b_.QH2b[p * kPhraseBeats + beat] = bass3_[1];
            b_.QH3a[p * kPhraseBeats + beat] = bass24_[0];
            b_.QH3b[p * kPhraseBeats + beat] = bass24_[1];
        }
        if (!sounds)
            return Fail("phrase plays no string");
        GPhrase& g = b_.QH[p];
        // Searching from low E upward finds the lowest-pitched string played in the first shape;
        // its number, 1..6 counted from high E, becomes both the root and lowest-note string.
        for (int str = 5; str >= 0; --str) {
            if (shapes_[0].fret[str] != kStringNotPlayed) {
                g.RootOnStringNumber = g.LowestNoteOnStringNumber = uint8_t(str + 1);
                break;
            }
        }
        inPhrase_ = false;
        ++next_;
        return true;
    }

    GuitarPhraseBuffers& b_;
    std::string& error_;
    int line_ = 0;
    // -1 until the first database line; phrases before it are refused.
    int database_ = -1;
    int next_ = 0;
    // Guards against a database number appearing twice.
    bool seen_[kGuitarDatabases] = {};
    bool inPhrase_ = false;
    std::vector<Shape> shapes_;
    // Set by bass3 and bass24 options and cleared at each new phrase.
    uint8_t bass3_[2] = {0, 0};  // string + 1 and fret of the phrase's bass notes
    uint8_t bass24_[2] = {0, 0};
};

}  // namespace

int GuitarChordClassOfName(const std::string& name) {
    static const std::map<std::string, int> classes = {
        {"major", 0}, {"major7", 1}, {"minor", 2}, {"minor7", 3}, {"sus", 4},
        {"m7b5", 5},  {"dim", 6},    {"dom7", 7},  {"altered", 8}};
    auto it = classes.find(name);
    return it == classes.end() ? -1 : it->second;
}

bool ParseGuitarPhraseSource(const std::string& text, GuitarPhraseBuffers& buffers,
                             std::string& error) {
    Parser parser(buffers, error);
    return ForEachNumberedLine(
               text,
               [&](int number, const std::string& line) { return parser.Line(number, line); }) &&
           parser.Finish();
}
