/*
 * Saves the song as a Standard MIDI File. SaveStandardMidiFile prepares the song's tracks, works
 * out the lead-in offset and range, has BuildStandardMidiFileImage write the image in memory, then
 * sends it to a file or the clipboard, or flags a follow-up dialog. TSaveScope puts back the
 * save's temporary changes (merged lyrics, soloist channel, writing flag) on every return path.
 * The globals here are the switches the track writer reads while building, so they must be set
 * before the build. File types 1 to 3 go through an external converter driven by an instruction
 * file, and the others are written directly.
 */
#include "interchange/midi_file_writer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "arrange/generation_driver.h"
#include "core/files/folder_locations.h"
#include "core/files/path_names.h"
#include "core/files/safe_save.h"
#include "core/flash_messages.h"
#include "core/globals_gen.h"
#include "core/main_window_requests.h"
#include "core/menu_commands.h"
#include "core/questions.h"
#include "core/small_utilities.h"
#include "core/sound_tools.h"
#include "core/string_lookup.h"
#include "interchange/midi_clipboard.h"
#include "interchange/midi_file_converter.h"
#include "interchange/midi_file_image.h"
#include "interchange/midi_file_tracks.h"
#include "interchange/midi_texts.h"
#include "platform/file_dialogs.h"
#include "platform/user_notices.h"
#include "song/pending_application_core.h"
#include "song/pending_audio_editor.h"
#include "song/pending_command_routing.h"
#include "song/pending_midi_interchange.h"
#include "song/pending_recorded_drums.h"
#include "song/pending_shell.h"
#include "song/pending_strips_menus.h"
#include "song/settings/song_settings.h"
#include "song/timeline/chord_timeline.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/facade_tracks.h"
#include "song/tracks/track_locks.h"
#include "song/tracks/track_store.h"

// False while saving a range, which runs from gPartialMIDIFileStartTick up to, but not including,
// gPartialMIDIFileEndTick in song ticks.
bool FullMIDIFile = true;
int32_t gPartialMIDIFileStartTick = 0;
int32_t gPartialMIDIFileEndTick = 0;
// Entry 0 is the melody and entry 1 the soloist. 2 keeps their harmony voices in the part's track
// with per-channel patches, and 3 writes each voice as a track of its own.
uint8_t HarmonyMIDIFileType[2] = {0, 0};
bool SaveTrackAsMIDIFileGenerationAllowed = true;
// Song ticks cut from the front of every track, set by LeadInAndRange.
int32_t gTrackOffsetForMIDIFile = 0;
// 0 writes whole tracks; 2..18 selects one harmony voice by the events' Data[3].
uint8_t gTrackFilter = 0;
// Feeds the header's first track count and the melody track value in the song information.
uint8_t NumTracksToWrite = 7;
// Set by SendToDestination for the caller to act on, and cleared when the next save starts.
bool NeedToRunMIDIOptionsDialog = false;
bool NeedToRunPartialMIDIDialog = false;

namespace {

constexpr uint8_t kPiano = 2;
constexpr uint8_t kMelody = 5;
constexpr uint8_t kSoloist = 6;
constexpr uint8_t kLyricsCopy = 14;

namespace destination {
// Results of RunMIDIFileChoiceDialog, told apart in SendToDestination. kBatchMenuCommand is the
// menu item posted for a batch.
constexpr int32_t kFile = 201;
constexpr int32_t kClipboard = 202;
constexpr int32_t kOptions = 203;
constexpr int32_t kRange = 227;
constexpr int32_t kBatch = 1845;
constexpr int32_t kBatchMenuCommand = 144;
}  // namespace destination

// What a save changes for its own duration and puts back at its end.
class TSaveScope {
  public:
    TSaveScope() {
        WritingSMF = true;
        soloistChannel_ = Tr[kSoloist]->Chan;
    }
    // Runs on every return from SaveStandardMidiFile, including the early ones.
    ~TSaveScope() {
        SetMeter(0);
        WritingSMF = false;
        if (lyricsMerged_) {
            CopyTrack(kLyricsCopy, kMelody);
        }
        Tr[kSoloist]->Chan = soloistChannel_;
    }
    // The melody is copied to track 14 before the lyrics are merged in, so the destructor can copy
    // it back.
    void MergeLyricsIntoMelody() {
        CopyTrack(kMelody, kLyricsCopy);
        MergeTracks(kLyricsCopy, kLyricTrack, kMelody, false);
        lyricsMerged_ = true;
    }

