/*
 * Tests the Tjvx facade that maps mixer tracks, arrangement tracks, function keys and piano
 * numbers onto one another. It also covers the facade's answers for track pointers, types, colours
 * and titles, the audio transpose byte and song-level settings. The mapping tests are table driven
 * and need no fixture. The rest run on SongTest and set the globals the facade reads (Tr,
 * AnyLoopStringsForTrack, JVWI, NewVar) before each check.
 */
#include <gtest/gtest.h>

#include "core/globals_gen.h"
#include "song/settings/song_settings.h"
#include "song/tracks/facade_tracks.h"
#include "tests/song/record_fixture.h"

using Facade = SongTest;

TEST(FacadeMapping, MixerTracks) {
    // Each row gives a mixer track, its arrangement track, the result of MixerToJVTrack, its
    // function key and piano number, and whether each lookup succeeds.
    const struct {
        int32_t mixer, arrangement, direct, functionKey, piano;
        bool hasArrangement, hasFunctionKey, hasPiano;
    } rows[] = {
        {0, 0, 0, 3, 1, true, true, true},     {1, 2, 2, 4, 3, true, true, true},
        {2, 1, 1, 5, 2, true, true, true},     {3, 3, 3, 6, 4, true, true, true},
        {4, 4, 4, 8, 5, true, true, true},     {5, 5, 5, 9, 7, true, true, true},
        {6, 6, 6, 7, 6, true, true, true},     {7, 0, 0, 10, 8, false, true, true},
        {8, 8, 0, 11, 0, true, true, false},   {9, 99, 0, 2, 0, true, true, false},
        {10, 0, 0, 0, 0, false, false, false},
    };
    // Mixer tracks 1 and 2 swap arrangement tracks (2 and 1), mixer 9 maps to arrangement 99 and
    // mixer 7 has none; MixerToJVTrack gives 0 for mixers 7 to 10.
    for (const auto& r : rows) {
        // Starts at -5 so that a lookup which writes nothing would show.
        int32_t value = -5;
        EXPECT_EQ(Tjvx::MixerToJVTrack(r.mixer), r.direct) << r.mixer;
        EXPECT_EQ(Tjvx::JVTrackOfMixerTrack(r.mixer, value), r.hasArrangement) << r.mixer;
        // A failed arrangement lookup still writes 0. The function key and piano lookups write
        // their value, for example 0 for mixer 10, whether or not they succeed.
        EXPECT_EQ(value, r.hasArrangement ? r.arrangement : 0) << r.mixer;
        EXPECT_EQ(Tjvx::FunctionKeyOfMixerTrack(r.mixer, value), r.hasFunctionKey) << r.mixer;
        EXPECT_EQ(value, r.functionKey) << r.mixer;
        EXPECT_EQ(Tjvx::PianoNumOfMixerTrack(r.mixer, value), r.hasPiano) << r.mixer;
        EXPECT_EQ(value, r.piano) << r.mixer;
    }
}

TEST(FacadeMapping, FunctionKeysAndArrangementTracks) {
    const struct {
        // -1 marks a key with no mapping: the lookup then answers false and value reads 0.
        int32_t key, mixer, arrangement, piano;
    } rows[] = {{0, 9, -1, -1},  {1, -1, -1, -1}, {2, 9, 99, -1},  {3, 0, 0, 1}, {4, 1, 2, 3},
                {5, 2, 1, 2},    {6, 3, 3, 4},    {7, 6, 6, 6},    {8, 4, 4, 5}, {9, 5, 5, 7},
                {10, 7, -1, -1}, {11, 8, -1, -1}, {12, -1, -1, -1}};
    for (const auto& r : rows) {
        int32_t value = 0;
        EXPECT_EQ(Tjvx::MixerTrackOfFunctionKey(r.key, value), r.mixer >= 0) << r.key;
        EXPECT_EQ(value, std::max(r.mixer, 0));
        EXPECT_EQ(Tjvx::JVTrackOfFunctionKey(r.key, value), r.arrangement >= 0) << r.key;
        EXPECT_EQ(value, std::max(r.arrangement, 0));
        EXPECT_EQ(Tjvx::PianoNumOfFunctionKey(r.key, value), r.piano >= 0) << r.key;
        EXPECT_EQ(value, std::max(r.piano, 0));
    }
    int32_t mixer = 0;
    // Arrangement 99 maps back to mixer 9 and 8 to 8, while 7 has no mixer track; the direct
    // JVToMixerTrack answers 0 for 8 and 1 for 2.
    EXPECT_TRUE(Tjvx::MixerTrackOfJVTrack(8, mixer));
    EXPECT_EQ(mixer, 8);
    EXPECT_TRUE(Tjvx::MixerTrackOfJVTrack(99, mixer));
    EXPECT_EQ(mixer, 9);
    EXPECT_FALSE(Tjvx::MixerTrackOfJVTrack(7, mixer));
    EXPECT_EQ(Tjvx::JVToMixerTrack(8), 0);
    EXPECT_EQ(Tjvx::JVToMixerTrack(99), 9);
    EXPECT_EQ(Tjvx::JVToMixerTrack(2), 1);
}

