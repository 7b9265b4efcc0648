// Tjvx, the facade through which the newer windows and tools reach the song:
// the four track numberings and their mappings, track types, colours and
// titles, genre texts, the audio-track transpose and song getters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct TTrack;

// Track types of MixerGetTrackType (one value each).
namespace tracktype {
constexpr int32_t kNothing = 1;
constexpr int32_t kMIDI = 2;
constexpr int32_t kCustomMIDI = 4;
constexpr int32_t kMegaLayers = 8;
constexpr int32_t kLiveLayers = 16;
constexpr int32_t kLiveKits = 32;
constexpr int32_t kLoop = 64;
constexpr int32_t kArtist = 128;
constexpr int32_t kAudio = 256;
constexpr int32_t kOwnLayers = 512;
constexpr int32_t kDisabled = 1024;
constexpr int32_t kMaster = 2048;
constexpr int32_t kDrumLoop = 4096;
}  // namespace tracktype

class Tjvx {
  public:
    // Mappings. The "Of" forms answer false for inputs outside their tables.
    static int32_t MixerToJVTrack(int32_t mixerTrack);
    static int32_t JVToMixerTrack(int32_t jvTrack);
    static bool JVTrackOfMixerTrack(int32_t mixerTrack, int32_t& jvTrack);
    static bool MixerTrackOfJVTrack(int32_t jvTrack, int32_t& mixerTrack);
    static bool FunctionKeyOfMixerTrack(int32_t mixerTrack, int32_t& functionKey);
    static bool PianoNumOfMixerTrack(int32_t mixerTrack, int32_t& pianoNum);
    static bool MixerTrackOfFunctionKey(int32_t functionKey, int32_t& mixerTrack);
    static bool JVTrackOfFunctionKey(int32_t functionKey, int32_t& jvTrack);
    static bool PianoNumOfFunctionKey(int32_t functionKey, int32_t& pianoNum);

    static TTrack* getJVTrackPointer(uint8_t jvTrack);
    static bool getJVTrackPointer(uint8_t jvTrack, TTrack*& track);
    static bool getTrackPointer(int32_t mixerTrack, TTrack*& track);
    static void* getSoloistArray();

    static int32_t MixerGetTrackType(int32_t mixerTrack, bool mustHaveData);
    static bool trackTypeMIDI(int32_t mixerTrack, bool mustHaveData, bool includeLiveCharts);
    static bool trackTypeAudio(int32_t mixerTrack, bool mustHaveData);
    static int32_t GetGreenLineForTrack(uint8_t tk);
    static int32_t ColorOfTrackType(uint32_t trackType, bool muted);
    static int32_t ColorOfTrack(int32_t mixerTrack);

    static std::string GetTrackTitle(int32_t trackIdx, bool custom, bool autoGenerate);
    static std::string GetTrackTitle(int32_t trackIdx);
    static std::string GetJVTrackTitle(int32_t jvTrack);
    static std::string AutoGenerateTrackTitle(int32_t trackIdx, int32_t& trackType);
    static std::string WithoutNth_Track_AutoGenerateTrackTitle(int32_t trackIdx,
                                                               int32_t& trackType);
    static bool FnSupportNthNamesForTrackNames() { return true; }
    static std::string GetTrackTitleLeadChar(int32_t trackIdx);
    static int32_t getTrackPatchNum(int32_t trackIdx);
    static std::string getTrackPatch(int32_t trackIdx);
    static std::string GetMIDIPatchFamily(uint8_t patch);
    static bool TranslateLiveLayerTitle(int32_t llNum, std::string& title);
    static std::string ExternalizeLLGenres(std::string_view text);
    static std::string ExternalizeLKGenres(std::string_view text);
    static void UpdateAllTrackLabelsAndDescriptions();