  private:
    uint8_t soloistChannel_ = 0;
    bool lyricsMerged_ = false;
};

// Moves every channel message (0x80..0xEF) of the piano track onto the track's channel and writes
// the events back into the song; channel 3 turns 0x95 into 0x92. Does nothing when the channel is
// outside 1..16.
void PianoOnOneChannel() {
    TTrack& piano = *Tr[kPiano];
    if (piano.Chan < 1 || piano.Chan > 16) {
        return;
    }
    for (uint16_t pos = 0; pos < piano.PlayEvCount; ++pos) {
        BigEvent ev;
        piano.ReadEvt(ev, pos);
        if (ev.Data[0] >= 0x80 && ev.Data[0] <= 0xEF) {
            ev.Data[0] = static_cast<uint8_t>((ev.Data[0] & 0xF0) | (piano.Chan - 1));
            piano.WriteEvt(ev, pos);
        }
    }
}

bool Rendering() {
    return VSCRendering || DXiRendering;
}

// Lead-in removal and ranges: the offset cut from the front, and whether the
// lead-in bars count as written.
TMetaSongRange LeadInAndRange(bool& melodyStartsInLeadIn) {
    AssignTheOverallTimeSigNumerator();
    // Two bars of the overall numerator in quarters of 120 ticks: a numerator of 4 gives 960.
    const int32_t leadIn = Shared->OverallTimeSigNumerator * 240;
    int32_t melodyFirst = leadIn;
    int32_t soloistFirst = leadIn;
    melodyStartsInLeadIn = NWFirstBarIsLeadIn(kMelody, leadIn, melodyFirst);
    NWFirstBarIsLeadIn(kSoloist, leadIn, soloistFirst);
    const bool removal = !Rendering() && !JVWI->IncludeLeadInBarsInMIDIFile;
    if (removal) {
        // When the first note of the melody or soloist lies between 51 and leadIn - 1, the offset
        // is 0 and the lead-in is kept; otherwise the whole lead-in is cut. With 960, a first note
        // at 700 keeps it, and a first note at 960 or later cuts 960.
        const int32_t d = std::max(0, std::min({leadIn, melodyFirst, soloistFirst}));
        gTrackOffsetForMIDIFile = d > 50 && d < leadIn ? 0 : leadIn;
    }
    // A range overrides this. It starts at its first tick, or at the start of that tick's bar when
    // SetRangeTicksEarly[0] is set.
    if (!FullMIDIFile) {
        gTrackOffsetForMIDIFile = JVWI->SetRangeTicksEarly[0] != 0
                                      ? TickOfAnyBar(BarOfAnyTick(gPartialMIDIFileStartTick, false))
                                      : gPartialMIDIFileStartTick;
    }
    TMetaSongRange range;
    range.fullSong = FullMIDIFile;
    range.offsetTicks = gTrackOffsetForMIDIFile;
    range.rangeEndTick = gPartialMIDIFileEndTick;
    // The lead-in counts as written unless the offset was set here and reaches past it.
    range.leadInPresent = !((removal || !FullMIDIFile) && gTrackOffsetForMIDIFile >= leadIn);
    return range;
}

// Live-layer tracks among 0..6 that are not already locked are locked around PlayLoopChosen(1, 1).
// Only those are unlocked afterwards, so locks set before stay. This is skipped when live charts
// save MIDI or renders are forced.
void Regenerate() {
    std::vector<uint8_t> lockedHere;
    if (!ForceLiveChartsRenders && !JVWI->LiveChartsSaveMIDIFile) {
        for (uint8_t tk = 0; tk <= 6; ++tk) {
            const int32_t type = Tjvx::MixerGetTrackType(Tjvx::JVToMixerTrack(tk), false);
            if ((type & tracktype::kLiveLayers) != 0 && !GetSingleTrackLocked(tk)) {
                SetSingleTrackLocked(tk, true, false);
                lockedHere.push_back(tk);
            }
        }
    }
    PlayLoopChosen(1, 1);
    for (uint8_t tk : lockedHere) {
        SetSingleTrackLocked(tk, false, false);
    }
}

bool AudioDrumsApply() {
    return UsingDrumAudio() && !Rendering() && !Shared->KZNMode;
}

// Compiles the song once with drum mode 1 and live kits off, then restores both settings.
void MIDIDrumsForAudioDrumSong() {
    if (!AudioDrumsApply() || !JVWI->MIDIFileAlsoGenerateMIDIDrums) {
        return;
    }
    const uint8_t mode = NewVar->WritingDrumTrack_Normal_MIDIOnly_AudioOnly;
    const bool liveKits = JVWI->LiveKitsEnabled;
    NewVar->WritingDrumTrack_Normal_MIDIOnly_AudioOnly = 1;
    JVWI->LiveKitsEnabled = false;
    JVWCompileSong(true);
    NewVar->WritingDrumTrack_Normal_MIDIOnly_AudioOnly = mode;
    JVWI->LiveKitsEnabled = liveKits;
}

// The WAV is named after the MIDI name less its last four characters, so "Song.MID" gives
// "Song_LiveKits.WAV". Drum mode is 2 for the compile and 0 afterwards.
void DrumsWavForAudioDrumSong(const std::string& midiName) {
    if (!AudioDrumsApply() || !JVWI->MIDIFileAlsoGenerateLiveKits || midiName.size() < 4) {
        return;
    }
    const std::string wav = midiName.substr(0, midiName.size() - 4) + "_LiveKits.WAV";
    NewVar->WritingDrumTrack_Normal_MIDIOnly_AudioOnly = 2;
    JVWCompileSong(true);
    DebugFlashMessage(SR80(27276) + wav, 2000, 0);
    RenderDrumAudioToFile(wav);
    NewVar->WritingDrumTrack_Normal_MIDIOnly_AudioOnly = 0;
}

// When rendering with drum audio and drum track 1 is empty, adds two events on channel 10. The
// first is controller 7 with value 0 at 120 times HposOfRow of the last row (row clamped to
// 0..500). The second is a note-on for key 60 960 ticks later.
void RenderingPlaceholders() {
    if (!UsingDrumAudio() || !Rendering() || !SaveTrackAsMIDIFileGenerationAllowed ||
        Tr[1]->PlayEvCount != 0) {
        return;
    }
    const int16_t row = std::clamp<int16_t>(Shared->MaxHRow, 0, 500);
    const int32_t end = 120 * Shared->HposOfRow[row];
    TTrack& drums = *Tr[1];
    drums.PrepareTrackToCompose();
    drums.AppendThisEv(end, 0xB9, 7, 0, 0);
    drums.AppendThisEv(end + 960, 0x99, 60, 1, 1);
    drums.FinishTrackCompose();
}

// The user's song name replaces the title when it is set and is not SR80(408), or when the title
// equals SR80(407). The result is also stored in NewVar2->sss.
std::string ProposedName() {
    std::string name = SongTitle.str();
    const std::string songName = NamePartOnly(NewVar->gUserSongNameBig.str());
    if (!songName.empty() && (songName != SR80(408) || name == SR80(407))) {
        name = songName;
    }
    NewVar2->sss = name;
    return name;
}

std::string CleanFileName(std::string name) {
    for (char& c : name) {
        if (std::string_view("\"*/:<>?\\|").find(c) != std::string_view::npos) {
            c = '-';
        }
    }
    return name;
}

// The user's choice of a file name; empty when cancelled or refused.
std::string ChosenFileName(const std::string& proposed, uint8_t fileType) {
    // The dialog offers .KAR for file type 2, but the returned path always ends in .MID. An empty
    // file stem is refused, and an existing non-empty file is replaced only after a yes.
    FileDialogRequest request;
    request.save = true;
    request.title = SR80(2742);
    request.defaultExtension = fileType == 2 ? "KAR" : "MID";
    request.filter = request.title + "|*." + request.defaultExtension;
    request.initialName = CleanFileName(proposed);
    const FileDialogAnswer answer = Dialogs().runFileDialog(request);
    if (!answer.accepted || answer.fileName.empty()) {
        return {};
    }
    std::filesystem::path path(answer.fileName);
    if (path.stem().empty()) {
        return {};
    }
    path.replace_extension(".MID");
    if (FileExistsNonZero(path.string()) && !YesNoMessageBox(SR80(305))) {
        return {};
    }
    return path.string();
}

// Fixed names in order of precedence: the KZN harmony name, the batch name, the hard-coded name,
// the VSC rendering name (its folder, the proposed name and "_VSC3.MID", also kept in NewVar3),
// and otherwise the DXi name.
std::string NameWithoutAsking(const std::string& proposed) {
    if (Shared->KZNMode)
        return KZNHarmonyMIDIName();
    if (BatchCreatingMIDIFiles)
        return BatchCreatingMIDIFilesNAME.str();
    if (HardCodedMIDIFileNameActive)
        return HardCodedMIDIFileName.str();
    if (VSCRendering) {
        const std::string name = VSCDirectoryName() + proposed + "_VSC3.MID";
        NewVar3->VSC88MIDIFIleString = name;
        return name;
    }
    return DXiMIDIFIleName();
}

// Refuses when the folder's free space is below the image size, but still tries to save when the
// space cannot be read. Failures are reported here, so callers need only the result.
bool WriteImage(const std::string& name, const TMidiFileImage& image) {
    const std::filesystem::path path(name);
    std::error_code ec;
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::current_path(ec);
    const auto space = std::filesystem::space(folder, ec);
    if (!ec && space.available < image.size()) {
        PauseMessage(SR80(307));
        return false;
    }
    const SaveOutcome saved = SaveFileSafely(name, image.data(), image.size());
    if (!saved.ok())
        PauseMessage(SaveFailureMessage(name, saved));
    return saved.ok();
}

std::filesystem::path ConverterFolder() {
    return std::filesystem::path(JVWBootPathSlash()) / "Data" / "Lib";
}

// File types 1 to 3: the converter's instructions, then the image to its
// input file, then the conversion.
void WriteThroughConverter(const std::string& output, uint8_t fileType,
                           const TMidiFileImage& image) {
    // The converter works in Data/Lib under the program's folder. INPUT.TXT names the tool (the
    // file type), the lyric style (VT or GM), the temporary input and the user's output, each on
    // its own CRLF line. A failure to write this file ends the save without a message.
    const std::filesystem::path folder = ConverterFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path input = folder / "!!!Temp.MID";
    const std::filesystem::path instructions = folder / "INPUT.TXT";
    {
        std::ofstream txt(instructions, std::ios::binary | std::ios::trunc);
        if (!txt) {
            return;
        }
        txt << "Tool=" << int(fileType) << "\r\n"
            << "Lyrics=" << (JVWI->WriteGMVTLyrics != 0 ? "VT" : "GM") << "\r\n"
            << "Input=1=" << input.string() << "\r\n"
            << "Output=1=" << output << "\r\n";
        if (!txt) {
            return;
        }
    }
    // The live-kit WAV is named after the temporary input, so it becomes !!!Temp_LiveKits.WAV in
    // the same folder.
    DrumsWavForAudioDrumSong(input.string());
    if (!WriteImage(input.string(), image)) {
        return;
    }
    if (!RunMidiFileConverter(instructions)) {
        PauseMessage(fileType == 3 ? SR80(20436) + " " + instructions.string()
                                   : SR80(9167) + instructions.string());
    }
}

void FileOnDisk(const TMidiFileImage& image, const std::string& proposed, bool fixedName) {
    // Types 1 to 3 go through the converter, and any other value writes the image directly.
    const uint8_t fileType = NewVar3->MIDIFileIsType1Type0KARDrumSep;
    const std::string name =
        fixedName ? NameWithoutAsking(proposed) : ChosenFileName(proposed, fileType);
    if (name.empty()) {
        return;
    }
    if (fileType >= 1 && fileType <= 3) {
        WriteThroughConverter(name, fileType, image);
        return;
    }
    DrumsWavForAudioDrumSong(name);
    WriteImage(name, image);
}

void SendToDestination(const TMidiFileImage& image, const std::string& proposed) {
    // Saves with a fixed name skip the choice dialog and go straight to a file.
    const bool fixedName =
        HardCodedMIDIFileNameActive || BatchCreatingMIDIFiles || Shared->KZNMode || Rendering();
    const int32_t choice = fixedName ? destination::kFile : RunMIDIFileChoiceDialog();
    switch (choice) {
        case destination::kFile:
            FileOnDisk(image, proposed, fixedName);
            break;
        case destination::kClipboard:
            if (!PutMidiFileOnClipboard(image.data(), image.size())) {
                PauseMessage(SR80(300));
            }
            break;
        // Options and range only raise flags; both are cleared at the start of the next save.
        case destination::kOptions:
            NeedToRunMIDIOptionsDialog = true;
            break;
        case destination::kRange:
            NeedToRunPartialMIDIDialog = true;
            break;
        case destination::kBatch:
            PostMenuItem(destination::kBatchMenuCommand);
            break;
        default:
            break;
    }
}

}  // namespace

