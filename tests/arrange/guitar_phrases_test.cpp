// The guitar phrase library: its source compiles and loads whole; a mistake
// in the source names its line; a missing or damaged library file gives one
// clear message with the count of bad resources, and generation still runs,
// with a silent guitar rather than a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "arrange/generation_driver.h"
#include "arrange/guitar_phrase_source.h"
#include "arrange/guitar_phrases.h"
#include "guitar_fixture.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/track_store.h"

namespace {

using namespace guitar_test;

class GuitarPhrasesTest : public GuitarTest {
  protected:
    // Compiles the shipped phrase source into buffers and writes them as a library file in the
    // test directory, so every test that needs a good library, or good bytes to damage, starts
    // from the same source.
    std::string GoodLibrary() {
        GuitarPhraseBuffers buffers;
        std::string error;
        EXPECT_TRUE(ParseGuitarPhraseSource(generation_test::GuitarPhraseSource(), buffers, error));
        const std::string path = Path("good.qh5");
        EXPECT_TRUE(WriteGuitarPhraseFile(buffers, path, error)) << error;
        return path;
    }
    std::vector<uint8_t> Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Loads a library and answers the one message it gave, if any.
    std::string LoadAndMessage(const std::string& path, bool expectOk) {
        // Stderr is captured around the load so the test can check the exact text the loader
        // reports.
        testing::internal::CaptureStderr();
        EXPECT_EQ(AssignGuitarPhrases(path), expectOk);
        const std::string said = testing::internal::GetCapturedStderr();
        // At most one newline means at most one message line, however many resources are bad.
        EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1) << said;
        return said;
    }
    // The guitar of the strum style, generated over a blues: its string notes.
    int GuitarStringNotes() {
        // Generates one blues chorus with a fixed seed; the count is only reproducible with the
        // same style, song and seed.
        LoadSource(kStrumStyle);
        Blues(1);
        SeedRandom(5);
        PlayLoopChosen(1, true);
        EXPECT_TRUE(ImmediatePlayBack);
        int notes = 0;
        // Notes on zero-based channel 10 and above are the guitar string channels, so other notes
        // on track 3 are not counted.
        for (const BigEvent& ev : generation_test::Events(3))
            notes += IsMIDINote(ev) && (ev.Data[0] & 0x0F) >= 10 ? 1 : 0;
        return notes;
    }
};

TEST_F(GuitarPhrasesTest, TheSourceCompilesAndLoadsWithEveryDatabaseItNames) {
    const std::string path = GoodLibrary();
    EXPECT_EQ(LoadAndMessage(path, true), "");
    const GuitarPhraseBuffers& lib = GuitarPhraseLibrary();
    // A missing library leaves QPChordHead at 0, so a value above 50 shows the phrases were really
    // assigned.
    EXPECT_GT(QPChordHead, 50);
    // These are the databases the source names; each needs a non-empty range from dbLow up to, but
    // not including, dbHigh, and every phrase in that range must carry its database number.
    for (int d : {0, 3, 4, 5, 6}) {
        SCOPED_TRACE(d);
        EXPECT_LT(lib.dbLow[d], lib.dbHigh[d]);
        for (int p = lib.dbLow[d]; p < lib.dbHigh[d]; ++p)
            EXPECT_EQ(lib.QH[size_t(p)].PatternDatabase, d);
    }
    // Each database has a phrase for every chord class.
    for (int d : {0, 3, 4, 5, 6}) {
        // Chord classes run from 0 to 8 inclusive, nine in all, and each database must cover every
        // one.
        for (int cls = 0; cls <= 8; ++cls) {
            bool found = false;
            for (int p = lib.dbLow[d]; p < lib.dbHigh[d]; ++p)
                found = found || lib.QH[size_t(p)].xPhraseChordType == cls;
            EXPECT_TRUE(found) << "database " << d << " class " << cls;
        }
    }
    // A loaded library must also make the generated guitar sound, not just fill the tables.
    EXPECT_GT(GuitarStringNotes(), 100);
}

