// Style changes of the played song: per played bar the part markers and the
// multi-part style changes (a chained style taking over where the part
// markers switch to another pair of substyles), rebuilt with every played
// timeline; the style file that takes over at a bar; installing a style
// change into a bar; and the developer log of the multi-part decisions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

void AssignShoeHornStyleChangesAndRCPartMarker();
std::string GetStyleChangeBEST(int32_t chorus, int32_t sheetBar, int32_t playedBar);
std::string GetMultiPartStyleChange(int32_t playedBar);
bool AnyStyleChangesInTheSong(bool allChoruses);
bool AnyMultiPartStyleChanges();
bool AnyShoeHornStyleChanges();
// ".STY" added to a name that has no extension.
std::string AddSty(std::string_view name);
// The style file of a multi-part pair: the song's name wins over the style's;
// pair 0 and a pair without names give the song's current style.
std::string xSongOrStyleName(int32_t pair, bool getNames);
bool InstallThisStyleChange(int32_t bar, std::string_view name, bool drawPartMarker);
void UpdateTheStyleChangeWindow(int32_t bar);
uint8_t GetShoeHornMethod();
void SetShoeHornMethod(uint8_t method);
std::string GetShoeHornStyleChange();
void LogMessage(std::string_view line);
void SaveLog();
