// The style's additional settings: the .stx file beside a .STY (the raw
// 43,920-byte TStyleX record) with per-track wishes, instrument preset and
// loop names, reverb and tone, multiple LiveKits and LiveLayers parts and the
// style picker's catalogue fields; the installation of presets and loops on
// the tracks; drum bank warnings; higher-bank and GM2 patches of the style.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/records_gen.h"
#include "song/settings/song_settings.h"

#pragma pack(push, 1)
struct TStyleX {
    int32_t RecordID;
    PBool HasData;
    PArray<PBool, 0, 6> StyleSimpleVersionWanted;
    PArray<PString<255>, 0, 6> StyleFXNames;
    PArray<PBool, 0, 6> StyleDIGuitarWanted;
    PArray<PString<63>, 0, 32> StyleMultiStylePartNames;
    PArray<PString<255>, 0, 6> StyleAnyLoopNames;
    PBool ReverbActive;
    PArray<uint8_t, 0, 6> StyleReverb;
    PBool ToneActive;
    PArray<int32_t, 0, 6> StyleTone;
    PArray<PBool, 0, 9> StyleHeldWanted;
    TMultipleLK StyleMultipleLK;
    PBool SXHasData;
    PString<255> SXlongname;
    PString<255> SXmemo;
    PString<255> SXExample;
    int16_t SXStyleInfoSoloistHardNumber;
    int16_t SXStyleInfoAutoSoloistType;
    uint8_t SXStyleInfoDoubleOKAutoYesNo;
    int16_t SXStyleInfoStyleBeatsAutoFourThree;
    uint8_t SXStyleInfoIsStraightAutoStraightSwing;
    uint8_t SXStyleInfoIs16Auto16ths8ths;
    int16_t SXStyleInfoTempoLow;
    int16_t SXStyleInfoTempoHigh;
    int16_t SXStyleInfoTempo;
    int16_t SXStyleInfoStyleDisk;
    int16_t SXStyleInfoMelodyPatch;
    int16_t SXStyleInfoSoloistPatch;
    uint8_t SXStylePriority_Auto_Num;
    int16_t SXGenreScore;
    uint8_t SXGenre_NoneJazzPopCountryOther;
    uint8_t SXStyleNeedsEdition;
    PArray<int16_t, 0, 127> SXKategoryNumbers;
    PArray<int16_t, 0, 127> SXKategoryNumbers_Priority;
    PBool MIDIVelocityChangesSupported;
    PArray<TMultipleLL, 0, 6> SXMultipleLL;
    PArray<uint8_t, 0, 32675> FutureBytes;
};
#pragma pack(pop)
static_assert(sizeof(TStyleX) == 43920);
// The song code reaches the tones at this offset.
static_assert(offsetof(TStyleX, StyleTone) == 5724);

constexpr int32_t kStyleXRecordID = 354655;

extern TStyleX StyleX;
// File name (no folder) of the preset installed on each track.
extern PArray<PString<255>, 0, 10> NameOf_InstallTGSFileToTrack;

// The .stx beside a style file.
std::string StyleXFileName(const std::string& fullStyleName);
void SetStyleXToDefaults();
void ReadInStyleX(const std::string& fullStyleName);
// Writes the .stx only when it holds something beyond its identifier.
bool SaveStyleX(const std::string& fullStyleName);
void FixStyleXTones();

// The song has its own part on the track: the style's settings do not apply.
bool CustomSongTrack(int32_t tk);
bool StyleXStyleSimpleVersionWanted(int32_t tk);
uint8_t StyleXStyleReverb(int32_t tk);
int32_t StyleXStyleTone(int32_t tk);
bool StyleXStyleHeldWanted(int32_t tk);
bool StyleXStyleDIGuitarWanted(int32_t tk);
std::string StyleXStyleFXNames(int32_t tk);
std::string StyleXStyleAnyLoopNames(int32_t tk);
bool StyleXStyleMultipleLKLKMultiActive(int32_t tk);
bool StyleXMIDIVelocityChangesSupported();
bool StyleXReverbActive();
bool StyleXToneActive();

void InstallStyleXStyleFXNames();
void DeInstallStyleXStyleFXNames();
void InstallAnyLoopStringsForTrack();
void DeInstallAnyLoopStringsForTrack();
std::string FixLoopName(const std::string& s);
std::string MactoPCSlash(const std::string& name);
void RememberThisTGSFileName(const std::string& fileName, int32_t track);
int32_t PatchNumberOfTGSFileName(const std::string& name);
bool TrackPresetIsBrillex(int32_t tk);
std::string BrillexName(int32_t tk, bool mustBeBrillex);

bool StyleHasDrumBankChanges();
bool SongHasDrumBankChanges();
void SongStyleDrumBankWarningMessage(int32_t songStyle);
bool GetStyleHigherBankPatches();
void SetStyleHigherBankPatches(bool on);
uint8_t StyleHigherBank0MSB(int32_t part);
uint8_t StyleHigherBank32LSB(int32_t part);
void SetNewInstrumentGM2Number(int32_t index, int32_t value);
bool AnyLiveLayers();