TEST_F(Facade, TrackPointersAndTypes) {
    TTrack* track = nullptr;
    // Mixers 9 and 7 have no track pointer; mixer 1 points at Tr[2], its arrangement track.
    EXPECT_FALSE(Tjvx::getTrackPointer(9, track));
    EXPECT_FALSE(Tjvx::getTrackPointer(7, track));
    EXPECT_TRUE(Tjvx::getTrackPointer(1, track));
    EXPECT_EQ(track, Tr[2]);
    EXPECT_EQ(Tjvx::getJVTrackPointer(29), nullptr);

    // Mixer 9 is the master, 8 is audio and 7 is MIDI; passing true makes 8 and 7 report nothing.
    EXPECT_EQ(Tjvx::MixerGetTrackType(9, false), tracktype::kMaster);
    EXPECT_EQ(Tjvx::MixerGetTrackType(8, false), tracktype::kAudio);
    EXPECT_EQ(Tjvx::MixerGetTrackType(8, true), tracktype::kNothing);
    EXPECT_EQ(Tjvx::MixerGetTrackType(7, false), tracktype::kMIDI);
    EXPECT_EQ(Tjvx::MixerGetTrackType(7, true), tracktype::kNothing);
    // An empty track 3 is nothing until it holds an event. After that its loop string decides: a
    // file in the drums folder is a drum loop, an OwnLayers path gives own layers, and any other
    // file a plain loop.
    EXPECT_EQ(Tjvx::MixerGetTrackType(3, false), tracktype::kNothing);
    FillTrack(3, {0});
    EXPECT_EQ(Tjvx::MixerGetTrackType(3, false), tracktype::kMIDI);
    AnyLoopStringsForTrack[3] = "drums\\Funk.wav";
    EXPECT_EQ(Tjvx::MixerGetTrackType(3, false), tracktype::kDrumLoop);
    AnyLoopStringsForTrack[3] = "OwnLayers\\Mine\\options.txt";
    EXPECT_EQ(Tjvx::MixerGetTrackType(3, false), tracktype::kOwnLayers);
    AnyLoopStringsForTrack[3] = "Strum.wav";
    EXPECT_EQ(Tjvx::MixerGetTrackType(3, false), tracktype::kLoop);
    AnyLoopStringsForTrack[3].clear();
    // A custom MIDI style turns track 4 into custom MIDI, which trackTypeMIDI still counts as
    // MIDI.
    SetCustomMIDIStyleForTrack(4, "BOSSA");
    EXPECT_EQ(Tjvx::MixerGetTrackType(4, false), tracktype::kCustomMIDI);
    EXPECT_TRUE(Tjvx::trackTypeMIDI(4, false, false));
    EXPECT_TRUE(Tjvx::trackTypeAudio(8, false));
    EXPECT_FALSE(Tjvx::trackTypeAudio(4, false));
}

TEST_F(Facade, ColoursFollowTheTypeAndTheThruPartIsAlwaysEmpty) {
    for (int i = 0; i <= 13; ++i) {
        // Colour slots 0 to 13 get distinct values, so each answer shows the slot it came from.
        JVWI->guiColors.colors[i] = 1000 + i;
    }
    // Type 2048 takes slot 1 and 4096 slot 7; an unknown type takes the last slot, 13, and true
    // for the second argument gives slot 0.
    EXPECT_EQ(Tjvx::ColorOfTrackType(2048, false), 1001);
    EXPECT_EQ(Tjvx::ColorOfTrackType(4096, false), 1007);
    EXPECT_EQ(Tjvx::ColorOfTrackType(12345, false), 1013);
    EXPECT_EQ(Tjvx::ColorOfTrackType(2, true), 1000);
    // Mixers 7 and 8 both give slot 2.
    EXPECT_EQ(Tjvx::ColorOfTrack(7), 1002);
    EXPECT_EQ(Tjvx::ColorOfTrack(8), 1002);  // no audio in the audio track
}