// Ticks per quarter are 120 times (option + 1), with the option clamped to 15: 3 gives 480 and 15
// gives 1920. The result is 120 when the option is 0, when rendering, or in KZN mode.
int32_t MIDIPPQ() {
    const uint8_t option = std::min<uint8_t>(JVWI->MIDIFilePPQ_0_to_15, 15);
    if (option == 0 || VSCRendering || DXiRendering || (Shared && Shared->KZNMode)) {
        return 120;
    }
    return 120 * (option + 1);
}

// Raises each stamp to the highest one before it and writes it back, so 100, 90, 200 become 100,
// 100, 200. Out-of-range and absent tracks are ignored.
void FixTrackOrder(uint8_t track) {
    if (track >= kTrackCount || !Tr[track]) {
        return;
    }
    TTrack& tr = *Tr[track];
    int32_t highest = INT32_MIN;
    for (uint16_t pos = 0; pos < tr.PlayEvCount; ++pos) {
        BigEvent ev;
        tr.ReadEvt(ev, pos);
        if (ev.Stamp < highest) {
            ev.Stamp = highest;
            tr.WriteEvt(ev, pos);
        }
        highest = std::max(highest, ev.Stamp);
    }
}

// True only for melody events strictly inside the muted span; an end tick of 0 turns muting off.
bool xMutedMelodyEvent(uint8_t track, int32_t stamp) {
    return track == kMelody && Shared && Shared->TickToEndMuteMelody != 0 &&
           Shared->TickToStartMuteMelody < stamp && stamp < Shared->TickToEndMuteMelody;
}