TEST_F(GuitarPhrasesTest, ADamagedLibraryGivesOneMessageWithItsCount) {
    const std::vector<uint8_t> good = Read(GoodLibrary());
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int count;
    };
    // Cutting the file to its first 1000 bytes leaves the header readable but loses most
    // resources.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + 1000);
    std::vector<uint8_t> badMagic = good;
    badMagic[0] = 'X';
    // The database ranges (resource 6006) point past the last phrase.
    std::vector<uint8_t> badRanges = good;
    // Resources start after an 8-byte header; each has a 6-byte header whose bytes 2 to 4 hold its
    // length, little-endian, so skipping six of them reaches the seventh.
    size_t at = 8;
    for (int n = 0; n < 6; ++n)
        at += 6 + (good[at + 2] | good[at + 3] << 8 | good[at + 4] << 16);
    // Writing 0xFF then 0x7F makes the 16-bit field read little-endian as 0x7FFF, a range end far
    // beyond any phrase.
    badRanges[at + 6 + 50] = 0xFF;  // dbHigh[0]
    badRanges[at + 6 + 51] = 0x7F;
    std::vector<uint8_t> wrongNumber = good;
    wrongNumber[8] = 0x71;  // resource 6000 named 6001
    // A file that cannot be read as a library at all reports 15, the same count as a missing file;
    // a single bad resource reports 1.
    const Case cases[] = {{"truncated", truncated, 15},
                          {"not a library", badMagic, 15},
                          {"ranges", badRanges, 1},
                          {"resource number", wrongNumber, 1},
                          {"empty", {}, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path(std::string(c.name) + ".qh5");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
        const std::string message = LoadAndMessage(path, false);
        // The message must name the file it failed on as well as the count.
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find("error count=  " + std::to_string(c.count)), std::string::npos)
            << message;
    }
    // The ranges were refused whole: no database points past the phrases.
    for (int d = 0; d < kGuitarDatabases; ++d)
        EXPECT_LE(GuitarPhraseLibrary().dbHigh[d], kGuitarPhraseCount);
}

TEST_F(GuitarPhrasesTest, WithoutTheLibraryTheGuitarIsSilentAndNothingBreaks) {
    // A missing file fails the load but must not stop the later generation.
    const std::string message = LoadAndMessage(Path("missing.qh5"), false);
    EXPECT_NE(message.find("error count=  15"), std::string::npos) << message;
    // Nothing was assigned, so generation must run with a silent guitar and must not fill track 0.
    EXPECT_EQ(QPChordHead, 0);
    EXPECT_EQ(GuitarStringNotes(), 0);
    EXPECT_FALSE(Tr[0]->TrkFull);
}

// Each case is a short source fragment and a part of the error it must produce; the reported line
// is where the parser found the mistake, and an unterminated phrase at the end of the text is
// reported without a line.
TEST_F(GuitarPhrasesTest, AMistakeInTheSourceNamesItsLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"phrase major\n  x 3 2 0 1 0\nend\n", "line 1: phrase before any database"},
        {"database 0\nphrase minor9\n", "line 2: phrase needs a chord class"},
        {"database 0\nphrase major\n  x 3 2 0 1\nend\n", "line 3: a shape has six strings"},
        {"database 0\nphrase major\n  x 3 2 0 1 25\nend\n", "line 3: bad fret 25"},
        {"database 0\nphrase major\nend\n", "line 3: phrase without shapes"},
        {"database 0\nphrase major\n  x x x x x x\nend\n", "line 4: phrase plays no string"},
        {"database 0\ndatabase 1\ndatabase 0\n", "line 3: database 0 appears twice"},
        {"database 25\n", "line 1: database is 0..24"},
        {"database 0\nphrase major weight 0\n", "line 2: weight is 1..255"},
        {"database 0\nphrase major exact H major\n", "line 2: bad chord H major"},
        {"database 0\nphrase major bass3 7:3\n", "line 2: bass note is STRING:FRET"},
        {"database 0\nphrase major\n  x 3 2 0 1 0\n", "phrase without end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GuitarPhraseBuffers buffers;
        std::string error;
        EXPECT_FALSE(ParseGuitarPhraseSource(c.text, buffers, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
