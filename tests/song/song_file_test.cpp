// Saving and loading the current song: everything a song file carries comes
// back, a second save of the loaded song writes the same bytes, and the
// file's areas sit where the format puts them.
#include <gtest/gtest.h>

#include <map>

#include "song/files/settings_area_codec.h"
#include "song/files/song_file_reader.h"
#include "song/files/song_file_writer.h"
#include "song/files/song_lifecycle.h"
#include "song/settings/chorus_bar_changes.h"
#include "song/settings/song_reset.h"
#include "song/settings/song_settings.h"
#include "song/settings/song_summary.h"
#include "song/song_file_fixture.h"
#include "song/style/song_style.h"
#include "song/timeline/chord_timeline.h"
#include "song/tracks/lyrics_store.h"

namespace {

using Sections = std::map<std::string, std::vector<uint8_t>>;

// Appends the sizeof(value) bytes of value to the named section, so two captures are equal only
// when the memory images match byte for byte.
template <typename T>
void Put(Sections& s, const std::string& name, const T& value) {
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    auto& bytes = s[name];
    bytes.insert(bytes.end(), p, p + sizeof value);
}

// The '|' after each text keeps the boundaries in the comparison: "ab" then "c" gives "ab|c|",
// which differs from the "a|bc|" that "a" then "bc" gives.
void PutText(Sections& s, const std::string& name, const std::string& text) {
    auto& bytes = s[name];
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back('|');
}

// Reads each played event of track tk. For the lyric track, Dur holds a lyric number, so the words
// are stored and Dur is zeroed; the comparison then checks the words and not the numbers they are
// kept under.
void PutEvents(Sections& s, const std::string& name, uint8_t tk, bool lyricTexts = false) {
    for (uint16_t pos = 0; pos < Tr[tk]->PlayEvCount; ++pos) {
        BigEvent ev{};
        Tr[tk]->ReadEvt(ev, pos);
        if (lyricTexts) {
            PutText(s, name, GetLyric(ev.Dur));
            ev.Dur = 0;
        }
        Put(s, name, ev);
    }
}

// The types of the data chunks of a song file, in file order.
std::vector<int> ChunkTypes(const std::vector<uint8_t>& bytes, size_t recordsStart) {
    std::vector<int> types;
    size_t p = recordsStart;
    while (p + 14 <= bytes.size() - 4) {
        if (bytes[p] == 242) {
            types.push_back(bytes[p + 1]);
            p += 14 + size_t(bytes[p + 2] | bytes[p + 3] << 8 | bytes[p + 4] << 16);
        } else {
            p += 14;
        }
    }
    return types;
}

class SongFileRoundTrip : public SongFileTest {
  protected:
    // A new song (as File New leaves it) with every kind of content set.
    void FillRichSong(uint16_t melodyEvents, uint16_t soloistEvents) {
        // These three calls, in this order, leave the song as File New leaves it before any
        // content is set.
        MajorHookPreLoadOrCreate();
        BlankSongVariables(false);
        MajorHookANewFIleHasBeenCreated();
        SongSG.SGIsDouble = 1;  // the soloist settings start-up gives (a 0 is read as 1)
        SongTitle.assign("Autumn Leaves Test");
        SongKeyNum = 5;
        SongNewTempo = 132;
        NV->gUserSTYNameBig.assign(Path("STYLES/VURIDE.STY"));
        // Every bar from 1 to 255 gets a value on every beat, so a bar or beat moved on reading
        // shows in the comparison. For example, bar 1 beat 1 gets chord 9, root 3 and slash 1.
        // Part markers are 1 on bars 1, 17, 33 and so on, and 2 on bars 9, 25 and so on.
        for (int bar = 1; bar <= 255; ++bar) {
            NV->BarNewPart[bar] = bar % 8 == 1 ? (bar % 16 == 1 ? 1 : 2) : 0;
            for (int beat = 1; beat <= 4; ++beat) {
                (*BarChordNum)[bar][beat] = uint8_t(1 + (bar * 7 + beat) % 200);
                (*BarRootNum)[bar][beat] = uint8_t(1 + (bar + beat) % 17);
                (*BarSlashNum)[bar][beat] = uint8_t((bar * beat) % 12);
            }
        }
        SongChorusBegin = 3;
        SongChorusEnd = 34;
        SongTotalChoruses = 4;
        SongVaryMiddleStyle = true;
        SongTagExists = true;
        SongTagJump = 30;
        SongTagBegin = 35;
        SongTagEnd = 38;
        NV->BarStyleNum[10] = 2;
        NV->BarTimeSig[12] = 3;
        (*BarTempoNum)[20] = 90;
        for (int line = 1; line <= 64; ++line) {
            SetBarLyricLine(line, "Line " + std::to_string(line) + " of the words");
        }
        // The melody goes on track 5 and the soloist on track 6. The soloist's starting note of 72
        // is what the layout test finds in the first soloist event.
        FillEvents(5, melodyEvents, 60);
        FillEvents(6, soloistEvents, 72);
        // Twenty lyric events, 480 ticks apart, each with its own word.
        TTrack& lyrics = *Tr[kLyricTrack];
        lyrics.PrepareTrackToCompose();
        for (int i = 0; i < 20; ++i) {
            BigEvent ev{};
            MakeEv(ev, 480 * i, 127, 0, 0, 0, CreateLyric("word" + std::to_string(i)), 0);
            lyrics.AppendEvent(ev);
        }
        lyrics.FinishTrackCompose();
        SetSongMemo("A memo\r\nwith two lines");
        NewVar2->gLeadsheetMemo.setText("Lead sheet memo text");
        SetSongByte(v7::kBarPatch + 2 * 256 + 7, 5);
        NewVar4->BarGM2PatchChange[2][7] = 140;
        Shared->f5ChorusChanges[2][5].TempoChangeTo = 150;
        Shared->f5ChorusChanges[3][9].PercentChangeInTempo = -10;
        NewVar->V8.MixerTrackTitles[1].assign("Bass line");
        JVWI->EnableRepeats = true;
        RepeatsHead = 2;
        Repeats[0].BeginBar = 5;
        Repeats[1].NumberOfRepeats = 3;
        // The byte pattern i*31+7 repeats only after 256 bytes, so a dropped or shifted byte in
        // the 64000-byte document changes the captured section.
        std::vector<uint8_t> document(64000);
        for (size_t i = 0; i < document.size(); ++i)
            document[i] = uint8_t(i * 31 + 7);
        LyricWindowLoadDocument(document.data(), document.size());
        AnyLoopStringsForTrack[2].assign("PianoLoop");
        const uint8_t layer[5] = {1, 2, 3, 4, 5};
        decompressTextData(2, layer, 5);
        const uint8_t analysis[3] = {9, 8, 7};
        AcwSetData(analysis, 3);
        FillTrack(0, {0, 120, 240});
        SetSongByte(v7::kTrackLocked, 1);
        SetSongByte(v7::kLockType, 1);
        NewVar->Style1.setText("Medium Swing");
        NewVar->Composer1.setText("J. Kosma");
        NewVar->SongCR.setText("(c) test");
        (*SongPushes)[5][2] = 1;
        (*RestNumber)[6][1] = 0x41;
        NV->SavedSongPatch[0] = 33;
        AllowRestsInLastChorus = false;
        SongEmbellishOk = false;
        // As after any edit: the played timeline is rebuilt, which states the
        // part markers at the chorus's edges.
        AssignRCChords();
    }

