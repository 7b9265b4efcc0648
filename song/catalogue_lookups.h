// Small questions about the program's libraries for many windows: short
// instrument names of patches and LiveLayers parts, parameters of a LiveKits
// family from its information lines, video marks of recorded parts, and the
// genre class of a LiveLayers part with the genre name lists of the filters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The abbreviation of a patch name by the string-table rows "full;short",
// or the name unchanged.
std::string PatchNameAbbrev(std::string_view name);
// The abbreviation of a LiveLayers part's folder name.
std::string LLAbbrev(int32_t part);

// The index of a LiveKits family's line in DrumStylesFeels2, or -1.
int32_t getLKInfoIndex(std::string_view family);
// Field paramIndex (0-based) of the line split at every ","; empty when none.
std::string getLKInfoParameter(int32_t lineIndex, int32_t paramIndex);
std::string getLKInfoParameter(std::string_view family, int32_t paramIndex);

// Files directly in the folder whose extension is in the comma-separated list.
int32_t DirectoryContainsVideoFiles(std::string_view folder, std::string_view extensions);
int32_t LLNumHasVideoFilesCount(int32_t part);
// The video label of a part for the track labels, or empty.
std::string LiveLayers_ToVorNotToV(int32_t part, bool videoFilesMustAlsoExist,
                                   bool addStartingSpace, bool vNotVideo);
std::string LiveKits_ToVorNotToV(const std::string& family, bool videoFilesMustAlsoExist,
                                 bool addStartingSpace, bool vNotVideo);

// Genre name lists, built once in the language of the first request; each
// name ends with ";".
std::string katJazzString();
std::string katCountryString();
std::string katPopRockString();
// 0 jazz (also Latin, unknown and none), 1 pop and rock, 2 country; folk and
// Celtic count as country only with wantAlternate.
int32_t GetGenreOfLL_NoneJazzPopCountryOther(int32_t part, bool wantAlternate);
// The class of a genre text, as above.
int32_t GenreClassOfText(std::string_view genre, bool wantAlternate);