TEST_F(Facade, TitlesAndTheirNumbers) {
    // -1 is the master, 11 has no title and 10 is the default synth.
    EXPECT_EQ(Tjvx::GetTrackTitle(-1, false, false), "Master");
    EXPECT_EQ(Tjvx::GetTrackTitle(11, false, false), "");
    EXPECT_EQ(Tjvx::GetTrackTitle(10, false, false), "Default Synth");
    EXPECT_EQ(Tjvx::GetTrackTitle(1, false, false), "Piano");
    NewVar->V8.MixerTrackTitles[1] = "Keys";
    // With true for the second argument, a custom mixer title replaces the patch name.
    EXPECT_EQ(Tjvx::GetTrackTitle(1, true, false), "Keys");
    NewVar->V8.MixerTrackTitles[1].clear();

    // Piano parts (patch 1) on mixer tracks 1 and 3 are numbered; a track
    // with a custom title shown takes no part in the numbering.
    JVWI->ShowAnyCustomTrackLabelsOrDescription = true;
    FillTrack(2, {0});
    FillTrack(3, {0});
    Tr[2]->Patc = 1;
    Tr[3]->Patc = 1;
    int32_t type = 0;
    // The type argument receives the track type, MIDI here.
    EXPECT_EQ(Tjvx::AutoGenerateTrackTitle(1, type), "Piano 1");
    EXPECT_EQ(Tjvx::AutoGenerateTrackTitle(3, type), "Piano 2");
    EXPECT_EQ(type, tracktype::kMIDI);
    NewVar->V8.MixerTrackTitles[3] = "My piano";
    // With mixer 3 under its own title, mixer 1 is the only numbered piano left and drops its
    // number.
    EXPECT_EQ(Tjvx::AutoGenerateTrackTitle(1, type), "Piano");
    // A title of eight characters or more takes its number without a blank.
    Tr[2]->Patc = 17;
    Tr[3]->Patc = 17;
    NewVar->V8.MixerTrackTitles[3].clear();
    EXPECT_EQ(Tjvx::AutoGenerateTrackTitle(3, type), "Organ 2");
    Tr[2]->Patc = 9;
    Tr[3]->Patc = 9;
    // Chromatic Percussion is long enough to take its 2 with no blank, where Organ keeps one.
    EXPECT_EQ(Tjvx::AutoGenerateTrackTitle(3, type), "Chromatic Percussion2");
    FillTrack(1, {0});
    // Once arrangement track 1, behind mixer 2, holds an event, mixer 2 is titled Drums.
    EXPECT_EQ(Tjvx::AutoGenerateTrackTitle(2, type), "Drums");
}

TEST_F(Facade, AudioTrackTransposeByte) {
    Tjvx::SetAudioTrackTranspose(false);
    // 9 reads back as -3 while -7 reads back unchanged, and switching the transpose flag on keeps
    // the amount.
    Tjvx::SetAudioTrackTransposeSemitones(9, true);
    EXPECT_EQ(Tjvx::GetAudioTrackTransposeSemitones(), -3);
    EXPECT_FALSE(Tjvx::GetAudioTrackTranspose());
    Tjvx::SetAudioTrackTransposeSemitones(-7, true);
    EXPECT_EQ(Tjvx::GetAudioTrackTransposeSemitones(), -7);
    Tjvx::SetAudioTrackTranspose(true);
    EXPECT_TRUE(Tjvx::GetAudioTrackTranspose());
    EXPECT_EQ(Tjvx::GetAudioTrackTransposeSemitones(), -7);
    // An amount past six bits no longer spills into the sign bit.
    Tjvx::SetAudioTrackTransposeSemitones(100, false);
    // 100 is held at 63 rather than cut to its low six bits.
    EXPECT_EQ(Tjvx::GetAudioTrackTransposeSemitones(), 63);
    // Without audio in the song nothing is set.
    EXPECT_FALSE(Tjvx::possiblySetAudioTrackTransposeSemitones(4, true, false));
    EXPECT_EQ(Tjvx::GetAudioTrackTransposeSemitones(), 0);
}

TEST_F(Facade, SongAccessAndStructure) {
    // A 70-character title is cut to 60.
    Tjvx::SetSongTitle(std::string(70, 'x'));
    EXPECT_EQ(Tjvx::GetSongTitle().size(), 60u);
    SongKeyNum = 19;  // Dbm
    EXPECT_EQ(Tjvx::GetSongKey(), "Dbm");
    EXPECT_EQ(Tjvx::GetSongKeyNum(), 4);
    SongChorusBegin = 3;
    SongChorusEnd = 10;
    SongTotalChoruses = 2;
    int32_t begin = 0, total = 0;
    // A null pointer skips the chorus end while the other two values are still written.
    Tjvx::GetChorusStructure(&begin, nullptr, &total);
    EXPECT_EQ(begin, 3);
    EXPECT_EQ(total, 2);
    // Two choruses of bars 3 to 10 add 16 bars, and the total here comes to 24.
    EXPECT_EQ(Tjvx::GetTotalLinearBars(true), 2 + 3 + 16 + 4 - 1);
    // Neither render request succeeds here, and the second one leaves the stereo/mono setting as
    // it was.
    EXPECT_FALSE(Tjvx::RenderSongAsAudio("/tmp/x", ".ogg"));
    const uint8_t channels = JVWI->DXRenderTo_Auto_Stereo_Mono;
    EXPECT_FALSE(Tjvx::RenderSongAsAudio("/tmp/x", ".MP3", 1, true, false, false, false, true));
    EXPECT_EQ(JVWI->DXRenderTo_Auto_Stereo_Mono, channels);
}

TEST_F(Facade, GenreTextsAreTranslatedItemByItem) {
    // Each comma-separated genre is trimmed, stripped of quotes and capitalised, then rejoined
    // without blanks.
    EXPECT_EQ(Tjvx::ExternalizeLLGenres("soul, \"Gospel\",Hip Hop"), "Soul,Gospel,Hip Hop");
    EXPECT_EQ(Tjvx::ExternalizeLKGenres("a;b"), "a;b");  // English: unchanged
}