    // Event i sits at tick 240 + 60*i, with note baseNote + i%12, and velocity, duration and
    // notation bits that vary with i. Event 0 of the soloist is therefore at tick 240 with note
    // 72.
    static void FillEvents(uint8_t tk, uint16_t count, uint8_t baseNote) {
        TTrack& t = *Tr[tk];
        t.PrepareTrackToCompose();
        for (uint16_t i = 0; i < count; ++i) {
            BigEvent ev{};
            MakeEv(ev, 240 + 60 * i, 0x90, uint8_t(baseNote + i % 12), uint8_t(60 + i % 60), 0,
                   uint16_t(50 + i % 100), uint16_t((i % 8) << 1));
            t.AppendEvent(ev);
        }
        t.FinishTrackCompose();
    }

    // Gathers the song in memory into named sections. The lyric document, text layer 2 and the
    // analysis data are taken through the same getters that hand them over for saving.
    static Sections Capture() {
        Sections s;
        PutText(s, "title", SongTitle.str());
        Put(s, "form",
            std::array<int32_t, 11>{SongKeyNum, SongNewTempo, SongChorusBegin, SongChorusEnd,
                                    SongTotalChoruses, SongVaryMiddleStyle, SongTagExists,
                                    SongTagJump, SongTagBegin, SongTagEnd,
                                    SongGenericLoopDesirable});
        Put(s, "partMarkers", NV->BarNewPart);
        Put(s, "chords", *BarChordNum);
        Put(s, "roots", *BarRootNum);
        Put(s, "slashes", *BarSlashNum);
        Put(s, "barStyles", NV->BarStyleNum);
        Put(s, "barMeters", NV->BarTimeSig);
        Put(s, "barTempos", *BarTempoNum);
        for (int line = 1; line <= 64; ++line)
            PutText(s, "lyricLines", BarLyricLine(line));
        Put(s, "V7", NewVar->V7);
        Put(s, "patches", NV->SavedSongPatch);
        Put(s, "pushes", *SongPushes);
        Put(s, "rests", *RestNumber);
        Put(s, "flags",
            std::array<bool, 7>{AllowPushesInMiddleChoruses, NewAllowRestsInFirstChorus,
                                AllowRestsInMiddleChoruses, AllowRestsInLastChorus, SongEmbellishOk,
                                bool(Shared->GenerateSongEndingBars),
                                MelodyHarmonyLoadedWithThisSong});
        Put(s, "texts",
            std::make_tuple(NewVar->Style1, NewVar->Style2, NewVar->Composer1, NewVar->Composer2,
                            NewVar->SongCR));
        PutEvents(s, "melody", 5);
        PutEvents(s, "soloist", 6);
        PutEvents(s, "lyrics", kLyricTrack, true);
        PutEvents(s, "lockedTrack", 0);
        Put(s, "barPatchChanges", NewVar4->BarGM2PatchChange);
        PutText(s, "leadSheetMemo", std::string(NewVar2->gLeadsheetMemo.text()));
        for (int chorus = 0; chorus < 8; ++chorus)
            Put(s, "chorusChanges", Shared->f5ChorusChanges[chorus]);
        Put(s, "V8", NewVar->V8);
        Put(s, "repeats", Repeats);
        Put(s, "repeatsHead", RepeatsHead);
        for (int tk = 0; tk <= 6; ++tk)
            PutText(s, "loops", AnyLoopStringsForTrack[tk].str());
        std::vector<uint8_t> document;
        JVProgramWantsToSaveTheSong(document);
        s["lyricDocument"] = document;
        s["textLayer2"] = compressTextData(2);
        AcwGetData(document);
        s["analysis"] = document;
        return s;
    }