void SaveStandardMidiFile() {
    NeedToRunMIDIOptionsDialog = false;
    NeedToRunPartialMIDIDialog = false;
    TSaveScope scope;
    // LeadInAndRange sets the offset only when removing the lead-in or saving a range, so it
    // starts at 0.
    gTrackOffsetForMIDIFile = 0;
    if (JVWI->AutoHandSplitPianoTrack) {
        PianoOnOneChannel();
    }
    if (JVWI->OKToSaveLyricsInMIDIFiles && Tr[kLyricTrack]->PlayEvCount > 0) {
        scope.MergeLyricsIntoMelody();
    }
    // A soloist on channel 8 is moved to 5 for the save, and TSaveScope puts the old channel back.
    if (JVWI->OKtoWriteSoloistOnChannel5 && Tr[kSoloist]->Chan == 8) {
        Tr[kSoloist]->Chan = 5;
    }

    TMidiImageRequest request;
    request.range = LeadInAndRange(request.melodyStartsInLeadIn);
    // 0 makes the part loop write whole tracks; only WriteHarmonyVoiceTracks selects a voice.
    gTrackFilter = 0;
    request.singleTrack = HardCodedMIDIFile_SingleTrackModeActive;
    request.singleTrackNumber = HardCodedMIDIFileTrackNumber;
    // A single-track save counts one part for the header and the song information.
    NumTracksToWrite = request.singleTrack ? 1 : NumFullTracks;

    TMidiFileImage image;
    if (!image.Create()) {
        PauseMessage(SR80(303));
        return;
    }
    if ((!ImmediatePlayBack || ExtraSustainRequired) && SaveTrackAsMIDIFileGenerationAllowed) {
        Regenerate();
    }
    if (SaveTrackAsMIDIFileGenerationAllowed) {
        MIDIDrumsForAudioDrumSong();
        if (JVWI->AutoHandSplitPianoTrack) {
            PianoOnOneChannel();
        }
    }
    RenderingPlaceholders();
    // Full tracks, or a play loop stopped by a key, end the save without a message.
    if (AnyTracksAreFull() || xPlayLoopTerminatedByKeystroke) {
        return;
    }
    const std::string proposed = ProposedName();
    request.ppq = MIDIPPQ();
    BuildStandardMidiFileImage(image, request);
    SetMeter(100);
    if (image.failed()) {
        PauseMessage(SR80(303));  // an incomplete image is never saved
        return;
    }
    SendToDestination(image, proposed);
}