    static std::string GetSongFilePath();
    static std::string GetStyleFilePath(bool);
    static std::string GetRenderedWaveFilePath(bool);
    static bool currentSongOnDisk();
    static std::string GetSongTitle();
    static void SetSongTitle(std::string_view title);
    static int32_t GetSongTempo();
    static std::string GetSongKey();
    static int32_t GetSongKeyNum();
    static int32_t GetStyleBeats();
    static void GetChorusStructure(int32_t* chorusBegin, int32_t* chorusEnd,
                                   int32_t* totalChoruses);
    static void GetTagStructure(int32_t* tagBegin, int32_t* tagEnd, int32_t* tagJump,
                                bool* tagExists);
    static int32_t GetTotalLinearBars(bool includeIntro);
    static std::string GetSongLength(int32_t* ms);
    static std::string GetShortStyleName();
    static std::string GetLongStyleName();
    static uint16_t RCTotalBarsPlus();
    static uint16_t RCTotalBarsSmall();
    static bool spaceBarPlays();
    static bool spaceBarPlaysFromCurrent();
    static bool existingAudioTrack();
    static int32_t currentTick();
    static bool IsfullPath(std::string_view s);
    static int32_t PopBoolean(std::string_view question, bool defaultYes);
    static void playFromTick(int32_t tick);

    static bool GetAudioTrackTranspose();
    static void SetAudioTrackTranspose(bool enable);
    static int32_t GetAudioTrackTransposeSemitones();
    static void SetAudioTrackTransposeSemitones(int32_t semitones, bool restrict);
    static bool possiblySetAudioTrackTransposeSemitones(int32_t semitones, bool restrict, bool ask);

    static bool RenderSongAsAudio(std::string_view filepath, std::string_view extension,
                                  int32_t outputNumChans, bool renderAllMix, bool renderMidiMix,
                                  bool renderAudioMix, bool renderIndividualMidiTracks,
                                  bool renderIndividualAudioTracks);
    static bool RenderSongAsAudio(std::string_view filename, std::string_view extension);
    static std::string LiveLayersDirectory();

    // Hooks that answer fixed values.
    static int32_t possiblyRefocus(bool) { return 0; }
    static int32_t setSongForm(int32_t) { return 0; }
    static bool systemHasWindowsMediaSupport() { return true; }
    static bool currentlyEnteringNoteBasedLyrics() { return false; }

    // Default fade lengths of recorded-part phrases, in seconds.
    static double llFadeInSeconds;
    static double llFadeOutSeconds;

    // --- The window side (song/facade_windows.cpp) ---
    // Window layout bits and window-group flags.
    static constexpr uint32_t kLayoutOneLowerArea = 0x100;
    static constexpr uint32_t kLayoutSplitLowerArea = 0x200;
    static constexpr uint32_t kGroupUpper = 0x10000;
    static constexpr uint32_t kGroupLower = 0x20000;
    static constexpr uint32_t kGroupLowerHalf = 0x40000;
    // Dedicated windows of the lower area, as bits.
    static constexpr uint32_t kChordSheet = 2;
    static constexpr uint32_t kNotation = 4;
    static constexpr uint32_t kAudioEditor = 8;
    static constexpr uint32_t kPianoRoll = 16;

    static uint32_t currentWindowLayout();
    static void currentWindowLayout(uint32_t newLayout);
    static uint32_t currentDedicatedWindow(uint32_t winGroupSegment);
    static void redrawDedicatedWindow(bool includeFloatingWindows);
    static void switchDedicatedWindow(uint32_t newWindows);
    static uint32_t getWinGroupFlags(uint32_t winID);
    static void getJVWindowCoords(int32_t& x, int32_t& y, int32_t& w, int32_t& h, bool lowerHalf,
                                  bool relativeToScreen, bool fromClientTopLeft);
    static void getJVWindowCoords(int32_t& x, int32_t& y, int32_t& w, int32_t& h,
                                  uint32_t groupFlags, bool relativeToScreen,
                                  bool fromClientTopLeft);
    static void getJVMinDimensionsLowerHalf(int32_t& w, int32_t& h);
    static void getJVMinDimensions(int32_t& w, int32_t& h);
    static void redrawWindows();
    static bool adjustWindowSizes(bool forceRearrange);
    static void notationConformResize();
    static void pianorollConformResize();
    static void saveWindowDimensions();

    static int32_t applicationLeft();
    static int32_t applicationTop();
    static int32_t applicationWidth();
    static int32_t applicationHeight();
    static int32_t applicationRight();
    static int32_t applicationBottom();
    static bool ScrapIsDisplayed();

    // The first sentence of a hint, or with comprehensive hints all of it,
    // word-wrapped at maxChars (not in Japanese).
    static std::string FormatHint(std::string_view str, bool removeAdditionalLineBreaks,
                                  int32_t maxChars);
};