    // Blanks the settings, frees tracks 0, 5, 6 and 15, zeroes V7 and drops the line lyrics, so
    // every value seen after a load must have come from the file.
    static void ClearSongInMemory() {
        BlankSongVariables(false);
        for (uint8_t tk : {0, 5, 6, 15})
            FreeMemoryOFTrack(tk);
        NewVar->V7.fill(0);
        KillTheLineLyrics();
    }
};

TEST_F(SongFileRoundTrip, SaveThenLoadGivesBackTheSongAndTheSameBytes) {
    FillRichSong(300, 120);
    const std::string first = Path("rich.MGU");
    NewVar->gUserSongNameBig.assign(first);
    ASSERT_TRUE(writeFile(first));
    const Sections saved = Capture();
    ClearSongInMemory();
    const std::vector<uint8_t> bytes = ReadAll(first);
    // The trailer is two 16-bit little-endian values: the start of the events, then the event
    // count. The records begin after 300 melody events, one end event and 120 soloist events of 12
    // bytes each, which is 421*12 = 5052 bytes past part1.
    const size_t part1 = bytes[bytes.size() - 4] | bytes[bytes.size() - 3] << 8;
    const std::vector<int> written = ChunkTypes(bytes, part1 + (300 + 1 + 120) * 12);
    const std::vector<int> expected = {201, 202, 206, 224, 210, 220, 203,
                                       205, 205, 205, 211, 217, 218, 221};
    EXPECT_EQ(written, expected);

    ASSERT_TRUE(NowLoadFile(first)) << Shown();
    const Sections loaded = Capture();
    // Each section is compared on its own, so a failure names the part of the song that did not
    // come back.
    for (const auto& [name, bytes] : saved) {
        EXPECT_EQ(bytes, loaded.at(name)) << "section " << name;
    }
    EXPECT_EQ(SongStyleNum, 1);
    EXPECT_TRUE(ExactStyleFound) << "the style named in the song was loaded";
    ASSERT_FALSE(StylesRead().empty());
    EXPECT_EQ(StylesRead().back(), Path("STYLES/VURIDE.STY"));

    // Saved again under its name (the song summary it carries names the file).
    const std::vector<uint8_t> original = ReadAll(first);
    // The song was loaded under the same name, so writing it again must give exactly the bytes
    // just read.
    ASSERT_TRUE(writeFile(first));
    EXPECT_EQ(ReadAll(first), original);
}

// With 3 melody events and 2 soloist events, the trailer counts 3 + 1 + 2 events. The settings end
// with A0 B0 C1 right before part1, the end event sits at part1 + 36, and the soloist starts at
// part1 + 48.
TEST_F(SongFileRoundTrip, FileLayoutOfASongWithMelodyAndSoloist) {
    FillRichSong(3, 2);
    const std::string file = Path("layout.MGU");
    ASSERT_TRUE(writeFile(file));
    const std::vector<uint8_t> bytes = ReadAll(file);
    ASSERT_GT(bytes.size(), 100u);
    EXPECT_EQ(bytes[0], 73);
    const uint16_t part1 = uint16_t(bytes[bytes.size() - 4] | bytes[bytes.size() - 3] << 8);
    const uint16_t events = uint16_t(bytes[bytes.size() - 2] | bytes[bytes.size() - 1] << 8);
    EXPECT_EQ(events, 3 + 1 + 2);
    ASSERT_LT(part1, bytes.size());
    EXPECT_EQ(bytes[part1 - 3], 0xA0);
    EXPECT_EQ(bytes[part1 - 2], 0xB0);
    EXPECT_EQ(bytes[part1 - 1], 0xC1);
    BigEvent end{};
    std::memcpy(&end, bytes.data() + part1 + 3 * 12, 12);
    EXPECT_EQ(end.Stamp, 0xFFFFF);
    EXPECT_EQ(end.Data[0], 0);
    EXPECT_EQ(end.Dur, 0);
    BigEvent soloistFirst{};
    std::memcpy(&soloistFirst, bytes.data() + part1 + 4 * 12, 12);
    EXPECT_EQ(soloistFirst.Stamp, 240);
    EXPECT_EQ(soloistFirst.Data[1], 72);
    // After the events come the records: the lyric records first.
    EXPECT_EQ(bytes[part1 + 6 * 12], 241);
}

// A blank song has an event count of 0, so anything after the settings area must be a 242 record;
// the if allows a file with no records at all.
TEST_F(SongFileRoundTrip, SongWithoutMelodyOrSoloistHasOnlyRecordsAfterTheSettings) {
    MajorHookPreLoadOrCreate();
    BlankSongVariables(false);
    const std::string file = Path("plain.SGU");
    ASSERT_TRUE(writeFile(file));
    const std::vector<uint8_t> bytes = ReadAll(file);
    const uint16_t part1 = uint16_t(bytes[bytes.size() - 4] | bytes[bytes.size() - 3] << 8);
    EXPECT_EQ(bytes[bytes.size() - 2], 0);
    EXPECT_EQ(bytes[bytes.size() - 1], 0);
    ASSERT_LE(part1 + 4u, bytes.size());
    if (part1 + 4u < bytes.size()) {
        EXPECT_EQ(bytes[part1], 242) << "records, not events";
    }
    EXPECT_EQ(SongExt(), ".SGU");
}

// The melody fills exactly one chunk of TrChunkSize events. The end event must come straight after
// it, and the loaded count must equal the page and not drop to 0 or gain an event.
TEST_F(SongFileRoundTrip, MelodyOfAWholePageKeepsItsCount) {
    const uint16_t page = Tr[5]->TrChunkSize;
    FillRichSong(page, 0);
    const std::string file = Path("page.MGU");
    ASSERT_TRUE(writeFile(file));
    const std::vector<uint8_t> bytes = ReadAll(file);
    const uint16_t part1 = uint16_t(bytes[bytes.size() - 4] | bytes[bytes.size() - 3] << 8);
    BigEvent end{};
    std::memcpy(&end, bytes.data() + part1 + size_t(page) * 12, 12);
    EXPECT_EQ(end.Stamp, 0xFFFFF) << "the end event right after the last page";
    ClearSongInMemory();
    ASSERT_TRUE(NowLoadFile(file));
    EXPECT_EQ(Tr[5]->PlayEvCount, page);
    EXPECT_EQ(Tr[6]->PlayEvCount, 0);
}

// Each lyric gives 14-byte records of kind 0, then kind 2 for each middle piece, then kind 3.
// "Hello" takes 0,3, eleven characters take 0,2,3 and 24 characters take 0,2,2,3.
TEST_F(SongFileRoundTrip, LyricTextsAreStoredInTwelveBytePieces) {
    MajorHookPreLoadOrCreate();
    BlankSongVariables(false);
    const struct {
        std::string text;
        std::vector<uint8_t> kinds;
    } cases[] = {
        {"Hello", {0, 3}}, {"ElevenChars", {0, 2, 3}}, {std::string(24, 'x'), {0, 2, 2, 3}}};
    for (const auto& c : cases) {
        VTDeleteAlltheLyrics();
        TTrack& lyrics = *Tr[kLyricTrack];
        lyrics.PrepareTrackToCompose();
        BigEvent ev{};
        MakeEv(ev, 0, 127, 0, 0, 0, CreateLyric(c.text), 0);
        lyrics.AppendEvent(ev);
        lyrics.FinishTrackCompose();
        std::vector<uint8_t> records;
        WriteLyricsToFile(records);
        ASSERT_EQ(records.size(), c.kinds.size() * 14) << c.text;
        for (size_t i = 0; i < c.kinds.size(); ++i) {
            EXPECT_EQ(records[i * 14], 241);
            EXPECT_EQ(records[i * 14 + 1], c.kinds[i]) << c.text << " record " << i;
        }
        // The event record carries the event's place in the track, not its lyric number.
        EXPECT_EQ(records[2 + 8] | records[2 + 9] << 8, 1);
    }
}

// A run of 600 zeros is coded as 0,255 twice and then 0,90 (255+255+90 = 600), followed by the A0
// B0 C1 end marker.
TEST(SettingsAreaCodec, ZeroRunsAreSplitAt255) {
    std::vector<uint8_t> linear(600, 0);
    const std::vector<uint8_t> raw = GetRawArrayfromLinearArray(linear.data(), 600);
    const std::vector<uint8_t> expected = {0, 255, 0, 255, 0, 90, 0xA0, 0xB0, 0xC1};
    EXPECT_EQ(raw, expected);
}

// Only the first 40 bytes are coded, and they include the marker bytes. The raw bytes are padded
// with zeros, and back is filled with 0xEE so that any byte the decoder left unwritten would show
// in the comparison.
TEST(SettingsAreaCodec, TheEndMarkerInsideTheSettingsIsEscapedAndReadBack) {
    std::vector<uint8_t> linear(30006, 0);
    const uint8_t text[] = {'x', 0xA0, 0xB0, 0xC1, 'y'};
    std::memcpy(linear.data() + 10, text, sizeof text);
    std::vector<uint8_t> raw = GetRawArrayfromLinearArray(linear.data(), 40);
    // The marker only ends the code.
    for (size_t i = 0; i + 5 < raw.size(); ++i) {
        EXPECT_FALSE(raw[i] == 0xA0 && raw[i + 1] == 0xB0 && raw[i + 2] == 0xC1) << i;
    }
    raw.resize(10006, 0);
    std::vector<uint8_t> back(30006, 0xEE);
    const UnpackedSettings unpacked = GetLinearArrayfromRawArray(raw.data(), 73, back.data());
    EXPECT_TRUE(unpacked.markerFound);
    EXPECT_EQ(unpacked.linearCount, 40);
    EXPECT_TRUE(std::equal(back.begin(), back.begin() + 40, linear.begin()));
}

}  // namespace
