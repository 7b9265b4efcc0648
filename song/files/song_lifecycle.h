// The hooks every change of the current song passes through, so that each
// subsystem that keeps per-song state resets, re-reads or saves it in one
// place: before a song is loaded or created, after a song was created, after
// a song file was opened, before a song is written and after it was written.
// Each hook is a fixed list of steps; later steps read what earlier ones set.
#pragma once

#include <cstdint>
#include <string>

// Hook-owned state.
extern int32_t SavedTempoPreLoadOrCreate;
extern bool ThisFileIsLiveLayersWMALoadedWithChords;
extern bool TGSWasLoadedForTrack[11];
extern bool BrillexWasLoadedForTrack[11];
extern int32_t AdjustAllLoadedTempoBy;
extern bool gLiveKitsMissing;
extern bool gLivelayersMissing;
extern bool gNeedToReEmbellishTheTrack;

void MajorHookPreLoadOfSong();
void MajorHookPreLoadOrCreate();
void MajorHookPreOpenSongOldSongNameActive();
void MajorHookPriorToCreatingNewSong();
void MajorHookANewFIleHasBeenCreated();
void MajorHookASongFileHasBeenOpened(const std::string& fileName);
void MajorHookANewFIleHasBeenCreatedOrOpened(bool isCreate);
void MajorHookPRESaveOfFile(const std::string& fileName);
void MajorHookASongFileHasBeenSaved(const std::string& fileName);

// Supporting procedures.
// True when nothing is missing; otherwise `text` lists the missing parts.
bool CheckThisStyleForMissingLiveKitsOrLiveLayers(std::string& text, int maxLength);
int16_t FindTempoOfStyle(const std::string& styleName, int16_t fallback);
uint16_t GetNewSongTempo();
std::string LLSongOrStyle(uint8_t track, int32_t part);
std::string LKSongStyle();
void LoadStyleNoWipe(const std::string& styleName, bool askQuestions);
void StripEndingBlanksFromSongTitle();
// The zero-terminated text stays; every byte after it is zeroed. A text
// without terminator keeps size - 1 characters and gets one.
void NukeEndOfPChar(char* text, int size);
void NukeTheEndOfPChars();
bool TrackIsSoloistGeneratedLiveLayer(uint8_t track);
void DealWithTrackIsSoloistGeneratedLiveLayer();
void SaveReverbSettings();
void LoadReverbSettings();
void RestorePreviousSongSettingsIfNeeded();
void HandleSongOverRides();
void HandleSongDefaults();
void StyleMakerKeyToC();
void ActBasedOnTransposeTHRUType_None_SongToFavKey_THRUToFavKey(bool fromDialog);
void UnlockInappropriateFrozenTracks();
void ADjustTempoChangeTempo();
void WarnAboutAudioTrackTranposeNotZero();
void MaybeOpenLyricsWindow();
void InitV8Structure();
// Program folder + "MEMOS" + the language letter + ".TXT".
std::string MemoFileName();
